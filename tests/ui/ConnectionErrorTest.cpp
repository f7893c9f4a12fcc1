#include "feedback/FailureRule.h"
#include "api/ConnectionError.h"
#include "api/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace tournel;

namespace {

struct ErrorCase {
    const char* name;
    std::function<std::exception_ptr()> make;
    bool connection;
    ConnectionErrorType type;
    const char* actionMessage;
};

class Classification : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Classification, Rules) {
    const ErrorCase& c = GetParam();
    const std::exception_ptr error = c.make();
    EXPECT_EQ(isConnectionError(error), c.connection);
    EXPECT_EQ(ConnectionErrorRule::_detectErrorType(error), c.type);
    const FailureInfo info = FailureRule::of(error);
    EXPECT_TRUE(info.failed);
    EXPECT_EQ(info.isConnectionError, c.connection);
    EXPECT_EQ(info.connectionErrorType(), c.type);
    EXPECT_EQ(info.actionMessage, QString::fromUtf8(c.actionMessage));
}

template <class E, class... A>
std::function<std::exception_ptr()> make(A... args) {
    return [=] { return std::make_exception_ptr(E(args...)); };
}

const char* kUnavailable = "The server is temporarily unavailable. Please try again.";

INSTANTIATE_TEST_SUITE_P(
    Failures, Classification,
    ::testing::Values(
        ErrorCase{"socketAndRefused",
                  make<std::runtime_error>("SocketException: Connection refused (OS Error, errno = 111)"),
                  true, ConnectionErrorType::serverUnavailable, kUnavailable},
        ErrorCase{"hostLookup",
                  make<std::runtime_error>("ClientException: Failed host lookup: 'api.example'"),
                  true, ConnectionErrorType::noNetwork, kUnavailable},
        ErrorCase{"transportError",
                  make<NetworkError>(QStringLiteral("Connection reset by peer")),
                  true, ConnectionErrorType::serverUnavailable, kUnavailable},
        ErrorCase{"unreachable",
                  make<NetworkError>(QStringLiteral("Network is unreachable")),
                  true, ConnectionErrorType::noNetwork, kUnavailable},
        ErrorCase{"noAddress",
                  make<NetworkError>(QStringLiteral("getaddrinfo failed: No address associated with hostname")),
                  true, ConnectionErrorType::noNetwork, kUnavailable},
        ErrorCase{"apiStatus",
                  make<ApiException>(503, QStringLiteral("Service busy")),
                  false, ConnectionErrorType::serverUnavailable,
                  "Error: ApiException: 503 - Service busy"},
        ErrorCase{"gatewayPage",
                  make<ApiException>(502, QStringLiteral("upstream: Connection refused")),
                  true, ConnectionErrorType::serverUnavailable, kUnavailable},
        ErrorCase{"phraseCaseMatters",
                  make<std::runtime_error>("connection refused"),
                  false, ConnectionErrorType::serverUnavailable, "Error: connection refused"},
        ErrorCase{"lowerCaseRouteStillNoNetwork",
                  make<std::runtime_error>("no route to host"),
                  false, ConnectionErrorType::noNetwork, "Error: no route to host"},
        ErrorCase{"formatError",
                  make<FormatError>(QStringLiteral("clients[3].name"), QStringLiteral("expected a string")),
                  false, ConnectionErrorType::serverUnavailable,
                  "Error: FormatError: clients[3].name: expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailureRule, NoFailureIsNotAnError) {
    const FailureInfo info = FailureRule::of(std::exception_ptr());
    EXPECT_FALSE(info.failed);
    EXPECT_FALSE(isConnectionError(std::exception_ptr()));
}

} // namespace

// The rule that keeps the API key off the wire in clear, as start-up applies it to the
// addresses it will use and as a release build's configure step applies it to the environment
// file (cmake/CheckServerAddresses.cmake, run here with `cmake -P`): for each file both give
// the same verdict and the same message, which names the key and the value.

#include "storage/EnvFile.h"
#include "storage/ServerAddress.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

#include "BuildPaths.h"

using namespace tournel;

namespace {

// Key order matters: programProblems reports in this order, and each case's refused field lists
// keys in the same order.
const QStringList kKeys = {QStringLiteral("TOURNEL_API_URL"), QStringLiteral("KORA_BASE_URL")};

struct AddressCase {
    const char* name;
    const char* text;     // the environment file
    // This field is compared verbatim with the refused keys joined by single spaces.
    const char* refused;  // the keys refused, separated by spaces ("" when none)
};

// The case's name in the test's listing, instead of its bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

// Each case's text is fed both to EnvFile::parse and, unchanged, to the configure script. For
// example, firstOccurrenceWins expects no refusal because its https line comes first.
const AddressCase kCases[] = {
    {"developmentDefaults", "TOURNEL_API_URL=http://localhost:7003/api\nKORA_BASE_URL=http://localhost:7001", ""},
    {"absentKeysKeepTheirLocalDefaults", "TOURNEL_TILE_URL=http://tiles.example.com", ""},
    {"https", "TOURNEL_API_URL=https://api.example.com/api\nKORA_BASE_URL=https://kora.example.com", ""},
    {"httpToAServer", "TOURNEL_API_URL=http://api.example.com/api\nKORA_BASE_URL=https://kora.example.com",
     "TOURNEL_API_URL"},
    {"httpPairingServer", "TOURNEL_API_URL=https://api.example.com/api\nKORA_BASE_URL=http://kora.example.com",
     "KORA_BASE_URL"},
    {"bothInClear", "TOURNEL_API_URL=http://10.0.0.5:7003/api\nKORA_BASE_URL=http://192.168.1.2",
     "TOURNEL_API_URL KORA_BASE_URL"},
    {"loopbackAddresses", "TOURNEL_API_URL=http://127.255.0.9:7003/api\nKORA_BASE_URL=http://[::1]:7001", ""},
    {"upperCase", "TOURNEL_API_URL=HTTP://LocalHost:7003/api\nKORA_BASE_URL=HTTPS://KORA.EXAMPLE.COM", ""},
    {"notLoopback", "TOURNEL_API_URL=http://128.0.0.1/api\nKORA_BASE_URL=http://[::2]:7001",
     "TOURNEL_API_URL KORA_BASE_URL"},
    {"octetOutOfRange", "TOURNEL_API_URL=http://127.0.0.256/api", "TOURNEL_API_URL"},
    {"lookalikeHosts", "TOURNEL_API_URL=http://localhost.example.com/api\nKORA_BASE_URL=http://127.0.0.1.example.com",
     "TOURNEL_API_URL KORA_BASE_URL"},
    {"userInformationIsNoHost", "TOURNEL_API_URL=http://localhost@api.example.com/api\nKORA_BASE_URL=http://x@localhost:7001",
     "TOURNEL_API_URL"},
    {"otherScheme", "TOURNEL_API_URL=ftp://localhost/api", "TOURNEL_API_URL"},
    {"emptyValue", "TOURNEL_API_URL=", "TOURNEL_API_URL"},
    {"noScheme", "KORA_BASE_URL=kora.example.com", "KORA_BASE_URL"},
    {"expandedHost", "export HOST=api.example.com\nTOURNEL_API_URL=\"http://${HOST}/api\" # production",
     "TOURNEL_API_URL"},
    {"expandedLoopback", "P=7003\nTOURNEL_API_URL=http://localhost:$P/api", ""},
    {"singleQuotesKeepTheDollar", "TOURNEL_API_URL='http://$HOST/api'", "TOURNEL_API_URL"},
    {"firstOccurrenceWins", "TOURNEL_API_URL=https://api.example.com\nTOURNEL_API_URL=http://api.example.com", ""},
    {"commentedOut", "# TOURNEL_API_URL=http://api.example.com\nKORA_BASE_URL=https://kora.example.com", ""},
    {"windowsLineEnds", "TOURNEL_API_URL=http://api.example.com/api\r\nKORA_BASE_URL=https://k\r\n", "TOURNEL_API_URL"},
    {"semicolonAndBrackets", "TOURNEL_API_URL=http://a;b[c/api\nKORA_BASE_URL=https://k/x;y", "TOURNEL_API_URL"},
};

/// The program's verdict: the messages of the refused keys, in key order.
QStringList programProblems(const EnvFile& env) {
    // These stand in for absent keys, with defaults[i] pairing with kKeys[i]. Both are loopback
    // addresses, so absentKeysKeepTheirLocalDefaults refuses nothing.
    const QStringList defaults = {QStringLiteral("http://localhost:7003/api"), QStringLiteral("http://localhost:7001")};
    QStringList problems;
    for (int i = 0; i < kKeys.size(); ++i) {
        // ServerAddress::problem returns an empty string for an accepted address and a message
        // otherwise.
        const QString problem = ServerAddress::problem(kKeys[i], env.value(kKeys[i], defaults[i]));
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems;
}

class ServerAddressRule : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddressRule, ProgramAndConfigureStepAgree) {
    const AddressCase& c = GetParam();
    const EnvFile env = EnvFile::parse(QString::fromUtf8(c.text));
    const QStringList problems = programProblems(env);

    QStringList refusedKeys;
    for (const QString& p : problems)
        refusedKeys << p.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(refusedKeys.join(QLatin1Char(' ')), QString::fromUtf8(c.refused));
    for (const QString& p : problems) {
        const QString key = p.section(QLatin1Char(' '), 0, 0);
        // The message must quote the value exactly as EnvFile returns it, after its own parsing of
        // quotes and substitutions.
        EXPECT_TRUE(p.startsWith(QStringLiteral("%1 \"%2\" is not an https:// address").arg(key, env.value(key))))
            << p.toStdString();
    }

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral(".env.prod")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.text);
    file.close();
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    // The script is run in script mode with ENV_FILE pointing at the written copy of the case's
    // text.
    cmake.start(QStringLiteral(TOURNEL_CMAKE_COMMAND),
                {QStringLiteral("-DENV_FILE=") + file.fileName(), QStringLiteral("-P"),
                 test::sourceDir() + QStringLiteral("/cmake/CheckServerAddresses.cmake")});
    ASSERT_TRUE(cmake.waitForFinished(30000));
    const QString out = QString::fromUtf8(cmake.readAll());
    // Both directions are checked: the script fails exactly when the program refuses at least one
    // key, and succeeds otherwise.
    EXPECT_EQ(cmake.exitCode() != 0, !problems.isEmpty()) << out.toStdString();
    for (const QString& p : problems)
        EXPECT_TRUE(out.contains(p)) << "configure step said:\n" << out.toStdString() << "\nprogram said: " << p.toStdString();
    if (problems.isEmpty()) {
        EXPECT_TRUE(out.contains(QStringLiteral("server addresses ok"))) << out.toStdString();
    }
}

// The generator turns each case's name into the test name, so the names in kCases must be unique
// and made of identifier characters.
INSTANTIATE_TEST_SUITE_P(Files, ServerAddressRule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ServerAddress, LoopbackHosts) {
    for (const char* host : {"localhost", "LOCALHOST", "127.0.0.1", "127.1.2.3", "127.255.255.255", "::1"})
        EXPECT_TRUE(ServerAddress::isLoopbackHost(QString::fromLatin1(host))) << host;
    // A trailing dot, three or five octets, an octet above 255, any other IPv6 address and the
    // empty string are all refused.
    for (const char* host : {"", "localhost.", "127.0.0", "127.0.0.1.1", "127.0.0.300", "::2", "0:0:0:0:0:0:0:2",
                             "10.0.0.1", "api.example.com"})
        EXPECT_FALSE(ServerAddress::isLoopbackHost(QString::fromLatin1(host))) << host;
}

} // namespace

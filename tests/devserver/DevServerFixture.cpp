#include "DevServerFixture.h"

#include <httplib.h>

namespace tournel::test {

httplib::Client DevServerTest::apiClient() {
    httplib::Client c("127.0.0.1", server->apiPort());
    c.set_default_headers({{"Authorization", std::string("Bearer ") + kTestKey}});
    return c;
}

httplib::Client DevServerTest::pairingClient() {
    return httplib::Client("127.0.0.1", server->pairingPort());
}

void DevServerTest::addFault(const devserver::Json& rule) {
    auto res = apiClient().Post("/_dev/faults", rule.dump(), "application/json");
    // A failed ASSERT here returns only from this helper, and the calling test carries on.
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 201) << res->body;
}

void DevServerTest::syncAllDevices() {
    auto res = apiClient().Post("/_dev/devices/sync", "{}", "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
}

} // namespace tournel::test

// Tests of the maker's server host texts and the environment's override.
#include "update/net/MakerServer.h"

#include "platform/fakes/FakeSystemInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace dm::update {
namespace {

TEST(MakerServer, HostTextsThatNameAServer) {
    const std::pair<const char*, bool> cases[] = {
        {"www.brackenway.example", true},
        {"127.0.0.1:8443", true},
        {"localhost:1", true},
        {"host_name-2.example:65535", true},
        {"[::1]:18443", true},
        {"[::1]", true},
        {"[fe80::1:2]:80", true},
        {"[::ffff:127.0.0.1]:8443", true},
        {"", false},
        {":80", false},
        {"host:", false},
        {"host:0", false},
        {"host:65536", false},
        {"host:80x", false},
        {"host:123456", false},
        {"a b", false},
        {"host/path", false},
        {"user@host", false},
        {"host?x", false},
        {"https://host", false},
        {".host", false},
        {"-host", false},
        {"h\xE9te", false},
        {"::1", false},
        {"::1:18443", false},
        {"[]", false},
        {"[::1", false},
        {"[host]", false},
        {"[::1]18443", false},
        {"[::1]:", false},
        {"[::1%eth0]:80", false},
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(!serverHostTextFault(text), ok) << text;
    EXPECT_TRUE(serverHostTextFault(std::string(254, 'a')));
    EXPECT_FALSE(serverHostTextFault(std::string(253, 'a')));
}

TEST(MakerServer, TheEnvironmentOverridesTheBuildsHost) {
    platform::FakeSystemInfo system;
    EXPECT_EQ(makerServerHost(system), DIMMETRIC_SERVER_HOST);
    EXPECT_EQ(makerServerUrl(system, "/dimmetric/dimmetric.ini"),
              std::string("https://") + DIMMETRIC_SERVER_HOST + "/dimmetric/dimmetric.ini");
    EXPECT_FALSE(refusedServerSetting(system));
    for (const char* good : {"127.0.0.1:8080", "[::1]:18443"}) {
        system.environment["DIMMETRIC_SERVER"] = good;
        EXPECT_EQ(makerServerUrl(system, "/vigil/check.php?uid=0"),
                  std::string("https://") + good + "/vigil/check.php?uid=0");
        EXPECT_FALSE(refusedServerSetting(system)) << good;
    }
    EXPECT_EQ(makerEmailAddress(), DIMMETRIC_MAKER_EMAIL);
    EXPECT_NE(makerEmailAddress().find('@'), std::string::npos);
}

TEST(MakerServer, ARefusedSettingIsNamedWithItsReason) {
    const std::string build = DIMMETRIC_SERVER_HOST;
    const std::pair<const char*, std::string> cases[] = {
        {"https://127.0.0.1:18443",
         "DIMMETRIC_SERVER \"https://127.0.0.1:18443\" refused: it names a scheme; give the host "
         "or host:port only; using " +
             build},
        {"host:99999", "DIMMETRIC_SERVER \"host:99999\" refused: its port is no number from 1 to "
                       "65535; using " +
                           build},
        {"evil.example/redirect?",
         "DIMMETRIC_SERVER \"evil.example/redirect?\" refused: it is no host name, IPv4 address "
         "or [IPv6 address], with an optional :port; using " +
             build},
        {"", "DIMMETRIC_SERVER \"\" refused: it is empty; using " + build},
    };
    for (const auto& [value, line] : cases) {
        platform::FakeSystemInfo system;
        system.environment["DIMMETRIC_SERVER"] = value;
        EXPECT_EQ(makerServerHost(system), build) << value;
        EXPECT_EQ(refusedServerSetting(system).value_or(""), line);
    }
}

} // namespace
} // namespace dm::update

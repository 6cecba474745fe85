// The maker's web server and e-mail address, and the test of a host text.
#pragma once

#include <optional>
#include <string>

namespace dm::platform {
class SystemInfo;
}

namespace dm::update {

// The maker's web server: the environment's DIMMETRIC_SERVER (a host or host:port) when it holds
// one, else the host the build was configured with. A value that is no host is not used
// (refusedServerSetting says why).
std::string makerServerHost(platform::SystemInfo& system);
// "https://" + makerServerHost() + path (which starts with "/").
std::string makerServerUrl(platform::SystemInfo& system, const std::string& path);
// The log line naming a DIMMETRIC_SERVER that is set but not used, and why; nullopt when it is
// unset or used.
std::optional<std::string> refusedServerSetting(platform::SystemInfo& system);
// The maker's e-mail address, from the build's configuration.
std::string makerEmailAddress();

// Why text is not a host name, IPv4 address or bracketed IPv6 address, optionally followed by
// ":" and a port 1 to 65535; nullopt when it is one.
std::optional<std::string> serverHostTextFault(const std::string& text);

} // namespace dm::update

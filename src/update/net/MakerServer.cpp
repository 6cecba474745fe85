// The maker's web server host and e-mail address, from the environment or the build.
#include "update/net/MakerServer.h"

#include "platform/system/SystemInfo.h"

#ifndef DIMMETRIC_SERVER_HOST
#error "DIMMETRIC_SERVER_HOST must name the maker's web server"
#endif
#ifndef DIMMETRIC_MAKER_EMAIL
#error "DIMMETRIC_MAKER_EMAIL must name the maker's e-mail address"
#endif

namespace dm::update {

namespace {

constexpr const char* kServerVariable = "DIMMETRIC_SERVER";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '.' ||
           c == '_';
}

bool isAddressCharacter(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || isDigit(c) || c == ':' || c == '.';
}

bool isPort(const std::string& text) {
    if (text.empty() || text.size() > 5)
        return false;
    long value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

bool isHostName(const std::string& host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-')
        return false;
    for (const char c : host) {
        if (!isHostCharacter(c))
            return false;
    }
    return true;
}

// "[" IPv6 address "]", as a URL writes it.
bool isBracketedAddress(const std::string& host) {
    if (host.size() < 4 || host.size() > 47 || host.front() != '[' || host.back() != ']')
        return false;
    const std::string address = host.substr(1, host.size() - 2);
    for (const char c : address) {
        if (!isAddressCharacter(c))
            return false;
    }
    return address.find(':') != std::string::npos;
}

std::optional<std::string> usableServerSetting(platform::SystemInfo& system) {
    auto value = system.environmentVariable(kServerVariable);
    if (value && serverHostTextFault(*value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> serverHostTextFault(const std::string& text) {
    if (text.empty())
        return "it is empty";
    if (text.find("://") != std::string::npos)
        return "it names a scheme; give the host or host:port only";
    const bool bracketed = text.front() == '[';
    const auto hostEnd = bracketed ? text.find(']') : text.find(':');
    const std::string host =
        text.substr(0, bracketed && hostEnd != std::string::npos ? hostEnd + 1 : hostEnd);
    const std::string rest = host.size() < text.size() ? text.substr(host.size()) : std::string();
    if (!(bracketed ? isBracketedAddress(host) : isHostName(host)) ||
        (!rest.empty() && rest.front() != ':'))
        return "it is no host name, IPv4 address or [IPv6 address], with an optional :port";
    if (!rest.empty() && !isPort(rest.substr(1)))
        return "its port is no number from 1 to 65535";
    return std::nullopt;
}

std::string makerServerHost(platform::SystemInfo& system) {
    return usableServerSetting(system).value_or(DIMMETRIC_SERVER_HOST);
}

std::string makerServerUrl(platform::SystemInfo& system, const std::string& path) {
    return "https://" + makerServerHost(system) + path;
}

std::optional<std::string> refusedServerSetting(platform::SystemInfo& system) {
    const auto value = system.environmentVariable(kServerVariable);
    const auto fault = value ? serverHostTextFault(*value) : std::nullopt;
    if (!fault)
        return std::nullopt;
    return std::string(kServerVariable) + " \"" + *value + "\" refused: " + *fault + "; using " +
           DIMMETRIC_SERVER_HOST;
}

std::string makerEmailAddress() {
    return DIMMETRIC_MAKER_EMAIL;
}

} // namespace dm::update

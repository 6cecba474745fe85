// Language codes as hexadecimal text, language file paths and the template switch.
#include "localisation/format/LanguageCode.h"

#include "platform/text/AsciiCase.h"

namespace dm {

std::string upperHex(std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

std::string languageFilePath(const std::string& folder, const std::string& prefix,
                             std::int32_t code) {
    return folder + prefix + upperHex(static_cast<std::uint32_t>(code), 8) + ".SPK";
}

std::optional<std::int32_t> languageCodeOfFileName(std::string_view name, std::string_view prefix) {
    constexpr std::string_view kExtension = ".SPK";
    constexpr std::size_t kDigits = 8;
    if (name.size() != prefix.size() + kDigits + kExtension.size() || !name.starts_with(prefix) ||
        !name.ends_with(kExtension))
        return std::nullopt;
    std::uint32_t code = 0;
    for (const char digit : name.substr(prefix.size(), kDigits)) {
        if (digit >= '0' && digit <= '9')
            code = code << 4 | static_cast<std::uint32_t>(digit - '0');
        else if (digit >= 'A' && digit <= 'F')
            code = code << 4 | static_cast<std::uint32_t>(digit - 'A' + 10);
        else
            return std::nullopt;
    }
    return static_cast<std::int32_t>(code);
}

bool isTemplateSwitch(std::string parameter) {
    parameter = platform::lowerCaseText(parameter);
    if (const auto slash = parameter.find('/'); slash != std::string::npos)
        parameter[slash] = '-';
    return parameter.starts_with("-co");
}

} // namespace dm

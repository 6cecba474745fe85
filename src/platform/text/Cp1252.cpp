// Code page 1252: UTF-16LE narrowed to it, and its bytes widened to UTF-8.
#include "platform/text/Cp1252.h"

#include "platform/text/ByteOrder.h"
#include "platform/text/Utf16.h"

#include <algorithm>
#include <array>

namespace dm::platform {

namespace {

// The characters of the bytes 0x80 to 0x9F. The five bytes the code page assigns nothing stand for
// the control characters of their own value, as Windows converts them both ways.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The characters of the bytes 0x80 to 0x9F in the order of their units, each with its byte:
// narrowing looks a unit up here.
struct HighControl {
    char16_t unit;
    char byte;
};

constexpr auto kHighControlsByUnit = [] {
    std::array<HighControl, kHighControls.size()> byUnit{};
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        byUnit[i] = {kHighControls[i], static_cast<char>(0x80 + i)};
    std::sort(byUnit.begin(), byUnit.end(),
              [](const HighControl& a, const HighControl& b) { return a.unit < b.unit; });
    return byUnit;
}();

char narrowUnit(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    // A binary search: random units (a binary file read as text) pass here by the thousand.
    std::size_t low = 0;
    std::size_t high = kHighControlsByUnit.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const HighControl& control = kHighControlsByUnit[middle];
        if (control.unit == unit)
            return control.byte;
        if (control.unit < unit)
            low = middle + 1;
        else
            high = middle;
    }
    return '?';
}

} // namespace

// This runs over whole files (install logs), so it writes into the text's own buffer, and the
// ASCII units, most of any such text, skip the code page's table.
std::string utf16LeToCp1252(std::string_view bytes) {
    std::string text(bytes.size() / 2, '\0');
    char* out = text.data();
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const auto unit = static_cast<char16_t>(readLe16(bytes, at));
        if (unit == 0)
            break;
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
            continue;
        }
        *out++ = narrowUnit(unit);
        // A character beyond the 16-bit range is one character, so one "?".
        if (isHighSurrogate(unit) && at + 3 < bytes.size() &&
            isLowSurrogate(static_cast<char16_t>(readLe16(bytes, at + 2))))
            at += 2;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

std::string cp1252ToUtf8(std::string_view text) {
    std::u16string units;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        units.push_back(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
    }
    return utf16LeToUtf8(unitsToUtf16Le(units));
}

} // namespace dm::platform

// Text helpers on 8-bit text: comparing, searching, replacing, cutting, ignoring ASCII case.
#include "framework/TextUtils.h"

#include "platform/text/AsciiCase.h"
#include "platform/text/Blanks.h"

#include <algorithm>

namespace dm {

namespace {

std::size_t clampCount(std::string_view text, int count) {
    if (count <= 0)
        return 0;
    return std::min(static_cast<std::size_t>(count), text.size());
}

bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::size_t findByte(std::string_view text, std::string_view sub, std::size_t from) {
    return sub.empty() ? std::string_view::npos : text.find(sub, from);
}

template <typename Find>
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to,
                       Find find) {
    std::string result;
    std::size_t at = 0;
    for (auto hit = find(text, from, 0); hit != std::string::npos; hit = find(text, from, at)) {
        result.append(text.substr(at, hit - at)).append(to);
        at = hit + from.size();
    }
    return result.append(text.substr(at));
}

// The first character of delims in text at or after from. Fields are mostly split at one
// character, found by the library's byte search: a field may be looked for in a whole file.
std::size_t findDelimiter(std::string_view text, std::string_view delims, std::size_t from) {
    return delims.size() == 1 ? text.find(delims[0], from) : text.find_first_of(delims, from);
}

int position(std::size_t found) {
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

} // namespace

std::string LeftText(std::string_view text, int count) {
    return std::string(text.substr(0, clampCount(text, count)));
}

std::string RightText(std::string_view text, int count) {
    return std::string(text.substr(text.size() - clampCount(text, count)));
}

bool SameText(std::string_view a, std::string_view b) {
    return platform::sameNameIgnoringCase(a, b);
}

bool StartsText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           platform::sameNameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           platform::sameNameIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool StartsStr(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool ContainsText(std::string_view subText, std::string_view text) {
    return platform::findIgnoringCase(text, subText) != std::string::npos;
}

std::string RemovePrefixText(std::string_view text, std::string_view prefix) {
    return std::string(StartsText(text, prefix) ? text.substr(prefix.size()) : text);
}

std::string RemoveSuffixText(std::string_view text, std::string_view suffix) {
    return std::string(EndsText(text, suffix) ? text.substr(0, text.size() - suffix.size()) : text);
}

std::string TextBefore(std::string_view text, std::string_view sub) {
    const auto at = findByte(text, sub, 0);
    return std::string(at == std::string::npos ? text : text.substr(0, at));
}

std::string TextAfter(std::string_view text, std::string_view sub) {
    const auto at = findByte(text, sub, 0);
    return std::string(at == std::string::npos ? text : text.substr(at + sub.size()));
}

int CountFields(std::string_view text, std::string_view delims) {
    if (text.empty())
        return 0;
    const auto delimiters = delims.size() == 1
                                ? std::count(text.begin(), text.end(), delims[0])
                                : std::count_if(text.begin(), text.end(), [&](char c) {
                                      return delims.find(c) != std::string::npos;
                                  });
    return static_cast<int>(std::min<std::ptrdiff_t>(delimiters + 1, INT32_MAX));
}

std::string GetField(std::string_view text, int index, std::string_view delims) {
    if (index < 0 || text.empty())
        return {};
    std::size_t start = 0;
    for (int field = 0; field < index; ++field) {
        const auto at = findDelimiter(text, delims, start);
        if (at == std::string::npos)
            return {};
        start = at + 1;
    }
    const auto end = findDelimiter(text, delims, start);
    return std::string(
        text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

std::string UrlEncode(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= 'a' && byte <= 'z') || byte == '-' || byte == '.' ||
                           byte == '_';
        if (plain) {
            result += c;
        } else {
            result += '%';
            result += kHex[byte >> 4];
            result += kHex[byte & 0x0F];
        }
    }
    return result;
}

std::string BoolToYesNo(bool value) {
    return value ? "Yes" : "No";
}

std::string trimText(std::string_view text) {
    return std::string(trimmedView(text));
}

std::string_view trimmedView(std::string_view text) {
    return platform::trimIf(text, isBlankOrControl);
}

std::string StripTrailingUrls(std::string_view text) {
    return std::string(withoutTrailingUrls(text));
}

std::string_view withoutTrailingUrls(std::string_view text) {
    for (auto blank = text.rfind(' '); blank != std::string_view::npos; blank = text.rfind(' ')) {
        const std::string_view word = text.substr(blank + 1);
        if (!StartsText(word, "http://") && !StartsText(word, "https://"))
            break;
        text = trimmedView(text.substr(0, blank));
    }
    return text;
}

int posText(std::string_view subText, std::string_view text) {
    return position(platform::findIgnoringCase(text, subText));
}

int posStr(std::string_view subText, std::string_view text) {
    return position(findByte(text, subText, 0));
}

std::string replaceAllText(std::string_view text, std::string_view from, std::string_view to) {
    return replaceAll(text, from, to, platform::findIgnoringCase);
}

std::string replaceAllStr(std::string_view text, std::string_view from, std::string_view to) {
    return replaceAll(text, from, to, findByte);
}

std::string extractFileName(std::string_view path) {
    const auto cut = path.find_last_of("/\\:");
    return std::string(cut == std::string::npos ? path : path.substr(cut + 1));
}

std::string extractFileExt(std::string_view path) {
    const std::string name = extractFileName(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ExtractFileNameNoExt(std::string_view path) {
    const std::string name = extractFileName(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::int32_t MaxInteger(std::int32_t a, std::int32_t b) {
    return std::max(a, b);
}

} // namespace dm

// Text helpers on 8-bit text: comparing, searching, replacing and cutting, ASCII case only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text helpers on 8-bit text. Positions and counts are bytes (positions returned count from
// 1, 0: not found); comparisons that ignore case fold the ASCII letters A to Z only
// (platform/text/AsciiCase.h). No routine fails on any input.
namespace dm {

// Comparing.
// Equal ignoring ASCII case.
bool SameText(std::string_view a, std::string_view b);
// True for an empty prefix; False when text is shorter than prefix.
bool StartsText(std::string_view text, std::string_view prefix);
// True for an empty suffix.
bool EndsText(std::string_view text, std::string_view suffix);
// As StartsText, byte for byte.
bool StartsStr(std::string_view text, std::string_view prefix);

// Searching and replacing.
// Whether subText occurs in text ignoring case. The SECOND argument is searched; an empty
// subText or an empty text gives False.
bool ContainsText(std::string_view subText, std::string_view text);
// The position of the first subText in text, ignoring case / byte for byte; 0 when absent or
// when subText is empty.
int posText(std::string_view subText, std::string_view text);
int posStr(std::string_view subText, std::string_view text);
// Every occurrence of from replaced by to, left to right, ignoring case / byte for byte; the text
// unchanged for an empty from.
std::string replaceAllText(std::string_view text, std::string_view from, std::string_view to);
std::string replaceAllStr(std::string_view text, std::string_view from, std::string_view to);

// Cutting.
// The first count characters; count is clamped to 0..length.
std::string LeftText(std::string_view text, int count);
// The last count characters; count is clamped to 0..length.
std::string RightText(std::string_view text, int count);
// The text without prefix / suffix when it starts / ends with it ignoring case.
std::string RemovePrefixText(std::string_view text, std::string_view prefix);
std::string RemoveSuffixText(std::string_view text, std::string_view suffix);
// The text before / after the first occurrence of sub (case-sensitive); the text unchanged when
// sub is empty or absent.
std::string TextBefore(std::string_view text, std::string_view sub);
std::string TextAfter(std::string_view text, std::string_view sub);
// The text without leading and trailing blanks and control characters; the view form gives that
// part of text.
std::string trimText(std::string_view text);
std::string_view trimmedView(std::string_view text);
// Removes the trailing blank-separated words that start with "http://" or "https://", trimming
// the text after each; the view form gives that part of text.
std::string StripTrailingUrls(std::string_view text);
std::string_view withoutTrailingUrls(std::string_view text);

// Fields.
// 0 for an empty text, else 1 plus the number of characters of text found in delims.
int CountFields(std::string_view text, std::string_view delims);
// Field index (from 0) of text split at every character of delims; empty fields are kept. An
// index outside 0..CountFields-1 gives an empty text.
std::string GetField(std::string_view text, int index, std::string_view delims);

// File names.
// The file name of path (after its last "/", "\" or ":"), that name's extension (from its last
// ".", dot included; empty when it has none), and the name cut before its last ".".
std::string extractFileName(std::string_view path);
std::string extractFileExt(std::string_view path);
std::string ExtractFileNameNoExt(std::string_view path);

// Values as text.
// Percent-encodes every byte except A-Z a-z 0-9 "-" "." "_"; a blank becomes "%20".
std::string UrlEncode(std::string_view text);
std::string BoolToYesNo(bool value);
std::int32_t MaxInteger(std::int32_t a, std::int32_t b);

} // namespace dm

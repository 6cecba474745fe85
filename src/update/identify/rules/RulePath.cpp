// Rule and registry paths turned to the platform's delimiter.
#include "update/identify/rules/RulePath.h"

#include "platform/files/PathText.h"

namespace dm::update {

// The rules build a path for every side file they look at: the delimiters are found by the
// library's byte search.
std::string rulePath(std::string_view text) {
    std::string path(text);
    for (auto at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
        path[at] = platform::kPathDelimiter;
    return path;
}

std::string registryPath(std::string_view path) {
    std::string result(path);
    for (char& c : result)
        if (c == '\\' || c == '/')
            c = platform::kPathDelimiter;
    return result;
}

} // namespace dm::update

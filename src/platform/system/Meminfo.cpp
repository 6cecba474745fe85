// Reads the text of /proc/meminfo into total, available and load figures.
#include "platform/system/Meminfo.h"

#include "platform/text/Blanks.h"
#include "platform/text/Saturating.h"
#include "platform/text/TextLines.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace dm::platform {

namespace {

// The fields the memory status is made of, in kilobytes, each from its first line.
struct Fields {
    std::optional<std::uint64_t> memTotal, memAvailable, memFree, buffers, cached;

    std::optional<std::uint64_t>* slot(std::string_view name) {
        if (name == "MemTotal")
            return &memTotal;
        if (name == "MemAvailable")
            return &memAvailable;
        if (name == "MemFree")
            return &memFree;
        if (name == "Buffers")
            return &buffers;
        if (name == "Cached")
            return &cached;
        return nullptr;
    }
};

// "Name:   12345 kB" lines; the value in kilobytes. Lines that do not have this shape, and the
// fields the status does not use, are skipped.
Fields readFields(std::string_view text) {
    Fields fields;
    for (const std::string_view line : splitLines(text)) {
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            continue;
        std::optional<std::uint64_t>* slot = fields.slot(line.substr(0, colon));
        if (!slot || *slot)
            continue;
        const std::string_view rest = trimBlanks(line.substr(colon + 1));
        std::uint64_t value = 0;
        const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (ec != std::errc() || ptr == rest.data())
            continue;
        *slot = value;
    }
    return fields;
}

std::uint64_t kilobytesToBytes(std::uint64_t kb) {
    constexpr std::uint64_t kLimit = UINT64_MAX / 1024;
    return kb > kLimit ? UINT64_MAX : kb * 1024;
}

} // namespace

std::optional<MemoryStatusSample> parseMeminfo(std::string_view text) {
    const Fields fields = readFields(text);
    const auto total = fields.memTotal;
    if (!total || *total == 0)
        return std::nullopt;
    std::uint64_t available = 0;
    if (const auto value = fields.memAvailable)
        available = *value;
    else
        available =
            saturatingAdd(saturatingAdd(fields.memFree.value_or(0), fields.buffers.value_or(0)),
                          fields.cached.value_or(0));
    if (available > *total)
        available = *total;
    MemoryStatusSample record;
    record.totalPhysical = kilobytesToBytes(*total);
    record.availablePhysical = kilobytesToBytes(available);
    const long double used = static_cast<long double>(*total - available);
    record.memoryLoad = static_cast<std::uint32_t>(used * 100 / *total + 0.5L);
    return record;
}

} // namespace dm::platform

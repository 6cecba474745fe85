// One instance of a WMI class: its property values by position and the object they came from.
#pragma once

#include "platform/wmi/Wmi.h"

#include <cstddef>
#include <vector>

namespace dm {

// One instance of a WMI class: its property values by the position of their names in the class's
// name list, and the WMI object they came from, kept alive with the row.
class DataWmiClass {
public:
    static constexpr std::size_t kValueSlots = 256;

    // A row with room for `propertyCount` values and never fewer than 256, all Null.
    explicit DataWmiClass(std::size_t propertyCount)
        : slotCount_(propertyCount > kValueSlots ? propertyCount : kValueSlots) {
        values_.reserve(propertyCount);
    }

    std::size_t slotCount() const { return slotCount_; }
    // The value in `slot` (below slotCount()); Null until set.
    const platform::Variant& value(std::size_t slot) const;
    // Sets the value in `slot`, below slotCount().
    void setValue(std::size_t slot, const platform::Variant& value);

    platform::WmiObjectRef Holder;

private:
    // The slots up to the last one set; those after it are Null and not stored, as building and
    // destroying 256 values for every row costs more than the rest of reading it.
    std::vector<platform::Variant> values_;
    std::size_t slotCount_;
};

} // namespace dm

// The slots of one WMI row, of which only those up to the last one set are stored.
#include "inventory/DataWmiClass.h"

namespace dm {

namespace {

const platform::Variant kNull;

} // namespace

const platform::Variant& DataWmiClass::value(std::size_t slot) const {
    return slot < values_.size() ? values_[slot] : kNull;
}

void DataWmiClass::setValue(std::size_t slot, const platform::Variant& value) {
    if (slot < values_.size()) {
        values_[slot] = value;
        return;
    }
    values_.resize(slot);
    values_.push_back(value);
}

} // namespace dm

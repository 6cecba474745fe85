// Tests of one WMI row: its slot count, Null slots, and values set at any slot.
#include "inventory/DataWmiClass.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

using platform::Variant;

TEST(DataWmiClassTest, HasAtLeast256SlotsAllNullUntilSet) {
    const struct {
        std::size_t properties;
        std::size_t slots;
    } cases[] = {{0, 256}, {3, 256}, {256, 256}, {300, 300}};
    for (const auto& c : cases) {
        const DataWmiClass row(c.properties);
        EXPECT_EQ(row.slotCount(), c.slots) << c.properties;
        EXPECT_TRUE(row.value(0).isNull()) << c.properties;
        EXPECT_TRUE(row.value(c.slots - 1).isNull()) << c.properties;
    }
}

TEST(DataWmiClassTest, KeepsValuesSetAtAnySlotAndLeavesTheOthersNull) {
    DataWmiClass row(300);
    row.setValue(5, Variant::fromInt(5));
    row.setValue(2, Variant::fromText("two"));
    row.setValue(299, Variant::fromBool(true));
    row.setValue(5, Variant::fromInt(6));
    EXPECT_EQ(row.value(2), Variant::fromText("two"));
    EXPECT_EQ(row.value(5), Variant::fromInt(6));
    EXPECT_EQ(row.value(299), Variant::fromBool(true));
    for (std::size_t slot : {0, 1, 3, 4, 6, 298})
        EXPECT_TRUE(row.value(slot).isNull()) << slot;
}

} // namespace
} // namespace dm

// Hives held in memory, changed in place.
#include "platform/registry/MemoryHiveStore.h"

namespace dm::platform {

Status MemoryHiveStore::modify(RegistryRoot root, const std::function<bool(Hive&)>& change) {
    if (!change(hives_[slotOf(root)]))
        return Failure::refused("the change was refused");
    return {};
}

} // namespace dm::platform

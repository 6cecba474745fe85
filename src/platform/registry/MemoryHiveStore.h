// Hives held in memory: a registry that keeps its changes in the process.
#pragma once

#include "platform/registry/HiveStore.h"

namespace dm::platform {

// Hives held in memory, starting empty: changes stay in the process. A change works on the held
// hive itself, so its cost is the change's and not the hive's size; a change refuses before it
// alters anything, so a refusal leaves nothing behind.
class MemoryHiveStore : public HiveStore {
public:
    Result<const Hive*> read(RegistryRoot root) override { return &hives_[slotOf(root)]; }
    Status modify(RegistryRoot root, const std::function<bool(Hive&)>& change) override;

    // The hive of root, to fill before use.
    Hive& hive(RegistryRoot root) { return hives_[slotOf(root)]; }

private:
    static int slotOf(RegistryRoot root) { return root == RegistryRoot::CurrentUser ? 0 : 1; }

    Hive hives_[2];
};

} // namespace dm::platform

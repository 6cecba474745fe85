// The registry held in memory for tests, with writes that fail on demand and are counted.
#include "platform/fakes/FakeRegistry.h"

#include "platform/registry/MemoryHiveStore.h"

namespace dm::platform {

namespace {

class FakeHiveStore : public MemoryHiveStore {
public:
    Status modify(RegistryRoot root, const std::function<bool(Hive&)>& change) override {
        if (writesFail_)
            return Failure{"writes are switched off"};
        Status stored = MemoryHiveStore::modify(root, change);
        if (stored)
            ++stored_[root == RegistryRoot::CurrentUser ? 0 : 1];
        return stored;
    }

    bool writesFail_ = false;
    int stored_[2] = {};
};

} // namespace

FakeRegistry::FakeRegistry() : HiveRegistry(std::make_unique<FakeHiveStore>()) {}

void FakeRegistry::setWritesFail(bool fail) {
    // After keepChangesPrivate the store is the private copy, whose writes always succeed.
    if (auto* store = dynamic_cast<FakeHiveStore*>(&this->store()))
        store->writesFail_ = fail;
}

int FakeRegistry::storedChanges(RegistryRoot root) const {
    const auto* store = dynamic_cast<const FakeHiveStore*>(&this->store());
    return store ? store->stored_[root == RegistryRoot::CurrentUser ? 0 : 1] : 0;
}

} // namespace dm::platform

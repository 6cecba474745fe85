// The registry held in memory for tests, with writes that fail on demand.
#include "platform/fakes/FakeRegistry.h"

#include "platform/registry/MemoryHiveStore.h"

namespace dm::platform {

namespace {

class FailingHiveStore : public MemoryHiveStore {
public:
    Status modify(RegistryRoot root, const std::function<bool(Hive&)>& change) override {
        if (writesFail_)
            return Failure{"writes are switched off"};
        return MemoryHiveStore::modify(root, change);
    }

    bool writesFail_ = false;
};

} // namespace

FakeRegistry::FakeRegistry() : HiveRegistry(std::make_unique<FailingHiveStore>()) {}

void FakeRegistry::setWritesFail(bool fail) {
    // After keepChangesPrivate the store is the private copy, whose writes always succeed.
    if (auto* store = dynamic_cast<FailingHiveStore*>(&this->store()))
        store->writesFail_ = fail;
}

} // namespace dm::platform

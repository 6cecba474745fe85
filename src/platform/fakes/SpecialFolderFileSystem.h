// A file system whose special folders are the ones a test names.
#pragma once

#include "platform/fakes/ProxyFileSystem.h"

#include <map>
#include <string>

namespace dm::platform {

// Any file system with the special folders pointed where a test wants them: a folder named here
// is answered from here (an empty text for one the system does not have), the others by the file
// system below.
class SpecialFolderFileSystem : public ProxyFileSystem {
public:
    using ProxyFileSystem::ProxyFileSystem;

    std::string specialFolder(SpecialFolder folder) override {
        const auto it = folders.find(folder);
        return it == folders.end() ? ProxyFileSystem::specialFolder(folder) : it->second;
    }

    std::map<SpecialFolder, std::string> folders;
};

} // namespace dm::platform

// A file system whose special folders are the ones a test names.
#pragma once

#include "platform/fakes/ProxyFileSystem.h"

#include "platform/files/PathText.h"

#include <map>
#include <string>
#include <vector>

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

    // A folder named here is made through the file system below, one level at a time, and each
    // level made is remembered for removeMadeFolders.
    bool makeSpecialFolder(SpecialFolder folder) override {
        const auto it = folders.find(folder);
        if (it == folders.end())
            return ProxyFileSystem::makeSpecialFolder(folder);
        return makeFolders(it->second);
    }

    void removeMadeFolders() override {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it)
            removeDirectory(*it); // only a folder left empty goes
        made_.clear();
        ProxyFileSystem::removeMadeFolders();
    }

    std::map<SpecialFolder, std::string> folders;

private:
    bool makeFolders(const std::string& path) {
        if (path.empty())
            return false;
        if (const auto found = status(path))
            return found->type == EntryStatus::Type::Folder;
        const std::string above = withoutTrailingDelimiter(folderOfPath(path));
        if (!above.empty() && above != path && !makeFolders(above))
            return false;
        if (!createDirectory(path))
            return false;
        made_.push_back(path);
        return true;
    }

    std::vector<std::string> made_; // by makeSpecialFolder, the highest first
};

} // namespace dm::platform

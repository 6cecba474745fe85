// The per-user data folder, its safe folder wipe and the clean-up of the VirtualStore copy.
#include "framework/DataFolder.h"

#include "framework/WideFiles.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FindMask.h"
#include "platform/files/Folder.h"
#include "platform/files/PathText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dm {

using platform::folderOfPath;
using platform::kFileAttributeDirectory;
using platform::kFileAttributeReparsePoint;
using platform::SpecialFolder;
using platform::withoutTrailingDelimiter;
using platform::withTrailingDelimiter;

namespace {

constexpr const char* kMaker = "Brackenway";

// Exactly a folder: not a link to one.
bool isFolderEntry(const platform::FindEntry& entry) {
    return (entry.attributes & kFileAttributeDirectory) &&
           !(entry.attributes & kFileAttributeReparsePoint);
}

// A real folder: a symbolic link in the place of a data folder could lead the log and the
// portable close's wipe anywhere (a link to "/" made a root run write there).
bool isRealFolder(platform::FileSystem& files, const std::string& folder) {
    const auto entry = files.attributes(folder);
    return entry && isFolderEntry(*entry);
}

// Deletes what matches mask in the folder held open (path names it, ending with "/"), and the
// subfolders that match once emptied; a link is deleted itself, never followed. Every step is
// relative to the open folder, so a link swapped in for it or for a subfolder during the walk
// leads nowhere. A subfolder on another file system than device (a folder mounted inside) is
// neither entered nor removed. What stays goes to left, a folder only when nothing below it did.
void deleteMatching(platform::Folder& folder, const std::string& path, const std::string& mask,
                    const std::vector<std::string>& keep, std::uint64_t device,
                    std::vector<LeftInPlace>& left) {
    folder.setWritable();
    for (const auto& entry : folder.list()) {
        if (!platform::matchesFindMask(entry.name, mask) ||
            std::find(keep.begin(), keep.end(), entry.name) != keep.end())
            continue;
        if (!isFolderEntry(entry)) {
            if (!folder.deleteFile(entry.name))
                left.push_back({path + entry.name, LeftInPlace::Reason::CannotBeRemoved});
            continue;
        }
        const std::string subPath = path + entry.name + "/";
        const auto sub = folder.openFolder(entry.name);
        if (sub && sub->itself().device != device) {
            left.push_back({subPath, LeftInPlace::Reason::OnAnotherFileSystem});
            continue;
        }
        const std::size_t leftBefore = left.size();
        if (sub)
            deleteMatching(*sub, subPath, mask, {}, device, left);
        if (!folder.removeFolder(entry.name) && left.size() == leftBefore)
            left.push_back({subPath, LeftInPlace::Reason::CannotBeRemoved});
    }
}

std::string lastPartOf(const std::string& folderPath) {
    const std::string trimmed = withoutTrailingDelimiter(folderPath);
    return trimmed.substr(folderOfPath(trimmed).size());
}

} // namespace

std::string makerDataFolderPath(platform::FileSystem& files) {
    const std::string roaming = files.specialFolder(SpecialFolder::RoamingAppData);
    return roaming.empty() ? std::string() : withTrailingDelimiter(roaming) + kMaker + "/";
}

std::string GetProductDataFolder(platform::FileSystem& files, const std::string& exeName,
                                 const std::string& title) {
    const std::string exeFolder = folderOfPath(exeName);
    const std::string maker = makerDataFolderPath(files);
    if (maker.empty())
        return exeFolder;
    files.makeSpecialFolder(SpecialFolder::RoamingAppData);
    WideCreateDirectory(files, maker);
    // A folder that is a link counts as one that cannot be made; nothing is made through it.
    if (!isRealFolder(files, maker))
        return exeFolder;
    const std::string folder = maker + title;
    WideCreateDirectory(files, folder);
    return isRealFolder(files, folder) && WideDirectoryExists(files, folder)
               ? withTrailingDelimiter(folder)
               : exeFolder;
}

void RemoveMakerDataFolderIfEmpty(platform::Folder& maker) {
    const auto entries = maker.list();
    if (std::any_of(entries.begin(), entries.end(), [](const platform::FindEntry& entry) {
            return entry.attributes & kFileAttributeDirectory;
        }))
        return;
    if (const auto parent = maker.openParent())
        removeHeldFolder(*parent, kMaker, maker);
}

bool removeHeldFolder(platform::Folder& parent, const std::string& name, platform::Folder& held) {
    const platform::FindEntry self = held.itself();
    const auto entries = parent.list();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const platform::FindEntry& e) { return e.name == name; });
    return it != entries.end() && isFolderEntry(*it) && it->device == self.device &&
           it->node == self.node && parent.removeFolder(name);
}

std::vector<LeftInPlace> wipeHeldFolder(platform::Folder& folder, const std::string& path,
                                        const std::string& ext,
                                        const std::vector<std::string>& keep) {
    std::vector<LeftInPlace> left;
    deleteMatching(folder, withTrailingDelimiter(path), "*." + ext, keep, folder.itself().device,
                   left);
    return left;
}

std::vector<LeftInPlace> wipeFolder(platform::FileSystem& files, const std::string& folderPath,
                                    const std::string& ext, const std::vector<std::string>& keep) {
    if (folderPath.empty())
        return {};
    // The wipe does not start on a link, and holds the folder open from here on.
    const auto folder = files.openFolder(folderPath);
    if (!folder)
        return {};
    auto left = wipeHeldFolder(*folder, folderPath, ext, keep);
    // Only an empty folder goes, through the folder that holds it now.
    if (const auto parent = folder->openParent())
        removeHeldFolder(*parent, lastPartOf(folderPath), *folder);
    return left;
}

bool DeleteFolderFiles(platform::FileSystem& files, const std::string& folderPath,
                       const std::string& ext, const std::vector<std::string>& keep) {
    wipeFolder(files, folderPath, ext, keep);
    return true;
}

std::string CleanVirtualStore(platform::FileSystem& files, const std::string& exeDir) {
    const std::string local = files.specialFolder(SpecialFolder::LocalAppData);
    if (local.empty())
        return {};
    // The program folder below the store, without its root ("/opt/tool/" gives "opt/tool/").
    const std::string relative = (!exeDir.empty() && exeDir[0] == '/') ? exeDir.substr(1) : exeDir;
    const std::string folder = withTrailingDelimiter(local) + "VirtualStore/" + relative;
    const auto entry = files.attributes(folder);
    if (!entry || !(entry->attributes & kFileAttributeDirectory))
        return {};
    DeleteFolderFiles(files, folder, "SPK");
    return folder;
}

} // namespace dm

// The per-user data folder: finding and making it, safe folder wipes, VirtualStore clean-up.
#pragma once

namespace dm::platform {
class FileSystem;
class Folder;
} // namespace dm::platform

#include <string>
#include <vector>

namespace dm {

// What a wipe left in place, and why.
struct LeftInPlace {
    enum class Reason {
        OnAnotherFileSystem, // a folder mounted inside, neither entered nor removed
        CannotBeRemoved,     // refused by the system (no right to, a file mounted there...)
    };
    std::string path; // a folder's ends with "/"
    Reason reason;
    bool operator==(const LeftInPlace&) const = default;
};

// <roaming application data>/Brackenway/, looked up without making anything; empty when the
// system has no roaming folder.
std::string makerDataFolderPath(platform::FileSystem& files);
// The per-user data folder <roaming application data>/Brackenway/<title>/, made when missing
// (the roaming folder too, remembered as made: see FileSystem::makeSpecialFolder); the
// executable's folder when that cannot be made, when it or the maker's folder is a symbolic
// link, or when the system has no such folder. Ends with "/".
std::string GetProductDataFolder(platform::FileSystem& files, const std::string& exeName,
                                 const std::string& title);
// Removes the maker's folder, held open, when it has no subfolder (and no file), through the
// folder that holds it.
void RemoveMakerDataFolderIfEmpty(platform::Folder& maker);
// Removes the subfolder name of parent when it is empty and still the folder held (not one put
// in its place since).
bool removeHeldFolder(platform::Folder& parent, const std::string& name, platform::Folder& held);
// Deletes what the folder held open (path names it) holds matching "*." + ext (ext "*" matches
// all) but the entries named in keep, and walks the subfolders that match alike, removing each
// once empty; hidden and read-only ones are made writable and wiped like any other. A link is
// deleted itself, never followed; every step is relative to the folder held, so a link or a
// mount swapped in while it runs leads nowhere. Like "rm -r --one-file-system", it never enters
// a subfolder on another file system than the folder's own (a folder mounted inside); it tells
// so by the folders it would enter, as files on an overlay report their layer's device. Returns
// what it left.
std::vector<LeftInPlace> wipeHeldFolder(platform::Folder& folder, const std::string& path,
                                        const std::string& ext,
                                        const std::vector<std::string>& keep = {});
// wipeHeldFolder of folderPath, opened once (a symbolic link, or an empty path, is left alone),
// which is then removed when empty through the folder that holds it.
std::vector<LeftInPlace> wipeFolder(platform::FileSystem& files, const std::string& folderPath,
                                    const std::string& ext,
                                    const std::vector<std::string>& keep = {});
// wipeFolder, always True.
bool DeleteFolderFiles(platform::FileSystem& files, const std::string& folderPath,
                       const std::string& ext, const std::vector<std::string>& keep = {});
// Deletes the language files ("*.SPK") of the VirtualStore copy of the program folder exeDir
// (ending with "/") below the local application data, and that copy when it is then empty.
// Returns the copy's folder when it existed, else an empty text.
std::string CleanVirtualStore(platform::FileSystem& files, const std::string& exeDir);

} // namespace dm

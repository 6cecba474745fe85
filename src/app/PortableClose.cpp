// A portable copy's settings at start and close, and the wipe of its data folder.
#include "app/PortableClose.h"

#include "framework/DataFolder.h"
#include "framework/MsgDlg.h"
#include "framework/RunLog.h"
#include "framework/SettingsStore.h"
#include "framework/TextUtils.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PathText.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/Registry.h"

#include <cinttypes>
#include <cstdio>

#include <vector>

namespace dm {

namespace {

// What the export menu writes into the data folder: the user's own files, spared by the wipe.
const std::vector<std::string> kExports = {"export.txt", "export.csv"};

// The log line naming what the wipe left on another file system, followed by its path.
constexpr const char* kLeftOnItsFileSystem = "Left in place, on another file system : ";

// A real folder: not a link to one, whatever it points to.
bool isPlainFolder(platform::FileSystem& files, const std::string& folder) {
    const auto entry = files.attributes(platform::withoutTrailingDelimiter(folder));
    return entry && (entry->attributes & platform::kFileAttributeDirectory) &&
           !(entry->attributes & platform::kFileAttributeReparsePoint);
}

// The folders below the settings folder that hold the settings a portable copy could not save.
constexpr const char* kUnsavedFolder = "dimmetric/unsaved/";

// A name for the executable's folder that stays the same from run to run (64-bit FNV-1a).
std::string folderHash(const std::string& folder) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : folder)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

// Keeps the settings that settings.ini could not take, with the folder of the copy they belong
// to; says why when that fails too.
platform::Status keepUnsavedSettings(const platform::Platform& platform, const std::string& exeName,
                                     const std::string& title, const std::string& unsaved) {
    if (unsaved.empty())
        return platform::Failure{"the system has no folder for settings"};
    if (!platform.fileSystem.createDirectories(platform::folderOfPath(unsaved)))
        return platform::Failure{"cannot make the folder " + platform::folderOfPath(unsaved)};
    platform::IniFile file(unsaved);
    if (platform::Status named =
            file.writeString("Program", "Folder", platform::folderOfPath(exeName));
        !named)
        return named;
    return saveSettingsToIni(platform.registry, platform.system, title, unsaved);
}

// Removes the kept settings and the folders that held only them.
void removeUnsavedSettings(platform::FileSystem& files, const std::string& unsaved) {
    if (unsaved.empty() || !files.deleteFile(unsaved))
        return;
    std::string folder = platform::folderOfPath(unsaved);
    for (int depth = 0; depth < 2 && files.removeDirectory(folder); ++depth)
        folder = platform::folderOfPath(platform::withoutTrailingDelimiter(folder));
}

} // namespace

std::string unsavedSettingsFile(platform::FileSystem& files, const std::string& exeName) {
    const std::string settings = files.specialFolder(platform::SpecialFolder::Settings);
    if (settings.empty())
        return {};
    return platform::withTrailingDelimiter(settings) + kUnsavedFolder +
           folderHash(platform::folderOfPath(exeName)) + ".ini";
}

void startPortableCopy(const platform::Platform& platform, const std::string& exeName,
                       const std::string& title) {
    platform.registry.keepChangesPrivate();
    DeleteProductSettingsKey(platform.registry, title);
    ImportSettingsIni(platform.registry, title, platform::folderOfPath(exeName) + "settings.ini");
    const std::string unsaved = unsavedSettingsFile(platform.fileSystem, exeName);
    if (!unsaved.empty() && platform.fileSystem.fileExists(unsaved))
        ImportSettingsIni(platform.registry, title, unsaved);
}

bool isWipeableDataFolder(platform::FileSystem& files, const std::string& dataFolder,
                          const std::string& exeName, const std::string& title) {
    const std::string roaming = files.specialFolder(platform::SpecialFolder::RoamingAppData);
    if (roaming.empty() || title.empty())
        return false;
    const std::string maker = platform::withTrailingDelimiter(roaming) + "Brackenway/";
    const std::string own = maker + title + "/";
    const std::string exeFolder = platform::folderOfPath(exeName);
    return dataFolder == own && !StartsText(exeFolder, own) && isPlainFolder(files, maker) &&
           isPlainFolder(files, own);
}

void closePortableCopy(const platform::Platform& platform, const std::string& exeName,
                       const std::string& title, std::unique_ptr<RunLog> log) {
    platform::FileSystem& files = platform.fileSystem;
    const std::string ini = platform::folderOfPath(exeName) + "settings.ini";
    const std::string unsaved = unsavedSettingsFile(files, exeName);
    const platform::Status saved =
        saveSettingsToIni(platform.registry, platform.system, title, ini);
    std::string notSaved;
    if (saved) {
        removeUnsavedSettings(files, unsaved);
    } else {
        notSaved = "The settings could not be saved to " + ini + ": " + saved.error();
        addToLog(log.get(), notSaved, llError);
        if (const platform::Status kept = keepUnsavedSettings(platform, exeName, title, unsaved))
            addToLog(log.get(), "The settings are kept for the next start in " + unsaved, llInfo);
        else
            addToLog(log.get(), "The settings could not be kept either: " + kept.error(), llError);
    }
    const std::string dataFolder = GetProductDataFolder(files, exeName, title);
    if (isWipeableDataFolder(files, dataFolder, exeName, title)) {
        // The log waits for the wipe: a folder mounted inside keeps the data folder, and the log
        // there names what was left; a failed save keeps the log that names it; otherwise the log
        // goes too.
        std::vector<std::string> keep = kExports;
        if (log)
            keep.push_back(title + ".log");
        // On disk before the wipe, so that the folder that keeps it is not empty.
        if (log && !saved)
            log->Save();
        const std::vector<std::string> left = wipeFolder(files, dataFolder, "*", keep);
        for (const std::string& path : left)
            addToLog(log.get(), kLeftOnItsFileSystem + path, llInfo);
        if (log && left.empty() && saved) {
            log.reset();
            wipeFolder(files, dataFolder, "*", kExports);
        }
    }
    log.reset();
    RemoveMakerDataFolderIfEmpty(files, platform.system);
    if (!saved)
        ShowMsgBox(platform.messageBox, nullptr, notSaved, 0, 1);
}

} // namespace dm

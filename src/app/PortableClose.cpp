// A portable copy's settings at start and close, and the wipe of its data folder.
#include "app/PortableClose.h"

#include "framework/DataFolder.h"
#include "framework/MsgDlg.h"
#include "framework/RunLog.h"
#include "framework/SettingsStore.h"
#include "framework/TextUtils.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Folder.h"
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

// The log lines naming what the wipe left, followed by its path.
constexpr const char* kLeftOnItsFileSystem = "Left in place, on another file system : ";
constexpr const char* kLeftCannotBeRemoved = "Left in place, cannot be removed : ";

// Wipes the data folder held open (path names it) but for the user's exports. The log waits for
// the wipe: what was left keeps the data folder, and the log there names it; a log that must stay
// (keepLog) keeps it too; otherwise the log goes too. Every step works through the folder held.
void wipeDataFolder(platform::Folder& data, const std::string& path, const std::string& title,
                    RunLog* log, bool keepLog) {
    const std::string logName = title + ".log";
    const bool logHere = log && log->FileName() == path + logName;
    std::vector<std::string> keep = kExports;
    if (logHere)
        keep.push_back(logName);
    const std::vector<LeftInPlace> left = wipeHeldFolder(data, path, "*", keep);
    for (const LeftInPlace& entry : left)
        addToLog(log,
                 (entry.reason == LeftInPlace::Reason::OnAnotherFileSystem ? kLeftOnItsFileSystem
                                                                           : kLeftCannotBeRemoved) +
                     entry.path,
                 llInfo);
    if (!logHere)
        return;
    if (!left.empty() || keepLog) {
        log->finish(&data);
        return;
    }
    log->finish(nullptr);
    data.deleteFile(logName);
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
    // Looked up, not made: a missing data folder holds nothing to wipe. The maker's folder and
    // the data folder are opened once, neither being a link, and every later step works through
    // them: nothing is looked up again by path.
    const std::string maker = makerDataFolderPath(files);
    if (auto makerFolder = files.openFolder(maker)) {
        // The data folder is never the program's folder, nor holds it (ignoring case, the safer
        // way).
        const std::string own = maker + title + "/";
        if (!title.empty() && !StartsText(platform::folderOfPath(exeName), own)) {
            if (const auto data = makerFolder->openFolder(title)) {
                wipeDataFolder(*data, own, title, log.get(), !saved);
                removeHeldFolder(*makerFolder, title, *data);
            }
        }
        log.reset();
        RemoveMakerDataFolderIfEmpty(*makerFolder);
    }
    log.reset();
    // The roaming folder and those above it, when this run made them to hold the data folder.
    files.removeMadeFolders();
    if (!saved)
        ShowMsgBox(platform.messageBox, nullptr, notSaved, 0, 1);
}

} // namespace dm

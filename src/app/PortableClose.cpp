// The portable close: the wipe of the data folder and the settings export beside the program.
#include "app/PortableClose.h"

#include "framework/DataFolder.h"
#include "framework/RunLog.h"
#include "framework/SettingsStore.h"
#include "framework/SystemQueries.h"
#include "framework/TextUtils.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Folder.h"
#include "platform/files/PathText.h"

#include <vector>

namespace dm {

namespace {

// What the export menu writes into the data folder: the user's own files, spared by the wipe.
const std::vector<std::string> kExports = {"export.txt", "export.csv"};

// The log lines naming what the wipe left, followed by its path.
constexpr const char* kLeftOnItsFileSystem = "Left in place, on another file system : ";
constexpr const char* kLeftCannotBeRemoved = "Left in place, cannot be removed : ";

// Wipes the data folder held open (path names it) but for the user's exports. The log waits for
// the wipe: what was left keeps the data folder, and the log there names it; otherwise the log
// goes too. Every step works through the folder held.
void wipeDataFolder(platform::Folder& data, const std::string& path, const std::string& title,
                    RunLog* log) {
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
    if (!left.empty()) {
        log->finish(&data);
        return;
    }
    log->finish(nullptr);
    data.deleteFile(logName);
}

} // namespace

void closePortableCopy(const platform::Platform& platform, const std::string& exeName,
                       const std::string& title, std::unique_ptr<RunLog> log) {
    platform::FileSystem& files = platform.fileSystem;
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
                wipeDataFolder(*data, own, title, log.get());
                removeHeldFolder(*makerFolder, title, *data);
            }
        }
        log.reset();
        RemoveMakerDataFolderIfEmpty(*makerFolder);
    }
    log.reset();
    // The roaming folder and those above it, when this run made them to hold the data folder.
    files.removeMadeFolders();
    const std::string ini = platform::folderOfPath(exeName) + "settings.ini";
    if (!ExportSettingsToIni(platform.registry, platform.system, title, ini))
        return;
    DeleteProductSettingsKey(platform.registry, title);
    DeleteMakerValue(platform.registry, title);
    DeleteMakerKeyIfEmpty(platform.registry);
    // The keys this program opens for writing: emptied, they carry nothing anyone could lose.
    platform.registry.removeEmptyStorage(
        {{platform::RegistryRoot::CurrentUser, settingsKeyOf(title)},
         {platform::RegistryRoot::LocalMachine, kCurrentVersionKey}});
}

} // namespace dm

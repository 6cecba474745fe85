// Tests of the portable close: the wipe, the exports kept, links refused, the registry.
#include "app/PortableClose.h"

#include "framework/DataFolder.h"
#include "framework/RunLog.h"
#include "framework/SettingsStore.h"
#include "platform/fakes/FakePlatform.h"
#include "platform/fakes/MountFileSystem.h"
#include "platform/fakes/ProxyFileSystem.h"
#include "platform/fakes/SpecialFolderFileSystem.h"
#include "platform/files/Folder.h"
#include "platform/files/PathText.h"
#include "platform/registry/FileRegistry.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dm::test {
namespace {

namespace fs = std::filesystem;
using platform::RegistryAccess;
using platform::RegistryRoot;

// A portable copy in <temp>/program with its data folder below <temp>/roaming on the disk,
// settings in an in-memory registry.
class PortableCloseTest : public ::testing::Test, protected platform::FakePlatform {
protected:
    PortableCloseTest() : FakePlatform(Files::OnDisk) {
        platform.fileSystem = special;
        special.folders[platform::SpecialFolder::RoamingAppData] = temp.dir() + "roaming";
        special.folders[platform::SpecialFolder::Settings] = temp.dir() + "config";
        fs::create_directories(temp.path() / "roaming");
        fs::create_directories(temp.path() / "config");
        fs::create_directories(temp.path() / "program");
        storeSettings();
    }

    // The language choice in the settings key and the program's path under the maker's key.
    void storeSettings() { storeSettingsIn(registry); }
    void storeSettingsIn(platform::Registry& into) {
        auto settings =
            into.createKey(RegistryRoot::CurrentUser, kProductSettingsKey, RegistryAccess::Full);
        EXPECT_TRUE(settings->writeDword("lng", 0x0407));
        WriteMakerValue(into, "Dimmetric", exe);
    }

    std::string data() const { return temp.dir() + "roaming/Brackenway/Dimmetric/"; }

    TempDir temp;
    platform::SpecialFolderFileSystem special{disk}; // the bundle's file system
    std::string exe = temp.dir() + "program/dimmetric";
};

TEST_F(PortableCloseTest, LeavesNoTraceButTheSettingsFile) {
    temp.write("roaming/Brackenway/Dimmetric/Dimmetric.log", "log");
    temp.write("roaming/Brackenway/Dimmetric/dimmetric.ini", "[links]\r\n");
    temp.write("roaming/Brackenway/Dimmetric/exports/export.txt", "x");
    const std::string readOnly = temp.write("roaming/Brackenway/Dimmetric/links.csv", "x");
    fs::permissions(readOnly, fs::perms::owner_read);

    closePortableCopy(platform, exe, "Dimmetric");

    EXPECT_FALSE(fs::exists(data()));
    EXPECT_FALSE(fs::exists(temp.path() / "roaming/Brackenway"));
    EXPECT_TRUE(fs::exists(temp.path() / "roaming"));
    EXPECT_NE(TempDir::read(temp.path() / "program/settings.ini")
                  .find("[Settings_DWORD]\r\nlng=1031\r\n"),
              std::string::npos);
    EXPECT_TRUE(fs::is_empty(temp.path() / "config"));
    EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(PortableCloseTest, TheUsersExportsOutliveTheWipeWithTheFoldersThatHoldThem) {
    const std::vector<std::vector<std::string>> cases = {
        {"export.txt", "export.csv"}, {"export.txt"}, {"export.csv"}};
    for (const auto& exports : cases) {
        storeSettings();
        temp.write("roaming/Brackenway/Dimmetric/Dimmetric.log", "log");
        temp.write("roaming/Brackenway/Dimmetric/dimmetric.ini", "[links]\r\n");
        temp.write("roaming/Brackenway/Dimmetric/sub/export.txt", "not the program's export");
        for (const auto& name : exports)
            temp.write("roaming/Brackenway/Dimmetric/" + name, "saved " + name);

        closePortableCopy(platform, exe, "Dimmetric");

        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(data()))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected = exports;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected);
        for (const auto& name : exports)
            EXPECT_EQ(TempDir::read(data() + name), "saved " + name);
        // The rest of the close is as without exports.
        EXPECT_TRUE(fs::exists(temp.path() / "program/settings.ini"));
        fs::remove_all(temp.path() / "roaming/Brackenway");
    }
}

// A file system on which something is swapped in once, at the first listing of the folder at
// swapAt, through whatever handle it was opened: what another process changing the folders while
// the close runs would do.
class SwappingFileSystem : public platform::ProxyFileSystem {
public:
    using ProxyFileSystem::ProxyFileSystem;

    platform::Result<std::unique_ptr<platform::Folder>>
    openFolder(const std::string& path) override {
        auto folder = ProxyFileSystem::openFolder(path);
        if (!folder)
            return folder;
        return std::make_unique<Watched>(*this,
                                         std::unique_ptr<platform::Folder>(std::move(folder)),
                                         platform::withoutTrailingDelimiter(path));
    }

    std::string swapAt; // without a trailing "/"
    std::function<void()> swap;

private:
    class Watched : public platform::Folder {
    public:
        Watched(SwappingFileSystem& files, std::unique_ptr<Folder> held, std::string path)
            : files_(files), held_(std::move(held)), path_(std::move(path)) {}
        std::vector<platform::FindEntry> list() override {
            auto entries = held_->list();
            if (path_ == files_.swapAt && files_.swap)
                std::exchange(files_.swap, {})();
            return entries;
        }
        platform::Result<std::unique_ptr<Folder>> openFolder(const std::string& name) override {
            return wrap(held_->openFolder(name), path_ + "/" + name);
        }
        bool deleteFile(const std::string& name) override { return held_->deleteFile(name); }
        bool removeFolder(const std::string& name) override { return held_->removeFolder(name); }
        platform::Status writeFile(const std::string& name, const std::string& bytes) override {
            return held_->writeFile(name, bytes);
        }
        platform::FindEntry itself() override { return held_->itself(); }
        bool setWritable() override { return held_->setWritable(); }
        platform::Result<std::unique_ptr<Folder>> openParent() override {
            return wrap(held_->openParent(),
                        platform::withoutTrailingDelimiter(platform::folderOfPath(path_)));
        }

    private:
        platform::Result<std::unique_ptr<Folder>>
        wrap(platform::Result<std::unique_ptr<Folder>> folder, std::string path) {
            if (!folder)
                return folder;
            return std::make_unique<Watched>(files_, std::unique_ptr<Folder>(std::move(folder)),
                                             std::move(path));
        }

        SwappingFileSystem& files_;
        std::unique_ptr<Folder> held_;
        std::string path_;
    };
};

TEST_F(PortableCloseTest, ALinkSwappedInWhileTheWipeRunsLeadsNowhere) {
    SwappingFileSystem swapping(special);
    platform.fileSystem = swapping;
    const char* const names[] = {"Dimmetric.log", "dimmetric.ini", "sub/inner.txt"};
    for (const char* name : names) {
        temp.write("roaming/Brackenway/Dimmetric/" + std::string(name), "ours");
        temp.write("outside/" + std::string(name), "keep");
    }
    swapping.swapAt = platform::withoutTrailingDelimiter(data());
    swapping.swap = [&] {
        fs::rename(data(), temp.path() / "moved");
        fs::create_directory_symlink(temp.path() / "outside",
                                     temp.path() / "roaming/Brackenway/Dimmetric");
    };

    closePortableCopy(platform, exe, "Dimmetric");

    EXPECT_FALSE(swapping.swap) << "the swap did not happen";
    for (const char* name : names)
        EXPECT_EQ(TempDir::read(temp.path() / "outside" / name), "keep") << name;
    // The wipe went on in the folder it held: the one that was moved.
    EXPECT_TRUE(fs::is_empty(temp.path() / "moved"));
}

// Once the close has opened the data folder, nothing is looked up again by path: a link put in
// place of the maker's folder, or another folder in place of the data folder (as a folder
// mounted onto it would be), loses nothing, whether the log is kept to the end or not.
TEST_F(PortableCloseTest, WhatTakesTheDataFoldersPlaceDuringTheCloseLosesNothing) {
    const struct {
        std::string why;
        std::function<void()> swap;
    } cases[] = {
        {"the maker's folder swapped for a link",
         [&] {
             fs::rename(temp.path() / "roaming/Brackenway", temp.path() / "moved");
             fs::create_directory_symlink(temp.path() / "outside",
                                          temp.path() / "roaming/Brackenway");
         }},
        {"another folder put in place of the data folder",
         [&] {
             fs::rename(data(), temp.path() / "moved");
             fs::create_directory(data());
             fs::copy(temp.path() / "outside/Dimmetric", data(), fs::copy_options::recursive);
         }},
    };
    const char* const names[] = {"Dimmetric.log", "dimmetric.ini", "sub/inner.txt"};
    for (const bool withLog : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.why + (withLog ? ", with the log" : ", without a log"));
            storeSettings();
            fs::remove_all(temp.path() / "roaming");
            fs::remove_all(temp.path() / "moved");
            fs::remove_all(temp.path() / "outside");
            for (const char* name : names) {
                temp.write("roaming/Brackenway/Dimmetric/" + std::string(name), "ours");
                temp.write("outside/Dimmetric/" + std::string(name), "keep");
            }
            SwappingFileSystem swapping(special);
            platform.fileSystem = swapping;
            swapping.swapAt = platform::withoutTrailingDelimiter(data());
            swapping.swap = c.swap;
            auto log = withLog
                           ? std::make_unique<RunLog>(RunLog::Services{swapping, system, shell},
                                                      data() + "Dimmetric.log", false, 10000, false)
                           : nullptr;

            closePortableCopy(platform, exe, "Dimmetric", std::move(log));

            EXPECT_FALSE(swapping.swap) << "the swap did not happen";
            for (const char* name : names)
                EXPECT_EQ(TempDir::read(temp.path() / "outside/Dimmetric" / name), "keep") << name;
            for (const char* name : names) {
                if (fs::exists(data())) {
                    EXPECT_EQ(TempDir::read(data() + name), "keep") << name;
                }
            }
        }
    }
}

// A folder mounted inside the data folder (a bind or FUSE mount) holds files that live elsewhere:
// the wipe stays on the data folder's own file system, and the log kept there says what it left,
// as it names a file the system would not remove (one mounted there).
TEST_F(PortableCloseTest, TheWipeLeavesAFolderMountedInsideAndTheLogNamesIt) {
    const struct {
        std::string mounted; // below the data folder; empty: nothing
        std::string why;     // the log line's start, before the path
        std::string left;    // below the data folder
    } cases[] = {
        {"music", "Left in place, on another file system : ", "music/"},
        {"music/a.ogg", "Left in place, cannot be removed : ", "music/a.ogg"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mounted);
        const bool mounted = !c.mounted.empty();
        storeSettings();
        fs::remove_all(temp.path() / "roaming/Brackenway");
        platform::MountFileSystem mount(special);
        if (mounted)
            mount.mounted = data() + c.mounted;
        platform.fileSystem = mount;
        temp.write("roaming/Brackenway/Dimmetric/dimmetric.ini", "[links]\r\n");
        const std::string theirs = temp.write("roaming/Brackenway/Dimmetric/music/a.ogg", "song");
        auto log = std::make_unique<RunLog>(RunLog::Services{mount, system, shell},
                                            data() + "Dimmetric.log", false, 10000, false);
        log->Add("Starting", llInfo);

        closePortableCopy(platform, exe, "Dimmetric", std::move(log));

        EXPECT_EQ(fs::exists(theirs), mounted);
        EXPECT_FALSE(fs::exists(data() + "dimmetric.ini"));
        EXPECT_EQ(fs::exists(data()), mounted);
        if (mounted) {
            const std::string saved = TempDir::read(data() + "Dimmetric.log");
            EXPECT_NE(saved.find("Starting"), std::string::npos);
            EXPECT_NE(saved.find(c.why + data() + c.left), std::string::npos) << saved;
        }
        // The rest of the close is as ever.
        EXPECT_TRUE(fs::exists(temp.path() / "program/settings.ini"));
    }
}

// In a fresh home folder the roaming folder is made only to hold the data folder, and goes with
// it at the close; nothing else is made.
TEST_F(PortableCloseTest, AFreshHomeFolderIsLeftEmpty) {
    fs::create_directories(temp.path() / "home");
    special.folders[platform::SpecialFolder::RoamingAppData] = temp.dir() + "home/.local/share";
    special.folders[platform::SpecialFolder::LocalAppData] = temp.dir() + "home/.cache";
    const std::string data = temp.dir() + "home/.local/share/Brackenway/Dimmetric/";
    ASSERT_EQ(GetProductDataFolder(special, exe, "Dimmetric"), data);
    auto log = std::make_unique<RunLog>(RunLog::Services{special, system, shell},
                                        data + "Dimmetric.log", false, 10000, false);
    log->Add("Starting", llInfo);
    log->Save();
    ASSERT_TRUE(fs::exists(data + "Dimmetric.log"));

    EXPECT_EQ(CleanVirtualStore(special, temp.dir() + "program/"), "");
    closePortableCopy(platform, exe, "Dimmetric", std::move(log));

    EXPECT_TRUE(fs::is_empty(temp.path() / "home"));
    EXPECT_TRUE(fs::exists(temp.path() / "program/settings.ini"));
}

TEST_F(PortableCloseTest, OtherProgramsOfTheMakerKeepTheirTraces) {
    WriteMakerValue(registry, "Harrow", "/opt/harrow/harrow");
    temp.write("roaming/Brackenway/Harrow/harrow.log", "log");
    closePortableCopy(platform, exe, "Dimmetric");
    EXPECT_FALSE(fs::exists(data()));
    EXPECT_TRUE(fs::exists(temp.path() / "roaming/Brackenway/Harrow/harrow.log"));
}

TEST_F(PortableCloseTest, WipeNeverFollowsALinkOutOfTheDataFolder) {
    const std::string outsideFile = temp.write("outside/keep.txt", "keep");
    temp.write("outside/folder/keep.txt", "keep");
    fs::create_directories(data());
    fs::create_symlink(temp.path() / "outside/folder", data() + "folder-link");
    fs::create_symlink(outsideFile, data() + "file-link");
    closePortableCopy(platform, exe, "Dimmetric");
    EXPECT_FALSE(fs::exists(data()));
    EXPECT_EQ(TempDir::read(outsideFile), "keep");
    EXPECT_EQ(TempDir::read(temp.path() / "outside/folder/keep.txt"), "keep");
}

TEST_F(PortableCloseTest, DataFolderOrMakerFolderThatIsALinkIsNotWiped) {
    const char* links[] = {"roaming/Brackenway/Dimmetric", "roaming/Brackenway"};
    for (const char* link : links) {
        storeSettings();
        fs::remove_all(temp.path() / "roaming");
        fs::create_directories(temp.path() / "roaming/Brackenway");
        const std::string kept = temp.write("elsewhere/Dimmetric/keep.txt", "keep");
        fs::remove_all(temp.path() / link);
        fs::create_symlink(std::string(link) == "roaming/Brackenway"
                               ? temp.path() / "elsewhere"
                               : temp.path() / "elsewhere/Dimmetric",
                           temp.path() / link);
        closePortableCopy(platform, exe, "Dimmetric");
        EXPECT_EQ(TempDir::read(kept), "keep") << link;
        // The settings still go to the settings file.
        EXPECT_TRUE(fs::exists(temp.path() / "program/settings.ini")) << link;
    }
}

TEST_F(PortableCloseTest, TheProgramsOwnFolderIsNeverWiped) {
    const struct {
        std::string exe;
        std::string why;
    } cases[] = {
        {data() + "dimmetric", "the data folder is the program's folder"},
        {data() + "bin/dimmetric", "the program lies inside the data folder"},
        {temp.dir() + "roaming/BRACKENWAY/dimmetric/dimmetric", "the same ignoring case"},
    };
    for (const auto& c : cases) {
        const std::string program = temp.write(c.exe.substr(temp.dir().size()), "elf");
        storeSettings();
        fs::create_directories(data());
        const std::string log = temp.write("roaming/Brackenway/Dimmetric/Dimmetric.log", "log");
        closePortableCopy(platform, c.exe, "Dimmetric");
        EXPECT_TRUE(fs::exists(program)) << c.why;
        EXPECT_TRUE(fs::exists(log)) << c.why;
        EXPECT_TRUE(fs::exists(platform::folderOfPath(c.exe) + "settings.ini")) << c.why;
    }
}

TEST_F(PortableCloseTest, WithoutARoamingFolderNothingOfTheProgramFolderIsDeleted) {
    special.folders[platform::SpecialFolder::RoamingAppData] = "";
    const std::string log = temp.write("program/Dimmetric.log", "log");
    closePortableCopy(platform, exe, "Dimmetric");
    EXPECT_TRUE(fs::exists(log));
    EXPECT_TRUE(fs::exists(temp.path() / "program/settings.ini"));
}

// Every copy shares the settings key by name: an installed copy's settings outlive the runs of
// portable copies, one after the other or at once, and each portable copy's settings.ini gets
// its own settings only, whatever the order of starts and closes.
TEST_F(PortableCloseTest, EachCopyKeepsItsOwnSettings) {
    const fs::path hives = temp.path() / "config/dimmetric/registry";
    const std::uint32_t installedChoice = 0x040C;
    // A copy's lng in its settings.ini at start; 0: no settings.ini.
    const std::uint32_t choices[] = {0x0407, 0x0410, 0};
    const struct {
        std::vector<int> starts;
        std::vector<int> closes;
    } orders[] = {{{0}, {0}}, {{0, 1, 2}, {0, 1, 2}}, {{2, 0, 1}, {1, 2, 0}}};
    for (const auto& order : orders) {
        fs::remove_all(temp.path() / "config");
        platform::FileRegistry installed(hives.string());
        ASSERT_TRUE(
            installed
                .createKey(RegistryRoot::CurrentUser, kProductSettingsKey, RegistryAccess::Full)
                ->writeDword("lng", installedChoice));
        WriteMakerValue(installed, "Dimmetric", "/usr/bin/dimmetric");
        std::vector<std::unique_ptr<platform::FileRegistry>> runs;
        std::vector<std::string> exes;
        for (int copy = 0; copy < 3; ++copy) {
            runs.push_back(std::make_unique<platform::FileRegistry>(hives.string()));
            exes.push_back(temp.dir() + "copy" + std::to_string(copy) + "/dimmetric");
            fs::remove_all(temp.path() / ("copy" + std::to_string(copy)));
            fs::create_directories(temp.path() / ("copy" + std::to_string(copy)));
            if (choices[copy] != 0)
                temp.write("copy" + std::to_string(copy) + "/settings.ini",
                           "[Settings_DWORD]\r\nlng=" + std::to_string(choices[copy]) + "\r\n");
        }
        for (const int copy : order.starts) {
            platform.registry = *runs[copy];
            startPortableCopy(platform, exes[copy], "Dimmetric");
            WriteMakerValue(*runs[copy], "Dimmetric", exes[copy]);
        }
        for (const int copy : order.closes) {
            platform.registry = *runs[copy];
            closePortableCopy(platform, exes[copy], "Dimmetric");
        }
        for (const int copy : order.starts) {
            const std::string saved =
                TempDir::read(platform::folderOfPath(exes[copy]) + "settings.ini");
            if (choices[copy] != 0)
                EXPECT_EQ(saved,
                          "[Settings_DWORD]\r\nlng=" + std::to_string(choices[copy]) + "\r\n");
            else
                EXPECT_EQ(saved.find("lng"), std::string::npos) << saved;
        }
        platform::FileRegistry after(hives.string());
        EXPECT_EQ(
            after.openKey(RegistryRoot::CurrentUser, kProductSettingsKey, RegistryAccess::Read)
                ->readDword("lng")
                .valueOr(0),
            installedChoice);
        EXPECT_EQ(ReadMakerValue(after, "Dimmetric"), "/usr/bin/dimmetric");
    }
}

// settings.ini that cannot be written: the settings are kept in the home folder, the log says so
// and stays, the user is told once; the next start of that copy shows them over the stale file;
// the first close that can write the file leaves nothing in the home folder.
TEST_F(PortableCloseTest, AFailedSaveKeepsTheChoiceForTheNextStartOfThatCopy) {
    const std::string ini = temp.dir() + "program/settings.ini";
    // What stands in the file's place at the close: something that takes no settings.
    const struct {
        std::function<void()> spoil;
        std::string why;
    } cases[] = {
        {[&] { fs::create_directory(ini); }, "a folder"},
        {[&] { fs::create_symlink(temp.path() / "gone/settings.ini", ini); },
         "a link into a folder that is gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        messageBox.shown.clear();
        fs::remove_all(ini);
        temp.write("program/settings.ini", "[Settings_DWORD]\r\nlng=1031\r\n");
        platform::FakeRegistry run;
        platform.registry = run;
        startPortableCopy(platform, exe, "Dimmetric");
        ASSERT_TRUE(
            run.createKey(RegistryRoot::CurrentUser, kProductSettingsKey, RegistryAccess::Full)
                ->writeDword("lng", 0x040C));
        fs::remove(ini);
        c.spoil();
        // The data folder, as the run made it for its log.
        fs::create_directories(data());
        auto log = std::make_unique<RunLog>(RunLog::Services{special, system, shell},
                                            data() + "Dimmetric.log", false, 10000, false);
        closePortableCopy(platform, exe, "Dimmetric", std::move(log));

        ASSERT_EQ(messageBox.shown.size(), 1u);
        EXPECT_EQ(
            messageBox.shown[0].text.rfind("The settings could not be saved to " + ini + ": ", 0),
            0u)
            << messageBox.shown[0].text;
        const std::string saved = TempDir::read(data() + "Dimmetric.log");
        EXPECT_NE(saved.find(messageBox.shown[0].text), std::string::npos)
            << saved << "\n"
            << messageBox.shown[0].text;
        const std::string unsaved = unsavedSettingsFile(special, exe);
        EXPECT_EQ(unsaved.rfind(temp.dir() + "config/dimmetric/unsaved/", 0), 0u) << unsaved;
        EXPECT_TRUE(fs::exists(unsaved));

        // The next start of the copy, with the file writable again and as stale as before.
        fs::remove(ini);
        temp.write("program/settings.ini", "[Settings_DWORD]\r\nlng=1031\r\n");
        platform::FakeRegistry next;
        platform.registry = next;
        startPortableCopy(platform, exe, "Dimmetric");
        EXPECT_EQ(next.openKey(RegistryRoot::CurrentUser, kProductSettingsKey, RegistryAccess::Read)
                      ->readDword("lng")
                      .valueOr(0),
                  0x040Cu);
        closePortableCopy(platform, exe, "Dimmetric");
        EXPECT_NE(TempDir::read(ini).find("lng=1036"), std::string::npos);
        EXPECT_EQ(messageBox.shown.size(), 1u);
        EXPECT_TRUE(fs::is_empty(temp.path() / "config"));
        EXPECT_FALSE(fs::exists(data()));
    }
}

} // namespace
} // namespace dm::test

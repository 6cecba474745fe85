// Tests of the fakes that change some answers of any file system: special folders, a mount.
#include "platform/fakes/InMemoryFileSystem.h"
#include "platform/fakes/MountFileSystem.h"
#include "platform/fakes/SpecialFolderFileSystem.h"
#include "platform/files/Folder.h"

#include <gtest/gtest.h>

namespace dm::platform {
namespace {

TEST(SpecialFolderFileSystem, AnswersTheFoldersNamedAndPassesTheRestBelow) {
    InMemoryFileSystem below;
    below.addFile("/data/a.txt", "a");
    SpecialFolderFileSystem files(below);
    files.folders[SpecialFolder::RoamingAppData] = "/data";
    files.folders[SpecialFolder::System] = ""; // a system without one
    EXPECT_EQ(files.specialFolder(SpecialFolder::RoamingAppData), "/data");
    EXPECT_EQ(files.specialFolder(SpecialFolder::System), "");
    EXPECT_EQ(files.specialFolder(SpecialFolder::Temporary), "/tmp");
    EXPECT_EQ(files.readFile("/data/a.txt"), "a");
    ASSERT_TRUE(files.writeFile("/data/b.txt", "b"));
    EXPECT_EQ(below.readFile("/data/b.txt"), "b");
}

TEST(MountFileSystem, AMountedFolderAndWhatIsBelowItLieOnAnotherDevice) {
    InMemoryFileSystem below;
    below.addFile("/home/data/log.txt", "log");
    below.addFile("/home/data/mounted/inner.txt", "x");
    MountFileSystem files(below);
    files.mounted = "/home/data/mounted";
    const std::uint64_t device = below.attributes("/home/data/log.txt")->device;
    EXPECT_EQ(files.attributes("/home/data/log.txt")->device, device);
    EXPECT_EQ(files.attributes("/home/data/mounted")->device, device + 1);
    EXPECT_EQ(files.attributes("/home/data/mounted/")->device, device + 1);
    EXPECT_EQ(files.attributes("/home/data/mounted/inner.txt")->device, device + 1);
    EXPECT_EQ(files.find("/home/data/mounted/*")[0].device, device + 1);
    EXPECT_EQ(files.find("/home/data/*.txt")[0].device, device);

    ASSERT_TRUE(files.writeFile("/home/data/mounted/new.txt", "y"));
    const auto data = files.openFolder("/home/data");
    ASSERT_TRUE(data);
    for (const FindEntry& entry : data->list())
        EXPECT_EQ(entry.device, entry.name == "mounted" ? device + 1 : device) << entry.name;
    const auto mounted = data->openFolder("mounted");
    ASSERT_TRUE(mounted);
    const auto listed = mounted->list();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].device, device + 1);
    EXPECT_EQ(listed[1].device, device + 1);
}

} // namespace
} // namespace dm::platform

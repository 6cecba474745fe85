// Tests of the platform bundle: it starts empty, so tests fill only what they need.
#include "platform/fakes/FakePlatform.h"

#include "platform/version/VersionBlockWriter.h"
#include "support/PeWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace dm::platform {
namespace {

TEST(FakePlatform, HandsOutItsFakesAndAServicePutInTheirPlace) {
    FakePlatform fakes;
    const Platform own = fakes.platform;
    EXPECT_EQ(&own.registry, &fakes.registry);
    EXPECT_EQ(&own.fileSystem, &fakes.files);
    EXPECT_EQ(&fakes.files, &fakes.memoryFiles)
        << "files are in memory unless the disk is asked for";
    EXPECT_EQ(&own.wmi, &fakes.wmi);
    EXPECT_EQ(&own.versions, &fakes.versions);

    FakeMessageBox other;
    fakes.platform.messageBox = other;
    const Platform replaced = fakes.platform;
    EXPECT_EQ(&replaced.messageBox, &other);
    EXPECT_EQ(&replaced.shell, &fakes.shell);
}

// Files are in memory unless the disk is asked for; version resources are read where they are.
TEST(FakePlatform, ItsFilesAreInMemoryUnlessTheDiskIsAskedFor) {
    VersionResourceContent content;
    content.Fixed = FixedFileInfo{};
    content.StringTables.push_back({"040904b0", {{"ProductName", "Sample"}}});
    content.Translations = std::vector<std::uint32_t>{0x04B00409};
    const std::string exe = "/program/sample.exe";

    FakePlatform inMemory;
    inMemory.memoryFiles.addFile(exe, test::writePe(false, writeVersionBlock(content)).Bytes);
    const Platform memoryBundle = inMemory.platform;
    EXPECT_TRUE(memoryBundle.fileSystem.fileExists(exe));
    EXPECT_TRUE(memoryBundle.versions.read(exe).has_value());
    EXPECT_FALSE(inMemory.disk.fileExists(exe));

    test::TempDir temp;
    const std::string onDiskExe =
        temp.write("sample.exe", test::writePe(false, writeVersionBlock(content)).Bytes);
    EXPECT_FALSE(memoryBundle.versions.fileExists(onDiskExe));
    FakePlatform onDisk(FakePlatform::Files::OnDisk);
    const Platform diskBundle = onDisk.platform;
    EXPECT_EQ(&diskBundle.fileSystem, &onDisk.disk);
    EXPECT_EQ(&onDisk.files, &onDisk.disk);
    EXPECT_TRUE(diskBundle.fileSystem.fileExists(onDiskExe));
    EXPECT_TRUE(diskBundle.versions.read(onDiskExe).has_value());
}

} // namespace
} // namespace dm::platform

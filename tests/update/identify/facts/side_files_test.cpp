// Tests of the side-file reads: only a file gives bytes, on disk and in memory alike.
#include "update/identify/facts/SideFiles.h"

#include "platform/fakes/FakeRegistry.h"
#include "platform/fakes/FakeSystemInfo.h"
#include "platform/files/LinuxFileSystem.h"
#include "support/TempDir.h"
#include "update/identify/IdentifyFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace dm::update {
namespace {

using SideFilesTest = test::IdentifyFixture;

TEST_F(SideFilesTest, OnlyAFileReadsAsBytes) {
    const std::string file = temp.write("app/readme.txt", "line 1\r\nline 2");
    temp.write("app/folder/inside.txt", "x");
    EXPECT_EQ(readSideBytes(context, file), "line 1\r\nline 2");
    EXPECT_EQ(readFirstLine(context, file), "line 1");
    for (const std::string& name : {temp.dir() + "app/missing.txt", temp.dir() + "app/folder",
                                    temp.dir() + "app/folder/", std::string()})
        EXPECT_FALSE(readSideBytes(context, name)) << name;
}

TEST(SideFiles, OnDiskAFolderReadsAsNothing) {
    const dm::test::TempDir temp;
    IdentifyServices<platform::FakeRegistry, platform::LinuxFileSystem, platform::FakeSystemInfo>
        services;
    const std::string file = temp.write("readme.txt", "text");
    std::filesystem::create_directory(temp.path() / "folder");
    EXPECT_EQ(readSideBytes(services.context, file), "text");
    for (const std::string& name : {temp.dir() + "folder", temp.dir() + "folder/",
                                    temp.dir() + "missing.txt", file + "/"})
        EXPECT_FALSE(readSideBytes(services.context, name)) << name;
}

} // namespace
} // namespace dm::update

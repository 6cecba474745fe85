// The platform bundle over fakes for tests, its files in memory unless a test asks for the disk.
#pragma once

#include "platform/Platform.h"
#include "platform/fakes/FakeMemoryStatus.h"
#include "platform/fakes/FakeMessageBox.h"
#include "platform/fakes/FakeRegistry.h"
#include "platform/fakes/FakeShell.h"
#include "platform/fakes/FakeSystemInfo.h"
#include "platform/fakes/InMemoryFileSystem.h"
#include "platform/files/LinuxFileSystem.h"
#include "platform/version/FileVersionResources.h"
#include "platform/wmi/LocalWmi.h"

#include <functional>
#include <memory>

namespace dm::platform {

// The platform bundle over fakes: a registry in memory, a file system in memory (or the real disk
// for a test that asks for it), scripted system facts and memory status, a recording shell and
// message box, WMI answering from `repository` (none: every query fails), and the version
// resources of the files of that file system.
class FakePlatform {
public:
    // Where the bundle's files are: in memory, or on the disk for a test whose point is the disk.
    enum class Files { InMemory, OnDisk };

    explicit FakePlatform(Files where = Files::InMemory)
        : files(where == Files::OnDisk ? static_cast<FileSystem&>(disk) : memoryFiles),
          versions{files}, platform{registry,   files,  system, shell,
                                    messageBox, memory, wmi,    versions} {}
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    FakeRegistry registry;
    InMemoryFileSystem memoryFiles; // the files in memory, unless the test asked for the disk
    LinuxFileSystem disk;           // the real disk, when the test asked for it
    FileSystem& files;              // the bundle's file system: one of the two above
    FakeSystemInfo system;
    FakeShell shell;
    FakeMessageBox messageBox;
    FakeMemoryStatus memory;
    std::shared_ptr<const WmiRepository> repository;
    LocalWmiLocator wmi{[this] { return repository; }};
    FileVersionResources versions;

    // The object serving each service: the fakes above, unless a test puts another in a slot.
    struct Slots {
        std::reference_wrapper<Registry> registry;
        std::reference_wrapper<FileSystem> fileSystem;
        std::reference_wrapper<SystemInfo> system;
        std::reference_wrapper<Shell> shell;
        std::reference_wrapper<MessageBox> messageBox;
        std::reference_wrapper<MemoryStatus> memory;
        std::reference_wrapper<WmiLocator> wmi;
        std::reference_wrapper<VersionResources> versions;

        operator Platform() const {
            return {registry, fileSystem, system, shell, messageBox, memory, wmi, versions};
        }
    };
    Slots platform;
};

} // namespace dm::platform

// Any file system with one folder made to lie on another device, as a mount would.
#pragma once

#include "platform/fakes/ProxyFileSystem.h"
#include "platform/files/FindMask.h"
#include "platform/files/Folder.h"
#include "platform/files/PathText.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dm::platform {

// Any file system on which one folder, and all below it, lies on another device, as a folder
// mounted there would: what a test cannot mount. Entries are described as the file system below
// describes them, but for their device; as the kernel does, a file mounted there is not deleted.
class MountFileSystem : public ProxyFileSystem {
public:
    using ProxyFileSystem::ProxyFileSystem;

    std::vector<FindEntry> find(const std::string& pattern) override {
        auto entries = ProxyFileSystem::find(pattern);
        if (const auto split = splitFindPattern(pattern))
            for (auto& entry : entries)
                describeDevice(withTrailingDelimiter(split->folder) + entry.name, entry);
        return entries;
    }

    std::optional<FindEntry> attributes(const std::string& path) override {
        auto entry = ProxyFileSystem::attributes(path);
        if (entry)
            describeDevice(path, *entry);
        return entry;
    }

    Result<std::unique_ptr<Folder>> openFolder(const std::string& path) override {
        auto folder = ProxyFileSystem::openFolder(path);
        if (!folder)
            return folder;
        return std::make_unique<MountedFolder>(*this, std::unique_ptr<Folder>(std::move(folder)),
                                               withoutTrailingDelimiter(path));
    }

    std::string mounted; // the mounted folder's path, without a trailing "/"
    // Files report a device of their own, unlike folders, as on an overlay whose layers lie on
    // other file systems than the overlay.
    bool overlay = false;

private:
    void describeDevice(const std::string& path, FindEntry& entry) const {
        entry.device = deviceOf(path, entry.device);
        if (overlay && !(entry.attributes & kFileAttributeDirectory))
            entry.device += kLayerDevice;
    }
    static constexpr std::uint64_t kLayerDevice = 1000;

    std::uint64_t deviceOf(const std::string& path, std::uint64_t device) const {
        const std::string plain = withoutTrailingDelimiter(path);
        const bool below =
            !mounted.empty() && (plain == mounted || plain.rfind(mounted + "/", 0) == 0);
        return below ? device + 1 : device;
    }

    // A folder held open whose entries' devices are told by the file system's mount.
    class MountedFolder : public Folder {
    public:
        MountedFolder(const MountFileSystem& files, std::unique_ptr<Folder> held, std::string path)
            : files_(files), held_(std::move(held)), path_(std::move(path)) {}
        std::vector<FindEntry> list() override {
            auto entries = held_->list();
            for (auto& entry : entries)
                files_.describeDevice(path_ + "/" + entry.name, entry);
            return entries;
        }
        Result<std::unique_ptr<Folder>> openFolder(const std::string& name) override {
            auto folder = held_->openFolder(name);
            if (!folder)
                return folder;
            return std::make_unique<MountedFolder>(
                files_, std::unique_ptr<Folder>(std::move(folder)), path_ + "/" + name);
        }
        bool deleteFile(const std::string& name) override {
            return !isMountedFile(name) && held_->deleteFile(name);
        }
        bool removeFolder(const std::string& name) override { return held_->removeFolder(name); }
        Status writeFile(const std::string& name, const std::string& bytes) override {
            return held_->writeFile(name, bytes);
        }
        FindEntry itself() override {
            FindEntry entry = held_->itself();
            entry.device = files_.deviceOf(path_, entry.device);
            return entry;
        }
        bool setWritable() override { return held_->setWritable(); }
        Result<std::unique_ptr<Folder>> openParent() override {
            auto folder = held_->openParent();
            if (!folder)
                return folder;
            return std::make_unique<MountedFolder>(files_,
                                                   std::unique_ptr<Folder>(std::move(folder)),
                                                   withoutTrailingDelimiter(folderOfPath(path_)));
        }

    private:
        bool isMountedFile(const std::string& name) const {
            return path_ + "/" + name == files_.mounted;
        }

        const MountFileSystem& files_;
        std::unique_ptr<Folder> held_;
        std::string path_;
    };
};

} // namespace dm::platform

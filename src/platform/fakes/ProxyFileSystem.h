// A file system that passes every call to another: the base of the fakes that change one answer.
#pragma once

#include "platform/files/FileSystem.h"
#include "platform/files/Folder.h"

namespace dm::platform {

// A file system that passes every call to the one below it, which must outlive it: a fake that
// changes some answers of any file system (the disk, one in memory, another fake) derives from
// it and overrides those calls alone.
class ProxyFileSystem : public FileSystem {
public:
    explicit ProxyFileSystem(FileSystem& below) : below_(below) {}

    std::vector<FindEntry> find(const std::string& pattern) override {
        return below_.find(pattern);
    }
    std::optional<FindEntry> attributes(const std::string& path) override {
        return below_.attributes(path);
    }
    std::optional<EntryStatus> status(const std::string& path) override {
        return below_.status(path);
    }
    bool setAttributes(const std::string& path, std::uint32_t attributes) override {
        return below_.setAttributes(path, attributes);
    }
    bool createDirectory(const std::string& path) override { return below_.createDirectory(path); }
    bool removeDirectory(const std::string& path) override { return below_.removeDirectory(path); }
    bool deleteFile(const std::string& path) override { return below_.deleteFile(path); }
    bool driveExists(const std::string& root) override { return below_.driveExists(root); }
    std::optional<std::string> readFile(const std::string& path) override {
        return below_.readFile(path);
    }
    Result<std::unique_ptr<ByteSource>> openBytes(const std::string& path) override {
        return below_.openBytes(path);
    }
    Result<std::unique_ptr<RandomAccessFile>>
    openRandomAccess(const std::string& path, RandomAccessFile::Mode mode) override {
        return below_.openRandomAccess(path, mode);
    }
    Status writeFile(const std::string& path, const std::string& bytes) override {
        return below_.writeFile(path, bytes);
    }
    Result<std::unique_ptr<Folder>> openFolder(const std::string& path) override {
        return below_.openFolder(path);
    }
    std::string specialFolder(SpecialFolder folder) override {
        return below_.specialFolder(folder);
    }
    std::string currentFolder() override { return below_.currentFolder(); }
    bool makeSpecialFolder(SpecialFolder folder) override {
        return below_.makeSpecialFolder(folder);
    }
    void removeMadeFolders() override { below_.removeMadeFolders(); }

protected:
    FileSystem& below() { return below_; }

private:
    FileSystem& below_;
};

} // namespace dm::platform

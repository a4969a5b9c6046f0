#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace deskfish {

// Result of reading a whole file. `error_code` is the platform's errno when `ok` is false.
struct ReadResult {
    bool ok = false;
    std::string text;
    int error_code = 0;
};

// What the file system says about an entry, without opening it.
struct FileInfo {
    bool exists = false;
    bool regular = false;  // a plain file: not a directory, FIFO, socket or device
    bool directory = false;
    std::uintmax_t size = 0;
};

// Held while a lock taken through Files::lock is kept; releasing it unlocks.
class FileLock {
public:
    virtual ~FileLock() = default;
};

// The platform's text for an error code, for log lines ("No space left on device").
std::string error_text(int code);

// A directory the game reads from (resources) or keeps its files in (per-user data).
// Paths are relative to the directory's root, with '/' separators.
class Files {
public:
    virtual ~Files() = default;
    virtual bool exists(const std::string& path) const = 0;
    virtual ReadResult read_text(const std::string& path) const = 0;
    // Replaces the whole file atomically: a crash leaves either the old or the new file.
    virtual bool write_text(const std::string& path, std::string_view text) = 0;
    virtual bool remove(const std::string& path) = 0;
    // Moves `from` over `to`, replacing it.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // The absolute path of an entry, for players that open files themselves (audio, images).
    virtual std::filesystem::path absolute(const std::string& path) const = 0;
    // The platform's error code (errno) of the last failed write, remove or rename; 0 if none.
    virtual int last_error() const { return 0; }
    // Removes the temporary files that interrupted writes of `path` left behind, when they
    // are older than `min_age` (a younger one may belong to a write still going on).
    // Returns how many were removed.
    virtual int remove_stale_temps(const std::string& /*path*/, std::chrono::seconds /*min_age*/) {
        return 0;
    }
    // The step of the last failed write, remove or rename ("rename", "write", ...); empty if
    // none is known.
    virtual std::string last_error_step() const { return {}; }
    // Size and kind of an entry. The default serves directories that only hold plain files.
    virtual FileInfo info(const std::string& path) const;
    // Names of the entries at the root that start with `prefix`, in no particular order.
    virtual std::vector<std::string> list(const std::string& /*prefix*/) const { return {}; }
    // An exclusive advisory lock on `path` (created when missing), shared with other
    // processes on the same directory. Blocks until it is had when `wait`, else gives null
    // at once when another process holds it. Null too when locking is not possible.
    virtual std::unique_ptr<FileLock> lock(const std::string& /*path*/, bool /*wait*/) {
        return std::make_unique<FileLock>();
    }

    // Reads a plain file of at most `max_bytes`, checking the size before reading anything:
    // EFBIG for a larger file, EISDIR or EINVAL for one that is not a plain file.
    ReadResult read_bounded(const std::string& path, std::uintmax_t max_bytes) const;
};

// Files on disk under one root directory.
class DiskFiles final : public Files {
public:
    explicit DiskFiles(std::filesystem::path root) : _root(std::move(root)) {}

    // Creates the root directory when it is missing; false (with last_error) when that fails.
    bool ensure_root() const;
    const std::filesystem::path& root() const { return _root; }

    bool exists(const std::string& path) const override;
    ReadResult read_text(const std::string& path) const override;
    // Only plain files are read: a FIFO or device never blocks the game.
    // Writes go to a uniquely named temporary file beside the target (so two processes never
    // share one), which is synced and then renamed over the target. A missing parent
    // directory is created.
    bool write_text(const std::string& path, std::string_view text) override;
    bool remove(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::filesystem::path absolute(const std::string& path) const override;
    int last_error() const override { return _last_error; }
    int remove_stale_temps(const std::string& path, std::chrono::seconds min_age) override;
    std::string last_error_step() const override { return _last_step; }
    FileInfo info(const std::string& path) const override;
    std::vector<std::string> list(const std::string& prefix) const override;
    // flock(2) on the file: released when the handle goes, or when the process dies.
    std::unique_ptr<FileLock> lock(const std::string& path, bool wait) override;

private:
    bool fail(int code, const char* step) const;

    std::filesystem::path _root;
    mutable int _last_error = 0;
    mutable std::string _last_step;
};

}  // namespace deskfish

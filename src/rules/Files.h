#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace deskfish {

// Result of reading a whole file. `error_code` is the platform's errno when `ok` is false.
struct ReadResult {
    bool ok = false;
    std::string text;
    int error_code = 0;
};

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
};

// Files on disk under one root directory.
class DiskFiles final : public Files {
public:
    explicit DiskFiles(std::filesystem::path root) : _root(std::move(root)) {}

    // Creates the root directory when it is missing; false when that fails.
    bool ensure_root() const;
    const std::filesystem::path& root() const { return _root; }

    bool exists(const std::string& path) const override;
    ReadResult read_text(const std::string& path) const override;
    // Writes go to a uniquely named temporary file beside the target (so two processes never
    // share one), which is synced and then renamed over the target. A missing parent
    // directory is created.
    bool write_text(const std::string& path, std::string_view text) override;
    bool remove(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::filesystem::path absolute(const std::string& path) const override;
    int last_error() const override { return _last_error; }
    int remove_stale_temps(const std::string& path, std::chrono::seconds min_age) override;

private:
    bool fail(int code) const;

    std::filesystem::path _root;
    mutable int _last_error = 0;
};

}  // namespace deskfish

#pragma once

#include <cerrno>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "rules/Files.h"

namespace deskfish::test {

// Files kept in memory, with faults on demand. A write goes the way DiskFiles does it: the
// text lands in `temp_path(path)` first and is then renamed over `path`; the hooks stop it
// part-way, as a crash, a full disk or a power cut would.
class MemoryFiles final : public Files {
public:
    // Where an unfinished write leaves its bytes.
    static std::string temp_path(const std::string& path) { return path + ".tmp"; }

    bool exists(const std::string& path) const override;
    ReadResult read_text(const std::string& path) const override;
    bool write_text(const std::string& path, std::string_view text) override;
    bool remove(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::filesystem::path absolute(const std::string& path) const override;
    int last_error() const override { return error; }
    std::string last_error_step() const override { return error != 0 ? "write" : ""; }
    FileInfo info(const std::string& path) const override;
    std::vector<std::string> list(const std::string& prefix) const override;
    std::unique_ptr<FileLock> lock(const std::string& path, bool wait) override;

    // Fault hooks; write numbers count every write_text call from 1.
    int fail_write_at = 0;   // that write fails before anything is touched (disk full)
    int torn_write_at = 0;   // that write dies with half its text in the temp file
    int skip_rename_at = 0;  // that write completes the temp file but dies before the rename
    bool fail_every_write = false;
    int write_errno = ENOSPC;           // what a failing write reports: ENOSPC, EROFS, ...
    bool fail_rename = false;
    bool fail_remove = false;
    std::set<std::string> unreadable;  // read_text fails for these (permission denied)
    std::set<std::string> directories;  // entries that are directories: writes over them fail
    int lock_errno = 0;  // every lock fails with this errno (EWOULDBLOCK: another copy holds it)

    // Observations.
    int write_calls = 0;
    std::map<std::string, int> completed_writes;  // per target path
    int error = 0;

    std::map<std::string, std::string> files;
    std::filesystem::path root = "/mem";
};

}  // namespace deskfish::test

/*
 * Keeps a map from path to text in place of a disk, so callers can be driven through failed, torn
 * and unfinished writes. Each write_text call takes the next write number, which the hooks are
 * matched against, and stages its text in the temp entry before replacing the target. Failed
 * writes, removes, renames and locks leave an errno in the shared error field, which success does
 * not clear; reads return theirs in the result.
 */
#include "support/MemoryFiles.h"

#include <cerrno>

namespace deskfish::test {

bool MemoryFiles::exists(const std::string& path) const {
    return files.count(path) > 0;
}

ReadResult MemoryFiles::read_text(const std::string& path) const {
    ReadResult result;
    const auto it = files.find(path);
    if (it == files.end()) {
        result.error_code = ENOENT;
        return result;
    }
    // Checked after the lookup, so a path that is both absent and unreadable reports ENOENT.
    if (unreadable.count(path) > 0) {
        result.error_code = EACCES;
        return result;
    }
    result.ok = true;
    result.text = it->second;
    return result;
}

bool MemoryFiles::write_text(const std::string& path, std::string_view text) {
    // Counted before any check, so failed calls use up numbers too: with fail_write_at at 2, the
    // third call can succeed.
    const int n = ++write_calls;
    if (fail_every_write || n == fail_write_at) {
        error = write_errno;
        return false;
    }
    if (directories.count(path) > 0) {
        error = EISDIR;
        return false;
    }
    const std::string tmp = temp_path(path);
    if (n == torn_write_at) {
        // Integer division rounds down: five bytes leave two in the temp entry, while the target
        // keeps its old text.
        files[tmp] = std::string(text.substr(0, text.size() / 2));
        error = EIO;
        return false;
    }
    files[tmp] = std::string(text);
    if (n == skip_rename_at) {
        error = EIO;
        return false;
    }
    files[path] = std::move(files[tmp]);
    files.erase(tmp);
    ++completed_writes[path];
    return true;
}

bool MemoryFiles::remove(const std::string& path) {
    if (fail_remove || files.erase(path) == 0) {
        error = fail_remove ? EACCES : ENOENT;
        return false;
    }
    return true;
}

bool MemoryFiles::rename(const std::string& from, const std::string& to) {
    const auto it = files.find(from);
    if (fail_rename || it == files.end()) {
        error = fail_rename ? EACCES : ENOENT;
        return false;
    }
    // Taking the text out before erasing and inserting lets a rename onto the same path keep its
    // content.
    std::string text = std::move(it->second);
    files.erase(it);
    files[to] = std::move(text);
    return true;
}

FileInfo MemoryFiles::info(const std::string& path) const {
    FileInfo result;
    if (directories.count(path) > 0) {
        result.exists = result.directory = true;
        return result;
    }
    const auto it = files.find(path);
    if (it == files.end()) return result;
    result.exists = result.regular = true;
    result.size = it->second.size();
    return result;
}

std::vector<std::string> MemoryFiles::list(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& [name, text] : files)
        if (name.rfind(prefix, 0) == 0 && name.find('/') == std::string::npos) names.push_back(name);
    return names;
}

std::unique_ptr<FileLock> MemoryFiles::lock(const std::string& /*path*/, bool /*wait*/) {
    if (lock_errno == 0) return std::make_unique<FileLock>();
    error = lock_errno;
    return nullptr;
}

std::filesystem::path MemoryFiles::absolute(const std::string& path) const {
    return root / path;
}

}  // namespace deskfish::test

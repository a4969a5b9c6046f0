/*
 * Keeps a directory of text files as a map from path to content, so a missing path is reported as
 * ENOENT while writes create or replace an entry.
 */
#include "InMemoryFiles.h"

#include <cerrno>

namespace deskfish::sim {

ReadResult InMemoryFiles::read_text(const std::string& path) const {
    const auto it = files.find(path);
    if (it == files.end()) return {.ok = false, .text = {}, .error_code = ENOENT};
    return {.ok = true, .text = it->second, .error_code = 0};
}

bool InMemoryFiles::write_text(const std::string& path, std::string_view text) {
    files[path] = std::string(text);
    return true;
}

bool InMemoryFiles::remove(const std::string& path) {
    return files.erase(path) > 0;
}

bool InMemoryFiles::rename(const std::string& from, const std::string& to) {
    const auto it = files.find(from);
    if (it == files.end()) return false;
    // The text is moved out first, since erase destroys it and invalidates the iterator.
    std::string text = std::move(it->second);
    files.erase(it);
    files[to] = std::move(text);
    return true;
}

}  // namespace deskfish::sim

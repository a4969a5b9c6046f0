/*
 * Finds the directory the game reads its resources from. One function lists candidates relative to
 * the executable; the other picks among them in three passes, so a complete directory late in the
 * list beats a partial one before it.
 */
#include "ResourceDir.h"

#include <fstream>
#include <string>
#include <system_error>

namespace deskfish {

namespace {

// "a/b/../share/x" as "a/share/x", and "a/b/.." as "a", for the log and the error line.
std::filesystem::path tidy(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // Normalising "a/b/.." gives "a/", whose filename is empty, so its parent "a" is taken. A bare
    // root has no relative path and stays as it is.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

}  // namespace

std::filesystem::path choose_resource_dir(const std::vector<std::filesystem::path>& candidates) {
    // With an error_code these checks return false instead of throwing, so an unreadable candidate
    // is passed over.
    std::error_code ec;
    auto has_data = [&](const std::filesystem::path& dir) {
        return std::filesystem::is_regular_file(dir / "data/actions/action_config.json", ec);
    };
    auto has_assets = [&](const std::filesystem::path& dir) {
        return std::filesystem::is_directory(dir / "assets", ec);
    };
    for (const auto& dir : candidates)
        if (has_data(dir) && has_assets(dir)) return dir;
    for (const auto& dir : candidates)
        if (has_data(dir)) return dir;
    for (const auto& dir : candidates)
        if (std::filesystem::is_directory(dir, ec)) return dir;
    return {};
}

std::vector<std::filesystem::path> default_resource_candidates(const std::filesystem::path& exe_dir) {
    std::ifstream marker(exe_dir / BUILD_TREE_MARKER);
    if (!marker) return {tidy(exe_dir / ".." / "share" / "deskfish")};
    std::vector<std::filesystem::path> candidates;
    std::string line;
    while (std::getline(marker, line)) {
        // getline keeps the carriage return of a CRLF line, which would end up in the path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) candidates.push_back(tidy(exe_dir / line));
    }
    return candidates;
}

}  // namespace deskfish

#pragma once

#include <filesystem>
#include <vector>

namespace deskfish {

// Written by the build beside the build tree's executable, never installed: the resource
// directories to try, one per line, relative to the executable's directory. Its presence is
// what tells a build-tree run from an installed one.
inline constexpr const char* BUILD_TREE_MARKER = "deskfish-build-tree.txt";

// The first candidate with both the action table and assets/, else the first with the action
// table, else the first that exists, else empty.
std::filesystem::path choose_resource_dir(const std::vector<std::filesystem::path>& candidates);

// Where the game looks for its resources when --resources is not given. Installed, only
// <exe dir>/../share/deskfish; in the build tree, what the marker beside it lists.
std::vector<std::filesystem::path> default_resource_candidates(const std::filesystem::path& exe_dir);

}  // namespace deskfish

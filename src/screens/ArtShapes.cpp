/*
 * Rewrites a full picture's path into its card or tile path by string work alone, then asks the
 * resources once whether the result exists.
 */
#include "ArtShapes.h"

#include "rules/Files.h"

#include <string_view>

namespace deskfish {
namespace {

constexpr std::string_view ACHIEVEMENT_FOLDER = "assets/achievement_art/popup/";
constexpr std::string_view ENDING_FOLDER = "assets/ending_art/";

const char* folder_of(ArtShape shape) { return shape == ArtShape::Card ? "card/" : "tile/"; }

}  // namespace

std::string shaped_art(const Files& resources, const std::string& full_path, ArtShape shape) {
    const std::string_view path = full_path;
    std::string shaped;
    // With Card, "assets/achievement_art/popup/a.png" becomes "assets/achievement_art/card/a.png":
    // the popup folder is replaced, not nested.
    if (path.starts_with(ACHIEVEMENT_FOLDER)) {
        shaped = "assets/achievement_art/" + std::string(folder_of(shape)) +
                 std::string(path.substr(ACHIEVEMENT_FOLDER.size()));
    } else if (path.starts_with(ENDING_FOLDER) &&
               path.find('/', ENDING_FOLDER.size()) == std::string_view::npos) {
        // Inserts the folder, and only for files directly in the ending folder, so an already
        // shaped path gets no second one.
        shaped = std::string(ENDING_FOLDER) + folder_of(shape) + std::string(path.substr(ENDING_FOLDER.size()));
    }
    if (!shaped.empty() && resources.exists(shaped)) return shaped;
    return full_path;
}

}  // namespace deskfish

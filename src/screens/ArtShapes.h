#pragma once

// Every picture of an achievement or an ending is drawn at the shape of each place it is shown
// in: the full portrait (its own frame, shown whole), the card of the ending share screen and
// of the compact achievement popup, and the near-square tile of the gallery grid and the run's
// highlights. The smaller shapes live in a folder beside the full picture.

#include <string>

namespace deskfish {

class Files;

enum class ArtShape { Card, Tile };

// The path of the picture drawn for `shape`, given the full picture's path; the full picture
// itself when that shape does not exist (an older resource directory, or a fallback picture
// that has only one shape).
std::string shaped_art(const Files& resources, const std::string& full_path, ArtShape shape);

}  // namespace deskfish

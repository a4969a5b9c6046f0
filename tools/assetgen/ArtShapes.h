#pragma once

// Where a picture is shown decides its shape: the full portrait with its rarity frame, the
// compact popup's wide banner and the gallery's near-square tile. The two smaller shapes have
// no frame of their own, because the card that holds them draws the border.

#include <array>

namespace assetgen {

struct ArtShape {
    const char* folder;  // under the picture's own folder; empty for the full portrait
    int width, height;
    bool framed;
};

inline constexpr ArtShape FULL_SHAPE{.folder = "", .width = 720, .height = 1280, .framed = true};

// The compact achievement popup shows its picture in a 496 x 380 box.
inline constexpr ArtShape ACHIEVEMENT_CARD_SHAPE{.folder = "card", .width = 744, .height = 570, .framed = false};
// A gallery card's picture area is about 286 x 267; the ending summary's highlights crop it too.
inline constexpr ArtShape TILE_SHAPE{.folder = "tile", .width = 429, .height = 400, .framed = false};
// The ending share card's picture, inside its 3-unit border, is 494 x 754.
inline constexpr ArtShape ENDING_CARD_SHAPE{.folder = "card", .width = 741, .height = 1131, .framed = false};

inline constexpr std::array ACHIEVEMENT_SHAPES{FULL_SHAPE, ACHIEVEMENT_CARD_SHAPE, TILE_SHAPE};
inline constexpr std::array ENDING_SHAPES{FULL_SHAPE, ENDING_CARD_SHAPE, TILE_SHAPE};

}  // namespace assetgen

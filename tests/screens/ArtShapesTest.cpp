/*
 * Checks how the path of a full picture is turned into the path of the one drawn as a card or a
 * tile, against an in-memory set of files. For ending art the shaped picture lies in a subfolder
 * of the full one's folder; for achievement art the card or tile folder takes the place of popup.
 * When no shaped file is found, the path comes back unchanged. Each case gives a full path, a
 * shape and the expected path, and becomes a test named after the first two.
 */
#include "screens/ArtShapes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/CaseName.h"
#include "support/MemoryFiles.h"

namespace deskfish {
namespace {

struct ShapeCase {
    const char* full;
    ArtShape shape;
    const char* expected;
};

class ArtShapesTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override {
        for (const char* f : {"assets/achievement_art/popup/rare_hemorrhoids.webp",
                              "assets/achievement_art/card/rare_hemorrhoids.webp",
                              "assets/achievement_art/tile/rare_hemorrhoids.webp",
                              "assets/achievement_art/popup/default.webp",  // no shapes of its own here
                              "assets/ending_art/fired.webp", "assets/ending_art/card/fired.webp",
                              "assets/ending_art/tile/fired.webp", "assets/ending_art/card/card.webp",
                              "assets/ui/background/darkmain.png"})
            resources.files[f] = "webp";
    }
    test::MemoryFiles resources;
};

TEST_P(ArtShapesTest, PicksThePictureDrawnForTheShapeOrKeepsTheFullOne) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(shaped_art(resources, c.full, c.shape), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ArtShapesTest,
    ::testing::Values(
        ShapeCase{"assets/achievement_art/popup/rare_hemorrhoids.webp", ArtShape::Card,
                  "assets/achievement_art/card/rare_hemorrhoids.webp"},
        ShapeCase{"assets/achievement_art/popup/rare_hemorrhoids.webp", ArtShape::Tile,
                  "assets/achievement_art/tile/rare_hemorrhoids.webp"},
        ShapeCase{"assets/ending_art/fired.webp", ArtShape::Card, "assets/ending_art/card/fired.webp"},
        ShapeCase{"assets/ending_art/fired.webp", ArtShape::Tile, "assets/ending_art/tile/fired.webp"},
        // A shape that is missing falls back to the full picture, which the caller knows exists.
        ShapeCase{"assets/achievement_art/popup/default.webp", ArtShape::Tile,
                  "assets/achievement_art/popup/default.webp"},
        // The menu backgrounds stand in for missing ending art and have one shape only.
        ShapeCase{"assets/ui/background/darkmain.png", ArtShape::Card, "assets/ui/background/darkmain.png"},
        // A shaped path is not shaped again.
        ShapeCase{"assets/ending_art/card/card.webp", ArtShape::Card, "assets/ending_art/card/card.webp"},
        ShapeCase{"", ArtShape::Tile, ""}),
    [](const auto& info) {
        // "assets/ending_art/fired.webp" as a Card: "ending_art_fired_Card".
        std::string_view path = info.param.full;
        // The 7 is the length of "assets/". The shape is appended at the end because names within
        // a suite must be unique, and the same picture is tested as a card and as a tile.
        if (path.starts_with("assets/")) path.remove_prefix(7);
        // An empty path has no dot: rfind then gives npos, and substr keeps the whole empty text
        // instead of throwing.
        path = path.substr(0, path.rfind('.'));
        return test::case_name(path) + (info.param.shape == ArtShape::Card ? "_Card" : "_Tile");
    });

}  // namespace
}  // namespace deskfish

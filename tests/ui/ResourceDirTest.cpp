#include "ResourceDir.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace deskfish::test {
namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(ResourceDirTest, PrefersACompleteDirectoryThenOneWithData) {
    TempDir installed, build, source;
    source.write("data/actions/action_config.json", "{}");
    build.write("data/actions/action_config.json", "{}");
    build.write("assets/sounds/sfx/click.wav", "");
    const auto missing = installed.path() / "share" / "deskfish";

    EXPECT_EQ(choose_resource_dir({missing, build.path(), source.path()}), build.path());
    EXPECT_EQ(choose_resource_dir({source.path(), build.path()}), build.path());
    EXPECT_EQ(choose_resource_dir({missing, source.path()}), source.path());
    // Without any action table, any existing directory beats none.
    EXPECT_EQ(choose_resource_dir({missing, installed.path()}), installed.path());
    EXPECT_TRUE(choose_resource_dir({missing}).empty());
}

// An installed game knows one place, beside its own directory, whatever else is on the disk.
TEST(ResourceDirTest, InstalledGameLooksOnlyBesideItself) {
    EXPECT_EQ(default_resource_candidates("/usr/games"), (Paths{"/usr/share/deskfish"}));
    EXPECT_EQ(default_resource_candidates("/opt/deskfish/bin"), (Paths{"/opt/deskfish/share/deskfish"}));
}

TEST(ResourceDirTest, BuildTreeGameFollowsItsMarker) {
    TempDir tree;
    tree.write("src/ui/" + std::string(BUILD_TREE_MARKER), "../../resources\r\n\n../..\n");
    tree.write("resources/data/actions/action_config.json", "{}");
    tree.write("resources/assets/icons/deskfish_16.png", "");
    const auto exe_dir = tree.path() / "src" / "ui";
    const Paths candidates = default_resource_candidates(exe_dir);
    EXPECT_EQ(candidates, (Paths{tree.path() / "resources", tree.path()}));
    EXPECT_EQ(choose_resource_dir(candidates), tree.path() / "resources");
}

// The marker the build writes and the name the game reads are the same, and point at the
// build tree's resources.
TEST(ResourceDirTest, RealBuildTreeMarkerPointsAtItsResources) {
    const auto exe_dir = std::filesystem::path(DESKFISH_APP_PATH).parent_path();
    const Paths candidates = default_resource_candidates(exe_dir);
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(std::filesystem::weakly_canonical(candidates.front()),
              std::filesystem::weakly_canonical(DESKFISH_BUILD_RESOURCES));
}

}  // namespace
}  // namespace deskfish::test

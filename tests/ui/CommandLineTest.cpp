#include "CommandLine.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>


namespace deskfish::test {
namespace {

using Args = std::vector<std::string>;

struct ErrorCase {
    Args args;
    std::string mentions;  // the message names what was wrong
};

class CommandLineErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CommandLineErrorTest, RejectsWithAClearMessage) {
    const CommandLineResult r = parse_command_line(GetParam().args);
    EXPECT_EQ(r.action, CommandLineAction::Error);
    EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, CommandLineErrorTest,
    ::testing::Values(ErrorCase{{"--frobnicate"}, "--frobnicate"},
                      ErrorCase{{"--verbose", "--nope=3"}, "--nope"},
                      ErrorCase{{"save.json"}, "save.json"},
                      ErrorCase{{"--resources"}, "--resources"},
                      ErrorCase{{"--data-dir="}, "--data-dir"},
                      ErrorCase{{"--quit-after", "-5"}, "--quit-after"},
                      ErrorCase{{"--quit-after", "12ms"}, "--quit-after"},
                      ErrorCase{{"--window-size", "540"}, "--window-size"},
                      ErrorCase{{"--window-size", "0x960"}, "--window-size"},
                      ErrorCase{{"--fullscreen=yes"}, "--fullscreen"},
                      ErrorCase{{"-platform"}, "-platform"}));

TEST(CommandLineTest, HelpAndVersionWinWhereverTheyStand) {
    EXPECT_EQ(parse_command_line({"--verbose", "--help"}).action, CommandLineAction::Help);
    EXPECT_EQ(parse_command_line({"-h"}).action, CommandLineAction::Help);
    EXPECT_EQ(parse_command_line({"--version"}).action, CommandLineAction::Version);
    EXPECT_NE(help_text("deskfish").find("--data-dir"), std::string::npos);
    EXPECT_EQ(version_text(), std::string("deskfish ") + DESKFISH_VERSION + "\n");
}

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    const CommandLineResult r = parse_command_line(
        {"--resources", "/res", "--data-dir=/home/me/saves", "--fullscreen", "--verbose",
         "--achievement-showcase", "--screen=Gallery", "--window-size", "540x960", "--quit-after=250",
         "--screenshot", "out.png", "-platform", "offscreen", "-reverse"});
    ASSERT_EQ(r.action, CommandLineAction::Run) << r.error;
    const AppOptions& o = r.options;
    EXPECT_EQ(o.resources, "/res");
    EXPECT_EQ(o.data_dir, "/home/me/saves");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.achievement_showcase);
    EXPECT_EQ(o.start_screen, "Gallery");
    EXPECT_EQ(o.window_width, 540);
    EXPECT_EQ(o.window_height, 960);
    EXPECT_EQ(o.quit_after_ms, 250);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.qt_args, (Args{"-platform", "offscreen", "-reverse"}));
}

TEST(CommandLineTest, DefaultsAndTheScreenshotsOwnQuitTime) {
    const CommandLineResult plain = parse_command_line({});
    ASSERT_EQ(plain.action, CommandLineAction::Run);
    EXPECT_TRUE(plain.options.resources.empty());
    EXPECT_TRUE(plain.options.data_dir.empty());
    EXPECT_EQ(plain.options.start_screen, "MainMenu");
    EXPECT_FALSE(plain.options.achievement_showcase);
    EXPECT_LT(plain.options.quit_after_ms, 0);
    // A screenshot alone still ends the run, after the stage has had time to draw.
    EXPECT_EQ(parse_command_line({"--screenshot", "a.png"}).options.quit_after_ms, 2000);
    EXPECT_EQ(parse_command_line({"--screenshot", "a.png", "--quit-after", "0"}).options.quit_after_ms, 0);
}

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

TEST(ResourceDirTest, InstalledTreeComesFirst) {
    const auto candidates = default_resource_candidates("/opt/deskfish/bin");
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front(), std::filesystem::path("/opt/deskfish/bin/../share/deskfish"));
}

}  // namespace
}  // namespace deskfish::test

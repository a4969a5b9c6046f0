/*
 * Feeds argument lists and locale values straight to the command line functions, without starting
 * the game, and compares the action, options or text that comes back. Two tables drive
 * parameterised tests, one of rejected command lines and one of locale settings, and both take
 * their expected language from the EN and ZH constants. Plain tests cover accepted options,
 * defaults and the version text. The last test walks option_rows() and start_screen_names(), so a
 * new row or screen is checked in the help and the manual page without an edit here.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace deskfish::test {
namespace {

using Args = std::vector<std::string>;

// One rejected command line. The name also becomes the test's suffix, so it has to be unique
// within the table and hold only letters, digits or underscores.
struct ErrorCase {
    const char* name;
    // Starts at the first real argument; the program's name is not part of it.
    Args args;
    CliLanguage language;
    // Compared with ==, so any rewording, punctuation included, has to be repeated in the table.
    std::string message;  // the whole message the player reads
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class CommandLineErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CommandLineErrorTest, RejectsWithAClearMessage) {
    const CommandLineResult r = parse_command_line(GetParam().args, GetParam().language);
    EXPECT_EQ(r.action, CommandLineAction::Error);
    EXPECT_EQ(r.error, GetParam().message);
}

constexpr CliLanguage EN = CliLanguage::English;
constexpr CliLanguage ZH = CliLanguage::Chinese;

// Some rows pin down less obvious rules. An unknown option is named without its value, so --nope=3
// is reported as --nope. The -5 after --quit-after is read as that option's value, not as an
// option of its own, and 12ms fails because the whole value must be a number. Each side of a size
// is checked separately: 540x8193 is one over the limit on one side only. Screen names are
// case-sensitive, so mainmenu is refused.
INSTANTIATE_TEST_SUITE_P(
    BadInput, CommandLineErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownOption", {"--frobnicate"}, EN, "unknown option: --frobnicate"},
        ErrorCase{"UnknownOptionZh", {"--frobnicate"}, ZH, "未知选项：--frobnicate"},
        ErrorCase{"UnknownWithValue", {"--verbose", "--nope=3"}, EN, "unknown option: --nope"},
        ErrorCase{"UnknownSingleDash", {"-x"}, EN, "unknown option: -x"},
        ErrorCase{"ExtraArgument", {"save.json"}, EN, "unexpected argument: save.json"},
        ErrorCase{"ExtraArgumentZh", {"save.json"}, ZH, "多余的参数：save.json"},
        ErrorCase{"MissingValue", {"--resources"}, EN, "--resources needs a value"},
        ErrorCase{"EmptyValue", {"--data-dir="}, EN, "--data-dir needs a value"},
        ErrorCase{"EmptyValueZh", {"--data-dir="}, ZH, "--data-dir 需要一个值"},
        ErrorCase{"NegativeQuitAfter", {"--quit-after", "-5"}, EN,
                  "--quit-after needs a number of milliseconds, 0 or more"},
        ErrorCase{"QuitAfterWithUnit", {"--quit-after", "12ms"}, ZH, "--quit-after 需要一个不小于 0 的毫秒数"},
        ErrorCase{"SizeWithoutHeight", {"--window-size", "540"}, EN,
                  "--window-size needs WIDTHxHEIGHT (1 to 8192 a side), e.g. 540x960"},
        ErrorCase{"ZeroWidth", {"--window-size", "0x960"}, ZH, "--window-size 需要 宽x高（每边 1 到 8192），例如 540x960"},
        ErrorCase{"HugeSize", {"--window-size", "100000x100000"}, ZH,
                  "--window-size 需要 宽x高（每边 1 到 8192），例如 540x960"},
        ErrorCase{"OneSideTooTall", {"--window-size", "540x8193"}, EN,
                  "--window-size needs WIDTHxHEIGHT (1 to 8192 a side), e.g. 540x960"},
        ErrorCase{"FlagWithValue", {"--fullscreen=yes"}, EN, "--fullscreen takes no value"},
        ErrorCase{"FlagWithValueZh", {"--fullscreen=yes"}, ZH, "--fullscreen 不带值"},
        ErrorCase{"QtOptionWithoutValue", {"-platform"}, EN, "-platform needs a value"},
        ErrorCase{"UnknownScreen", {"--screen", "Nope"}, EN,
                  "unknown screen: Nope (screens: MainMenu, ModeSelect, GameScreen, "
                  "EndingShareScreen, EndingScreen, Gallery)"},
        ErrorCase{"UnknownScreenZh", {"--screen=mainmenu"}, ZH,
                  "未知界面：mainmenu（可选：MainMenu、ModeSelect、GameScreen、EndingShareScreen、"
                  "EndingScreen、Gallery）"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, HelpAndVersionWinOverOtherOptions) {
    EXPECT_EQ(parse_command_line({"--verbose", "--help"}).action, CommandLineAction::Help);
    EXPECT_EQ(parse_command_line({"-h"}).action, CommandLineAction::Help);
    // The short -v means version, not verbose.
    EXPECT_EQ(parse_command_line({"--screen", "Gallery", "-v"}).action, CommandLineAction::Version);
    EXPECT_EQ(parse_command_line({"--version"}).action, CommandLineAction::Version);
    // The newline at the end belongs to the text itself.
    EXPECT_EQ(version_text(), std::string("deskfish ") + DESKFISH_VERSION + "\n");
}

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    // Values come both as the next argument and after an equals sign. Among Qt's options,
    // -platform and -qwindowtitle take the argument that follows, while -reverse stands alone.
    const CommandLineResult r = parse_command_line(
        {"--resources", "/res", "--data-dir=/home/me/saves", "--fullscreen", "--verbose",
         "--achievement-showcase", "--error-window", "--screen=Gallery", "--window-size", "540x960", "--quit-after=250",
         "--screenshot", "out.png", "-platform", "offscreen", "-reverse", "-qwindowtitle", "摸鱼"});
    // Stops here on a rejected line, since the options would then say nothing, and prints the
    // parser's reason.
    ASSERT_EQ(r.action, CommandLineAction::Run) << r.error;
    const AppOptions& o = r.options;
    EXPECT_EQ(o.resources, "/res");
    EXPECT_EQ(o.data_dir, "/home/me/saves");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.achievement_showcase);
    EXPECT_TRUE(o.error_window);
    EXPECT_EQ(o.start_screen, "Gallery");
    EXPECT_EQ(o.window_width, 540);
    EXPECT_EQ(o.window_height, 960);
    EXPECT_EQ(o.quit_after_ms, 250);
    EXPECT_EQ(o.screenshot, "out.png");
    // Qt gets its own options in the order given, in the spelling it knows.
    EXPECT_EQ(o.qt_args, (Args{"-platform", "offscreen", "-reverse", "-qwindowtitle", "摸鱼"}));
    // A Qt option written with two dashes and an equals sign is passed on as two arguments with a
    // single dash.
    EXPECT_EQ(parse_command_line({"--platform=xcb"}).options.qt_args, (Args{"-platform", "xcb"}));
}

TEST(CommandLineTest, DefaultsAndTheScreenshotsOwnQuitTime) {
    const CommandLineResult plain = parse_command_line({});
    ASSERT_EQ(plain.action, CommandLineAction::Run);
    EXPECT_TRUE(plain.options.resources.empty());
    EXPECT_TRUE(plain.options.data_dir.empty());
    EXPECT_EQ(plain.options.start_screen, "MainMenu");
    EXPECT_FALSE(plain.options.achievement_showcase);
    EXPECT_FALSE(plain.options.error_window);
    // Zero is a valid quit time, so a negative value has to stand for none given.
    EXPECT_LT(plain.options.quit_after_ms, 0);
    EXPECT_TRUE(plain.options.qt_args.empty());
    // A screenshot alone still ends the run, after the stage has had time to draw.
    EXPECT_EQ(parse_command_line({"--screenshot", "a.png"}).options.quit_after_ms, 2000);
    // An explicit 0 has to survive: the 2000 ms default applies only when no quit time was given,
    // not whenever the value is zero.
    EXPECT_EQ(parse_command_line({"--screenshot", "a.png", "--quit-after", "0"}).options.quit_after_ms, 0);
}

// The three settings stand in order of precedence: LC_ALL, then LC_MESSAGES, then LANG.
struct LocaleCase {
    const char* name;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    CliLanguage expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LocaleCase.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class CliLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(CliLanguageTest, FollowsTheMessagesLocale) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(cli_language_for(c.lc_all, c.lc_messages, c.lang), c.expected);
}

// AllOverEverything shows the precedence: C in LC_ALL gives English although both other settings
// are Chinese. Both zh_CN and zh_TW lead to the single Chinese text.
INSTANTIATE_TEST_SUITE_P(
    Locales, CliLanguageTest,
    ::testing::Values(LocaleCase{"Unset", "", "", "", EN},
                      LocaleCase{"LangC", "", "", "C", EN},
                      LocaleCase{"LangPosix", "", "", "POSIX", EN},
                      LocaleCase{"LangChinese", "", "", "zh_CN.UTF-8", ZH},
                      LocaleCase{"LangTraditional", "", "", "zh_TW.UTF-8", ZH},
                      LocaleCase{"LangEnglish", "", "", "en_US.UTF-8", EN},
                      LocaleCase{"MessagesOverLang", "", "zh_CN.UTF-8", "en_GB.UTF-8", ZH},
                      LocaleCase{"AllOverEverything", "C", "zh_CN.UTF-8", "zh_CN.UTF-8", EN},
                      LocaleCase{"AllChinese", "zh_CN.UTF-8", "", "C", ZH}),
    [](const auto& info) { return std::string(info.param.name); });

// --help and the manual page are both made from the option rows: each lists every option and
// every screen, in each language.
TEST(CommandLineTest, HelpAndManualPageListEveryOptionAndScreen) {
    for (CliLanguage language : {EN, ZH}) {
        SCOPED_TRACE(language == EN ? "English" : "Chinese");
        const std::string help = help_text("deskfish", language);
        const std::string man = man_page(language, "9.9.9", "2030-01-02", "/usr/share/deskfish");
        // Searching backwards from position 0 can match only at the very start, so the title line
        // must come first.
        EXPECT_EQ(man.rfind(".TH DESKFISH 6 \"2030-01-02\" \"deskfish 9.9.9\"", 0), 0u) << man;
        EXPECT_NE(man.find("/usr/share/deskfish"), std::string::npos);
        for (const OptionRow& row : option_rows()) {
            const std::string name(row.name);
            EXPECT_NE(help.find("--" + name), std::string::npos) << name;
            std::string roff_name = "\\-\\-";
            // In roff a literal minus is written as a backslash and a hyphen, so data-dir is
            // looked up as \-\-data\-dir.
            for (char c : name) roff_name += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(man.find(roff_name), std::string::npos) << roff_name;
            const std::string_view value = language == EN ? row.value_en : row.value_zh;
            if (!value.empty()) {
                // The space after the name matters: "--screen NAME" cannot be matched by the
                // --screenshot entry.
                EXPECT_NE(help.find("--" + name + " " + std::string(value)), std::string::npos);
            }
        }
        for (const std::string& screen : start_screen_names()) {
            EXPECT_NE(help.find(screen), std::string::npos) << screen;
            // The newline makes the name the last thing on its bold line, so a longer name
            // starting the same way does not count.
            EXPECT_NE(man.find(".B " + screen + "\n"), std::string::npos) << screen;
        }
    }
}

}  // namespace
}  // namespace deskfish::test

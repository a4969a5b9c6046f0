#include "rules/IniFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rules/Random.h"

namespace deskfish {
namespace {

// Same sections, keys and values, whatever their order.
::testing::AssertionResult same_content(const IniFile& a, const IniFile& b) {
    auto covers = [](const IniFile& x, const IniFile& y) -> std::string {
        for (const auto& [section, keys] : x.sections())
            for (const auto& [key, value] : keys) {
                const auto other = y.get(section, key);
                if (!other) return "[" + section + "] " + key + " missing";
                if (*other != value)
                    return "[" + section + "] " + key + ": '" + value + "' vs '" + *other + "'";
            }
        return {};
    };
    std::string diff = covers(a, b);
    if (diff.empty()) diff = covers(b, a);
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff;
}

TEST(IniFileTest, ReadsSectionsKeysAndValues) {
    const IniFile ini = IniFile::parse(
        "\xEF\xBB\xBF"
        "top=1\r\n"
        "; a comment\r\n"
        "# another = comment\n"
        "[ audio ]\n"
        "  bgm_volume =  0.5  \n"
        "sfx_volume=\"0.25\"\n"
        "bgm_volume=0.6\n"
        "name = a = b\n"
        "no equals sign\n"
        "= no key\n"
        "[unclosed\n"
        "after_unclosed=still audio\n"
        "\n"
        "[video]\n"
        "empty=\n"
        "[audio]\n"
        "late=yes");

    EXPECT_EQ(ini.get("", "top"), "1");
    EXPECT_EQ(ini.get("audio", "bgm_volume"), "0.6");
    EXPECT_EQ(ini.get("audio", "sfx_volume"), "0.25");
    EXPECT_EQ(ini.get("audio", "name"), "a = b");
    EXPECT_EQ(ini.get("audio", "after_unclosed"), "still audio");
    EXPECT_EQ(ini.get("audio", "late"), "yes");
    EXPECT_EQ(ini.get("video", "empty"), "");
    EXPECT_FALSE(ini.has("audio", "no equals sign"));
    EXPECT_FALSE(ini.has("", "# another"));
    EXPECT_FALSE(ini.has("video", "bgm_volume"));
    EXPECT_EQ(ini.sections().keys(), (std::vector<std::string>{"", "audio", "video"}));
    EXPECT_EQ(
        ini.sections().at("audio").keys(),
        (std::vector<std::string>{"bgm_volume", "sfx_volume", "name", "after_unclosed", "late"}));
}

TEST(IniFileTest, ReadsOnlyFiniteNumbers) {
    struct Case {
        const char* text;
        double expected;
    };
    const double fb = -7.0;
    const std::vector<Case> cases = {
        {"0.7", 0.7}, {"+1.5", 1.5}, {"-0.25", -0.25}, {"1e-1", 0.1}, {"3", 3.0},  {"\"0.4\"", 0.4},
        {"abc", fb},  {"0.7x", fb},  {"0,7", fb},      {"", fb},      {"nan", fb}, {"inf", fb},
        {"-inf", fb}, {"1e400", fb}, {"++1", fb},      {"0x10", fb},
    };
    for (const Case& c : cases) {
        const IniFile ini = IniFile::parse(std::string("[s]\nv=") + c.text + "\n");
        EXPECT_EQ(ini.get_double("s", "v", fb), c.expected) << c.text;
    }
    EXPECT_EQ(IniFile::parse("").get_double("s", "v", 0.9), 0.9);
}

TEST(IniFileTest, WritesTheUnnamedSectionFirstAndOneBlockPerSection) {
    IniFile ini;
    ASSERT_TRUE(ini.set_double("audio", "bgm_volume", 0.7));
    ASSERT_TRUE(ini.set_double("audio", "sfx_volume", 0.9));
    ASSERT_TRUE(ini.set("video", "mode", " padded "));
    ASSERT_TRUE(ini.set("", "version", "2"));
    ASSERT_TRUE(ini.set_double("audio", "bgm_volume", 1.0));
    EXPECT_EQ(ini.serialize(),
              "version=2\n"
              "\n[audio]\nbgm_volume=1\nsfx_volume=0.9\n"
              "\n[video]\nmode=\" padded \"\n");
}

TEST(IniFileTest, RefusesNamesThatCouldNotBeReadBack) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const std::vector<Case> refused = {
        {"audio", "", "1"},   {"audio", "a=b", "1"},  {"audio", "a\nb", "1"}, {"audio", " a", "1"},
        {"audio", "[a", "1"}, {"audio", ";a", "1"},   {"audio", "#a", "1"},   {"au\ndio", "a", "1"},
        {" audio", "a", "1"}, {"audio", "a", "x\ny"}, {"audio", "a", "x\r"},
    };
    for (const Case& c : refused) {
        IniFile ini;
        EXPECT_FALSE(ini.set(c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_TRUE(ini.sections().empty());
    }
}

TEST(IniFileTest, AwkwardValuesSurviveARoundTrip) {
    IniFile ini;
    const std::vector<std::string> values = {
        "",     " x ",       "\"q\"",           "\"",
        "\"\"", "a=b",       "; not a comment", "#x",
        "[x]",  "tab\there", "中文 😀",          std::string("nul\0byte", 8)};
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_TRUE(ini.set("s", "k" + std::to_string(i), values[i])) << i;
    const IniFile back = IniFile::parse(ini.serialize());
    EXPECT_TRUE(same_content(ini, back));
}

TEST(IniFileTest, OnlyTheFilesOwnByteOrderMarkIsDropped) {
    // The second line's key starts with the mark's bytes; written first, it must keep them.
    const IniFile first = IniFile::parse("junk\n\xEF\xBB\xBFkey=1\n");
    ASSERT_EQ(first.get("", "\xEF\xBB\xBFkey"), "1");
    const IniFile second = IniFile::parse(first.serialize());
    EXPECT_TRUE(same_content(first, second));
    EXPECT_EQ(second.serialize(), first.serialize());
}

TEST(IniFileTest, DoublesRoundTripExactly) {
    for (double v : {0.0, 0.7, 0.9, 1.0 / 3.0, 1e-300, -2.5, std::numeric_limits<double>::max()}) {
        IniFile ini;
        ASSERT_TRUE(ini.set_double("audio", "v", v));
        EXPECT_EQ(IniFile::parse(ini.serialize()).get_double("audio", "v", -1.0), v);
    }
    EXPECT_EQ(format_double(0.7), "0.7");
}

TEST(IniFileTest, AnyBytesParseAndReparseToTheSameContent) {
    // Texts built from the characters that matter to the grammar, plus arbitrary bytes.
    static constexpr char GRAMMAR[] = "[]=;#\" \t\r\n\nab\0\xff\xef\xbb\xbf";
    const std::string alphabet(GRAMMAR, sizeof GRAMMAR - 1);
    StdRandom random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = random.range(0, 80);
        for (int i = 0; i < length; ++i) {
            if (random.uniform() < 0.9)
                text += alphabet[static_cast<std::size_t>(
                    random.range(0, static_cast<int>(alphabet.size()) - 1))];
            else
                text += static_cast<char>(random.range(0, 255));
        }
        const IniFile first = IniFile::parse(text);
        const std::string written = first.serialize();
        const IniFile second = IniFile::parse(written);
        ASSERT_TRUE(same_content(first, second)) << ::testing::PrintToString(text);
        ASSERT_EQ(second.serialize(), written) << ::testing::PrintToString(text);
    }
}


struct Edit {
    const char* name;
    std::string before;
    std::string section, key, value;
    std::string after;
};

// One key set in a file a player or another part of the game also wrote to.
TEST(IniFileTest, WithValueChangesOneKeyAndKeepsEveryOtherLine) {
    const Edit cases[] = {
        {"in place", "; mine\n[audio]\nbgm_volume = 0.7\nsfx_volume=0.9\n", "audio", "bgm_volume", "0.2",
         "; mine\n[audio]\nbgm_volume = 0.2\nsfx_volume=0.9\n"},
        {"missing key after the section's last line",
         "[audio]\nbgm_volume=0.7\n\n[display]\nreduce_motion=true\n", "audio", "sfx_volume", "1",
         "[audio]\nbgm_volume=0.7\nsfx_volume=1\n\n[display]\nreduce_motion=true\n"},
        {"missing section at the end", "[display]\nreduce_motion=true", "audio", "bgm_volume", "0.5",
         "[display]\nreduce_motion=true\n\n[audio]\nbgm_volume=0.5\n"},
        {"empty file", "", "audio", "bgm_volume", "0.5", "[audio]\nbgm_volume=0.5\n"},
        {"the last of a repeated key", "[audio]\nx=1\n[audio]\nx=2\n", "audio", "x", "3",
         "[audio]\nx=1\n[audio]\nx=3\n"},
        {"CRLF kept", "[audio]\r\nbgm_volume=0.7\r\n# note\r\n", "audio", "sfx_volume", "1",
         "[audio]\r\nbgm_volume=0.7\r\nsfx_volume=1\r\n# note\r\n"},
        {"unknown lines kept", "junk line\n[audio]\n=odd\nbgm_volume=0.7\n", "audio", "bgm_volume", "1",
         "junk line\n[audio]\n=odd\nbgm_volume=1\n"},
        {"unnamed section at the top", "[audio]\nx=1\n", "", "lang", "zh", "lang=zh\n[audio]\nx=1\n"},
        {"quoted when it must be", "[a]\nk=1\n", "a", "k", " padded ", "[a]\nk=\" padded \"\n"},
    };
    for (const Edit& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> after = IniFile::with_value(c.before, c.section, c.key, c.value);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(*after, c.after);
        EXPECT_EQ(IniFile::parse(*after).get(c.section, c.key), c.value);
    }
    EXPECT_FALSE(IniFile::with_value("", "audio", "a=b", "1").has_value());
    EXPECT_FALSE(IniFile::with_value("", "audio", "k", "two\nlines").has_value());
}

}  // namespace
}  // namespace deskfish

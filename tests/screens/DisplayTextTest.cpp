/*
 * Checks the helpers that prepare game texts for display: one splits a text into stat changes and
 * the plain text between them and gives each change a tone, two insert invisible glue that
 * controls line breaks, and the last combines splitting, gluing and escaping into markup. The
 * expected tone follows the effect on the player and not the sign, so less stress is good. Where
 * the glue itself isn't under test, the results pass through a function that strips it first.
 */
#include "screens/DisplayText.h"

#include <gtest/gtest.h>

#include <string>

namespace deskfish {
namespace {

// The word joiner has no width and forbids a line break where it stands.
const std::string WJ = "\u2060";
// A blank at which a line can't break.
const std::string NBSP = "\u00a0";

// Removes the glue so expectations read like the texts themselves.
std::string unglued(std::string s) {
    // Every pass removes one joiner, so the search from the start comes to an end; the next loop
    // does too, as a plain blank never matches the non-breaking one.
    for (std::size_t at; (at = s.find(WJ)) != std::string::npos;) s.erase(at, WJ.size());
    for (std::size_t at; (at = s.find(NBSP)) != std::string::npos;) s.replace(at, NBSP.size(), " ");
    return s;
}

// A text that holds exactly one change, with that change as it should be cut out. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct ToneCase {
    const char* name;
    const char* text;
    const char* change;  // the one change the text holds
    Tone tone;
};

class ToneOfChange : public ::testing::TestWithParam<ToneCase> {};

// Each of these is a change as the shop, the weekend or the turn result writes it.
TEST_P(ToneOfChange, ColoursAChangeByWhatItDoesToThePlayer) {
    const ToneCase& c = GetParam();
    const std::vector<TextPiece> pieces = split_changes(c.text);
    std::vector<TextPiece> changes;
    for (const TextPiece& p : pieces)
        if (p.change) changes.push_back(p);
    // Asserted before the element is read: a text that yields no change would leave the vector
    // empty.
    ASSERT_EQ(changes.size(), 1u) << c.text;
    EXPECT_EQ(changes[0].text, c.change);
    EXPECT_EQ(changes[0].tone, c.tone) << c.text;
}

// The pairs show where a label begins. In "明天：压增-3" it starts after the colon, while "明天健康损耗-3"
// has no colon and is one label from its first character. The unit behind the number, as in "-3%"
// or "+0.3秒", belongs to the change.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToneOfChange,
    ::testing::Values(ToneCase{"money_loss", "金钱 -10", "金钱 -10", Tone::Bad},
                      ToneCase{"money_gain_short", "钱+260", "钱+260", Tone::Good},
                      ToneCase{"happiness_gain", "快乐 +10", "快乐 +10", Tone::Good},
                      ToneCase{"happiness_loss_short", "乐-6", "乐-6", Tone::Bad},
                      ToneCase{"health_loss", "健康 -8", "健康 -8", Tone::Bad},
                      ToneCase{"health_gain_short", "健+15", "健+15", Tone::Good},
                      ToneCase{"stress_gain", "压力 +12", "压力 +12", Tone::Bad},
                      ToneCase{"stress_loss_short", "压-20", "压-20", Tone::Good},
                      ToneCase{"suspicion_loss", "警觉-12", "警觉-12", Tone::Good},
                      ToneCase{"suspicion_gain", "警觉 +4", "警觉 +4", Tone::Bad},
                      // Gains of the bad stats, and a health loss, are good when they shrink.
                      ToneCase{"tomorrow_stress_growth_down", "明天：压增-3", "压增-3", Tone::Good},
                      ToneCase{"tomorrow_health_wear_down", "明天健康损耗-3", "明天健康损耗-3", Tone::Good},
                      ToneCase{"tomorrow_video_suspicion_down", "明天刷视频警觉-2", "明天刷视频警觉-2", Tone::Good},
                      ToneCase{"two_days_start_stress_down", "2天：开局压-4", "开局压-4", Tone::Good},
                      ToneCase{"check_chance_down", "检查率-3%", "检查率-3%", Tone::Good},
                      ToneCase{"first_check_time_up", "首次QTE+0.3秒", "首次QTE+0.3秒", Tone::Good},
                      // A stat no rule names keeps the label's own colour.
                      ToneCase{"unnamed_stat", "fish_proficiency+2", "fish_proficiency+2", Tone::Plain}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitChanges, KeepsTheTextBetweenChangesInOrder) {
    // Three changes and three stretches of plain text. The last separator and the words behind it
    // form one piece, since no change lies between them.
    const std::vector<TextPiece> pieces = split_changes("金钱 -30｜健康 +6｜压力 -4｜缓解上头・心虚");
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces[0], (TextPiece{"金钱 -30", true, Tone::Bad}));
    EXPECT_EQ(pieces[1], (TextPiece{"｜", false, Tone::Plain}));
    EXPECT_EQ(pieces[2], (TextPiece{"健康 +6", true, Tone::Good}));
    EXPECT_EQ(pieces[4], (TextPiece{"压力 -4", true, Tone::Good}));
    EXPECT_EQ(pieces[5], (TextPiece{"｜缓解上头・心虚", false, Tone::Plain}));
}

// Each text lacks one part of a change: a sign, a label or a number, or it has a blank between the
// sign and the number.
TEST(SplitChanges, ANumberWithoutASignedLabelIsNoChange) {
    for (const char* text : {"第 1 天  ·  余额 150 元", "下周3天", "-5", "QTE+", "差 - 5"}) {
        std::string joined;
        for (const TextPiece& p : split_changes(text)) {
            joined += p.text;
            EXPECT_FALSE(p.change) << text;
        }
        EXPECT_EQ(joined, text) << "nothing is lost";
    }
}

TEST(Unbreakable, GluesEveryCharacterAndMakesBlanksNonBreaking) {
    // Five characters need four joiners. The blank is replaced as well and still gets a joiner on
    // both sides.
    EXPECT_EQ(unbreakable("压力 +6"), "压" + WJ + "力" + WJ + NBSP + WJ + "+" + WJ + "6");
    EXPECT_EQ(unbreakable(""), "");
}

// A joiner goes before each of the last two characters, so the last three stay together. A line of
// two characters has room for one joiner, a single character for none, and a line break starts the
// count again.
TEST(WithoutOrphans, GluesTheLastTwoCharactersOfEveryLine) {
    EXPECT_EQ(without_orphans("老板的充电宝！"), "老板的充电" + WJ + "宝" + WJ + "！");
    EXPECT_EQ(without_orphans("过。\n第二行"), "过" + WJ + "。\n第二" + WJ + "行");
    EXPECT_EQ(without_orphans("好"), "好");
    EXPECT_EQ(unglued(without_orphans("a b c")), "a b c");
    EXPECT_EQ(without_orphans(""), "");
}

TEST(StyledChanges, ColoursChangesAndEscapesTheRest) {
    const TonePalette tones{.good = {0, 1, 0}, .bad = {1, 0, 0}};
    const std::string styled = styled_changes("金钱 -10｜快乐 +10\n<缓解>", tones);
    // Channels from 0 to 1 become two hex digits each, a line break becomes a tag, and angle
    // brackets in the text are escaped so that they can't be read as markup.
    EXPECT_EQ(unglued(styled),
              "<font color=\"#ff0000\">金钱 -10</font>｜<font color=\"#00ff00\">快乐 +10</font><br>&lt;缓解&gt;");
    // The comparison above has the glue stripped, so the glue inside the change needs a check of
    // its own.
    EXPECT_NE(styled.find("金" + WJ + "钱" + WJ + NBSP), std::string::npos) << "glued inside the change";
}

}  // namespace
}  // namespace deskfish

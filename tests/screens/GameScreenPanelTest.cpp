// The pure pieces of the game screen: the result panel layout, the delta text and the HUD.
#include <gtest/gtest.h>

#include <functional>

#include "rules/GameState.h"
#include "rules/Log.h"
#include "screens/Hud.h"
#include "screens/TurnResult.h"

namespace deskfish {
namespace {

// Any danger line switches the header pair from 本回合结果 / 行动反馈 to 风险结算 / 状态有波动，先稳住. The panel keeps
// the first two lines in the order given, so of the three set here 快乐过低 is the one that drops out.
TEST(TurnResultPanel, DangerLinesSwitchTheHeaderAndOnlyTwoAreShown) {
    TurnResult result;
    result.danger_lines = {"⚠ 健康状态危险", "⚠ 压力过高", "⚠ 快乐过低"};
    const TurnResultPanelModel panel = build_turn_result_panel(result);
    EXPECT_EQ(panel.header, "风险结算");
    EXPECT_EQ(panel.subheader, "状态有波动，先稳住");
    EXPECT_EQ(panel.danger_rows, (std::vector<std::string>{"⚠ 健康状态危险", "⚠ 压力过高"}));

    // A default TurnResult is the empty input: the neutral header pair still appears, while every
    // list and text checked below stays empty, with no placeholder row or stray separator.
    const TurnResultPanelModel calm = build_turn_result_panel(TurnResult{});
    EXPECT_EQ(calm.header, "本回合结果");
    EXPECT_EQ(calm.subheader, "行动反馈");
    EXPECT_TRUE(calm.danger_rows.empty());
    EXPECT_TRUE(calm.delta_row.empty());
    EXPECT_TRUE(calm.body_text.empty());
    EXPECT_TRUE(calm.unlock_rows.empty());
}

// The row lists the same changes as the delta text, in the same order, with the dot between.
TEST(TurnResultPanel, DeltaRowListsTheChangesWithTheDotSeparator) {
    // The changes are positional: money, happiness, health, suspicion, stress. The row names them
    // in that same order and skips the zeros, so {5, -2, 0, 0, 3} gives three entries and no gap
    // for the two in the middle.
    struct Case {
        StatSnapshot changes;
        const char* row;
    };
    // The fourth row takes int to both ends: the sign and all ten digits must come out, which a
    // writer that negates the value to get its digits would miss for the lowest int. That value is
    // written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const Case cases[] = {
        {{5, -2, 0, 0, 3}, "金钱 +5    ·    快乐 -2    ·    压力 +3"},
        {{0, 0, -10, 0, 0}, "健康 -10"},
        {{0, 0, 0, 0, 0}, ""},
        {{-2147483647 - 1, 2147483647, 0, 0, -100},
         "金钱 -2147483648    ·    快乐 +2147483647    ·    压力 -100"},
        {{-1, 1, -1, 1, -1},
         "金钱 -1    ·    快乐 +1    ·    健康 -1    ·    警觉 +1    ·    压力 -1"},
    };
    // With a before snapshot of zeros, each difference equals the after value, so the changes of a
    // case can be passed straight to build_delta_text as its after snapshot.
    const StatSnapshot zero{};
    for (const Case& c : cases) {
        TurnResult result;
        result.changes = c.changes;
        EXPECT_EQ(build_turn_result_panel(result).delta_row, c.row);
        // The delta text of the same changes is the row with the plain join.
        std::string row = c.row;
        // The separator is replaced by its size in bytes, not characters, since the dot takes more
        // than one byte in UTF-8. The search starts from the front each time and still ends,
        // because the three spaces put in contain no dot to find again.
        for (auto at = row.find("    ·    "); at != std::string::npos; at = row.find("    ·    "))
            row.replace(at, std::string_view("    ·    ").size(), "   ");
        EXPECT_EQ(build_delta_text(zero, c.changes), row);
    }
}

// Lines are sorted by content: those with an unlock marker go to unlock_rows, the others to the
// body, each group in its incoming order. Blank lines vanish before the join, so the two remaining
// texts are separated by exactly one empty line, not by one for each line dropped.
TEST(TurnResultPanel, BodyIsTrimmedAndUnlockLinesGoToTheirBox) {
    TurnResult result;
    result.lines = {"  刷手机刷出了肌肉记忆。 ", "",           "   ",
                    "【新行动解锁：看视频】",    "老板走过。", "【新内容解锁：周末】",
                    "前缀【新行动解锁：打游戏】"};
    const TurnResultPanelModel panel = build_turn_result_panel(result);
    EXPECT_EQ(panel.body_text, "刷手机刷出了肌肉记忆。\n\n老板走过。");
    // Brackets are taken off at the ends of the line only. The last entry starts with 前缀, so its
    // opening 【 is inside the text and stays, while the closing 】 at the very end is removed.
    EXPECT_EQ(panel.unlock_rows, (std::vector<std::string>{"新行动解锁：看视频", "新内容解锁：周末",
                                                           "前缀【新行动解锁：打游戏"}));
}

TEST(TurnResultPanel, EveryKindOfBlankIsTrimmedFromBothEndsOnly) {
    struct Case {
        const char* line;
        const char* body;
    };
    // The first row has all six ASCII blanks at both ends and a space in the middle that must
    // survive. In Latin-1 the byte 0xA0 is a no-break space, so a locale-dependent blank test
    // could eat it; trimming has to keep to the ASCII blanks, or it could cut into a multi-byte
    // character.
    const Case cases[] = {
        {" \t\r\n\v\f老板 走过\f\v\n\r\t ", "老板 走过"},
        {"\t老板\t走过", "老板\t走过"},
        {"老板走过。\n", "老板走过。"},
        {"\v", ""},
        {"x", "x"},
        {"\xA0老板\xA0", "\xA0老板\xA0"},  // a lone byte that is no blank stays
    };
    for (const Case& c : cases) {
        TurnResult result;
        // The line is given twice so that each case also tests the join: "x" must give "x\n\nx",
        // while "\v" leaves nothing of either copy and therefore no separator.
        result.lines = {c.line, c.line};
        const std::string body = build_turn_result_panel(result).body_text;
        EXPECT_EQ(body, *c.body ? std::string(c.body) + "\n\n" + c.body : "") << c.line;
    }
}

TEST(TurnResultPanel, AnUnlockLineHoldsOneOfTheTwoMarkersAnywhere) {
    struct Case {
        const char* line;
        bool unlock;
    };
    // A marker is 新行动解锁 or 新内容解锁 without a break, and it may stand anywhere in the line. The rows
    // that contain a false start before a true marker fail if the search gives up at its first
    // near miss; the rows with only part of a marker, or a space inside it, must stay in the body.
    const Case cases[] = {
        {"新行动解锁", true},
        {"新内容解锁：周末", true},
        {"老板说：新行动解锁了", true},
        {"解锁了抽屉，又是新内容解锁", true},  // the first 解锁 is not a marker, the second is
        {"新新行动解锁", true},
        {"解锁", false},
        {"行动解锁", false},
        {"新行动 解锁", false},
        {"新动作解锁", false},
        {"新行动解", false},
        {"新行动解开，新内容解锁", true},  // a 解 without 锁 after the first head
        {"\xA3\xA3解锁", false},           // stray bytes equal to 解's last one
    };
    for (const Case& c : cases) {
        TurnResult result;
        result.lines = {c.line};
        const TurnResultPanelModel panel = build_turn_result_panel(result);
        EXPECT_EQ(panel.unlock_rows.size(), c.unlock ? 1u : 0u) << c.line;
        // Each line lands in exactly one place: an unlock line leaves the body empty, and a line
        // without a marker must show up there.
        EXPECT_EQ(panel.body_text.empty(), c.unlock) << c.line;
    }
}

// What decides the run leads the panel: the check's lines as they came, then the pay.
TEST(TurnResultPanel, OutcomeLinesThenThePayLeadThePanel) {
    // The pay arrives as a plain string in reward_lines. The panel turns it into an outcome line
    // with Tone::Good and appends it after the check's own lines, whose heading flag and tone pass
    // through unchanged.
    TurnResult result;
    result.state_lines = {"gain", "lose"};
    result.outcome = {{.text = "—— 老板检查 ——", .heading = true},
                      {.text = "老板从你背后看到了你的手机屏幕！", .tone = Tone::Bad}};
    result.reward_lines = {"今日工资到账：+150  （余额：150）"};
    const TurnResultPanelModel panel = build_turn_result_panel(result);
    EXPECT_EQ(panel.state_rows, result.state_lines);
    EXPECT_EQ(panel.outcome_rows,
              (std::vector<OutcomeLine>{{.text = "—— 老板检查 ——", .heading = true},
                                        {.text = "老板从你背后看到了你的手机屏幕！", .tone = Tone::Bad},
                                        {.text = "今日工资到账：+150  （余额：150）", .tone = Tone::Good}}));
    EXPECT_TRUE(panel.body_text.empty()) << "no outcome line is repeated in the body";
}

// A turn that ends the run says so in its header, whatever the danger lines say, and its
// button leads to the ending.
TEST(TurnResultPanel, ARunEndingTurnSaysSoInItsHeader) {
    struct Case {
        RunEnd end;
        bool danger;
        const char* header;
        const char* button;
    };
    // The header is chosen by rank: a run end first, then danger lines, then the neutral text. The
    // fired row carries a danger line and still shows its ending, and the collapsed row shows that
    // an ending needs no danger line.
    const Case cases[] = {
        {RunEnd::none, false, "本回合结果", "继续"},
        {RunEnd::none, true, "风险结算", "继续"},
        {RunEnd::fired, true, "本局结束 · 你被开除了", "查看结局"},
        {RunEnd::collapsed, false, "本局结束 · 你倒下了", "查看结局"},
        {RunEnd::finished, true, "本局结束 · 熬到了最后一天", "查看结局"},
    };
    for (const Case& c : cases) {
        TurnResult result;
        result.run_end = c.end;
        if (c.danger) result.danger_lines = {"⚠ 压力过高"};
        const TurnResultPanelModel panel = build_turn_result_panel(result);
        EXPECT_EQ(panel.header, c.header);
        EXPECT_EQ(panel.continue_text, c.button) << c.header;
        EXPECT_EQ(panel.run_end, c.end) << c.header;
    }
}

// A screen reader hears what decides the turn, in the panel's order, and not the narrative:
// the delta as plain text (the panel's own row is styled later, by the view).
TEST(TurnResultPanel, TheSpokenOutcomeIsTheDecidingLinesInOrder) {
    // The fields are filled in a different order from the one expected below, so the spoken order
    // must come from the panel and not from the input. The text in lines is there to prove that
    // the narrative is left out.
    TurnResult result;
    result.changes = {.money = -30, .suspicion = 10};
    result.outcome = {{.text = "—— 老板检查 ——", .heading = true}, {.text = "罚款 30", .tone = Tone::Bad}};
    result.danger_lines = {"⚠ 警觉度过高"};
    result.state_lines = {"你开始心虚了"};
    result.lines = {"一段正文"};
    result.reward_lines = {"今日工资到账：+150  （余额：150）"};
    // The header comes first, then the outcome, the pay, the delta, the danger lines and the
    // conditions, one per line. The stats that did not change are absent from the delta here too.
    EXPECT_EQ(build_turn_result_panel(result).spoken_text,
              "风险结算\n—— 老板检查 ——\n罚款 30\n今日工资到账：+150  （余额：150）\n"
              "金钱 -30    ·    警觉 +10\n⚠ 警觉度过高\n你开始心虚了");
    EXPECT_EQ(build_turn_result_panel(TurnResult{}).spoken_text, "本回合结果") << "no empty lines";
}

// The screen writes each turn's panel over the last one; nothing of the earlier turn may
// survive, whichever way round the two turns differ.
TEST(TurnResultPanel, WrittenOverAnEarlierPanelItEqualsAFreshOne) {
    // This result fills every part of the panel, so writing either of the other two over it has
    // something to clear in each place.
    TurnResult full;
    full.changes = {.money = 5, .happiness = -2};
    full.delta_text = "金钱 +5   快乐 -2";
    full.danger_lines = {"⚠ 健康状态危险", "⚠ 压力过高", "⚠ 快乐过低"};
    full.state_lines = {"gain", "lose"};
    full.lines = {" 第一段 ", "【新行动解锁：看视频】", "第二段", "【新内容解锁：周末】"};
    full.reward_lines = {"今日工资到账：+150  （余额：150）"};
    full.outcome = {{.text = "—— 老板检查 ——", .heading = true}, {.text = "扣钱", .tone = Tone::Bad}};
    full.run_end = RunEnd::fired;
    TurnResult other;
    other.changes = {.stress = 3};
    other.delta_text = "压力 +3";
    other.danger_lines = {"⚠ 警觉度过高"};
    other.state_lines = {"only"};
    // The second result has a longer body than the first but fewer danger, state and unlock lines,
    // and no outcome or pay. Together they make parts grow as well as shrink when one is written
    // over the other.
    other.lines = {"【新行动解锁：打游戏】", "  换了一段更长的正文，比上一回合的长  "};
    const TurnResult results[] = {full, other, TurnResult{}};
    // Three results in both roles give nine pairs, including each one over itself, which must not
    // double any list, and the empty one over a full panel, where leftovers would be easiest to
    // see.
    for (const TurnResult& first : results) {
        for (const TurnResult& second : results) {
            TurnResultPanelModel panel = build_turn_result_panel(first);
            update_turn_result_panel(panel, second);
            EXPECT_EQ(panel, build_turn_result_panel(second));
        }
    }
}

TEST(DeltaText, ListsNonZeroChangesInFixedOrder) {
    struct Case {
        StatSnapshot after;
        const char* expected;
    };
    const StatSnapshot before{100, 50, 80, 10, 40};
    // Each entry is after minus before: money 105 - 100 gives +5, happiness 48 - 50 gives -2 and
    // stress 43 - 40 gives +3. A value below zero needs no special case, as -20 - 100 gives -120.
    const Case cases[] = {
        {{100, 50, 80, 10, 40}, ""},
        {{105, 48, 80, 10, 43}, "金钱 +5   快乐 -2   压力 +3"},
        {{100, 50, 80, 10, 30}, "压力 -10"},
        {{-20, 50, 70, 22, 40}, "金钱 -120   健康 -10   警觉 +12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(build_delta_text(before, c.after), c.expected);
        // The old text names all five stats and is longer than any expected one, so a writer that
        // appends, or overwrites without cutting the rest, leaves a visible tail.
        std::string text = "金钱 -999   快乐 +999   健康 +999   警觉 +999   压力 +999";
        write_delta_text(text, before, c.after);
        EXPECT_EQ(text, c.expected) << "written over an earlier text";
    }
}

class HudTest : public ::testing::Test {
protected:
    // The log must be declared before the state: members are built in declaration order and the
    // state is constructed from the log. Destruction runs the other way, so the log also outlives
    // the state.
    MemoryLog log;
    GameState state{log};
};

// The length of the run comes from the state and not from the digits in the mode id: easy_7d shows
// five days. Happiness, health, suspicion, stress and the hour are not set here, so this also pins
// their starting values for the mode.
TEST_F(HudTest, TextsOfTheRun) {
    state.reset_for_new_game("easy_7d");
    state.current_day = 3;
    state.money = 320;
    const HudModel hud = build_hud(state, "无");
    EXPECT_EQ(hud.mode_text, "▸ 初级摸鱼侠");
    EXPECT_EQ(hud.day_text, "第 3 / 5 天");
    EXPECT_EQ(hud.clock_text, "09:00");
    EXPECT_EQ(hud.money.text, "金钱：320");
    EXPECT_EQ(hud.happiness.text, "快乐：50");
    EXPECT_EQ(hud.health.text, "健康：80");
    EXPECT_EQ(hud.suspicion.text, "警觉度：0");
    EXPECT_EQ(hud.stress.text, "压力：40");
    EXPECT_EQ(hud.states_text, "当前状态：正常");
    EXPECT_FALSE(hud.states_highlighted);
    EXPECT_EQ(hud.states_colour, hud_colour::STATES_MUTED_TEXT);
}

TEST_F(HudTest, ModeLabels) {
    EXPECT_EQ(mode_label("normal_15d"), "中级摸鱼佬");
    EXPECT_EQ(mode_label("hard_30d"), "摸鱼大王");
    // An id without a label is shown as it is, so an unknown mode still gives the HUD some text.
    EXPECT_EQ(mode_label("weird_mode"), "weird_mode");
}

TEST_F(HudTest, DangerThresholds) {
    struct Case {
        int happiness, health, suspicion, stress;
        bool danger_happiness, danger_health, danger_suspicion, danger_stress;
    };
    // The limits belong to the danger side. Happiness and health are in danger at 30 and no longer
    // at 31; suspicion starts at 60 and not at 59, stress at 70 and not at 69. The last row mixes
    // the directions, so a test turned the wrong way round shows up.
    const Case cases[] = {
        {30, 30, 60, 70, true, true, true, true},
        {31, 31, 59, 69, false, false, false, false},
        {0, 100, 100, 0, true, false, true, false},
    };
    for (const Case& c : cases) {
        state.happiness = c.happiness;
        state.health = c.health;
        state.suspicion = c.suspicion;
        state.stress = c.stress;
        state.money = 0;
        const HudModel hud = build_hud(state, "");
        EXPECT_EQ(hud.happiness.danger, c.danger_happiness);
        EXPECT_EQ(hud.health.danger, c.danger_health);
        EXPECT_EQ(hud.suspicion.danger, c.danger_suspicion);
        EXPECT_EQ(hud.stress.danger, c.danger_stress);
        EXPECT_EQ(hud.health.colour, c.danger_health ? hud_colour::DANGER : hud_colour::NORMAL);
        // Money has no danger level on its own entry, even at 0; being short of it is reported by
        // the warning text instead.
        EXPECT_FALSE(hud.money.danger);
    }
}

// The highlight needs a condition in the state, while the wording comes from the label the caller
// passes in. Both are set here, and the text and accent colours switch together.
TEST_F(HudTest, ConditionsLineHighlightsActiveConditions) {
    state.set_state("guilty");
    const HudModel hud = build_hud(state, "心虚");
    EXPECT_EQ(hud.states_text, "当前状态：心虚");
    EXPECT_TRUE(hud.states_highlighted);
    EXPECT_EQ(hud.states_colour, hud_colour::STATES_HIGHLIGHT_TEXT);
    EXPECT_EQ(hud.states_accent, hud_colour::STATES_HIGHLIGHT_ACCENT);
}

// The hour is padded to two digits, as 09:00 above shows, and one that already has two must not
// gain a zero.
TEST_F(HudTest, TwoDigitClock) {
    state.current_hour = 17;
    EXPECT_EQ(build_hud(state, "").clock_text, "17:00");
}

// The lost checks against the limit, the first day's grace, and a warning exactly when the
// next lost check would fire the player: at the limit, or with less money than its penalty.
TEST_F(HudTest, TheRulesThatEndARunAreInView) {
    struct Case {
        const char* what;
        const char* mode;
        int day;
        int catches;
        int money_penalties;  // penalties already paid (each adds 20 to the next)
        bool grace_used;
        int money;
        double money_reduction;  // today's qte_fail_money_reduction
        const char* catches_text;
        bool grace;
        const char* warning;
    };
    // Rows that expect this warning hold this very pointer, and the checks at the end of the loop
    // compare c.warning with it by address. A new row must name limit; the same words written out
    // again need not compare equal.
    const char* const limit = "⚠ 再被抓一次就会被开除！";
    // The penalty grows by 20 for each one paid, so two paid in normal mode turn 35 into 75, and
    // 74 falls short by one. Today's reduction of 10 lowers it to 65, which 74 covers. Unused
    // grace on day 1 silences the money warning, as in the new run with no money, but not the one
    // for the limit.
    const Case cases[] = {
        {"new run", "easy_7d", 1, 0, 0, false, 0, 0, "被抓 0 / 5 次", true, ""},
        {"grace used, broke", "easy_7d", 1, 1, 0, true, 29, 0, "被抓 1 / 5 次", false,
         "⚠ 钱不够下次罚款（30），再被抓就会被开除！"},
        {"exactly the penalty", "easy_7d", 2, 1, 0, true, 30, 0, "被抓 1 / 5 次", false, ""},
        {"grace never used, day 2", "easy_7d", 2, 0, 0, false, 10, 0, "被抓 0 / 5 次", false,
         "⚠ 钱不够下次罚款（30），再被抓就会被开除！"},
        {"penalty grows", "normal_15d", 4, 3, 2, true, 74, 0, "被抓 3 / 10 次", false,
         "⚠ 钱不够下次罚款（75），再被抓就会被开除！"},
        {"today's reduction", "normal_15d", 4, 3, 2, true, 74, 10, "被抓 3 / 10 次", false, ""},
        {"one from the limit", "easy_7d", 3, 4, 3, true, 9999, 0, "被抓 4 / 5 次", false, limit},
        {"the limit over the money", "normal_15d", 5, 9, 8, true, 0, 0, "被抓 9 / 10 次", false, limit},
        {"grace does not spare the limit", "easy_7d", 1, 4, 0, false, 0, 0, "被抓 4 / 5 次", true, limit},
        {"two from the limit", "hard_30d", 9, 18, 17, true, 9999, 0, "被抓 18 / 20 次", false, ""},
    };
    for (const Case& c : cases) {
        // The reset comes first because it would overwrite the fields set after it; each row then
        // changes only what it needs on a newly started run.
        state.reset_for_new_game(c.mode);
        state.current_day = c.day;
        state.qte_fail_count = c.catches;
        if (c.money_penalties > 0) state.flags.qte_money_penalty_count = c.money_penalties;
        state.flags.day1_fail_used = c.grace_used;
        state.money = c.money;
        if (c.money_reduction > 0) state.active_day_mods["qte_fail_money_reduction"] = c.money_reduction;
        const HudModel hud = build_hud(state, "");
        EXPECT_EQ(hud.catches_text, c.catches_text) << c.what;
        EXPECT_EQ(!hud.grace_text.empty(), c.grace) << c.what;
        EXPECT_EQ(hud.warning_text, c.warning) << c.what;
        EXPECT_EQ(hud.catches_danger, c.warning == limit) << c.what;
        EXPECT_EQ(hud.catches_colour, c.warning == limit ? hud_colour::DANGER : hud_colour::NORMAL) << c.what;
    }
}

// The writer rewrites only what moved since its last update; after any sequence of states
// its HUD must be the one built afresh. Each step changes one input, or none.
TEST_F(HudTest, TheWriterAlwaysShowsWhatAFreshHudShows) {
    state.reset_for_new_game("easy_7d");
    struct Step {
        const char* what;
        std::function<void(GameState&)> change;
        const char* label;
        bool evening = false;
    };
    // The steps build on each other, as the state is not reset between them, so moving or removing
    // one changes what the later ones test. "label only" changes the text while the conditions
    // stay, and "conditions gone" does the reverse, which catches a writer that watches just one
    // of the two.
    const Step steps[] = {
        {"start", [](GameState&) {}, ""},
        {"nothing", [](GameState&) {}, ""},
        {"money", [](GameState& s) { s.money = 12345; }, ""},
        {"money, fewer digits", [](GameState& s) { s.money = -7; }, ""},
        {"happiness into danger", [](GameState& s) { s.happiness = 30; }, ""},
        {"health into danger", [](GameState& s) { s.health = 5; }, ""},
        {"health out of danger", [](GameState& s) { s.health = 31; }, ""},
        {"suspicion", [](GameState& s) { s.suspicion = 60; }, ""},
        {"stress", [](GameState& s) { s.stress = 70; }, ""},
        {"a condition", [](GameState& s) { s.set_state("guilty"); }, "心虚"},
        {"a second condition", [](GameState& s) { s.set_state("tired"); }, "心虚、精神涣散"},
        {"label only", [](GameState&) {}, "精神涣散"},
        {"conditions gone", [](GameState& s) { s.states.clear(); }, "心虚"},
        {"hour", [](GameState& s) { s.current_hour = 10; }, ""},
        {"hour past noon", [](GameState& s) { s.current_hour = 17; }, ""},
        {"day", [](GameState& s) { s.current_day = 4; }, ""},
        {"length", [](GameState& s) { s.max_days = 15; }, ""},
        {"mode", [](GameState& s) { s.mode = "hard_30d"; }, ""},
        {"unknown mode", [](GameState& s) { s.mode = "weird_mode"; }, ""},
        {"a catch", [](GameState& s) { s.qte_fail_count = 3; }, ""},
        {"grace used", [](GameState& s) { s.flags.day1_fail_used = true; }, ""},
        {"broke", [](GameState& s) { s.money = 5; }, ""},
        {"one from the limit", [](GameState& s) { s.qte_fail_count = 4; }, ""},
        {"a cheaper penalty", [](GameState& s) { s.active_day_mods["qte_fail_money_reduction"] = 28; }, ""},
        {"a buff today", [](GameState& s) { s.day_buffs = {{"降噪耳机", 1}, {"工位整理包", 2}}; }, ""},
        {"one left", [](GameState& s) { s.day_buffs.erase(s.day_buffs.begin()); }, ""},
        {"evening", [](GameState& s) { s.current_day += 1; }, "", true},
        {"bought for tomorrow", [](GameState& s) { s.next_day_names = {"护眼屏"}; }, "", true},
        {"a timed buff", [](GameState& s) { s.add_timed_buff("b", "耳根清净", 3, {}); }, "", true},
        {"the same buff again", [](GameState& s) { s.add_timed_buff("b", "耳根清净", 2, {}); }, "", true},
        {"the next morning", [](GameState& s) { s.prepare_workday_mods(); }, ""},
        {"all at once", [](GameState& s) { s.reset_for_new_game("normal_15d"); }, ""},
    };
    // One writer must live through the whole loop. A new one per step would have no earlier HUD to
    // reuse, and the comparison could not find a part it wrongly left alone.
    HudWriter writer;
    for (const Step& step : steps) {
        step.change(state);
        EXPECT_EQ(writer.update(state, step.label, step.evening), build_hud(state, step.label, step.evening))
            << step.what;
    }
}

// The tracker compares each snapshot with the one before it. The first has nothing to be compared
// with and gives no pulse; after that a changed stat gives one entry, in stat order, with rise
// telling the direction.
TEST(HudPulse, FirstRefreshPulsesNothingThenChangesPulseByDirection) {
    HudPulseTracker tracker;
    EXPECT_TRUE(tracker.update({0, 50, 80, 0, 40}).empty());
    const std::vector<StatPulse> pulses = tracker.update({10, 50, 70, 0, 40});
    // This has to stop the test on failure, since the lines below index both entries.
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_EQ(pulses[0].stat, "money");
    EXPECT_TRUE(pulses[0].rise);
    EXPECT_EQ(pulses[1].stat, "health");
    EXPECT_FALSE(pulses[1].rise);
    // The last update became the new base, so the same numbers again give nothing; a tracker still
    // holding the first snapshot would repeat both pulses.
    EXPECT_TRUE(tracker.update({10, 50, 70, 0, 40}).empty());

    std::vector<StatPulse> kept = pulses;  // a list kept between refreshes starts over
    tracker.update({10, 51, 70, 0, 40}, kept);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].stat, "happiness");
    EXPECT_TRUE(kept[0].rise);
    tracker.update({10, 51, 70, 0, 40}, kept);
    EXPECT_TRUE(kept.empty());
}

}  // namespace
}  // namespace deskfish

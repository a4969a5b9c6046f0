/*
 * Checks the summary shown at the end of a run, which turns the game state into stat bars, a
 * verdict, action counts, achievement highlights and a chart. The static helpers are called
 * directly with a prepared state. The other tests fill the state first and then enter the screen,
 * because the summary is built on start. Further tests cover the stat history behind the chart,
 * with its limit and its way through a save, and the buttons that leave the screen.
 */
#include "screens/EndingScreen.h"

#include <gtest/gtest.h>

#include "GameScreenTestSupport.h"
#include "rules/AudioManager.h"

namespace deskfish::test {
namespace {

// Keeps every summary and every requested screen name in order, and accepts each switch, so a test
// can see how many switches were asked for and not just the last.
class RecordingSummaryView final : public EndingScreenView {
public:
    void show_summary(const EndingSummary& s) override { summaries.push_back(s); }
    bool switch_screen(const std::string& name) override {
        screens.push_back(name);
        return true;
    }
    std::vector<EndingSummary> summaries;
    std::vector<std::string> screens;
};

class EndingScreenTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        state().reset_for_new_game("normal_15d");
        // Set after the reset, so it holds whatever day a new game begins on.
        state().current_day = 15;
    }
    // Builds a new screen on each call and drops the one before. The returned summary belongs to
    // that screen, so a reference kept from an earlier call dangles after the next.
    const EndingSummary& enter() {
        summary_screen = std::make_unique<EndingScreen>(services(), summary_view);
        summary_screen->start();
        return summary_screen->summary();
    }
    void counts(std::initializer_list<std::pair<const char*, int>> list) {
        // Emptied first, so a test can call this repeatedly without adding to the counts of its
        // last case.
        state().action_total_counts = {};
        for (const auto& [id, n] : list) state().action_total_counts[id] = n;
    }

    RecordingSummaryView summary_view;
    std::unique_ptr<EndingScreen> summary_screen;
};

TEST(EndingScreenBars, CellsRoundToTheNearestAndClamp) {
    // The bar has 12 cells for 100 points. A value of 4 gives 0.48 and rounds to 0, 5 gives 0.6
    // and rounds to 1, and 96 gives 11.52 and fills the bar. Values outside 0 to 100 stop at the
    // ends.
    const std::pair<int, int> cases[] = {{50, 6}, {4, 0},   {5, 1},  {100, 12},
                                         {0, 0},  {96, 12}, {-7, 0}, {140, 12}};
    for (const auto& [value, cells] : cases)
        EXPECT_EQ(EndingScreen::bar_cells(value), cells) << value;
    EXPECT_EQ(EndingScreen::bar_text(50), "  ██████░░░░░░");
    EXPECT_EQ(EndingScreen::bar_text(0), "  ░░░░░░░░░░░░");
}

// The limits belong to their zones: suspicion warns from 60 and is safe down from 20, happiness is
// safe from 80 and warns down from 30. For suspicion and stress a high value is the bad one, for
// happiness and health a low one. The warning sign goes with the danger colour.
TEST_F(EndingScreenTest, StatRowsWarnAndColourByZone) {
    struct Case {
        const char* stat;
        int value;
        const char* text;
        Rgb color;
    };
    const Case cases[] = {
        {"suspicion", 60, "警觉度：60 / 100 ⚠", EndingScreen::COLOR_DANGER},
        {"suspicion", 59, "警觉度：59 / 100", EndingScreen::COLOR_DEFAULT},
        {"suspicion", 20, "警觉度：20 / 100", EndingScreen::COLOR_SAFE},
        {"happiness", 80, "快乐：80 / 100", EndingScreen::COLOR_SAFE},
        {"happiness", 79, "快乐：79 / 100", EndingScreen::COLOR_DEFAULT},
        {"happiness", 30, "快乐：30 / 100 ⚠", EndingScreen::COLOR_DANGER},
        {"health", 31, "健康：31 / 100", EndingScreen::COLOR_DEFAULT},
        {"stress", 70, "压力：70 / 100 ⚠", EndingScreen::COLOR_DANGER},
        {"stress", 21, "压力：21 / 100", EndingScreen::COLOR_DEFAULT},
    };
    for (const Case& c : cases) {
        // Puts all the stats back in the middle, so the case before leaves nothing behind and only
        // the stat under test is moved.
        state().happiness = 50;
        state().health = 50;
        state().suspicion = 40;
        state().stress = 40;
        *state().stat_ref(c.stat) = c.value;
        const auto rows = EndingScreen::stat_rows(state());
        // Finds the row by its stat, so the cases don't depend on the order of the rows; the order
        // is checked once, below.
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const EndingStatRow& r) { return r.stat == c.stat; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->text, c.text);
        EXPECT_EQ(row->color, c.color) << c.text;
        EXPECT_EQ(row->bar, EndingScreen::bar_text(c.value));
    }
    const auto rows = EndingScreen::stat_rows(state());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].stat, "happiness");
    EXPECT_EQ(rows[3].stat, "stress");
}

// A run that was cut short names the day it reached. One that ended normally names the length of
// the mode and not the current day, which the last case shows: day 14 still reads as 15.
TEST_F(EndingScreenTest, DaysLineByHowTheRunEnded) {
    struct Case {
        const char* mode;
        const char* ending_type;
        int day;
        const char* line;
    };
    const Case cases[] = {
        {"easy_7d", "fired", 1, "初级摸鱼侠（5天） · 撑到第 1 天"},
        {"normal_15d", "collapsed", 9, "中级摸鱼佬（15天） · 第 9 天倒下"},
        {"hard_30d", "", 30, "摸鱼大王（30天） · 共 30 天"},
        {"normal_15d", "", 14, "中级摸鱼佬（15天） · 共 15 天"},
    };
    for (const Case& c : cases) {
        state().reset_for_new_game(c.mode);
        state().current_day = c.day;
        // An empty type in the table means a normal end, and the flag is then left as the reset
        // made it.
        if (*c.ending_type) state().flags.ending_type = c.ending_type;
        EXPECT_EQ(EndingScreen::days_line(state()), c.line);
    }
    // A mode without a label is shown by its id and not as an empty text.
    EXPECT_EQ(EndingScreen::mode_label("weird_mode"), "weird_mode");
}

TEST_F(EndingScreenTest, VerdictTakesTheFirstRuleThatHolds) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> counts;
        // Middle values with which no rule about the stats holds, so each case changes only what
        // it needs.
        int health = 60, stress = 40, suspicion = 30, happiness = 60, won = 0, lost = 0;
        const char* line;
    };
    // Ten actions in which no kind is frequent enough for a verdict: work is 40 percent, phone and
    // toilet 10 percent each. The rules after the action rules can be reached only with such a
    // mix.
    const std::vector<std::pair<const char*, int>> even = {
        {"work_hard", 4}, {"fake_work", 4}, {"toilet", 1}, {"browse_phone", 1}};
    // Several cases satisfy more than one rule to fix their order. The first has low health, high
    // stress and nothing but work, and health wins. In the third, work is 6 of 11 and toilet 5 of
    // 11, both above their limits, and work comes first. Exactly a half or a quarter isn't enough,
    // and one lost check is enough to spoil the flawless line. Without actions the verdict is
    // empty, even at health 5.
    const Case cases[] = {
        {.name = "health",
         .counts = {{"work_hard", 9}},
         .health = 20,
         .stress = 90,
         .line = "你的身体已经接近极限。"},
        {.name = "stress",
         .counts = {{"work_hard", 9}},
         .stress = 80,
         .line = "压力几乎把你压垮了。"},
        {.name = "work",
         .counts = {{"work_hard", 6}, {"toilet", 5}},
         .line = "你几乎把这局玩成了上班模拟器。"},
        {.name = "work_half_is_not_above",
         .counts = {{"work_hard", 5}, {"fake_work", 5}},
         .line = "平平淡淡，又是普通的一周。"},
        {.name = "phone",
         .counts = {{"browse_phone", 4}, {"fake_work", 6}},
         .line = "你大部分时间都在刷手机。"},
        {.name = "toilet",
         .counts = {{"toilet", 3}, {"fake_work", 7}},
         .line = "你在厕所待的时间比工位还长。"},
        {.name = "toilet_quarter_is_not_above",
         .counts = {{"toilet", 1}, {"fake_work", 3}},
         .line = "平平淡淡，又是普通的一周。"},
        {.name = "unsuspected", .counts = even, .suspicion = 10, .line = "老板几乎没有怀疑过你。"},
        {.name = "happy", .counts = even, .happiness = 80, .line = "你看起来比大多数同事都开心。"},
        {.name = "flawless", .counts = even, .won = 3, .line = "每次老板来都被你完美化解。"},
        {.name = "one_loss",
         .counts = even,
         .won = 5,
         .lost = 1,
         .line = "平平淡淡，又是普通的一周。"},
        {.name = "no_actions", .counts = {}, .health = 5, .line = ""},
    };
    for (const Case& c : cases) {
        // All the cases share one state, so the counts and the stats are written anew each time.
        counts({});
        for (const auto& [id, n] : c.counts) state().action_total_counts[id] = n;
        state().health = c.health;
        state().stress = c.stress;
        state().suspicion = c.suspicion;
        state().happiness = c.happiness;
        state().qte_success_count = c.won;
        state().qte_fail_count = c.lost;
        EXPECT_EQ(EndingScreen::_pick_summary_line(state()), c.line) << c.name;
    }
}

TEST_F(EndingScreenTest, PerformanceNamesTheFirstOfTheMostFrequent) {
    // Two actions tie at 5, and the summary names one of them. The total of 14 includes the action
    // that isn't in the catalogue.
    counts({{"toilet", 3}, {"work_hard", 5}, {"fake_work", 5}, {"mystery_action", 1}});
    state().qte_success_count = 2;
    EXPECT_EQ(enter().performance,
              "共行动 14 回合\n最常做：认真工作（5 次）\n老板检查：躲过 2 次 / 被抓 0 次");

    counts({{"mystery_action", 2}, {"toilet", 1}});
    // With neither wins nor losses, the line says that no check took place instead of showing two
    // zeros.
    state().qte_success_count = 0;
    EXPECT_EQ(enter().performance,
              "共行动 3 回合\n最常做：mystery_action（2 次）\n老板检查：本局未触发")
        << "an action without a record shows its id";

    // With no action there is no most frequent one, so that line is left out and not shown empty.
    counts({});
    const EndingSummary& empty = enter();
    EXPECT_EQ(empty.performance, "共行动 0 回合\n老板检查：本局未触发");
    EXPECT_EQ(empty.verdict, "");
}

TEST_F(EndingScreenTest, HighlightsByRarityThenLaterUnlock) {
    // The list is in unlock order. Both legends come before the rare one, and the legend unlocked
    // last leads. The common one finds no place among the three highlights but is still counted
    // below.
    state().achievements = {"common_toilet_t1", "legend_hemorrhoids_toilet", "rare_hemorrhoids",
                            "not_in_the_catalogue", "legend_breakdown_sick_leave"};
    const EndingSummary& s = enter();
    EXPECT_TRUE(s.highlights_visible);
    ASSERT_EQ(s.highlights.size(), 3u);
    EXPECT_EQ(s.highlights[0].id, "legend_breakdown_sick_leave");
    EXPECT_EQ(s.highlights[1].id, "legend_hemorrhoids_toilet");
    EXPECT_EQ(s.highlights[2].id, "rare_hemorrhoids");
    EXPECT_EQ(s.highlights[0].text,
              "请假键救我【传奇】\n  在崩溃的边缘，你按下请假键，救了自己一命。");
    EXPECT_EQ(s.highlights[0].color, (Rgb{1.0, 0.85, 0.2}));
    EXPECT_EQ(s.highlights[2].color, (Rgb{0.4, 0.7, 1.0}));
    // The unknown id isn't counted: four of the five entries remain, 1 + 1 + 0 + 2. It leaves a
    // warning in the log instead.
    EXPECT_EQ(s.count_line, "本局解锁成就：4（普通 1 / 稀有 1 / 史诗 0 / 传奇 2）");
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "AchievementResolver: 找不到成就 id='not_in_the_catalogue'"));
}

TEST_F(EndingScreenTest, HighlightImagesWhenArtExists) {
    resources.files["assets/achievement_art/popup/rare_hemorrhoids.webp"] = "webp";
    // The picture has to be in place before the services are built again, and the state is filled
    // only after that.
    build_services();
    state().reset_for_new_game("normal_15d");
    state().achievements = {"rare_hemorrhoids", "common_toilet_t1"};
    const EndingSummary& s = enter();
    ASSERT_EQ(s.highlights.size(), 2u);
    EXPECT_EQ(s.highlights[0].image, "assets/achievement_art/popup/rare_hemorrhoids.webp");
    EXPECT_EQ(s.highlights[1].image, "") << "no art and no default picture: the image stays hidden";
}

TEST_F(EndingScreenTest, NoAchievementsHideTheHighlights) {
    const EndingSummary& s = enter();
    EXPECT_FALSE(s.highlights_visible);
    EXPECT_TRUE(s.highlights.empty());
    EXPECT_EQ(s.count_line, "本局解锁成就：0");
    EXPECT_EQ(s.heading, "本局数据");
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix without fixing the title itself.
    EXPECT_EQ(s.title.rfind("【 ", 0), 0u);
}

TEST_F(EndingScreenTest, QueuedAchievementsJoinTheHighlights) {
    // This id is only waiting in the queue and isn't in the list of achievements; entering the
    // screen must take it in before the highlights are chosen.
    state().flags.pending_achievements = Json::array({"rare_hemorrhoids"});
    const EndingSummary& s = enter();
    ASSERT_FALSE(s.highlights.empty());
    EXPECT_EQ(s.highlights[0].id, "rare_hemorrhoids");
}

// Each recorded action stores the stats as they are at that moment, and the summary adds the
// present ones as a last point: two actions give three points.
TEST_F(EndingScreenTest, ChartIsTheRunsHistoryThenTheFinalStats) {
    state().money = 10;
    state().push_recent_action("work_hard");
    state().money = 40;
    state().stress = 77;
    state().push_recent_action("toilet");
    state().money = 25;
    state().stress = 12;
    const EndingSummary& s = enter();
    ASSERT_EQ(s.chart.size(), 3u);
    EXPECT_EQ(s.chart[0].money, 10);
    EXPECT_EQ(s.chart[1].stress, 77);
    EXPECT_EQ(s.chart[2].money, 25);
    EXPECT_EQ(s.chart[2].stress, 12);
    // The maximum runs over all the points, so it is the 40 from the middle and not the final 25.
    EXPECT_EQ(s.chart_money_max, 40);
}

TEST_F(EndingScreenTest, HistorySurvivesASaveAndOldSavesLoadWithout) {
    state().reset_for_new_game("easy_7d");
    state().happiness = 64;
    state().push_recent_action("fake_work");
    ASSERT_TRUE(services().saves->save_run());
    const std::vector<StatPoint> before = state().stat_history;
    // Cleared in memory, so an equal history afterwards can only have come from the save.
    state().stat_history.clear();
    ASSERT_TRUE(services().saves->load_run());
    EXPECT_EQ(state().stat_history, before);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].happiness, 64);

    Json old = state().to_dict();
    // A save written without this key must load as an empty history, not fail or keep the old one.
    old.erase("stat_history");
    state().from_dict(old);
    EXPECT_TRUE(state().stat_history.empty());

    // Out-of-range points from a hand-edited file are bounded, and junk entries skipped.
    Json odd = state().to_dict();
    // Only the first entry is an object, so one point remains. Its health of 400 is cut to 100,
    // but its money stays at -5, since debt is a valid value.
    odd["stat_history"] =
        Json::array({Json{{"day", 2}, {"money", -5}, {"health", 400}}, "junk", 7});
    state().from_dict(odd);
    ASSERT_EQ(state().stat_history.size(), 1u);
    EXPECT_EQ(state().stat_history[0].health, 100);
    EXPECT_EQ(state().stat_history[0].money, -5);
}

TEST_F(EndingScreenTest, HistoryKeepsTheLatestPoints) {
    // Five more than fit. The money numbers the points from 0, so the five oldest, 0 to 4, must be
    // gone and 5 is now the first.
    for (int i = 0; i < GameState::STAT_HISTORY_LIMIT + 5; ++i) {
        state().money = i;
        state().push_recent_action("work_hard");
    }
    ASSERT_EQ(state().stat_history.size(), static_cast<std::size_t>(GameState::STAT_HISTORY_LIMIT));
    EXPECT_EQ(state().stat_history.front().money, 5);
    EXPECT_EQ(state().stat_history.back().money, GameState::STAT_HISTORY_LIMIT + 4);
}

// Only the first press on a screen counts. The menu press after the back press brings neither a
// second switch nor a second sound.
TEST_F(EndingScreenTest, BackAndMenuWithAClickEach) {
    enter();
    // Entering the screen may play sounds of its own, so the click is counted from here.
    const std::size_t cues = audio.played.size();
    summary_screen->back_pressed();
    summary_screen->menu_pressed();
    EXPECT_EQ(summary_view.screens, std::vector<std::string>{"EndingShareScreen"});
    EXPECT_EQ(audio.played.size(), cues + 1);
    // The old screen has already been left and ignores its buttons, so the menu button needs a
    // fresh one.
    enter();
    summary_screen->menu_pressed();
    EXPECT_EQ(summary_view.screens.back(), "MainMenu");
    enter();
    // Cancel leads to the same screen as the back button and reports that it used the input.
    EXPECT_TRUE(summary_screen->cancel_input());
    EXPECT_EQ(summary_view.screens.back(), "EndingShareScreen");
}

}  // namespace
}  // namespace deskfish::test

// The boss check inside a turn: difficulty, the alert, the started game and the outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameScreenTestSupport.h"
#include "rules/AudioManager.h"
#include "rules/EventResolver.h"
#include "screens/BossCheckFlow.h"
#include "screens/BossCheckQTE.h"

namespace deskfish::test {
namespace {

// A view without effects: the flash and the hit effect do nothing, and the tests follow the game
// through its screen data.
class QuietQteView final : public BossCheckQTEView {
public:
    void render(const QteScreenView& s) override { screen = s; }
    void flash_mash_button() override {}
    void rhythm_hit_effect() override {}
    QteScreenView screen;
};

// Ends the alert at once unless told to hold it.
class TestAlert final : public BossAlertView {
public:
    void play_boss_alert() override {
        ++plays;
        // This calls back into the flow from within play_boss_alert, so the flow must be ready for
        // alert_done before it plays the alert. With hold set, the test has to call alert_done
        // itself or the game never starts.
        if (!hold && flow) flow->alert_done();
    }
    BossCheckFlow* flow = nullptr;
    bool hold = false;
    int plays = 0;
};

// pick_qte_type draws a whole number below 100 and walks tap, choice, excuse, drag_hide, rhythm.
constexpr int TAP = 0, CHOICE = 20, EXCUSE = 40, DRAG_HIDE = 60, RHYTHM = 80;

// Joins the real flow to the real game. begin starts a check, the alert's end starts the game, the
// finished handler passes success and index back to the flow, and the flow's callback fills
// outcome. A test sets up the state first, then calls begin or check, and afterwards reads the
// state, the lines and the outcome.
class BossCheckFlowTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        // Gives each cue that has a path a file to be found; a key with an empty path is skipped.
        for (const char* key : {"qte_start", "qte_success", "qte_fail"}) {
            const std::string path(AudioManager::sfx_path(key));
            if (!path.empty()) resources.files[path] = "wav";
        }
        // The flow is built on the game, the alert needs the flow, and the handler calls into the
        // flow, so the steps keep this order.
        qte = std::make_unique<BossCheckQTE>(services(), qte_view);
        flow = std::make_unique<BossCheckFlow>(services(), *qte, alert);
        alert.flow = flow.get();
        qte->set_finished_handler([this](bool success, int index) {
            reported_index = index;
            flow->qte_finished(success, index);
        });
    }

    // A run of `mode` on `day`, without opening the game screen.
    void run_of(const std::string& mode, int day = 2) {
        state().reset_for_new_game(mode);
        state().current_day = day;
    }

    // Clears the last outcome first, because play_out takes a filled outcome as the end of the
    // check. A test that wants a certain game must script the draw before this call, since the
    // alert can end, and the game start, inside it.
    void begin(std::vector<std::string> body = {"你刷了会儿手机。"}) {
        outcome.reset();
        flow->begin_boss_check({.action_id = "browse_phone", .probability = 0.2, .body_lines = std::move(body),
                                .state_lines = {"状态变化"}},
                               [this](BossCheckOutcome o) { outcome = std::move(o); });
    }
    // Frames of 10 ms until the overlay has reported (or 20 s passed).
    void play_out() {
        // The clock and the frame step advance by the same 10 ms, so time measured either way
        // agrees.
        for (int i = 0; i < 2000 && !outcome; ++i) {
            clock.advance_ms(10);
            qte->update(0.01);
        }
        ASSERT_TRUE(outcome.has_value()) << "the check never ended";
    }
    // Plays a check of `type` to the end: a win by pressing through, a loss by time-out.
    void check(int type, bool win) {
        random.then_range(type);
        begin();
        // Winning input exists for tap, choice and excuse only. A win asked of drag_hide or rhythm
        // would send no input and run on like a loss.
        if (win) {
            const QteScreenView& s = qte->screen();
            if (s.mode == "tap") {
                for (int i = 0; i < s.tap.target; ++i) qte->press();
            } else if (s.mode == "choice") {
                qte->pick(qte->correct_index());
            } else if (s.mode == "excuse") {
                qte->pick(qte->correct_index());
            }
        }
        // A won game is also run on until its report arrives, since the press or pick need not
        // deliver it at once.
        play_out();
    }
    // The turn's lines as the check leaves them: the body, then the check's own outcome lines.
    std::vector<std::string> lines() const {
        // Reads outcome without checking it, so play_out or check has to come first.
        std::vector<std::string> all = outcome->lines;
        for (const OutcomeLine& line : outcome->outcome) all.push_back(line.text);
        return all;
    }
    bool has_line(const std::string& line) const {
        const std::vector<std::string> all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    // Compares the end of the path, so a test can name a sound file without its folder.
    int count_played(const std::string& file) const {
        return static_cast<int>(std::count_if(audio.played.begin(), audio.played.end(),
                                              [&file](const std::string& p) { return p.ends_with(file); }));
    }

    QuietQteView qte_view;
    TestAlert alert;
    std::unique_ptr<BossCheckQTE> qte;
    // Declared after the game it works on, and therefore destroyed before it.
    std::unique_ptr<BossCheckFlow> flow;
    std::optional<BossCheckOutcome> outcome;
    // Starts at -2 so that "nothing reported yet" can be told from -1, which the game reports when
    // no answer was picked.
    int reported_index = -2;
};

// One mode and drawn game with the time limit in seconds to expect; presses of 0 skips the press
// check.
struct StartCase {
    const char* mode;
    int type;
    const char* game;
    double time;
    int presses;  // tap only
};

class StartTest : public BossCheckFlowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, EachGameStartsWithItsExtraTime) {
    const StartCase& c = GetParam();
    run_of(c.mode);
    random.then_range(c.type);
    begin();
    EXPECT_EQ(alert.plays, 1);
    EXPECT_EQ(qte->screen().mode, c.game);
    EXPECT_NEAR(qte->screen().time_limit, c.time, 1e-9);
    if (c.presses > 0) {
        EXPECT_EQ(qte->screen().tap.target, c.presses);
    }
    EXPECT_FALSE(qte->screen().tag_visible);
}

INSTANTIATE_TEST_SUITE_P(
    Games, StartTest,
    ::testing::Values(StartCase{"easy_7d", TAP, "tap", 2.8, 4}, StartCase{"easy_7d", CHOICE, "choice", 4.3, 0},
                      StartCase{"easy_7d", EXCUSE, "excuse", 4.8, 0},
                      StartCase{"easy_7d", DRAG_HIDE, "drag_hide", 4.0, 0},
                      StartCase{"easy_7d", RHYTHM, "rhythm", 4.35, 0},
                      StartCase{"normal_15d", TAP, "tap", 2.2, 6}, StartCase{"normal_15d", CHOICE, "choice", 3.2, 0},
                      StartCase{"normal_15d", EXCUSE, "excuse", 3.7, 0},
                      StartCase{"normal_15d", DRAG_HIDE, "drag_hide", 2.7, 0},
                      StartCase{"normal_15d", RHYTHM, "rhythm", 3.78, 0},
                      StartCase{"hard_30d", CHOICE, "choice", 3.0, 0}, StartCase{"hard_30d", EXCUSE, "excuse", 3.5, 0},
                      StartCase{"hard_30d", DRAG_HIDE, "drag_hide", 2.3, 0},
                      StartCase{"hard_30d", RHYTHM, "rhythm", 3.22, 0}),
    [](const auto& info) { return std::string(info.param.mode) + "_" + info.param.game; });

TEST_F(BossCheckFlowTest, TheGameStartsOnlyWhenTheAlertIsOver) {
    run_of("easy_7d");
    // With the alert held, begin returns between the two stages: the cue has sounded, but the game
    // is not visible yet.
    alert.hold = true;
    begin();
    EXPECT_EQ(count_played("alert.wav"), 1);
    EXPECT_TRUE(flow->alert_playing());
    EXPECT_FALSE(qte->visible());
    flow->alert_done();
    EXPECT_TRUE(qte->visible());
    EXPECT_TRUE(qte->active());
    flow->alert_done();  // a second call starts nothing new
    EXPECT_TRUE(qte->active());
}

TEST_F(BossCheckFlowTest, ProtectedIsUsedUpAndItsLineComesBeforeTheCheck) {
    run_of("normal_15d");
    state().set_state("protected");
    state().set_state("overheated");
    state().active_day_mods["qte_time_bonus"] = 0.3;
    state().active_day_mods["qte_click_reduction"] = 1;
    begin({"第一行"});
    EXPECT_FALSE(state().has_state("protected"));
    EXPECT_TRUE(state().flags.overheated_qte_triggered);
    // The tag names just the 0.7 s of the protection; the day's bonus and the loss from
    // overheating change the limit without appearing in it.
    EXPECT_EQ(qte->screen().tag_text, "被庇护 · +0.7s");
    EXPECT_NEAR(qte->screen().time_limit, 2.9, 1e-9);  // 2.2 - 0.3 overheated + 0.7 + 0.3
    EXPECT_EQ(qte->screen().tap.target, 3);
    play_out();
    ASSERT_GE(lines().size(), 4u);
    EXPECT_EQ(lines()[0], "第一行");
    EXPECT_EQ(lines()[1], BossCheckFlow::PROTECTED_LINE);
    EXPECT_EQ(lines()[2], "—— 老板检查 ——");
    // No press was made, so the game timed out. The triggered flag was set when the check began,
    // while this one needs the loss.
    EXPECT_TRUE(state().flags.overheated_qte_fail);
}

TEST_F(BossCheckFlowTest, AWinGivesTheSmallRewardTheCountersAndTheHighStressFlag) {
    run_of("easy_7d");
    // The values sit next to the limits: suspicion 78 reaches 80 only through the win's +2, and
    // stress 85 sets the high-stress flag but not the one for 90.
    state().stress = 85;
    state().suspicion = 78;
    state().happiness = 50;
    check(TAP, true);
    EXPECT_TRUE(outcome->played);
    EXPECT_EQ(state().happiness, 51);
    EXPECT_EQ(state().suspicion, 80);
    EXPECT_EQ(state().qte_success_count, 1);
    EXPECT_EQ(state().near_miss_count, 1);
    EXPECT_TRUE(state().flags.high_stress_qte_win);
    EXPECT_FALSE(state().flags.high_stress_90_qte_win);
    EXPECT_EQ(state().flags.high_suspicion_qte_successes.value_or(0), 1) << "counted with the stats after the reward";
    // The body, the heading and one outcome line: a win has no penalty line.
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_EQ(lines()[1], "—— 老板检查 ——");
    EXPECT_FALSE(lines()[2].empty());
    EXPECT_EQ(count_played("click.wav"), 5) << "four mash presses and the success cue";
    EXPECT_EQ(state().qte_fail_count, 0);
    EXPECT_FALSE(flow->pending());
}

TEST_F(BossCheckFlowTest, FirstLossOnDayOneIsForgivenAndTheNextOneCosts30) {
    run_of("easy_7d", 1);
    state().money = 100;
    state().stress = 20;
    state().suspicion = 10;
    // Forgiveness covers the money alone. Suspicion still rises by 5 and stress by 3, and the loss
    // counts for the run and for the week.
    check(TAP, false);
    EXPECT_EQ(state().money, 100);
    EXPECT_EQ(state().suspicion, 15);
    EXPECT_EQ(state().stress, 23);
    EXPECT_TRUE(state().flags.day1_fail_used);
    EXPECT_EQ(state().qte_fail_count, 1);
    EXPECT_EQ(state().week_qte_fail_count, 1);
    EXPECT_EQ(lines().back(), BossCheckFlow::GRACE_LINE);
    // The penalty counter stays unset, so the next loss is charged as a first penalty, without a
    // surcharge.
    EXPECT_FALSE(state().flags.qte_money_penalty_count.has_value());

    // With the grace used up the full loss applies: money 100 - 30, suspicion 15 + 10, stress 23 +
    // 6.
    check(TAP, false);
    EXPECT_EQ(state().money, 70);
    EXPECT_EQ(state().suspicion, 25);
    EXPECT_EQ(state().stress, 29);
    EXPECT_EQ(lines().back(), "你被扣了 30 元工资。剩余：70 元");
    EXPECT_EQ(state().flags.qte_money_penalty_count.value_or(0), 1);
    EXPECT_FALSE(has_line(BossCheckFlow::GRACE_LINE));
}

TEST_F(BossCheckFlowTest, ThirdPenaltyUnderTheDeskKitTakes65And12) {
    run_of("normal_15d", 4);
    state().money = 200;
    state().suspicion = 20;
    // The two counters do different work: each earlier penalty adds 20 to the sum, here 40, while
    // the count of losses names the catch. Both are set so that this is the third.
    state().flags.qte_money_penalty_count = 2;
    state().qte_fail_count = 2;
    state().active_day_mods["qte_fail_money_reduction"] = 10;
    state().active_day_mods["qte_fail_suspicion_reduction"] = 3;
    check(TAP, false);
    EXPECT_EQ(state().money, 135);
    EXPECT_EQ(state().suspicion, 32);
    EXPECT_EQ(state().flags.qte_money_penalty_count.value_or(0), 3);
    // The line shows what was really taken, with the day's reduction already inside the 65: 200 -
    // 65 = 135.
    EXPECT_EQ(lines().back(), "你被扣了 65 元工资（第 3 次被抓·叠加 +40）。剩余：135 元");
}

// The penalty line names the catch as the firing limit counts it: the forgiven first loss of
// day 1 is a catch too, so the fifth loss reads as the fifth catch, not the fourth.
TEST_F(BossCheckFlowTest, PenaltyLineCountsEveryCatch) {
    run_of("easy_7d", 1);
    state().money = 1000;
    check(TAP, false);
    EXPECT_EQ(lines().back(), BossCheckFlow::GRACE_LINE);
    check(TAP, false);
    EXPECT_EQ(lines().back(), "你被扣了 30 元工资。剩余：970 元");
    state().current_day = 2;
    // The surcharge runs one step behind the catch, because the forgiven loss was a catch but not
    // a penalty. The third catch is thus the second penalty and costs 30 + 20 = 50, which takes
    // 970 to 920.
    const char* expected[] = {"你被扣了 50 元工资（第 3 次被抓·叠加 +20）。剩余：920 元",
                              "你被扣了 70 元工资（第 4 次被抓·叠加 +40）。剩余：850 元",
                              "你被扣了 90 元工资（第 5 次被抓·叠加 +60）。剩余：760 元"};
    for (const char* line : expected) {
        check(TAP, false);
        EXPECT_EQ(lines().back(), line);
    }
    EXPECT_EQ(state().qte_fail_count, 5);
}

TEST_F(BossCheckFlowTest, StressOfALossGrowsWithTheRunsLosses) {
    run_of("hard_30d", 3);
    state().money = 1000;
    state().stress = 0;
    // Running totals from 0: the losses add 3, 6, 12 and 12, so the fourth adds no more than the
    // third.
    const int expected[] = {3, 9, 21, 33};
    for (int i = 0; i < 4; ++i) {
        check(TAP, false);
        EXPECT_EQ(state().stress, expected[i]) << "loss " << i + 1;
    }
    // On day 3 no loss is forgiven, so catches and penalties run level: 30 + 50 + 70 + 90 = 240 is
    // taken from 1000.
    EXPECT_EQ(lines().back(), "你被扣了 90 元工资（第 4 次被抓·叠加 +60）。剩余：760 元");
}

TEST_F(BossCheckFlowTest, OutcomeLineComesFromThePlayedGamesPool) {
    run_of("easy_7d");
    struct Case {
        int type;
        bool win;
    };
    // The fallback lines stand only for an empty pool; the shipped pools never are.
    for (const Case c : {Case{CHOICE, true}, Case{CHOICE, false}, Case{DRAG_HIDE, false}, Case{RHYTHM, false},
                         Case{EXCUSE, true}}) {
        SCOPED_TRACE(c.type);
        // The run is not reset between cases, so losses pile up and penalties grow; the money is
        // restored for each one.
        state().money = 500;
        check(c.type, c.win);
        // A win leaves the body, the heading and the outcome; a loss adds the penalty line.
        ASSERT_EQ(lines().size(), c.win ? 3u : 4u);
        EXPECT_FALSE(lines()[2].empty());
        EXPECT_NE(lines()[2], BossCheckFlow::WIN_FALLBACK_LINE);
        EXPECT_NE(lines()[2], BossCheckFlow::LOSS_FALLBACK_LINE);
        EXPECT_NE(lines()[2], BossCheckFlow::EXCUSE_SILENT_LINE);
    }
}

TEST_F(BossCheckFlowTest, ExcuseTimeOutIsASilentLoss) {
    run_of("easy_7d");
    state().money = 100;
    // Nothing is picked, so the game reports -1 and the silent line takes the place of one from
    // the pool. The penalty is the usual first one, 100 - 30 = 70, as run_of starts on day 2.
    check(EXCUSE, false);
    EXPECT_EQ(reported_index, -1);
    EXPECT_EQ(lines()[2], BossCheckFlow::EXCUSE_SILENT_LINE);
    EXPECT_EQ(state().qte_fail_count, 1);
    EXPECT_EQ(state().money, 70);
}

TEST_F(BossCheckFlowTest, ExcuseAnswersComeFromTheLastActionsPayload) {
    run_of("easy_7d");
    state().push_recent_action("toilet");
    // The order of the answers is scripted so that the right one lands at position 1. Picking 0 is
    // then a wrong answer, not a time-out, and is reported as index 0.
    random.then_range(EXCUSE).then_permutation({2, 0, 1});
    begin();
    const QteScreenView& s = qte->screen();
    EXPECT_EQ(s.answers[1], "我刚去上厕所了");
    EXPECT_EQ(qte->correct_index(), 1);
    qte->pick(0);
    play_out();
    EXPECT_EQ(reported_index, 0);
    EXPECT_EQ(state().qte_fail_count, 1);
}

TEST_F(BossCheckFlowTest, ASecondCheckWhileOneRunsIsDeclined) {
    run_of("easy_7d");
    begin();
    std::optional<BossCheckOutcome> second;
    // The refusal is reported through the second callback before the call returns, while the
    // running check keeps its own callback and still finishes.
    flow->begin_boss_check({}, [&second](BossCheckOutcome o) { second = std::move(o); });
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->played);
    EXPECT_TRUE(flow->pending());
    play_out();
    EXPECT_TRUE(outcome->played);
}

// The check plugged into the real turn controller.
class BossCheckInTurnTest : public BossCheckFlowTest {
protected:
    // A browse_phone turn that the boss checks; the alert is held so the test can set the
    // stats the check starts from. Every draw defaults to 0: the check fires, the game is tap.
    void checked_turn(const std::string& mode, int day) {
        random.default_uniform = 0.0;
        alert.hold = true;
        state().reset_for_new_game(mode);
        state().current_day = day;
        // The screen is given the flow, so the turn itself starts the check. After the press the
        // turn stays suspended until the game reports.
        open_screen({.boss_check = flow.get()});
        press("browse_phone");
        ASSERT_TRUE(flow->alert_playing());
        ASSERT_TRUE(screen->waiting());
    }
    void lose_the_game() {
        flow->alert_done();
        ASSERT_EQ(qte->screen().mode, "tap");
        // No press is made, so the tap game runs out. The loop watches the screen and not outcome,
        // because here the turn receives the flow's result.
        for (int i = 0; i < 1000 && screen->waiting(); ++i) {
            clock.advance_ms(10);
            qte->update(0.01);
        }
        ASSERT_FALSE(screen->waiting());
        ASSERT_EQ(view.results.size(), 1u);
    }
    bool panel_has(const std::string& text) const { return test::panel_has(last_result(), text); }
};

TEST_F(BossCheckInTurnTest, PenaltyBelowZeroShowsTheNegativeBalanceThenFires) {
    checked_turn("easy_7d", 2);
    // Set while the alert is held, so the penalty starts from exactly 20. The line shows 20 - 30 =
    // -10, and the firing afterwards leaves the money at 0.
    state().money = 20;
    lose_the_game();
    EXPECT_TRUE(panel_has("你被扣了 30 元工资。剩余：-10 元"));
    EXPECT_TRUE(panel_has("你被老板请去喝茶——这个月工资没了。"));
    EXPECT_EQ(state().money, 0);
    EXPECT_EQ(state().flags.ending_type, "fired");
    EXPECT_EQ(screen->next_step(), GameScreen::GAME_OVER);
}

TEST_F(BossCheckInTurnTest, TheLossThatReachesTheModesLimitFires) {
    checked_turn("easy_7d", 3);
    // Money well above the penalty rules out debt as the cause, so the firing comes from the fifth
    // loss.
    state().money = 500;
    state().qte_fail_count = 4;
    lose_the_game();
    EXPECT_EQ(state().qte_fail_count, 5);
    EXPECT_TRUE(panel_has("老板已经第 5 次抓到你摸鱼，他从抽屉里抽出一份解雇通知，递给了你。"));
    EXPECT_EQ(state().flags.ending_type, "fired");
    EXPECT_GT(state().money, 0);
}

// Each lost check says how close the limit has come, forgiven or not; the one before the
// limit warns.
TEST_F(BossCheckInTurnTest, ALossShowsTheCatchesAgainstTheLimit) {
    struct Case {
        const char* mode;
        int day;
        int fails;
        const char* line;
    };
    // The line counts the earlier losses plus this one against a limit of 5, 10 or 20 by mode. The
    // warning appears one short of it: 4 of 5 and 9 of 10 warn, 18 of 20 does not.
    const Case cases[] = {
        {"easy_7d", 2, 0, "被抓 1 / 5 次（满 5 次开除）"},
        {"easy_7d", 1, 0, "被抓 1 / 5 次（满 5 次开除）"},
        {"easy_7d", 4, 3, "被抓 4 / 5 次：再被抓一次就会被开除！"},
        {"normal_15d", 3, 8, "被抓 9 / 10 次：再被抓一次就会被开除！"},
        {"hard_30d", 9, 17, "被抓 18 / 20 次（满 20 次开除）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " with " + std::to_string(c.fails));
        // lose_the_game expects exactly one result panel, so each case starts with an empty
        // recording.
        view = RecordingView();
        checked_turn(c.mode, c.day);
        // Enough to pay the penalty without falling into debt, which would end the run and change
        // the next step.
        state().money = 2000;
        state().qte_fail_count = c.fails;
        lose_the_game();
        ASSERT_FALSE(last_result().outcome_rows.empty());
        EXPECT_EQ(last_result().outcome_rows.back(), (OutcomeLine{.text = c.line, .tone = Tone::Bad}));
        EXPECT_EQ(screen->next_step(), GameScreen::NEXT_HOUR);
        // Closes the old screen before the next case resets the state and opens a new one on the
        // same flow.
        screen.reset();
    }
}

TEST_F(BossCheckInTurnTest, ForgivenLossStillCountsTowardTheLimit) {
    checked_turn("easy_7d", 1);
    state().money = 500;
    // The grace spares the money but not the count: 4 + 1 reaches the limit of 5.
    state().qte_fail_count = 4;
    lose_the_game();
    EXPECT_TRUE(panel_has(BossCheckFlow::GRACE_LINE));
    EXPECT_EQ(state().flags.ending_type, "fired");
}

}  // namespace
}  // namespace deskfish::test

// One turn on the game screen: the slots, the turn's order, the finish step and Continue.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameScreenTestSupport.h"
#include "rules/EventResolver.h"
#include "rules/SaveManager.h"

namespace deskfish::test {
namespace {

// The subclass adds nothing; it gives the tests below their own suite name, while the screen,
// view, audio and services come from the shared fixture.
class GameScreenTest : public GameScreenFixture {};

// Played files are matched by the end of their path, so a test can name the bare file without
// knowing its folder.
int count_played(const RecordingAudio& audio, const std::string& file) {
    return static_cast<int>(
        std::count_if(audio.played.begin(), audio.played.end(),
                      [&file](const std::string& p) { return p.ends_with(file); }));
}

TEST_F(GameScreenTest, CreationFillsTheSlotsShowsTheHudAndStartsTheMusic) {
    new_run("easy_7d");
    const auto& slots = screen->slot_actions();
    EXPECT_EQ(slots[0], "work_hard");
    // Only the first slot has a fixed action. The order of the others is shuffled, so this checks
    // that the fourth is filled and not with what.
    EXPECT_FALSE(slots[3].empty());
    EXPECT_TRUE(slots[4].empty()) << "easy mode offers four actions";
    EXPECT_EQ(view.slots[0].title, "认真工作");
    EXPECT_EQ(view.slots[0].subtitle, "老板在看");
    EXPECT_EQ(view.slots[0].icon, "💼");
    EXPECT_FALSE(view.slots[4].visible);
    EXPECT_EQ(view.slots[4].icon, "") << "a hidden card has no badge";
    EXPECT_TRUE(screen->options_enabled());
    EXPECT_TRUE(view.options_enabled);
    EXPECT_TRUE(view.option_area_shown);
    EXPECT_EQ(view.hud.day_text, "第 1 / 5 天");
    EXPECT_EQ(view.hud.clock_text, "09:00");
    EXPECT_TRUE(view.pulses.empty()) << "the first refresh pulses nothing";
    EXPECT_EQ(count_played(audio, "gameplay.ogg"), 1);
}

TEST_F(GameScreenTest, RecordWithoutDescriptionShowsAnEmptySubtitle) {
    new_run("easy_7d");
    const int slot = slot_of("chat_coworker");
    // This must stop the test if the action is not on offer, because a negative slot cast to
    // size_t would index far outside the view's slots.
    ASSERT_GE(slot, 0);
    EXPECT_EQ(view.slots[static_cast<std::size_t>(slot)].title, "找同事聊天");
    EXPECT_EQ(view.slots[static_cast<std::size_t>(slot)].subtitle, "");
}

TEST_F(GameScreenTest, ActionWithoutRecordShowsItsHintAndItsTurnStillRuns) {
    // work_hard is always offered first, even when the table lacks it.
    resources.files[DataLoader::ACTIONS_PATH] =
        R"({"actions": [{"id": "fake_work", "name": "假装工作"}]})";
    // The services are built again after the table is replaced, so that they read the new one, and
    // the run starts after that, since creating the screen already fills the cards.
    build_services();
    new_run("easy_7d");
    EXPECT_EQ(view.slots[0].title, "work_hard");
    EXPECT_EQ(view.slots[0].subtitle, "少点快乐，多点安全。");

    screen->press_option(0);
    ASSERT_EQ(view.results.size(), 1u);
    // The unknown action becomes a message in the result panel and not a refused press: the hour
    // still moves from 9 to 10 and the turn waits for Continue like any other.
    EXPECT_TRUE(panel_has(last_result(), "操作失败：未知行为"));
    EXPECT_EQ(state().current_hour, 10);
    EXPECT_EQ(screen->next_step(), GameScreen::NEXT_HOUR);
}

// The cards are written over the last turn's: wherever the shuffle moves an action, its card
// shows its own record, and an action without one warns again each time it is offered.
TEST_F(GameScreenTest, EveryCardShowsItsOwnActionTurnAfterTurn) {
    new_run("normal_15d");
    // The turns of the first day but its last (whose Continue closes the day).
    const std::vector<std::vector<std::size_t>> orders = {{3, 2, 1, 0}, {3, 0, 1, 2}, {1, 0, 3, 2}};
    for (const auto& order : orders) {
        // The permutation is queued before the turn because the cards are dealt again when the
        // turn is over. It covers the actions after the first, as work_hard keeps slot 0.
        random.then_permutation(order);
        work_turn();
        ASSERT_FALSE(screen->day_end_shown());
        for (std::size_t i = 0; i < view.slots.size(); ++i) {
            const OptionSlotView& card = view.slots[i];
            ASSERT_TRUE(card.visible) << i;
            EXPECT_EQ(card.action_id, screen->slot_actions()[i]);
            const ActionInfo* info = services().data->get_action_info(card.action_id);
            // The record must exist before its name and description are read through the pointer.
            ASSERT_NE(info, nullptr) << card.action_id;
            EXPECT_EQ(card.title, info->name) << card.action_id;
            EXPECT_EQ(card.subtitle, info->description) << card.action_id;
        }
        // The permutation counts from the second unlocked action, hence the + 1. With {3, 2, 1, 0}
        // slot 1 holds unlocked_actions[4].
        EXPECT_EQ(screen->slot_actions()[1], state().unlocked_actions[order[0] + 1]);
    }

    resources.files[DataLoader::ACTIONS_PATH] =
        R"({"actions": [{"id": "fake_work", "name": "假装工作"}]})";
    build_services();
    new_run("easy_7d");
    const std::string missing = "DataLoader: 找不到 action id='work_hard'";
    screen->press_option(0);
    // The same warning may already have been logged while the screen was created or the turn
    // played. Counting just before Continue makes the difference of one belong to the new deal
    // alone.
    const int before = count_log_lines(missing);
    screen->continue_pressed();
    EXPECT_EQ(count_log_lines(missing), before + 1);
    EXPECT_EQ(view.slots[0].subtitle, "少点快乐，多点安全。");
}

TEST_F(GameScreenTest, OneTurnRunsToTheResultPanelAndWaitsForContinue) {
    new_run("easy_7d");
    screen->press_option(0);  // work_hard: stress +1, health -1

    EXPECT_EQ(state().current_hour, 10);
    ASSERT_EQ(view.results.size(), 1u);
    EXPECT_TRUE(screen->result_shown());
    EXPECT_EQ(last_result().header, "本回合结果");
    // The new run starts with health 80 and stress 40, so the costs of work_hard leave 79 and 41,
    // the numbers in the log line below. The delta lists just the two stats that moved.
    EXPECT_EQ(last_result().delta_row, "健康 -1    ·    压力 +1");
    EXPECT_FALSE(screen->options_enabled());
    EXPECT_EQ(screen->next_step(), GameScreen::NEXT_HOUR);
    EXPECT_TRUE(
        log.contains("[TURN RESULT] action=work_hard  happiness=50  stress=41  suspicion=0  "
                     "health=79  money=0  day=1  hour=10"));
    EXPECT_EQ(view.hud.clock_text, "10:00");
    EXPECT_TRUE(view.pulses.empty()) << "no pulse under the panel, where nobody sees it";

    // The slots are disabled while the panel is up.
    screen->press_option(1);
    // The press on slot 1 left no second result and did not move the clock. It also adds no click
    // to the count at the end.
    EXPECT_EQ(view.results.size(), 1u);
    EXPECT_EQ(state().current_hour, 10);

    screen->continue_pressed();
    EXPECT_FALSE(screen->result_shown());
    ASSERT_EQ(view.pulses.size(), 1u) << "the pulse plays as the panel closes";
    // The pulses were held back while the panel covered the HUD and arrive as one batch in stat
    // order, health falling and stress rising.
    EXPECT_EQ(view.pulses[0], (std::vector<StatPulse>{{"health", false}, {"stress", true}}));
    EXPECT_TRUE(screen->options_enabled());
    EXPECT_EQ(screen->next_step(), "");
    EXPECT_EQ(screen->slot_actions()[0], "work_hard");
    // No panel is open now, so this call is ignored as a whole: it replays no pulse and adds no
    // click to the three counted below.
    screen->continue_pressed();
    EXPECT_EQ(view.pulses.size(), 1u) << "a second Continue pulses nothing again";

    // Press, panel and Continue each gave their click.
    EXPECT_EQ(count_played(audio, "click.wav"), 3);
}

TEST_F(GameScreenTest, ContinueWithoutAPanelDoesNothing) {
    new_run("easy_7d");
    screen->continue_pressed();
    EXPECT_TRUE(screen->options_enabled());
    EXPECT_EQ(count_played(audio, "click.wav"), 0);
}

TEST_F(GameScreenTest, TheTurnThatPassesFourPmEndsTheDayWithTheSalary) {
    struct Case {
        const char* mode;
        int hour;
        bool ends_day;
    };
    // The day ends when the clock goes past 16, not when it reaches it. One easy hour from 15
    // stops at 16 and the day goes on; from 16 it passes the mark. The normal turn is longer, so
    // starting at 15 already ends the day there.
    const Case cases[] = {
        {"easy_7d", 15, false},
        {"easy_7d", 16, true},
        {"normal_15d", 13, false},
        {"normal_15d", 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " at " + std::to_string(c.hour));
        // The recording is cleared before new_run, because creating the screen already writes to
        // the view. Clearing it afterwards would throw away the new run's first cards and HUD.
        view = RecordingView();
        new_run(c.mode);
        state().current_hour = c.hour;
        screen->press_option(0);
        if (c.ends_day) {
            EXPECT_EQ(screen->next_step(), GameScreen::END_DAY);
            EXPECT_EQ(state().money, 150);
            EXPECT_EQ(last_result().outcome_rows,
                      (std::vector<OutcomeLine>{{.text = "今日工资到账：+150  （余额：150）", .tone = Tone::Good}}));
            EXPECT_EQ(last_result().delta_row.find("金钱"), std::string::npos)
                << "the salary is not a delta";
            // Two steps lead to the next day: Continue closes the result panel, then the day-end
            // button closes the panel behind it. Only then are the slots open for the press that
            // follows.
            screen->continue_pressed();
            screen->day_end_pressed();
            screen->press_option(0);
            EXPECT_TRUE(last_result().outcome_rows.empty()) << "the next day starts unpaid";
        } else {
            EXPECT_EQ(screen->next_step(), GameScreen::NEXT_HOUR);
            EXPECT_EQ(state().money, 0);
            EXPECT_TRUE(last_result().outcome_rows.empty());
        }
    }
}

TEST_F(GameScreenTest, GameOverTestsInOrder) {
    struct Case {
        const char* name;
        const char* mode;
        int qte_fails;
        int health;  // before the turn; work_hard costs 1
        int hour;
        const char* ending;  // nullptr: the run goes on
        const char* line;
    };
    // The limit of lost checks is 5, 10 and 20 by mode, and reaching it is enough. Health 1
    // becomes 0 through the cost of work_hard. The rows where two rules apply fix the order:
    // firing first, then the collapse, then the end of the day with its pay.
    const Case cases[] = {
        {"fifth lost check in easy", "easy_7d", 5, 80, 9, "fired",
         "老板已经第 5 次抓到你摸鱼，他从抽屉里抽出一份解雇通知，递给了你。"},
        {"nine lost checks in normal", "normal_15d", 9, 80, 9, nullptr, nullptr},
        {"tenth lost check in normal", "normal_15d", 10, 80, 9, "fired",
         "老板已经第 10 次抓到你摸鱼，他从抽屉里抽出一份解雇通知，递给了你。"},
        {"collapse", "easy_7d", 0, 1, 9, "collapsed",
         "你的身体终于撑不住了，眼前一黑倒在了工位上。"},
        {"collapse beats the salary", "easy_7d", 0, 1, 16, "collapsed",
         "你的身体终于撑不住了，眼前一黑倒在了工位上。"},
        {"firing beats the collapse", "hard_30d", 20, 1, 9, "fired",
         "老板已经第 20 次抓到你摸鱼，他从抽屉里抽出一份解雇通知，递给了你。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view = RecordingView();
        new_run(c.mode);
        // The count, health and hour are set after new_run, which starts the run over, and before
        // the press, whose finish step reads them.
        state().qte_fail_count = c.qte_fails;
        state().health = c.health;
        state().current_hour = c.hour;
        screen->press_option(0);
        if (!c.ending) {
            EXPECT_EQ(screen->next_step(), GameScreen::NEXT_HOUR);
            // The two negations cancel out: the ending type must still be empty while the run goes
            // on.
            EXPECT_FALSE(!state().flags.ending_type.empty());
            continue;
        }
        EXPECT_EQ(screen->next_step(), GameScreen::GAME_OVER);
        EXPECT_EQ(state().flags.ending_type, c.ending);
        EXPECT_TRUE(panel_has(last_result(), c.line));
        EXPECT_EQ(state().money, 0) << "no salary on a game over";
        // The ending's line has to be the only outcome. When firing and collapse are both due, the
        // second must not add its own line.
        EXPECT_EQ(outcome_texts(last_result()), std::vector<std::string>{c.line}) << "no salary, no catch count";
        // Whatever the turn takes away, health must not be left below 0.
        EXPECT_GE(state().health, 0);
    }
}

TEST_F(GameScreenTest, ContinueAfterGameOverDeletesTheSaveAndShowsTheEnding) {
    new_run("easy_7d");
    // A save has to exist first; otherwise the check after Continue would pass without anything
    // having been deleted.
    ASSERT_TRUE(services().saves->save_run());
    state().health = 1;
    screen->press_option(0);
    ASSERT_EQ(screen->next_step(), GameScreen::GAME_OVER);
    // The ending is decided but the screen has not changed yet: the player reads the result first,
    // and Continue makes the switch.
    EXPECT_TRUE(view.screens.empty());

    screen->continue_pressed();
    EXPECT_FALSE(services().saves->has_run());
    EXPECT_EQ(view.screens, (std::vector<std::string>{"EndingShareScreen"}));
    screen->press_option(0);
    EXPECT_EQ(view.results.size(), 1u) << "nothing runs after the switch";
}

TEST_F(GameScreenTest, DangerLinesStopAtTwo) {
    new_run("easy_7d");
    // All four stats are in danger after this turn, so the two rows shown reveal the order: health
    // and stress come before happiness and suspicion. Health and stress start one short of their
    // values, as work_hard takes one and adds one, and the danger lines are built from the stats
    // after the turn.
    state().health = 21;
    state().stress = 79;
    state().happiness = 10;
    state().suspicion = 90;
    screen->press_option(0);  // health 20, stress 80
    EXPECT_EQ(last_result().header, "风险结算");
    EXPECT_EQ(last_result().danger_rows,
              (std::vector<std::string>{"⚠ 健康状态危险", "⚠ 压力过高"}));

    view = RecordingView();
    new_run("easy_7d");
    state().suspicion = 60;
    screen->press_option(0);
    EXPECT_EQ(last_result().danger_rows, (std::vector<std::string>{"⚠ 警觉度过高"}));
}

// The screen keeps its panel and HUD between turns and writes over them.
TEST_F(GameScreenTest, ALaterTurnShowsNothingOfTheTurnBefore) {
    new_run("easy_7d");
    // Health, happiness and suspicion are all in danger here, and suspicion is the line cut off,
    // so happiness ranks before it.
    state().health = 21;
    state().suspicion = 90;
    state().happiness = 20;
    press("work_hard");  // health 20; tired is gained
    ASSERT_EQ(last_result().danger_rows,
              (std::vector<std::string>{"⚠ 健康状态危险", "⚠ 快乐过低"}));
    ASSERT_FALSE(last_result().state_rows.empty());
    screen->continue_pressed();

    // Health and suspicion leave the danger range while happiness stays low. The next panel must
    // shrink from two danger rows to one, and tired, which is still held, must not be announced
    // again.
    state().health = 80;
    state().suspicion = 10;
    press("fake_work");  // no stat the conditions look at moves
    EXPECT_EQ(last_result().danger_rows, (std::vector<std::string>{"⚠ 快乐过低"}));
    EXPECT_TRUE(last_result().state_rows.empty())
        << ::testing::PrintToString(last_result().state_rows);
    // The HUD kept between turns must equal one built from nothing out of the same state and
    // label.
    EXPECT_EQ(view.hud, build_hud(state(), services().events->get_states_label()));
}

TEST_F(GameScreenTest, ARouteUnlockGoesToTheUnlockBox) {
    new_run("easy_7d");
    for (int i = 0; i < 3; ++i) {
        press("browse_phone");
        // Continue is skipped after the third turn so that its panel stays open for the checks;
        // the first two need it, or the next press would be ignored.
        if (i < 2) screen->continue_pressed();
    }
    EXPECT_EQ(last_result().unlock_rows, (std::vector<std::string>{"新行动解锁：看视频"}));
    EXPECT_FALSE(last_result().body_text.empty()) << "the route's own text stays in the body";
    EXPECT_EQ(last_result().body_text.find("新行动解锁"), std::string::npos);
    // The panel's text is not enough: the action must also have joined the run's list, from which
    // the slots are dealt.
    EXPECT_NE(
        std::find(state().unlocked_actions.begin(), state().unlocked_actions.end(), "watch_video"),
        state().unlocked_actions.end());

    screen->continue_pressed();
    screen->press_option(0);
    EXPECT_TRUE(last_result().unlock_rows.empty()) << "the next turn unlocks nothing";
}

TEST_F(GameScreenTest, ConditionChangesShowInTheirArea) {
    new_run("easy_7d");
    // Happiness is lowered after the run starts, so the condition is not there yet when the turn
    // begins and the turn's own check reports it as gained.
    state().happiness = 20;  // tired is gained in this turn's check
    screen->press_option(0);
    ASSERT_FALSE(last_result().state_rows.empty());
    EXPECT_TRUE(state().has_state("tired"));
    EXPECT_TRUE(view.hud.states_highlighted);
}

// The screen keeps the conditions' label list until their ids change.
TEST_F(GameScreenTest, TheConditionsLineFollowsEveryChange) {
    new_run("easy_7d");
    struct Turn {
        int happiness, stress;
    };
    // In order, the turns gain one condition, add a second, change nothing, lose both and gain the
    // first again. The repeated pair tests the kept label, and the last turn tests that the one
    // from the first turn is rebuilt correctly.
    const Turn turns[] = {{20, 10}, {20, 79}, {20, 79}, {60, 10}, {20, 10}};
    std::vector<std::string> shown;
    for (const Turn& turn : turns) {
        // Both stats are set anew before each turn, so what earlier actions did to them does not
        // add up.
        state().happiness = turn.happiness;
        state().stress = turn.stress;
        // By turns, so neither two slacking turns (guilty) nor two working ones (reliable).
        press(shown.size() % 2 == 0 ? "fake_work" : "work_hard");
        EXPECT_EQ(view.hud, build_hud(state(), services().events->get_states_label()))
            << "after " << shown.size() << " turns";
        shown.push_back(view.hud.states_text);
        screen->continue_pressed();
    }
    // Turns one and five must read the same and turns two and three as well, while the fourth
    // falls back to the neutral text. The comparison inside the loop covers the whole HUD; these
    // lines make sure the label really moved.
    EXPECT_NE(shown[0], shown[1]) << "a second condition joins the list";
    EXPECT_EQ(shown[1], shown[2]);
    EXPECT_EQ(shown[3], "当前状态：正常");
    EXPECT_EQ(shown[4], shown[0]);
}

TEST_F(GameScreenTest, BossCheckPointHoldsTheTurnUntilItsOutcome) {
    HeldBossCheck boss;
    random.default_uniform = 0.0;  // every chance fires: events and the boss check
    new_run("easy_7d", {.boss_check = &boss});
    state().happiness = 20;
    press("browse_phone");

    // This stops the test if the check was not started, since the request is read right after it.
    ASSERT_EQ(boss.calls, 1);
    EXPECT_EQ(boss.request->action_id, "browse_phone");
    EXPECT_GT(boss.request->probability, 0.0);
    EXPECT_FALSE(boss.request->body_lines.empty());
    EXPECT_FALSE(boss.request->state_lines.empty());
    // The request is made after the action has taken effect and the clock has moved, but before
    // any result reaches the view. Until the check reports back, the screen counts as waiting and
    // ignores presses.
    EXPECT_EQ(state().current_hour, 10) << "the clock moved before the check";
    EXPECT_TRUE(view.results.empty());
    EXPECT_TRUE(screen->waiting());
    screen->press_option(0);
    EXPECT_EQ(boss.calls, 1) << "no second turn while the check runs";

    // The check's penalty may drive money below 0; the finish step turns that into a firing.
    services().events->apply_effects({{"money", -50}});
    // The lines are handed back unchanged as the check's reply, so whatever the panel shows beyond
    // them was added by the finish step.
    const std::vector<std::string> lines = boss.request->body_lines;
    const std::vector<OutcomeLine> outcome = {{.text = "—— 老板检查 ——", .heading = true},
                                              {.text = "你被扣了 50 元工资。剩余：-50 元", .tone = Tone::Bad}};
    boss.done({.played = true, .lines = lines, .outcome = outcome});

    ASSERT_EQ(view.results.size(), 1u);
    EXPECT_FALSE(screen->waiting());
    // The check's lines lead, the run's end after them; the body keeps the narrative.
    EXPECT_EQ(outcome_texts(last_result()),
              (std::vector<std::string>{"—— 老板检查 ——", "你被扣了 50 元工资。剩余：-50 元",
                                        "你被老板请去喝茶——这个月工资没了。"}));
    EXPECT_EQ(last_result().header, "本局结束 · 你被开除了");
    EXPECT_EQ(last_result().body_text.find("老板检查"), std::string::npos);
    EXPECT_EQ(last_result().state_rows, boss.request->state_lines);
    // The delta covers the whole turn, including what the check took, and it is fixed before the
    // debt is cleared: the row says -50 although the money then stands at 0.
    EXPECT_NE(last_result().delta_row.find("金钱 -50"), std::string::npos);
    EXPECT_EQ(state().money, 0);
    EXPECT_EQ(state().flags.ending_type, "fired");
    EXPECT_EQ(screen->next_step(), GameScreen::GAME_OVER);

    // The callback can still be called after the turn is finished, and the call must have no
    // effect: a second finish would show the panel twice and could apply the end of the turn
    // again.
    boss.done({.played = true, .lines = lines, .outcome = outcome});
    EXPECT_EQ(view.results.size(), 1u) << "a second report finishes nothing";
}

TEST_F(GameScreenTest, AnActionWithoutFeedbackLinesAddsNoEmptyLine) {
    resources.files[DataLoader::ACTIONS_PATH] = R"({"actions": [
        {"id": "work_hard", "name": "认真工作"},
        {"id": "nap", "name": "打个盹", "effects": {"health": 1}}]})";
    build_services();
    HeldBossCheck boss;
    random.default_uniform = 0.0;  // the boss checks, so the turn's lines can be read
    // The run is prepared by hand instead of with new_run because the list of actions has to be
    // replaced between the reset, which sets its own, and the creation of the screen, which deals
    // the cards.
    state().reset_for_new_game("easy_7d");
    state().unlocked_actions = {"work_hard", "nap"};
    open_screen({.boss_check = &boss});
    press("nap");

    ASSERT_EQ(boss.calls, 1);
    for (const std::string& line : boss.request->body_lines) EXPECT_FALSE(line.empty());
}

TEST_F(GameScreenTest, DeclinedBossCheckFinishesWithTheOriginalLines) {
    HeldBossCheck boss;
    random.default_uniform = 0.0;
    new_run("easy_7d", {.boss_check = &boss});
    press("browse_phone");
    ASSERT_EQ(boss.calls, 1);
    // With played set to false the reply's lines and outcome are both dropped, and the turn ends
    // with the lines it had before asking. The two texts passed here exist only to be missed in
    // the panel.
    boss.done({.played = false, .lines = {"不该出现"}, .outcome = {{.text = "也不该出现"}}});
    ASSERT_EQ(view.results.size(), 1u);
    EXPECT_FALSE(panel_has(last_result(), "不该出现"));
    EXPECT_FALSE(panel_has(last_result(), "也不该出现"));
    EXPECT_TRUE(panel_has(last_result(), boss.request->body_lines.front()));
}

TEST_F(GameScreenTest, WithoutABossCheckPointTheBossNeverChecks) {
    // Every chance fires, so a check would certainly come up if the screen tried one. Without a
    // point to run it, the turn goes straight to its result and no lost check is counted.
    random.default_uniform = 0.0;
    new_run("easy_7d");
    press("browse_phone");
    ASSERT_EQ(view.results.size(), 1u);
    EXPECT_EQ(screen->next_step(), GameScreen::NEXT_HOUR);
    EXPECT_EQ(state().qte_fail_count, 0);
}

// Stands in for the achievement popup. It keeps the records, a copy of the result and the
// callback, and shows nothing by itself, so the test decides when the result panel may appear.
struct HeldAchievements final : AchievementPoint {
    void present_achievements(const std::vector<AchievementRecord>& r, const TurnResult& result,
                              std::function<void(const TurnResult&)> show) override {
        records = r;
        held = result;
        show_result = std::move(show);
        ++calls;
    }
    std::vector<AchievementRecord> records;
    TurnResult held;
    std::function<void(const TurnResult&)> show_result;
    int calls = 0;
};

TEST_F(GameScreenTest, NewAchievementsGoToTheirPointBeforeTheResult) {
    HeldAchievements popups;
    new_run("easy_7d", {.achievements = &popups});
    // Working hard all day earns the first tier of its common achievement.
    for (int turn = 0; turn < 8 && popups.calls == 0; ++turn) work_turn();
    // One call is required before the held callback is used; if the loop ran out without an
    // achievement, show_result would be an empty function.
    ASSERT_EQ(popups.calls, 1) << "no achievement in a day of hard work";

    // Earlier turns of the day have shown their own panels, so the checks compare with this count
    // and not with a fixed number.
    const std::size_t shown = view.results.size();
    EXPECT_FALSE(screen->result_shown());
    EXPECT_FALSE(screen->options_enabled());
    EXPECT_FALSE(popups.records.empty());
    // The turn's outcome is already settled while the popup is open. Only the panel is held back,
    // and the slots stay closed meanwhile.
    EXPECT_FALSE(screen->next_step().empty());

    popups.show_result(popups.held);
    ASSERT_EQ(view.results.size(), shown + 1);
    EXPECT_TRUE(screen->result_shown());
    EXPECT_EQ(last_result().delta_row, build_turn_result_panel(popups.held).delta_row);
    popups.show_result(popups.held);
    EXPECT_EQ(view.results.size(), shown + 1) << "the held result shows once";
}

TEST_F(GameScreenTest, BackGoesToTheMenuWithoutSaving) {
    new_run("easy_7d");
    screen->press_option(0);
    screen->back_pressed();
    // A turn was played and not saved, so back only asks; this confirmation is what leaves. No
    // save may appear along the way.
    screen->leave_confirmed();
    EXPECT_EQ(view.screens, (std::vector<std::string>{"MainMenu"}));
    EXPECT_FALSE(services().saves->has_run());
    screen->continue_pressed();
    // The turn's pending step is still NEXT_HOUR, which shows that Continue did nothing once the
    // menu had been requested.
    EXPECT_TRUE(screen->next_step() == GameScreen::NEXT_HOUR) << "input after leaving is ignored";
}

// Leaving asks first whenever the save does not hold what was played, and says how far back
// the next start will be; with nothing played since the save it leaves at once.
TEST_F(GameScreenTest, LeavingWithUnsavedProgressAsksFirst) {
    struct Case {
        const char* name;
        int day;
        bool saved;
        int turns;
        bool to_day_end;
        const char* text;  // nullptr: leaves at once
    };
    // What decides is whether anything was played since the save, not whether a save exists: the
    // fresh run has none and still leaves at once. Two easy turns are two hours, the number named
    // in the text, while a finished day is described as a whole day lost.
    const Case cases[] = {
        {"fresh run", 1, false, 0, false, nullptr},
        {"restored, nothing played", 3, true, 0, false, nullptr},
        {"day 1 played", 1, false, 2, false, "这一局还没有存档（第 2 天上班时才存第一次）。现在离开，这一局就没了。"},
        {"saved day, two hours in", 3, true, 2, false,
         "存档停在第 3 天 09:00。现在离开，之后这 2 个小时都不算数，下次从第 3 天 09:00 重来。"},
        {"at the day-end panel", 3, true, 0, true,
         "存档停在第 3 天 09:00。现在离开，第 3 天一整天都不算数，下次从第 3 天 09:00 重来。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view = RecordingView();
        state().reset_for_new_game("easy_7d");
        // The day is set before the save so that the save holds it, and the old save is deleted
        // first so that a row without one does not inherit the file of the row before.
        state().current_day = c.day;
        services().saves->delete_run();
        if (c.saved) {
            ASSERT_TRUE(services().saves->save_run());
        }
        open_screen();
        for (int i = 0; i < c.turns; ++i) steady_turn();
        if (c.to_day_end) finish_day();
        screen->back_pressed();
        if (!c.text) {
            EXPECT_FALSE(view.leave_dialog.has_value());
            EXPECT_EQ(view.screens, std::vector<std::string>{"MainMenu"});
            continue;
        }
        ASSERT_TRUE(view.leave_dialog.has_value());
        EXPECT_EQ(view.leave_dialog->text, c.text);
        EXPECT_TRUE(view.screens.empty());
        screen->back_pressed();  // a second back stays on the question
        EXPECT_TRUE(view.screens.empty());
        // Cancelling only closes the question. The back press after it has to ask again, and just
        // the confirmation that follows may change the screen.
        screen->leave_cancelled();
        EXPECT_FALSE(view.leave_dialog.has_value());
        EXPECT_TRUE(view.screens.empty());
        screen->back_pressed();
        screen->leave_confirmed();
        EXPECT_EQ(view.screens, std::vector<std::string>{"MainMenu"});
        EXPECT_FALSE(view.leave_dialog.has_value());
    }
}

// The day's save starts the count again: nothing played since, nothing asked.
TEST_F(GameScreenTest, TheDaysSaveLeavesNothingToAskAbout) {
    new_run("easy_7d");
    finish_day();
    screen->day_end_pressed();
    // Starting a run writes no save, so this proves that ending the day did; without it the
    // missing question below could have another cause.
    ASSERT_TRUE(services().saves->has_run());
    screen->back_pressed();
    EXPECT_FALSE(view.leave_dialog.has_value());
    EXPECT_EQ(view.screens, std::vector<std::string>{"MainMenu"});
}

}  // namespace
}  // namespace deskfish::test

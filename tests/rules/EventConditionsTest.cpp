/*
 * Runs the resolver's condition check on scripted turns and compares the conditions held, their
 * order and the lines reported for each change. Many tests go through turn(): it records an
 * action, runs check_states and turns the key lists from before and after into text. Stats,
 * counters or stored maps are set directly where playing up to them would take many turns. The
 * last tests cover the feedback line: a scripted draw picks it from the action's pool, a second
 * one picks an aside for the leading condition, and lines_shown keeps a line from repeating within
 * a day.
 */
#include "rules/EventResolver.h"

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/EventTables.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "support/ScriptedRandom.h"

namespace deskfish {
namespace {

using Strings = std::vector<std::string>;
namespace tables = event_tables;

class EventConditionsTest : public ::testing::Test {
protected:
    void SetUp() override { state.reset_for_new_game("easy_7d"); }

    // One turn as the controller runs it around the condition check; returns the change lines.
    Strings turn(const std::string& action) {
        // The action is recorded before the check because the history rules count the current turn
        // too: the second work_hard in a row already gives reliable.
        state.push_recent_action(action);
        const Strings before = state.states.keys();
        events.check_states();
        return events.get_state_change_lines(before, state.states.keys());
    }

    Strings recheck() {
        const Strings before = state.states.keys();
        events.check_states();
        return events.get_state_change_lines(before, state.states.keys());
    }

    MemoryLog log;
    GameState state{log};
    test::ScriptedRandom rnd;
    EventResolver events{state, rnd, log};
};

// The condition texts, written out here so a typo in the table shows up.
TEST_F(EventConditionsTest, EveryConditionHasItsLabelAndLines) {
    struct Row {
        const char* id;
        const char* label;
        const char* gained;
        const char* lost;  // "" when it has none
    };
    const Row rows[] = {
        {"guilty", "心虚", "你开始有点心虚了……", "心虚的感觉消退了。"},
        {"tired", "精神涣散", "你感到一阵倦意袭来。", "你的精神恢复了一些。"},
        {"reliable", "表面靠谱", "你看起来越来越靠谱了。", "靠谱光环逐渐散去了。"},
        {"protected", "有庇护", "同事们默默罩着你，你获得了【有庇护】。", ""},
        {"hemorrhoids", "痔疮", "你最近跑厕所的频率有点不太正常……你获得了【痔疮】。", ""},
        {"overheated", "上头", "你已经完全沉浸进去了……你获得了【上头】。", "你总算冷静下来了。"},
        {"reliable_plus", "表面靠谱", "你看起来越来越像个正常员工了。你获得了【表面靠谱】。", "你终于不用那么卖力了。"},
        {"toilet_slack", "厕所摸鱼", "你去厕所的频率已经引起注意了……你获得了【厕所摸鱼】。", "今天厕所摸鱼的次数还算正常。"},
        {"tense", "紧绷", "压力开始影响你的状态，你进入了【紧绷】。", "压力稍微降下来了，你没那么紧绷了。"},
        {"anxious", "焦虑", "你越来越难以平静，你陷入了【焦虑】。", "焦虑感好了一点。"},
        {"breakdown", "崩溃边缘", "你快撑不住了……进入了【崩溃边缘】，请病假已解锁。", "你从崩溃边缘退了回来，状态稍微稳了。"},
        {"depressed", "抑郁", "你感觉快乐已经离你很远了……你陷入了【抑郁】。", "你的心情稍微好了一点。"},
        {"burnout", "崩溃", "你的身体和精神同时发出了警报。你进入了【崩溃】状态。", "你感觉压力没那么大了。"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(EventResolver::state_label(r.id), r.label) << r.id;
        // Going from no condition to this one gives its gained line alone; the reverse change
        // below gives the lost line.
        EXPECT_EQ(events.get_state_change_lines({}, {r.id}), Strings{r.gained}) << r.id;
        // A condition with no lost text must yield no entry at all, not an empty line, so the
        // expected list is empty for protected and hemorrhoids.
        const Strings lost = *r.lost ? Strings{r.lost} : Strings{};
        EXPECT_EQ(events.get_state_change_lines({r.id}, {}), lost) << r.id;
    }
    // An id without a row serves as its own label.
    EXPECT_EQ(EventResolver::state_label("mystery"), "mystery");
}

TEST_F(EventConditionsTest, ChangeLinesPutGainedBeforeLostAndSkipSilentOnes) {
    // Gained ids follow the order of after, lost ones that of before. Here tired, mystery,
    // guilty_not and reliable are new, but mystery and guilty_not have no text. Of the four lost,
    // protected and hemorrhoids go silently. tense is in both lists and says nothing, and
    // guilty_not does not count as guilty, so ids are compared whole.
    const Strings before{"guilty", "protected", "tense", "hemorrhoids", "overheated"};
    const Strings after{"tense", "tired", "mystery", "guilty_not", "reliable"};
    EXPECT_EQ(events.get_state_change_lines(before, after),
              (Strings{"你感到一阵倦意袭来。", "你看起来越来越靠谱了。", "心虚的感觉消退了。", "你总算冷静下来了。"}));
    EXPECT_TRUE(events.get_state_change_lines(before, before).empty());
}

TEST_F(EventConditionsTest, WorkingHardThreeTimesStacksReliability) {
    EXPECT_TRUE(turn("work_hard").empty());
    // Two in a row give reliable; the third adds reliable_plus beside it rather than replacing it.
    EXPECT_EQ(turn("work_hard"), Strings{"你看起来越来越靠谱了。"});
    EXPECT_EQ(turn("work_hard"), Strings{"你看起来越来越像个正常员工了。你获得了【表面靠谱】。"});
    // Both reliability conditions are held; their shared label is listed once.
    EXPECT_TRUE(state.has_state("reliable") && state.has_state("reliable_plus"));
    EXPECT_EQ(events.get_states_label(), "表面靠谱");
    // One other action drops both at once, each with its own lost line, and the label falls back
    // to 无.
    EXPECT_EQ(turn("fake_work"), (Strings{"靠谱光环逐渐散去了。", "你终于不用那么卖力了。"}));
    EXPECT_EQ(events.get_states_label(), "无");
}

TEST_F(EventConditionsTest, FirstTurnGainsNoTraitThatNeedsHistory) {
    for (const char* action : {"toilet", "browse_phone", "work_hard"}) {
        // The reset makes each action the first of its game; otherwise the previous action's
        // history would count toward the next one's conditions.
        state.reset_for_new_game("easy_7d");
        EXPECT_TRUE(turn(action).empty()) << action;
        EXPECT_TRUE(state.states.empty()) << action;
    }
}

TEST_F(EventConditionsTest, StatConditionsFollowTheModeThresholds) {
    struct Case {
        const char* mode;
        int stress;
        int happiness;
        Strings expected;
    };
    // The rows sit on the edges. tense starts at exactly 50 stress in normal_15d and 60 in
    // easy_7d, since 49 and 59 give nothing. At 80 normal_15d already has breakdown, easy_7d only
    // anxious. tired needs happiness below 30, so 30 still gives nothing, and at 0 depressed comes
    // on top of it. The expected lists also fix the order in which conditions enter.
    const Case cases[] = {
        {"normal_15d", 49, 50, {}},
        {"normal_15d", 50, 50, {"tense"}},
        {"normal_15d", 65, 50, {"tense", "anxious"}},
        {"normal_15d", 80, 50, {"tense", "anxious", "breakdown"}},
        {"easy_7d", 59, 50, {}},
        {"easy_7d", 60, 50, {"tense"}},
        {"easy_7d", 80, 50, {"tense", "anxious"}},
        {"hard_30d", 90, 50, {"tense", "anxious", "breakdown"}},
        {"easy_7d", 100, 50, {"tense", "anxious", "breakdown", "burnout"}},
        {"easy_7d", 20, 30, {}},
        {"easy_7d", 20, 29, {"tired"}},
        {"easy_7d", 20, 0, {"tired", "depressed"}},
    };
    for (const Case& c : cases) {
        state.reset_for_new_game(c.mode);
        state.stress = c.stress;
        state.happiness = c.happiness;
        // A single coworker chat earns no condition by itself, so what the check finds comes from
        // the stats alone.
        state.push_recent_action("chat_coworker");
        events.check_states();
        EXPECT_EQ(state.states.keys(), c.expected) << c.mode << " stress " << c.stress << " happiness " << c.happiness;
    }
}

TEST_F(EventConditionsTest, JumpToFullStressGainsFourLinesInOrder) {
    for (const char* mode : {"easy_7d", "normal_15d"}) {
        state.reset_for_new_game(mode);
        // At 100 all four stress conditions fall due in one check. Each must still report its own
        // line, in the order tense, anxious, breakdown, burnout, whichever mode's thresholds
        // apply.
        state.stress = 100;
        EXPECT_EQ(turn("work_hard"),
                  (Strings{"压力开始影响你的状态，你进入了【紧绷】。", "你越来越难以平静，你陷入了【焦虑】。",
                           "你快撑不住了……进入了【崩溃边缘】，请病假已解锁。",
                           "你的身体和精神同时发出了警报。你进入了【崩溃】状态。"}))
            << mode;
    }
}

TEST_F(EventConditionsTest, KeptConditionKeepsItsPlaceAndRegainedOneMovesToTheEnd) {
    // 60 is the lowest stress that makes easy_7d tense.
    state.stress = 60;
    turn("work_hard");
    EXPECT_EQ(state.states.keys(), Strings{"tense"});
    turn("toilet");
    turn("toilet");  // guilty, found by an earlier step, still enters after tense
    EXPECT_EQ(state.states.keys(), (Strings{"tense", "guilty"}));
    state.stress = 10;
    EXPECT_EQ(turn("fake_work"), Strings{"压力稍微降下来了，你没那么紧绷了。"});
    // 70 brings tense back without anxious. Its old place was given up when it was lost, so it is
    // appended behind guilty, and the label follows the same order.
    state.stress = 70;
    turn("fake_work");
    EXPECT_EQ(state.states.keys(), (Strings{"guilty", "tense"}));
    EXPECT_EQ(events.get_states_label(), "心虚、紧绷");
}

TEST_F(EventConditionsTest, ToiletVisitsGiveSlackThenHemorrhoids) {
    turn("toilet");
    turn("toilet");
    EXPECT_FALSE(state.has_state("toilet_slack"));
    const Strings third = turn("toilet");
    // Searched for rather than compared whole, so the turn may carry other lines as well.
    EXPECT_TRUE(std::find(third.begin(), third.end(), "你去厕所的频率已经引起注意了……你获得了【厕所摸鱼】。") !=
                third.end());
    EXPECT_EQ(state.flags.toilet_slack_count.value_or(0), 1);
    EXPECT_FALSE(state.has_state("hemorrhoids"));

    // The fourth visit of the day gives hemorrhoids. The exact comparison also shows that slack,
    // still held, is not announced a second time.
    const Strings fourth = turn("toilet");
    EXPECT_EQ(fourth, Strings{"你最近跑厕所的频率有点不太正常……你获得了【痔疮】。"});
    EXPECT_EQ(state.flags.toilet_slack_count.value_or(0), 1);  // kept, not gained again
    EXPECT_TRUE(state.flags.hemorrhoids_unlocked);

    // Day end: slack goes silently, hemorrhoids stays.
    state.reset_daily_flags();
    EXPECT_FALSE(state.has_state("toilet_slack"));
    EXPECT_TRUE(state.has_state("hemorrhoids"));
    // Three more visits earn slack again on the second day. The counter belongs to the run, not
    // the day, so it goes on from 1 to 2.
    turn("toilet");
    turn("toilet");
    turn("toilet");
    EXPECT_EQ(state.flags.toilet_slack_count.value_or(0), 2);

    // Once cured it is never granted again in the run.
    state.remove_state("hemorrhoids");
    // This is the fourth visit since the day change, the count that brought hemorrhoids on the
    // first day, so only the once-per-run rule holds it back.
    turn("toilet");
    EXPECT_FALSE(state.has_state("hemorrhoids"));
}

TEST_F(EventConditionsTest, TenthToiletOfTheRunGivesHemorrhoidsWithoutABadDay) {
    // Stands for eight visits on earlier days: the run total reaches ten with only two made today,
    // too few for slack or for the fourth-visit rule.
    state.action_total_counts["toilet"] = 8;
    turn("work_hard");
    turn("toilet");  // ninth
    EXPECT_FALSE(state.has_state("hemorrhoids"));
    turn("toilet");  // tenth, only two today
    EXPECT_TRUE(state.has_state("hemorrhoids"));
    EXPECT_FALSE(state.has_state("toilet_slack"));
}

TEST_F(EventConditionsTest, FourthCoworkerChatGrantsProtectionOncePerRun) {
    for (int i = 0; i < 3; ++i) turn("chat_coworker");
    EXPECT_FALSE(state.has_state("protected"));
    EXPECT_EQ(turn("chat_coworker"), Strings{"同事们默默罩着你，你获得了【有庇护】。"});
    EXPECT_TRUE(turn("work_hard").empty());  // the check never removes it
    EXPECT_TRUE(state.has_state("protected"));
    state.remove_state("protected");  // consumed by a boss check
    // A fifth chat is past the count of four, yet the condition that was used up stays away.
    turn("chat_coworker");
    EXPECT_FALSE(state.has_state("protected"));
}

TEST_F(EventConditionsTest, ThreeContentActionsOverheatAndWorkCoolsDown) {
    turn("browse_phone");
    turn("watch_video");
    // Different content actions add up: phone, video, phone is a run of three.
    const Strings third = turn("browse_phone");
    EXPECT_TRUE(std::find(third.begin(), third.end(), "你已经完全沉浸进去了……你获得了【上头】。") != third.end());
    EXPECT_EQ(state.flags.overheated_count.value_or(0), 1);
    // The counter counts gains, not turns: a fourth content action keeps overheated and leaves it
    // at 1, and the fresh gain after cooling down makes it 2.
    turn("watch_video");
    EXPECT_EQ(state.flags.overheated_count.value_or(0), 1);
    const Strings cooled = turn("work_hard");
    EXPECT_TRUE(std::find(cooled.begin(), cooled.end(), "你总算冷静下来了。") != cooled.end());
    EXPECT_FALSE(state.has_state("overheated"));
    turn("browse_phone");
    turn("browse_phone");
    turn("watch_video");
    EXPECT_EQ(state.flags.overheated_count.value_or(0), 2);
}

TEST_F(EventConditionsTest, TraitsLookAcrossTheNight) {
    turn("toilet");
    // One toilet turn gives nothing on its own, so the guilt gained by the next fake_work depends
    // on the day reset leaving the recent actions in place.
    state.reset_daily_flags();
    EXPECT_EQ(turn("fake_work"), Strings{"你开始有点心虚了……"});
}

// Maps the normal game never makes but a hand-edited or old save can hold: a condition stored
// as false is held (as has_state says) and is set back to true in its place, ids that name no
// condition stay where they are, and the loaded active list loses whatever the check clears,
// even a condition the map does not hold.
TEST_F(EventConditionsTest, CheckKeepsTheMeaningOfUnusualMaps) {
    using Entries = std::vector<std::pair<std::string, bool>>;
    struct Case {
        const char* name;
        Entries states;
        Strings active;
        Strings actions;
        int toilet_today;
        Entries states_after;
        Strings active_after;
        int slack_count_after;
    };
    // In the first row three visits today would earn slack, but the stored false already counts as
    // held: it becomes true and the gain counter stays 0. In the third, guilty and overheated
    // leave the active list although the map never had them, while protected and the unknown id
    // stay because the check clears neither. In the last, tense goes for lack of stress,
    // reliable_plus keeps its place and reliable, newly earned, is added after it.
    const Case cases[] = {
        {"slack stored false", {{"toilet_slack", false}}, {}, {"work_hard"}, 3, {{"toilet_slack", true}}, {}, 0},
        {"guilt stored false beside a stranger",
         {{"guilty", false}, {"mystery", true}},
         {},
         {"fake_work", "toilet"},
         1,
         {{"guilty", true}, {"mystery", true}},
         {},
         0},
        {"loaded list names what the map lacks",
         {{"mystery", true}},
         {"guilty", "overheated", "protected", "hemorrhoids_x"},
         {"work_hard"},
         0,
         {{"mystery", true}},
         {"protected", "hemorrhoids_x"},
         0},
        {"stacked reliability stored false",
         {{"reliable_plus", false}, {"tense", true}},
         {},
         {"work_hard", "work_hard", "work_hard"},
         0,
         {{"reliable_plus", true}, {"reliable", true}},
         {},
         0},
    };
    for (const Case& c : cases) {
        state.reset_for_new_game("easy_7d");
        for (const auto& [id, on] : c.states) state.states[id] = on;
        state.active_states = c.active;
        for (const auto& a : c.actions) state.push_recent_action(a);
        // Written after the pushes so that the row's number is what the check sees, whatever the
        // pushes counted.
        state.daily_action_counts["toilet"] = c.toilet_today;
        events.check_states();
        // A vector of pairs compares order as well as values, so a condition that moved would fail
        // here.
        const Entries after(state.states.begin(), state.states.end());
        EXPECT_EQ(after, c.states_after) << c.name;
        EXPECT_EQ(state.active_states, c.active_after) << c.name;
        EXPECT_EQ(state.flags.toilet_slack_count.value_or(0), c.slack_count_after) << c.name;
    }
}

// ---------------------------------------------------------------- feedback

TEST_F(EventConditionsTest, FeedbackAsideComesFromTheHighestPriorityCondition) {
    struct Case {
        Strings active;
        const char* flavor;  // nullptr: no aside
    };
    // Each of the first eight rows puts a winner beside conditions it must beat, often not the
    // first one held, so insertion order does not decide. Read together, tense beats overheated,
    // which beats guilty, which beats hemorrhoids, which beats tired. protected has no aside and
    // adds nothing.
    const Case cases[] = {
        {{"guilty", "burnout"}, "burnout"},
        {{"tense", "anxious", "breakdown"}, "breakdown"},
        {{"tired", "depressed", "tense"}, "depressed"},
        {{"tense", "overheated"}, "tense"},
        {{"guilty", "toilet_slack", "overheated"}, "overheated"},
        {{"hemorrhoids", "guilty"}, "guilty"},
        {{"tired", "hemorrhoids"}, "hemorrhoids"},
        {{"reliable_plus", "reliable"}, "reliable"},
        {{"reliable_plus"}, "reliable_plus"},
        {{"protected"}, nullptr},
        {{}, nullptr},
    };
    // The written form goes over the last case's line, as the game screen's kept buffer does.
    std::string kept = "stale";
    for (const Case& c : cases) {
        state.states.clear();
        for (const auto& id : c.active) state.set_state(id);
        // A fresh source for each row sets range_calls back to 0. The draws 5 and 1 choose the
        // feedback line at index 5 and the aside at index 1.
        rnd = test::ScriptedRandom{};
        rnd.then_range(5).then_range(1);
        state.lines_shown.clear();  // as on a new day: every line of the pools is left
        const std::string line = events.get_feedback_text("toilet");
        rnd.ranges = {5, 1};
        // Without this second clearing, the line at index 5 would count as shown and the written
        // form would take another one.
        state.lines_shown.clear();
        events.write_feedback_text(kept, "toilet");
        const std::string base(action_row("toilet").feedback[5]);
        std::string expected = base;
        if (c.flavor) expected += tables::find_lines(tables::STATE_FLAVOR, c.flavor)->lines[1];
        EXPECT_EQ(line, expected) << (c.flavor ? c.flavor : "none");
        EXPECT_EQ(kept, expected) << (c.flavor ? c.flavor : "none");
        // Both calls are counted together, because only the scripted values were replaced in
        // between: two draws each with an aside make 4, one each without make 2.
        EXPECT_EQ(rnd.range_calls, c.flavor ? 4 : 2) << "one draw for the line, one for an aside";
    }
}

TEST_F(EventConditionsTest, FeedbackPicksAcrossTheWholePool) {
    const auto& pool = action_row("work_hard").feedback;
    // The draws 0 and size - 1 are the two ends of the pool, so neither end is out of reach.
    rnd.then_range(0).then_range(static_cast<int>(pool.size()) - 1);
    EXPECT_EQ(events.get_feedback_text("work_hard"), pool.front());
    EXPECT_EQ(events.get_feedback_text("work_hard"), pool.back());
}

// The same line does not come back within a day while its pool has others left: a draw that
// lands on a line already shown takes the next one that is not.
TEST_F(EventConditionsTest, APoolLineDoesNotComeBackTheSameDayWhileOthersAreLeft) {
    const auto& pool = action_row("work_hard").feedback;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        rnd.then_range(0);  // always the first line: then the next one left
        EXPECT_TRUE(seen.insert(events.get_feedback_text("work_hard")).second) << "pick " << i;
    }
    EXPECT_EQ(seen.size(), pool.size()) << "every line once";
    EXPECT_EQ(rnd.range_calls, static_cast<int>(pool.size())) << "one draw a line, as before";
    // Used up, the pool starts over; and a new day forgets the old one.
    rnd.then_range(0);
    EXPECT_EQ(events.get_feedback_text("work_hard"), pool.front());
    // Only the day number moves; lines_shown is not cleared by hand, so the picker has to notice
    // the new day itself.
    state.current_day += 1;
    rnd.then_range(1);
    EXPECT_EQ(events.get_feedback_text("work_hard"), pool[1]);
    // Another pool keeps its own count.
    rnd.then_range(1);
    EXPECT_EQ(events.get_feedback_text("toilet"), action_row("toilet").feedback[1]);
    // Past the end it wraps round to the lines at the start.
    rnd.then_range(static_cast<int>(pool.size()) - 1).then_range(static_cast<int>(pool.size()) - 1);
    // Today only pool[1] has been shown. The first draw takes the last line; the second finds it
    // used and wraps to index 0. That line was also yesterday's last pick, so getting it shows
    // that yesterday's record is gone; otherwise pool[2] would come.
    EXPECT_EQ(events.get_feedback_text("work_hard"), pool.back());
    EXPECT_EQ(events.get_feedback_text("work_hard"), pool.front());
}

TEST_F(EventConditionsTest, ActionsWithoutPoolHaveNoFeedback) {
    // burnout has asides of its own, so this shows that no aside is given without a line to
    // follow, and no draw is spent on one.
    state.set_state("burnout");
    for (const char* action : {"sick_leave", "", "nap"}) {
        EXPECT_EQ(events.get_feedback_text(action), "") << action;
        // The buffer has to be emptied, or the previous turn's line would still be there to show.
        std::string kept = "last turn's line";
        events.write_feedback_text(kept, action);
        EXPECT_EQ(kept, "") << action;
    }
    EXPECT_EQ(rnd.range_calls, 0);
}

}  // namespace
}  // namespace deskfish

/*
 * Drives the achievement resolver through whole turns and hand-set run states, and checks what it
 * unlocks, what it leaves queued and in which order. A turn records its action, moves the clock
 * and calls check(), which puts new candidates in the run's pending queue and unlocks one from the
 * front. check_shop() fills the same queue without unlocking, and check_on_ending() empties it and
 * may add end-of-run rules. Unlocked ids go both to the run state and to the meta record kept by
 * the save manager. A call to start() resets the run but not the save manager, so meta entries
 * carry over between runs inside one test.
 */
#include "rules/AchievementResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "rules/Clock.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/ProgressCatalogImpl.h"
#include "rules/SaveManager.h"
#include "support/MemoryFiles.h"

namespace deskfish {
namespace {

using Ids = std::vector<std::string>;

// Keeps the order of the records, so comparing the result with a list checks the unlocking order
// as well as the ids.
Ids ids_of(const std::vector<AchievementRecord>& records) {
    Ids out;
    for (const auto& r : records) out.push_back(r.id);
    return out;
}

class AchievementResolverTest : public ::testing::Test {
protected:
    // The save manager is given a pointer to the catalog. The catalog is declared before it and so
    // is destroyed after it.
    void SetUp() override { saves.set_catalog(&catalog); }

    void start(const std::string& mode) {
        state.reset_for_new_game(mode);
        // Emptying the log lets a test count the warnings of the run it has just started, even
        // when an earlier run in the same test logged some.
        log.clear();
    }

    // One turn as the turn controller runs it: the action is recorded, the clock moves on,
    // then the finish step asks for achievements.
    Ids turn(const std::string& action) {
        state.push_recent_action(action);
        // The step depends on the mode: three turns bring normal_15d to 15:00, while seven bring
        // easy_7d to 16:00. Rules about the end of the day read this hour, so it must move before
        // check() is called.
        state.current_hour += state.hour_step();
        return ids_of(resolver.check());
    }

    // Plays the actions one turn each; returns everything unlocked, in order.
    Ids turns(std::initializer_list<const char*> actions) {
        Ids all;
        for (const char* a : actions) {
            // An unlock on any of the turns lands in the list, so an empty result means that no
            // turn in the sequence unlocked anything.
            for (auto& id : turn(a)) all.push_back(id);
        }
        return all;
    }

    void next_day() {
        // Clears what is counted per day. The action streak is left running, which the tests on
        // streaks across a night depend on.
        state.reset_daily_flags();
        state.current_day += 1;
        state.current_hour = 9;
    }

    // Reads the queue as it stands after the last call, so an id that check() has just unlocked is
    // no longer in it.
    Ids pending() const { return resolver.pending_ids(); }

    // Declaration order is construction order here: the state needs the log, the save manager
    // needs the state, files and clock, and the resolver needs the state and the save manager.
    MemoryLog log;
    GameState state{log};
    test::MemoryFiles user_data;
    ManualClock clock;
    ProgressCatalogImpl catalog;
    SaveManager saves{state, user_data, clock, log};
    AchievementResolver resolver{state, saves, log};
};

TEST_F(AchievementResolverTest, ThirdHardWorkInARowOnDayOneUnlocksTierOne) {
    start("easy_7d");
    EXPECT_TRUE(turns({"work_hard", "work_hard"}).empty());
    // The third turn is played by hand instead of through turn(), because turn() keeps just the
    // ids and the title, rarity and description are wanted too.
    state.push_recent_action("work_hard");
    const auto records = resolver.check();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, "common_work_hard_t1");
    EXPECT_EQ(records[0].title, "老板的充电宝");
    EXPECT_EQ(records[0].rarity, "common");
    EXPECT_FALSE(records[0].desc.empty());
    EXPECT_EQ(state.achievements, Ids{"common_work_hard_t1"});
    EXPECT_TRUE(saves.meta_has_achievement("common_work_hard_t1"));
    EXPECT_TRUE(user_data.exists("meta.json"));
    // An emptied queue goes back to null, not to an empty array.
    EXPECT_TRUE(state.flags.pending_achievements.is_null());
}

TEST_F(AchievementResolverTest, NormalTiersWaitForDayTwoAndStreaksSpanTheNight) {
    start("normal_15d");
    // Four in a row is enough for tier 1 in this mode, so the day alone holds it back. The fifth
    // one, on day two, unlocks it.
    EXPECT_TRUE(turns({"work_hard", "work_hard", "work_hard", "work_hard"}).empty());
    next_day();
    EXPECT_EQ(turn("work_hard"), Ids{"common_work_hard_t1"});

    // The toilet turn fills the day's first slot, so the night falls after three hard works. The
    // total is 4 after the next one, short of the 6 that would do without a streak, so the unlock
    // can only come from a streak that crosses the night.
    start("normal_15d");
    EXPECT_TRUE(turns({"toilet", "work_hard", "work_hard", "work_hard"}).empty());
    next_day();
    EXPECT_EQ(turn("work_hard"), Ids{"common_work_hard_t1"}) << "three before the night and one after";
}

TEST_F(AchievementResolverTest, TierHoldsByTotalWithoutAStreak) {
    start("easy_7d");
    // Alternating keeps both streaks at 1 while each total climbs to 3. The next two turns bring
    // the totals to 4, which is enough in easy_7d without a streak.
    EXPECT_TRUE(turns({"work_hard", "fake_work", "work_hard", "fake_work", "work_hard", "fake_work"}).empty());
    EXPECT_EQ(turn("work_hard"), Ids{"common_work_hard_t1"});
    EXPECT_EQ(turn("fake_work"), Ids{"common_fake_work_t1"});
}

TEST_F(AchievementResolverTest, HigherTiersWaitForTheirDayAndComeOneAtATime) {
    start("easy_7d");
    // Tier 1 comes on the third play by its streak, and the fourth and fifth add nothing.
    EXPECT_EQ(turns({"play_game", "play_game", "play_game", "play_game", "play_game"}), Ids{"common_play_game_t1"})
        << "tier 2 needs day 2 even with a streak of 5";
    next_day();
    EXPECT_EQ(turn("play_game"), Ids{"common_play_game_t2"});
}

TEST_F(AchievementResolverTest, OnlyTheLowestOpenTierIsQueued) {
    start("easy_7d");
    // Day 4 is late enough for all three tiers, so the day limit plays no part in what follows.
    state.current_day = 4;
    state.action_total_counts["browse_phone"] = 14;  // tiers 1 to 3 all hold by total
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_browse_phone_t1"});
    // The higher tiers are not queued behind the first, even though their totals hold. Each check
    // looks at the lowest tier still locked, so three tiers take three checks and a fourth check
    // finds nothing.
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_browse_phone_t2"});
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_browse_phone_t3"});
    EXPECT_TRUE(resolver.check().empty());
}

TEST_F(AchievementResolverTest, SeveralCommonCandidatesQueueInTableOrder) {
    start("easy_7d");
    // The totals are set in a different order from the one expected below, which shows that the
    // queue follows the action table and not the order in which counts were made.
    state.action_total_counts["toilet"] = 4;
    state.action_total_counts["watch_video"] = 4;
    state.action_total_counts["fake_work"] = 4;
    state.action_total_counts["browse_phone"] = 4;
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_fake_work_t1"});
    // One check queued all four candidates and unlocked the first, so three are left. The later
    // checks take them one by one without queueing any again.
    EXPECT_EQ(pending(), (Ids{"common_browse_phone_t1", "common_toilet_t1", "common_watch_video_t1"}));
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_browse_phone_t1"});
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_toilet_t1"});
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_watch_video_t1"});
    EXPECT_TRUE(state.flags.pending_achievements.is_null());
}

TEST_F(AchievementResolverTest, SpecialsComeFirstAndHoldCommonsBack) {
    start("easy_7d");
    // A total of 4 already satisfies tier 1 of work_hard. It still has to wait for two checks,
    // since a special is new on the first and still queued when the second begins.
    state.action_total_counts["work_hard"] = 4;
    state.flags.breakdown_sick_leave_used = true;
    state.flags.day1_fail_used = true;
    EXPECT_EQ(ids_of(resolver.check()), Ids{"rare_day1_fail_saved"});
    EXPECT_EQ(pending(), Ids{"legend_breakdown_sick_leave"}) << "no common tier while a special is new";
    EXPECT_EQ(ids_of(resolver.check()), Ids{"legend_breakdown_sick_leave"});
    // The second check found no new special, so the common tier could join the queue behind the
    // one being unlocked.
    EXPECT_EQ(pending(), Ids{"common_work_hard_t1"});
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_work_hard_t1"});
}

TEST_F(AchievementResolverTest, AStreakMissedOnASpecialTurnIsNotOfferedUntilItHoldsAgain) {
    start("normal_15d");
    state.current_day = 2;
    // In normal_15d tier 1 takes a streak of 4 or a total of 6. Three hard works reach neither,
    // and the fourth is then played on a turn that also has a new special.
    EXPECT_TRUE(turns({"work_hard", "work_hard", "work_hard"}).empty());
    state.flags.day1_fail_used = true;
    EXPECT_EQ(turn("work_hard"), Ids{"rare_day1_fail_saved"}) << "the streak of 4 holds but waits";
    // The tier passed over is not remembered anywhere. The next check judges it afresh, so once
    // the streak is broken it has to be earned again by streak or total.
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(turn("toilet"), Ids{}) << "the streak is broken and the total is 4";
    EXPECT_EQ(turn("work_hard"), Ids{}) << "total 5";
    EXPECT_EQ(turn("work_hard"), Ids{"common_work_hard_t1"}) << "the total reaches 6";
}

TEST_F(AchievementResolverTest, FourSlackKindsOnANormalDayUnlockOnItsLastTurn) {
    start("normal_15d");
    // Turns take two hours here, so the fourth one ends at 17:00 and is both the last of the day
    // and the one that brings the fourth kind.
    EXPECT_TRUE(turns({"browse_phone", "chat_coworker", "toilet"}).empty());
    EXPECT_EQ(state.current_hour, 15);
    EXPECT_EQ(turn("fake_work"), Ids{"epic_four_slack_one_day"});
}

TEST_F(AchievementResolverTest, SlackDayRulePerMode) {
    struct Case {
        const char* mode;
        bool with_work;
        bool unlocks;
    };
    // The rows show that one hard work spoils the day in easy_7d but not in hard_30d, and that an
    // unknown mode gives the same result as hard_30d with work included.
    for (const Case c : {Case{"easy_7d", true, false}, Case{"easy_7d", false, true}, Case{"hard_30d", true, true},
                         Case{"weird", true, true}}) {
        start(c.mode);
        const char* first = c.with_work ? "work_hard" : "toilet";
        // Seven one-hour turns cover all five slacking kinds: browse_phone, fake_work,
        // chat_coworker, toilet and chat_friend. The first slot holds either the hard work or a
        // second toilet, so the number of kinds is the same in both variants.
        const Ids before_last =
            turns({first, "browse_phone", "fake_work", "chat_coworker", "toilet", "chat_friend", "browse_phone"});
        EXPECT_EQ(state.current_hour, 16);
        EXPECT_TRUE(std::find(before_last.begin(), before_last.end(), "epic_four_slack_one_day") == before_last.end())
            << c.mode << ": the turn ending at 16:00 does not end the day";
        // The whole result is compared, so for a row that should unlock, this id must be the one
        // unlocked on the closing turn.
        EXPECT_EQ(turn("fake_work") == Ids{"epic_four_slack_one_day"}, c.unlocks)
            << c.mode << (c.with_work ? " with work" : " without work");
    }
    start("normal_15d");  // four kinds and one work_hard (a day of four turns cannot hold them all)
    // The hour is set straight to 17:00 and the daily counts are filled by hand, so check() sees a
    // finished day that turns could not produce.
    state.current_hour = 17;
    for (const char* a : {"work_hard", "browse_phone", "chat_coworker", "toilet", "fake_work"}) {
        state.daily_action_counts[a] = 1;
    }
    EXPECT_TRUE(resolver.check().empty());
    start("easy_7d");  // four kinds are not enough here
    state.current_hour = 17;
    // Each kind is counted twice, eight actions in all, to show that different kinds matter here
    // and repeats do not help.
    for (const char* a : {"browse_phone", "chat_coworker", "toilet", "fake_work"}) state.daily_action_counts[a] = 2;
    EXPECT_TRUE(resolver.check().empty());
    start("easy_7d");  // five kinds and no work, but the day is not over yet
    state.current_hour = 9;
    // Five one-hour turns end at 14:00, so the same set of kinds that passes at 17:00 is still too
    // early.
    EXPECT_TRUE(turns({"browse_phone", "fake_work", "chat_coworker", "toilet", "chat_friend"}).empty());
}

TEST_F(AchievementResolverTest, ReliableThenSlackIsATurnRuleOnlyInEasy) {
    start("easy_7d");
    // The third hard work unlocks its common tier on its own turn, which leaves the queue empty
    // and lets the slack turn after it unlock the legendary at once.
    EXPECT_EQ(turns({"work_hard", "work_hard", "work_hard"}), Ids{"common_work_hard_t1"});
    EXPECT_EQ(turn("browse_phone"), Ids{"legend_reliable_sneaky_slack"});

    start("normal_15d");
    // The same sequence gives nothing in normal_15d, not even a queued id. There the achievement
    // is judged by totals and suspicion when the run ends, as the end rule table shows.
    EXPECT_TRUE(turns({"work_hard", "work_hard", "work_hard", "browse_phone"}).empty());
    EXPECT_TRUE(pending().empty());
}

// A special rule on a fresh state: whether its id is found on the next check.
struct RuleCase {
    const char* name;
    const char* mode;
    // Runs right after start(), so it has to set just what the rule reads on a freshly reset
    // state.
    std::function<void(GameState&)> setup;
    const char* id;
    bool holds;
};

void counts(GameState& s, std::initializer_list<std::pair<const char*, int>> totals) {
    // Assigns run totals directly. Streaks and daily counts stay untouched, so a rule that needs
    // one of those must have it set separately.
    for (const auto& [a, n] : totals) s.action_total_counts[a] = n;
}

TEST_F(AchievementResolverTest, TurnRuleTable) {
    // Builds a setup step that marks one action as unlocked. The inner function copies the
    // pointer, which stays valid because the callers pass string literals.
    auto unlock = [](const char* action) { return [action](GameState& s) { s.unlocked_actions.push_back(action); }; };
    const std::vector<RuleCase> table = {
        {"chat_friend_after_3_chats", "normal_15d",
         [&](GameState& s) { unlock("chat_friend")(s); counts(s, {{"chat_coworker", 3}}); },
         "rare_unlock_chat_friend", true},
        {"chat_friend_locked", "normal_15d", [](GameState& s) { counts(s, {{"chat_coworker", 9}}); },
         "rare_unlock_chat_friend", false},
        {"chat_friend_hard_needs_4", "hard_30d",
         [&](GameState& s) { unlock("chat_friend")(s); counts(s, {{"chat_coworker", 3}}); },
         "rare_unlock_chat_friend", false},
        {"chat_friend_hard_at_4", "hard_30d",
         [&](GameState& s) { unlock("chat_friend")(s); counts(s, {{"chat_coworker", 4}}); },
         "rare_unlock_chat_friend", true},
        {"video_after_3_browses", "normal_15d",
         [&](GameState& s) { unlock("watch_video")(s); counts(s, {{"browse_phone", 3}}); }, "rare_unlock_video",
         true},
        {"video_after_2_browses", "normal_15d",
         [&](GameState& s) { unlock("watch_video")(s); counts(s, {{"browse_phone", 2}}); }, "rare_unlock_video",
         false},
        {"game_after_3_fakes", "normal_15d",
         [&](GameState& s) { unlock("play_game")(s); counts(s, {{"fake_work", 3}}); }, "rare_unlock_play_game",
         true},
        {"game_hard_needs_4", "hard_30d",
         [&](GameState& s) { unlock("play_game")(s); counts(s, {{"fake_work", 3}}); }, "rare_unlock_play_game",
         false},
        {"sick_leave_unlocked", "normal_15d", unlock("sick_leave"), "rare_unlock_sick_leave", true},
        {"hemorrhoids_by_today_4", "hard_30d", [](GameState& s) { s.daily_action_counts["toilet"] = 4; },
         "rare_hemorrhoids", true},
        {"hemorrhoids_today_3", "hard_30d", [](GameState& s) { s.daily_action_counts["toilet"] = 3; },
         "rare_hemorrhoids", false},
        {"hemorrhoids_easy_total_8", "easy_7d", [](GameState& s) { counts(s, {{"toilet", 8}}); }, "rare_hemorrhoids",
         true},
        {"hemorrhoids_normal_total_9", "normal_15d", [](GameState& s) { counts(s, {{"toilet", 9}}); },
         "rare_hemorrhoids", false},
        {"hemorrhoids_normal_total_10", "normal_15d", [](GameState& s) { counts(s, {{"toilet", 10}}); },
         "rare_hemorrhoids", true},
        {"hemorrhoids_hard_total_27", "hard_30d", [](GameState& s) { counts(s, {{"toilet", 27}}); },
         "rare_hemorrhoids", false},
        {"hemorrhoids_other_total_8", "weird", [](GameState& s) { counts(s, {{"toilet", 8}}); }, "rare_hemorrhoids",
         true},
        {"stress_win_easy_needs_90", "easy_7d", [](GameState& s) { s.flags.high_stress_qte_win = true; },
         "rare_high_stress_qte_win", false},
        {"stress_win_easy_90", "easy_7d", [](GameState& s) { s.flags.high_stress_90_qte_win = true; },
         "rare_high_stress_qte_win", true},
        {"stress_win_normal_80", "normal_15d", [](GameState& s) { s.flags.high_stress_qte_win = true; },
         "rare_high_stress_qte_win", true},
        {"stress_win_normal_ignores_90_flag", "normal_15d",
         [](GameState& s) { s.flags.high_stress_90_qte_win = true; }, "rare_high_stress_qte_win", false},
        {"swing_easy", "easy_7d", [](GameState& s) { counts(s, {{"work_hard", 8}, {"toilet", 16}}); },
         "epic_swing_route", true},
        {"swing_easy_slack_15", "easy_7d", [](GameState& s) { counts(s, {{"work_hard", 8}, {"toilet", 15}}); },
         "epic_swing_route", false},
        {"swing_normal", "normal_15d",
         [](GameState& s) { counts(s, {{"work_hard", 14}, {"fake_work", 16}, {"chat_friend", 16}}); },
         "epic_swing_route", true},
        {"swing_normal_work_13", "normal_15d",
         [](GameState& s) { counts(s, {{"work_hard", 13}, {"fake_work", 16}, {"chat_friend", 16}}); },
         "epic_swing_route", false},
        {"swing_hard", "hard_30d", [](GameState& s) { counts(s, {{"work_hard", 32}, {"play_game", 72}}); },
         "epic_swing_route", true},
        {"swing_hard_slack_71", "hard_30d", [](GameState& s) { counts(s, {{"work_hard", 32}, {"play_game", 71}}); },
         "epic_swing_route", false},
        {"no_swing_in_unknown_mode", "weird",
         [](GameState& s) { counts(s, {{"work_hard", 99}, {"play_game", 99}}); }, "epic_swing_route", false},
        {"sick_leave_is_not_slack", "easy_7d",
         [](GameState& s) { counts(s, {{"work_hard", 8}, {"toilet", 15}, {"sick_leave", 5}}); },
         "epic_swing_route", false},
        {"overheated_trigger_easy", "easy_7d",
         [](GameState& s) {
             // The two content actions are added together: 6 + 4 = 10 is enough in easy_7d once
             // the streak flag is set. The next row has the same counts without the flag and
             // fails.
             counts(s, {{"browse_phone", 6}, {"watch_video", 4}});
             s.flags.has_content_slack_streak_4 = true;
         },
         "epic_overheated_trigger", true},
        {"overheated_trigger_needs_the_streak", "easy_7d",
         [](GameState& s) { counts(s, {{"browse_phone", 6}, {"watch_video", 4}}); }, "epic_overheated_trigger",
         false},
        {"overheated_trigger_normal_15", "normal_15d",
         [](GameState& s) {
             // One action alone may supply the count, but 15 is still too few in normal_15d
             // although the streak flag is set.
             counts(s, {{"browse_phone", 15}});
             s.flags.has_content_slack_streak_4 = true;
         },
         "epic_overheated_trigger", false},
        {"overheated_trigger_hard_32", "hard_30d",
         [](GameState& s) {
             // 16 + 16 = 32 reaches the hard_30d amount, where neither action would on its own.
             counts(s, {{"browse_phone", 16}, {"watch_video", 16}});
             s.flags.has_content_slack_streak_4 = true;
         },
         "epic_overheated_trigger", true},
        {"last_loop", "normal_15d",
         [](GameState& s) {
             // Both parts are needed: the row after this one has a count of 9 without the
             // triggered flag and does not unlock.
             s.flags.overheated_content_slack_count = 3;
             s.flags.overheated_qte_triggered = true;
         },
         "legend_overheated_content", true},
        {"last_loop_needs_the_check", "normal_15d",
         [](GameState& s) { s.flags.overheated_content_slack_count = 9; }, "legend_overheated_content", false},
        {"last_loop_needs_3", "normal_15d",
         [](GameState& s) {
             // The flag is set here, so the count of 2 alone keeps the rule from holding.
             s.flags.overheated_content_slack_count = 2;
             s.flags.overheated_qte_triggered = true;
         },
         "legend_overheated_content", false},
        {"hemorrhoid_toilets_2", "normal_15d", [](GameState& s) { s.flags.hemorrhoids_toilet_count = 2; },
         "legend_hemorrhoids_toilet", true},
        {"hemorrhoid_toilets_hard_4", "hard_30d", [](GameState& s) { s.flags.hemorrhoids_toilet_count = 4; },
         "legend_hemorrhoids_toilet", false},
        {"hemorrhoid_toilets_hard_5", "hard_30d", [](GameState& s) { s.flags.hemorrhoids_toilet_count = 5; },
         "legend_hemorrhoids_toilet", true},
        {"qte_fail_overheated", "hard_30d", [](GameState& s) { s.flags.overheated_qte_fail = true; },
         "legend_overheated_qte_fail", true},
        {"sus_survivor_easy_2", "easy_7d", [](GameState& s) { s.flags.high_suspicion_qte_successes = 2; },
         "legend_high_sus_survivor", true},
        {"sus_survivor_easy_1", "easy_7d", [](GameState& s) { s.flags.high_suspicion_qte_successes = 1; },
         "legend_high_sus_survivor", false},
        {"sus_survivor_not_a_turn_rule_in_normal", "normal_15d",
         [](GameState& s) { s.flags.high_suspicion_qte_successes = 9; }, "legend_high_sus_survivor", false},
        {"flag_of_the_wrong_type_reads_as_false", "normal_15d",
         [](GameState& s) { s.flags = RunFlags::from_json(Json{{"day1_fail_used", "yes"}}); }, "rare_day1_fail_saved", false},
    };
    for (const RuleCase& c : table) {
        start(c.mode);
        c.setup(state);
        // The returned records are not needed, since what was unlocked can be read from the state
        // afterwards.
        resolver.check();
        const Ids p = pending();
        // One check unlocks a single id and leaves the others queued, and some setups satisfy
        // several rules at once. The rule therefore counts as found whether its id was unlocked or
        // is still waiting.
        const bool in_queue = std::find(p.begin(), p.end(), c.id) != p.end();
        const bool unlocked =
            std::find(state.achievements.begin(), state.achievements.end(), c.id) != state.achievements.end();
        EXPECT_EQ(in_queue || unlocked, c.holds) << c.name;
    }
}

TEST_F(AchievementResolverTest, FourContentActionsInARowSetTheComboFlagForGood) {
    start("normal_15d");
    // browse_phone and watch_video count towards the same streak, so mixing them does not break
    // it. Three are not enough, and the fourth sets the flag, which a later hard work does not
    // clear.
    turns({"browse_phone", "watch_video", "browse_phone"});
    EXPECT_FALSE(state.flags.has_content_slack_streak_4);
    turn("watch_video");
    EXPECT_TRUE(state.flags.has_content_slack_streak_4);
    turn("work_hard");
    EXPECT_TRUE(state.flags.has_content_slack_streak_4);

    start("normal_15d");
    // Five content actions in all, but the toilet splits them into runs of two and three, and
    // neither reaches four.
    turns({"browse_phone", "watch_video", "toilet", "browse_phone", "watch_video", "browse_phone"});
    EXPECT_FALSE(state.flags.has_content_slack_streak_4) << "only the actions at the end count";
}

TEST_F(AchievementResolverTest, ShopRulesQueueAndTheNextTurnUnlocks) {
    start("normal_15d");
    state.current_day = 2;
    for (int i = 0; i < 3; ++i) {
        // Three snacks at 5 each come to 15, far below the spending rule's 200, so the snack rule
        // is the one that can hold.
        state.record_shop_purchase("small_snack", 5);
        resolver.check_shop();
    }
    EXPECT_EQ(pending(), Ids{"rare_shop_snack_addict"});
    // The shop check leaves its find in the queue and does not touch the run's unlocked list. The
    // next turn's check() takes it from there.
    EXPECT_TRUE(state.achievements.empty());
    EXPECT_EQ(turn("work_hard"), Ids{"rare_shop_snack_addict"});
}

TEST_F(AchievementResolverTest, ShopRuleTable) {
    struct Case {
        const char* name;
        // Spending and nights are set apart from the purchases, so a row can test one rule without
        // setting off the others.
        std::vector<std::pair<const char*, int>> bought;
        int spent;
        int nights;
        Ids expected;
    };
    // Rows sit on both sides of a limit where it matters, such as 199 and 200 spent. Headphones
    // and fake records need two purchases and the other repeat-purchase rules need three. In the
    // last row the dinners are bought first, yet the snack id is expected first, because the queue
    // follows the order of the rules.
    const std::vector<Case> table = {
        {"two_snacks", {{"small_snack", 2}}, 0, 1, {}},
        {"two_headphones", {{"noise_cancel", 2}}, 0, 1, {"rare_shop_noise_cancel_fan"}},
        {"three_toys", {{"stress_toy", 3}}, 0, 1, {"rare_shop_stress_toy_fan"}},
        {"three_teas", {{"bubble_tea", 3}}, 0, 1, {"rare_shop_bubble_tea_fan"}},
        {"three_offline", {{"offline_before_sleep", 3}}, 0, 1, {"rare_shop_offline_habit"}},
        {"three_dinners", {{"late_dinner", 3}}, 0, 1, {"rare_shop_late_dinner_regular"}},
        {"one_fake_record", {{"fake_overtime_record", 1}}, 0, 1, {}},
        {"two_fake_records", {{"fake_overtime_record", 2}}, 0, 1, {"rare_shop_fake_overtime"}},
        {"recovery_set",
         {{"bubble_tea", 1}, {"small_snack", 1}, {"stress_toy", 1}, {"late_dinner", 1}},
         0,
         1,
         {"epic_shop_recovery_all"}},
        {"recovery_set_missing_dinner", {{"bubble_tea", 1}, {"small_snack", 1}, {"stress_toy", 1}}, 0, 1, {}},
        {"spent_199", {}, 199, 1, {}},
        {"spent_200", {}, 200, 1, {"epic_shop_big_spender"}},
        {"three_nights", {}, 0, 3, {"epic_shop_daily_buyer"}},
        {"seven_kinds",
         {{"eye_screen", 1}, {"cushion", 1}, {"desk_kit", 1}, {"noise_cancel", 1}, {"fake_overtime_record", 1},
          {"offline_before_sleep", 1}, {"bubble_tea", 1}},
         0,
         1,
         {"legend_shop_completionist"}},
        {"ointment_is_not_a_kind",
         {{"eye_screen", 1}, {"cushion", 1}, {"desk_kit", 1}, {"noise_cancel", 1}, {"fake_overtime_record", 1},
          {"offline_before_sleep", 1}, {"hemorrhoid_ointment", 1}},
         0,
         1,
         {}},
        {"several_in_rule_order",
         {{"late_dinner", 3}, {"small_snack", 3}},
         250,
         1,
         {"rare_shop_snack_addict", "rare_shop_late_dinner_regular", "epic_shop_big_spender"}},
    };
    for (const Case& c : table) {
        start("normal_15d");
        for (const auto& [item, n] : c.bought) state.shop_purchase_counts[item] = n;
        state.flags.shop_total_spent = c.spent;
        state.flags.shop_consecutive_nights = c.nights;
        resolver.check_shop();
        // The whole queue is compared, so an extra id fails the row just as a missing one does.
        EXPECT_EQ(pending(), c.expected) << c.name;
        EXPECT_TRUE(state.achievements.empty()) << c.name;
    }
}

TEST_F(AchievementResolverTest, ShopRulesAreForTheNormalModeOnly) {
    for (const char* mode : {"easy_7d", "hard_30d", "weird"}) {
        start(mode);
        // Five snacks and 500 spent would satisfy two rules in normal_15d, so an empty queue here
        // comes from the mode.
        state.shop_purchase_counts["small_snack"] = 5;
        state.flags.shop_total_spent = 500;
        resolver.check_shop();
        EXPECT_TRUE(pending().empty()) << mode;
    }
}

TEST_F(AchievementResolverTest, ShopDoesNotQueueWhatIsAlreadyReserved) {
    start("normal_15d");
    state.shop_purchase_counts["small_snack"] = 3;
    resolver.check_shop();
    // The second call finds the rule still holding but its id already queued, so the id must not
    // appear twice.
    resolver.check_shop();
    EXPECT_EQ(pending(), Ids{"rare_shop_snack_addict"});
    EXPECT_EQ(ids_of(resolver.check()), Ids{"rare_shop_snack_addict"});
    // With the id now unlocked and the queue empty, a fourth snack still satisfies the rule. The
    // run's unlocked list is what keeps it from being queued again.
    state.shop_purchase_counts["small_snack"] = 4;
    resolver.check_shop();
    EXPECT_TRUE(pending().empty());
}

TEST_F(AchievementResolverTest, EndingFlushesTheWholeQueueInOrder) {
    start("easy_7d");
    // The queue is written directly, and easy_7d has no end rules, so the result is exactly these
    // three. A normal check() would have returned just the first.
    state.flags.pending_achievements = Json::array({"rare_hemorrhoids", "epic_swing_route", "common_toilet_t1"});
    EXPECT_EQ(ids_of(resolver.check_on_ending()),
              (Ids{"rare_hemorrhoids", "epic_swing_route", "common_toilet_t1"}));
    EXPECT_TRUE(state.flags.pending_achievements.is_null());
}

TEST_F(AchievementResolverTest, GameOverStillFlushesButSkipsTheEndRules) {
    for (const char* type : {"fired", "collapsed"}) {
        start("normal_15d");
        state.flags.ending_type = type;
        // Five such wins would give legend_high_sus_survivor at a normal_15d ending, where two are
        // enough. Its absence from the result shows that the end rules were skipped, while the
        // queued id still comes out.
        state.flags.high_suspicion_qte_successes = 5;
        state.flags.pending_achievements = Json::array({"rare_hemorrhoids"});
        EXPECT_EQ(ids_of(resolver.check_on_ending()), Ids{"rare_hemorrhoids"}) << type;
    }
}

TEST_F(AchievementResolverTest, EndRuleTable) {
    struct Case {
        const char* name;
        const char* mode;
        // These become, in order, the work_hard total, the toilet total, the suspicion value, the
        // count of QTE wins under high suspicion and the count of toilet visits with hemorrhoids.
        int work, slack, suspicion, sus_wins, hemo_count;
        bool hemo_flag;
        Ids expected;
    };
    // Near misses stand beside the rows that hold: normal_15d needs 12 work, 20 slack and
    // suspicion of at most 25, so 11, 19 and 26 each fail alone. Rows for the other rules use
    // suspicion 90 and no work, which keeps the first rule out of their results.
    const std::vector<Case> table = {
        {"normal_sneaky", "normal_15d", 12, 20, 25, 0, 0, false, {"legend_reliable_sneaky_slack"}},
        {"normal_sneaky_suspicion_26", "normal_15d", 12, 20, 26, 0, 0, false, {}},
        {"normal_sneaky_work_11", "normal_15d", 11, 20, 0, 0, 0, false, {}},
        {"normal_sneaky_slack_19", "normal_15d", 12, 19, 0, 0, 0, false, {}},
        {"hard_sneaky", "hard_30d", 24, 45, 25, 0, 0, false, {"legend_reliable_sneaky_slack"}},
        {"hard_sneaky_slack_44", "hard_30d", 24, 44, 25, 0, 0, false, {}},
        {"normal_survivor", "normal_15d", 0, 0, 90, 2, 0, false, {"legend_high_sus_survivor"}},
        {"hard_survivor_4", "hard_30d", 0, 0, 90, 4, 0, false, {}},
        {"hard_survivor_5", "hard_30d", 0, 0, 90, 5, 0, false, {"legend_high_sus_survivor"}},
        {"normal_hemorrhoids", "normal_15d", 0, 0, 90, 0, 2, true, {"legend_hemorrhoids_toilet"}},
        {"normal_hemorrhoids_needs_the_condition", "normal_15d", 0, 0, 90, 0, 2, false, {}},
        {"hard_hemorrhoids_4", "hard_30d", 0, 0, 90, 0, 4, true, {}},
        {"all_three_in_order", "normal_15d", 12, 20, 10, 2, 2, true,
         {"legend_reliable_sneaky_slack", "legend_high_sus_survivor", "legend_hemorrhoids_toilet"}},
        {"easy_has_no_end_rules", "easy_7d", 30, 30, 0, 9, 9, true, {}},
        {"unknown_mode_has_no_end_rules", "weird", 30, 30, 0, 9, 9, true, {}},
    };
    for (const Case& c : table) {
        start(c.mode);
        state.action_total_counts["work_hard"] = c.work;
        // A toilet total of 20 would also satisfy the turn rule for rare_hemorrhoids, which takes
        // 10 in normal_15d. It is not among the expected ids, so the ending check does not run the
        // turn rules.
        state.action_total_counts["toilet"] = c.slack;
        state.suspicion = c.suspicion;
        state.flags.high_suspicion_qte_successes = c.sus_wins;
        state.flags.hemorrhoids_toilet_count = c.hemo_count;
        if (c.hemo_flag) state.flags.hemorrhoids_unlocked = true;
        EXPECT_EQ(ids_of(resolver.check_on_ending()), c.expected) << c.name;
    }
}

TEST_F(AchievementResolverTest, SecondEndingCheckChangesNothing) {
    start("normal_15d");
    state.action_total_counts["work_hard"] = 12;
    state.action_total_counts["browse_phone"] = 20;
    state.flags.pending_achievements = Json::array({"rare_hemorrhoids"});
    // The queued id comes out ahead of the one the end rules add. The totals of 12 and 20 with a
    // fresh run's suspicion are what satisfy that rule.
    EXPECT_EQ(ids_of(resolver.check_on_ending()), (Ids{"rare_hemorrhoids", "legend_reliable_sneaky_slack"}));
    const Json run = state.to_dict();
    // The totals still satisfy the end rule on the second call, so the write count and the copy of
    // the state show that an id already unlocked causes neither a change to the run nor another
    // write to disk.
    const int writes = user_data.write_calls;
    EXPECT_TRUE(resolver.check_on_ending().empty());
    EXPECT_EQ(state.to_dict(), run);
    EXPECT_EQ(user_data.write_calls, writes);
}

TEST_F(AchievementResolverTest, UnknownQueuedIdsAreDroppedWithoutUsingTheTurn) {
    start("easy_7d");
    // An ending's id and a number stand ahead of two real achievements. One check passes over
    // both, unlocks the third entry and leaves the fourth for the next turn.
    state.flags.pending_achievements = Json::array({"balanced_drone", 7, "rare_hemorrhoids", "epic_swing_route"});
    EXPECT_EQ(ids_of(resolver.check()), Ids{"rare_hemorrhoids"});
    EXPECT_EQ(pending(), Ids{"epic_swing_route"});
    EXPECT_TRUE(log.contains(LogLevel::Warning, "AchievementResolver: 丢弃未知成就 id='balanced_drone'"));
    EXPECT_FALSE(saves.meta_has_achievement("balanced_drone"));
}

TEST_F(AchievementResolverTest, ABrokenQueueFlagIsClearedNotTrusted) {
    start("easy_7d");
    // A plain string is not a queue, even when it spells a real id: nothing is unlocked from it
    // and the flag goes back to null.
    state.flags.pending_achievements = "rare_hemorrhoids";
    EXPECT_TRUE(resolver.check().empty());
    EXPECT_TRUE(state.flags.pending_achievements.is_null());
    EXPECT_EQ(log.lines(LogLevel::Warning).size(), 1u) << "one warning per check, not one per tier looked at";

    start("easy_7d");  // a new candidate's queue replaces the broken one
    // An object is no queue either, though its key is the id about to be earned. The unlock comes
    // from the total of 4 set on the next line, and the single warning shows that the old value
    // was discarded first.
    state.flags.pending_achievements = Json::object({{"common_work_hard_t1", true}});
    state.action_total_counts["work_hard"] = 4;
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_work_hard_t1"});
    EXPECT_EQ(log.lines(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(state.flags.pending_achievements.is_null());
}

TEST_F(AchievementResolverTest, EachRunUnlocksAgainWhileTheMetaKeepsOneEntry) {
    start("easy_7d");
    EXPECT_EQ(turns({"work_hard", "work_hard", "work_hard"}), Ids{"common_work_hard_t1"});
    start("easy_7d");
    // Resetting the run empties its own list, so the same feat can be earned and shown again. The
    // meta record already has the id and does not gain a second copy.
    EXPECT_TRUE(state.achievements.empty());
    EXPECT_EQ(turns({"work_hard", "work_hard", "work_hard"}), Ids{"common_work_hard_t1"});
    EXPECT_EQ(saves.meta().achievements, Ids{"common_work_hard_t1"});
}

TEST_F(AchievementResolverTest, AGameOverTurnStillUnlocks) {
    start("easy_7d");
    turns({"work_hard", "work_hard"});
    state.push_recent_action("work_hard");
    // An ending already decided on this turn does not stop check(). The third hard work still
    // completes its streak and unlocks the tier.
    state.flags.ending_type = "fired";
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_work_hard_t1"});
}

TEST_F(AchievementResolverTest, TheQueueComesBackWithARestoredRun) {
    start("easy_7d");
    state.action_total_counts["toilet"] = 4;
    state.action_total_counts["play_game"] = 4;
    EXPECT_EQ(ids_of(resolver.check()), Ids{"common_toilet_t1"});
    // Taken after one check, so toilet is unlocked and play_game is still queued. The queue is
    // part of the run's flags and is therefore written out with them.
    const Json saved = state.to_dict();

    GameState restored(log);
    restored.from_dict(saved);
    // A new resolver over the restored state finds the queue there, which shows that the resolver
    // keeps no queue of its own that a reload would lose.
    AchievementResolver later(restored, saves, log);
    EXPECT_EQ(later.pending_ids(), Ids{"common_play_game_t1"});
    EXPECT_EQ(ids_of(later.check()), Ids{"common_play_game_t1"});
}

TEST_F(AchievementResolverTest, AFailedMetaWriteStillUnlocksInTheRun) {
    start("easy_7d");
    // With each write failing, the unlock is still returned and stays in the run's list. It is not
    // undone because the meta file could not be written.
    user_data.fail_every_write = true;
    state.flags.day1_fail_used = true;
    EXPECT_EQ(ids_of(resolver.check()), Ids{"rare_day1_fail_saved"});
    EXPECT_EQ(state.achievements, Ids{"rare_day1_fail_saved"});
    EXPECT_FALSE(user_data.exists("meta.json"));
}

}  // namespace
}  // namespace deskfish

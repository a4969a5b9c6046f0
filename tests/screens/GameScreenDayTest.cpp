// Between two work days: the calendars of the modes, the hand-off points, the start of a day
// and the run save.
#include <gtest/gtest.h>

#include "GameScreenTestSupport.h"
#include <algorithm>

#include <fmt/format.h>

#include "rules/EndingResolver.h"
#include "rules/EveningOffer.h"
#include "rules/NightShopItems.h"
#include "rules/SaveManager.h"

namespace deskfish::test {
namespace {

// Drives whole days through the screen and reads the run save from the raw user data, so a test
// sees what was really stored and not what the services remember.
class GameScreenDayTest : public GameScreenFixture {
protected:
    // The day stored in the run save, or 0 when there is none.
    int saved_day() const {
        const auto it = user_data.files.find(SaveManager::RUN_FILE);
        if (it == user_data.files.end()) return 0;
        // The fallback of -1 sets a save without a day apart from 0, which stands for no save.
        return json_int(Json::parse(it->second), "day", -1);
    }
    // Plays work days until the run leaves the screen, pressing every day-end panel.
    void play_to_the_end() {
        // The guard is above the 30 days of the longest mode, so a run that never ends fails its
        // checks and does not hang the test.
        for (int guard = 0; guard < 40 && view.screens.empty(); ++guard) {
            finish_day();
            // Not every day ends with a panel: the last day goes to the ending, and a weekend
            // leads straight into the next work day.
            if (screen->day_end_shown()) screen->day_end_pressed();
        }
    }
};

TEST_F(GameScreenDayTest, EasyRunOfFiveDays) {
    new_run("easy_7d");
    for (int day = 1; day <= 4; ++day) {
        SCOPED_TRACE(day);
        finish_day();
        ASSERT_TRUE(screen->day_end_shown());
        EXPECT_EQ(view.day_ends.back().title, fmt::format("第 {} 天结束", day));
        // The next day is named once, on the button.
        EXPECT_EQ(view.day_ends.back().button, fmt::format("进入第 {} 天", day + 1));
        EXPECT_EQ(view.day_ends.back().subtitle, "");
        EXPECT_FALSE(view.option_area_shown);
        // Ending a day writes nothing, so from day 2 on the save is still the one made that
        // morning. It moves on only when the panel is pressed and the next day starts.
        EXPECT_EQ(saved_day(), day == 1 ? 0 : day) << "day 1 is never saved";

        screen->day_end_pressed();
        EXPECT_EQ(state().current_day, day + 1);
        EXPECT_EQ(state().current_hour, 9);
        EXPECT_TRUE(view.option_area_shown);
        EXPECT_TRUE(screen->options_enabled());
        EXPECT_EQ(saved_day(), day + 1);
        EXPECT_EQ(view.hud.day_text, fmt::format("第 {} / 5 天", day + 1));
    }
    // Day 5 is the last one, so it leaves for the ending and adds no fifth panel.
    finish_day();
    EXPECT_EQ(view.screens, (std::vector<std::string>{"EndingShareScreen"}));
    EXPECT_EQ(saved_day(), 0) << "the run end deletes the save";
    EXPECT_EQ(view.results.size(), 40u) << "five days of eight turns";
    EXPECT_EQ(view.day_ends.size(), 4u);
}

// What a kill right after the last day leaves, before the ending card is ever made: the run
// save is gone only because the ending is already in the meta file.
TEST_F(GameScreenDayTest, TheEndingIsOnDiskBeforeTheRunSaveGoes) {
    new_run("easy_7d");
    play_to_the_end();
    ASSERT_EQ(view.screens, (std::vector<std::string>{"EndingShareScreen"}));
    EXPECT_EQ(saved_day(), 0);
    // The state still stands as the run left it, so resolving it again gives the id that should
    // have been stored.
    const std::string ending = services().endings->resolve_ending(state()).id;
    ASSERT_TRUE(user_data.exists(SaveManager::META_FILE));
    const Json seen = Json::parse(user_data.files.at(SaveManager::META_FILE))["endings_seen"];
    EXPECT_NE(std::find(seen.begin(), seen.end(), "easy_7d:" + ending), seen.end()) << seen.dump();
}

TEST_F(GameScreenDayTest, AnEndingThatCannotBeStoredKeepsTheRunSave) {
    new_run("easy_7d");
    // Stops on the morning of day 5, when the save for that day has just been written.
    for (int guard = 0; guard < 10 && state().current_day < 5; ++guard) {
        finish_day();
        screen->day_end_pressed();
    }
    ASSERT_EQ(saved_day(), 5);
    // Set only now, so the save of day 5 is on disk and what fails is the writing of the ending.
    user_data.fail_every_write = true;
    finish_day();
    ASSERT_EQ(view.screens, (std::vector<std::string>{"EndingShareScreen"}));
    // The run can still be continued from its last morning, because the save goes only after the
    // ending has been stored.
    EXPECT_EQ(saved_day(), 5);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "GameScreen: 结局未能写入图鉴，运行存档暂不删除"));
    // The ending is known in memory although its write failed.
    EXPECT_TRUE(services().saves->meta_has_ending(services().endings->resolve_ending(state()).id));
}

TEST_F(GameScreenDayTest, EveryModeRunsItsDaysAndTurns) {
    struct Case {
        const char* mode;
        int days;
        int turns_per_day;
    };
    const Case cases[] = {{"easy_7d", 5, 8}, {"hard_30d", 30, 8}, {"office_party", 7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The cases share one fixture. A screen name left from the case before would end the loop
        // below before its first day.
        view = RecordingView();
        user_data.files.clear();
        new_run(c.mode);
        // The calendar is under test, not the balance: every evening the player recovers.
        for (int guard = 0; guard < 40 && view.screens.empty(); ++guard) {
            finish_day();
            state().health = 80;
            state().stress = 40;
            state().happiness = 50;
            if (screen->day_end_shown()) screen->day_end_pressed();
        }
        EXPECT_EQ(view.screens, (std::vector<std::string>{"EndingShareScreen"}));
        // For example 30 days of 8 turns make 240 results in hard_30d, and 7 of 8 make 56 in
        // office_party.
        EXPECT_EQ(view.results.size(), static_cast<std::size_t>(c.days * c.turns_per_day));
        EXPECT_EQ(view.day_ends.size(), static_cast<std::size_t>(c.days - 1));
    }
}

TEST_F(GameScreenDayTest, NormalRunCallsTheShopAndWeekendOnTheirDays) {
    RecordingShop shop;
    RecordingWeekend weekend;
    std::vector<int> saved_at_weekend;
    // Runs at the moment the weekend opens, which shows that the save then still holds the last
    // work day and not the weekend.
    weekend.on_weekend = [&](int) { saved_at_weekend.push_back(saved_day()); };
    new_run("normal_15d", {.night_shop = &shop, .weekend = &weekend});
    play_to_the_end();

    // The shop opens on the evenings before a weekend, 5 and 10, but not on the weekend days 6 and
    // 11 nor after the last day.
    EXPECT_EQ(shop.days, (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14}));
    EXPECT_EQ(weekend.days, (std::vector<int>{6, 11}));
    std::vector<std::string> titles;
    for (const DayEndView& panel : view.day_ends) titles.push_back(panel.title);
    std::vector<std::string> expected;
    // 5 and 10 are left out because the weekend takes the place of their panel.
    for (int day : {1, 2, 3, 4, 7, 8, 9, 12, 13, 14})
        expected.push_back(fmt::format("第 {} 天结束", day));
    EXPECT_EQ(titles, expected) << "no day-end panel around a weekend, none after the last day";
    EXPECT_EQ(saved_at_weekend, (std::vector<int>{5, 10}));
    EXPECT_EQ(view.results.size(), 13u * 4u) << "thirteen work days of four turns";
    EXPECT_EQ(view.screens, (std::vector<std::string>{"EndingShareScreen"}));
    EXPECT_EQ(saved_day(), 0);
}

TEST_F(GameScreenDayTest, WeekendDoneStartsTheNextWorkDayAtOnceAndSavesIt) {
    RecordingWeekend weekend;
    new_run("normal_15d", {.weekend = &weekend});
    state().current_day = 5;
    // A turn takes two hours in this mode, four of them from 9 to 17, so 15 leaves exactly one
    // turn before the day ends.
    state().current_hour = 15;
    work_turn();
    EXPECT_EQ(weekend.days, (std::vector<int>{6}));
    EXPECT_FALSE(screen->day_end_shown());
    // Day 5 is followed by weekend day 6, and the next work day is 7, with no button to press in
    // between.
    EXPECT_EQ(state().current_day, 7);
    EXPECT_EQ(state().current_hour, 9);
    EXPECT_TRUE(screen->options_enabled());
    EXPECT_EQ(saved_day(), 7);
}

TEST_F(GameScreenDayTest, WithoutAWeekendPointDaySixIsAPlainDay) {
    new_run("normal_15d");
    // The same evening as in the test above, but with no weekend point given to the screen, so the
    // usual panel announces day 6.
    state().current_day = 5;
    finish_day();
    ASSERT_TRUE(screen->day_end_shown());
    EXPECT_EQ(view.day_ends.back().button, "进入第 6 天");
}

TEST_F(GameScreenDayTest, TheShopHoldsTheDayUntilItCloses) {
    RecordingShop shop;
    // With hold set, the shop keeps its closing callback in pending, and the test decides when the
    // evening goes on.
    shop.hold = true;
    new_run("normal_15d", {.night_shop = &shop});
    finish_day();
    EXPECT_EQ(shop.days, (std::vector<int>{1}));
    EXPECT_TRUE(screen->waiting());
    EXPECT_FALSE(screen->day_end_shown());
    EXPECT_EQ(state().current_day, 2) << "the shop opens after the day counter moved on";
    // The button is pressed before its panel exists, and the screen has to ignore it.
    screen->day_end_pressed();
    EXPECT_EQ(state().current_hour, 17) << "no work day starts while the shop is open";

    shop.pending();
    EXPECT_TRUE(screen->day_end_shown());
    EXPECT_EQ(view.day_ends.back().title, "第 1 天结束");
    screen->day_end_pressed();
    // The closing callback is called once more after day 2 has begun. It must neither bring a
    // panel back nor move the day.
    shop.pending();
    EXPECT_EQ(view.day_ends.size(), 1u) << "a second close changes nothing";
    EXPECT_EQ(state().current_day, 2);
}

TEST_F(GameScreenDayTest, APurchaseShowsOnTheHudBeforeTheDayEndPanel) {
    RecordingShop shop;
    shop.hold = true;
    new_run("normal_15d", {.night_shop = &shop});
    finish_day();
    // Read while the shop is open. The HUD has to pick up the change when the shop closes, as
    // nothing else refreshes it here.
    const int before = state().money;
    state().money -= 30;  // what buying the convenience-store dinner does
    shop.pending();
    ASSERT_TRUE(screen->day_end_shown());
    EXPECT_EQ(view.hud.money.value, before - 30);
}

// Reduces the HUD's buffs to name and day text in their shown order, so a whole list can be
// compared at once.
std::vector<std::pair<std::string, std::string>> buffs_of(const HudModel& hud) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const HudBuff& buff : hud.buffs) out.emplace_back(buff.name, buff.days_text);
    return out;
}
using Buffs = std::vector<std::pair<std::string, std::string>>;

// The evening's HUD stays on the day whose evening it is, under the panel that says it ended,
// and lists what was bought for the days to come; each work day then lists what acts on it
// until it runs out.
TEST_F(GameScreenDayTest, TheHudFollowsTheEveningAndTheBuffsBoughtInIt) {
    RecordingShop shop;
    shop.hold = true;
    new_run("normal_15d", {.night_shop = &shop});
    state().money = 500;
    finish_day();
    ASSERT_EQ(shop.days, std::vector<int>{1});
    // noise_cancel lasts for day 2 only. desk_kit covers days 2 and 3, so it reads two days from
    // tomorrow in the evening, two days left on day 2 and today on day 3.
    for (const char* id : {"noise_cancel", "desk_kit"})
        take_offer(state(), *services().events, *find_shop_item(id), id);
    shop.pending();
    ASSERT_TRUE(screen->day_end_shown());
    EXPECT_EQ(view.day_ends.back().title, "第 1 天结束");
    // The state already counts day 2 at this point, so the HUD cannot simply show current_day.
    EXPECT_EQ(view.hud.day_text, "第 1 / 15 天");
    EXPECT_EQ(view.hud.clock_text, "17:00");
    EXPECT_EQ(buffs_of(view.hud), (Buffs{{"降噪耳机", "明天"}, {"工位整理包", "明天起 2 天"}}));

    screen->day_end_pressed();
    EXPECT_EQ(view.hud.day_text, "第 2 / 15 天");
    EXPECT_EQ(view.hud.clock_text, "09:00");
    EXPECT_EQ(buffs_of(view.hud), (Buffs{{"降噪耳机", "今天"}, {"工位整理包", "还剩 2 天"}}));

    // From here the shop closes by itself, so no call to pending is needed in the evenings.
    shop.hold = false;
    finish_day();
    screen->day_end_pressed();
    EXPECT_EQ(buffs_of(view.hud), (Buffs{{"工位整理包", "今天"}}));
    finish_day();
    screen->day_end_pressed();
    EXPECT_EQ(buffs_of(view.hud), Buffs{}) << "day 4 has nothing left";
}

// A run continued from its save knows its timed buffs by name; what they do not account for
// (a bought item, a buff on its last day) is listed as one entry for today.
TEST_F(GameScreenDayTest, AContinuedRunListsWhatItsSaveCanTell) {
    struct Case {
        const char* what;
        std::vector<const char*> bought;  // on the evening of day 1
        int days_played;                  // the save is that of the day after them
        Buffs listed;
    };
    // desk_kit bought on day 1 acts on days 2 and 3. In the save of day 2 it still has its name
    // and two days. In the save of day 3 it is on its last day and shows up only as the general
    // entry for today.
    const Case cases[] = {
        {"a buff with days to come", {"desk_kit"}, 1, {{"工位整理包", "还剩 2 天"}}},
        {"and tomorrow's item", {"desk_kit", "eye_screen"}, 1, {{"工位整理包", "还剩 2 天"}, {"今日加成", "今天"}}},
        {"a buff on its last day", {"desk_kit"}, 2, {{"今日加成", "今天"}}},
        {"nothing bought", {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build_services();
        RecordingShop shop;
        shop.hold = true;
        new_run("normal_15d", {.night_shop = &shop});
        state().money = 500;
        finish_day();
        for (const char* id : c.bought) take_offer(state(), *services().events, *find_shop_item(id), id);
        shop.pending();
        screen->day_end_pressed();
        shop.hold = false;
        // Day 1 was played above with its purchases, so a case with days_played of 1 skips this
        // loop.
        for (int day = 2; day <= c.days_played; ++day) {
            finish_day();
            screen->day_end_pressed();
        }
        ASSERT_EQ(saved_day(), c.days_played + 1);
        // Drops the screen and then all services, so the list shown afterwards can only come from
        // the save file.
        screen.reset();
        build_services();
        ASSERT_TRUE(services().saves->load_run());
        open_screen();
        EXPECT_EQ(buffs_of(view.hud), c.listed);
    }
}

TEST_F(GameScreenDayTest, LastDayOfANormalRunHasNoShop) {
    RecordingShop shop;
    new_run("normal_15d", {.night_shop = &shop});
    state().current_day = 15;
    finish_day();
    EXPECT_TRUE(shop.days.empty());
    EXPECT_EQ(view.screens, (std::vector<std::string>{"EndingShareScreen"}));
}

TEST_F(GameScreenDayTest, WeekendPastTheLastDayEndsTheRun) {
    struct ShortWeekend final : WeekendPoint {
        // Reports day 99, beyond the 15 of this mode, and does so from inside the call, before
        // show_weekend has returned.
        void show_weekend(int, std::function<void(int)> done) override { done(99); }
    } weekend;
    new_run("normal_15d", {.weekend = &weekend});
    state().current_day = 5;
    finish_day();
    EXPECT_EQ(view.screens, (std::vector<std::string>{"EndingShareScreen"}));
}

TEST_F(GameScreenDayTest, AWeekendReportingAnEarlierDayStillMovesTheCalendarOn) {
    struct BackwardsWeekend final : WeekendPoint {
        // Day 3 lies before the weekend that was just shown. Taking it as it stands would send the
        // run back.
        void show_weekend(int, std::function<void(int)> done) override { done(3); }
    } weekend;
    new_run("normal_15d", {.weekend = &weekend});
    state().current_day = 5;
    state().current_hour = 15;
    work_turn();
    // The calendar goes to the day after weekend day 6, whatever was reported, and the odd value
    // is logged once.
    EXPECT_EQ(state().current_day, 7);
    EXPECT_EQ(state().current_hour, 9);
    EXPECT_EQ(count_log_lines("GameScreen: 周末返回的日期 3"), 1);
}

TEST_F(GameScreenDayTest, EndOfDayCleansUpAndTheNextDayStartsWithItsEffects) {
    new_run("easy_7d");
    state().current_hour = 16;
    // The last turn is played but not yet continued, so the state can be changed before the
    // end-of-day steps run in continue_pressed().
    screen->press_option(0);
    ASSERT_EQ(screen->next_step(), GameScreen::END_DAY);
    // What the evening left behind.
    state().set_state("anxious");
    state().set_state("overheated");
    state().set_state("guilty");
    state().suspicion = 4;
    state().happiness = 50;
    state().night_shop_next_day_bonus = {{"happiness", 5}};
    state().queue_next_day_mods({{"stress_gain_reduction", 3}});
    state().daily_action_counts["work_hard"] = 8;
    screen->continue_pressed();

    ASSERT_TRUE(screen->day_end_shown());
    // The evening part: the day's strain is noted in a flag, overheated and the action counts are
    // cleared, and guilty stays for the next day.
    EXPECT_TRUE(state().flags.status_survivor);
    EXPECT_FALSE(state().has_state("overheated"));
    EXPECT_TRUE(state().has_state("guilty"));
    EXPECT_TRUE(state().daily_action_counts.empty());

    screen->day_end_pressed();
    // The morning part: suspicion decays from 4 to 0, the bonus lifts happiness from 50 to 55 and
    // is used up, and the queued modifier becomes one of the day's own.
    EXPECT_EQ(state().suspicion, 0);
    EXPECT_TRUE(log.contains("[DAY START] day=2  suspicion_before=4  suspicion_after_decay=0"));
    EXPECT_EQ(state().happiness, 55);
    EXPECT_TRUE(state().night_shop_next_day_bonus.empty());
    EXPECT_EQ(state().get_day_mod("stress_gain_reduction"), 3);
}

TEST_F(GameScreenDayTest, ADayWithoutStrainSetsNoSurvivorFlag) {
    new_run("easy_7d");
    finish_day();
    EXPECT_FALSE(state().flags.status_survivor);
}

TEST_F(GameScreenDayTest, ATwoDayBuffActsOnBothWorkDaysAcrossTheWeekend) {
    RecordingWeekend weekend;
    new_run("normal_15d", {.weekend = &weekend});
    state().current_day = 5;
    state().current_hour = 15;
    screen->press_option(0);
    // Lasts two work days and has two effects: a modifier that holds all day and a stress change
    // of -4 that comes each morning.
    state().add_timed_buff("desk_kit_2d", "工位整理包", 2, {{"qte_time_bonus", 0.3}},
                           {{"stress", -4}});
    int stress_at_weekend = 0;
    // Taken as the weekend opens, so the comparison below covers only what happens between that
    // point and the start of day 7.
    weekend.on_weekend = [&](int) { stress_at_weekend = state().stress; };
    screen->continue_pressed();

    ASSERT_EQ(state().current_day, 7);
    EXPECT_EQ(state().stress, stress_at_weekend - 4);
    EXPECT_DOUBLE_EQ(state().get_day_mod("qte_time_bonus"), 0.3);

    struct Step {
        int day;
        int stress_change;
    };
    // The buff acts on days 7 and 8. The weekend uses up none of its days, so day 8 still brings
    // -4 and day 9 brings nothing.
    for (const Step step : {Step{8, -4}, Step{9, 0}}) {
        SCOPED_TRACE(step.day);
        finish_day();
        ASSERT_TRUE(screen->day_end_shown());
        // Read with the panel up, so the difference is the morning's work alone and not that of
        // the day's turns.
        const int before = state().stress;
        screen->day_end_pressed();
        EXPECT_EQ(state().current_day, step.day);
        EXPECT_EQ(state().stress, before + step.stress_change);
    }
    EXPECT_DOUBLE_EQ(state().get_day_mod("qte_time_bonus"), 0.0);
}

TEST_F(GameScreenDayTest, ADoubleContinueEndsOnlyOneDay) {
    new_run("easy_7d");
    state().current_hour = 16;
    screen->press_option(0);
    screen->continue_pressed();
    // The second press comes when the panel is already up, and the second day_end_pressed() when
    // day 2 is already running. Both must do nothing.
    screen->continue_pressed();
    screen->day_end_pressed();
    screen->day_end_pressed();
    EXPECT_EQ(state().current_day, 2);
    EXPECT_EQ(view.day_ends.size(), 1u);
    EXPECT_EQ(count_log_lines("[DAY START]"), 1);
}

TEST_F(GameScreenDayTest, AContinuedRunPicksUpAtItsSavedDay) {
    new_run("easy_7d");
    finish_day();
    screen->day_end_pressed();
    ASSERT_EQ(saved_day(), 2);
    // Noted after day 2 has started, so equal values after loading show that the morning's effects
    // are not applied a second time.
    const int suspicion = state().suspicion;
    const int stress = state().stress;

    // A new process: fresh services over the same user data.
    screen.reset();
    build_services();
    ASSERT_TRUE(services().saves->load_run());
    // Both recorders are emptied, so the turns and log lines counted below belong to the continued
    // run only.
    view = RecordingView();
    log.clear();
    open_screen();
    EXPECT_EQ(state().current_day, 2);
    EXPECT_EQ(state().current_hour, 9);
    EXPECT_EQ(state().suspicion, suspicion);
    EXPECT_EQ(state().stress, stress);
    EXPECT_EQ(count_log_lines("[DAY START]"), 0) << "creating the screen starts no day";
    EXPECT_EQ(view.hud.day_text, "第 2 / 5 天");

    play_to_the_end();
    // Four days of eight turns.
    EXPECT_EQ(view.results.size(), 32u) << "days 2 to 5";
    EXPECT_EQ(view.screens, (std::vector<std::string>{"EndingShareScreen"}));
}

}  // namespace
}  // namespace deskfish::test

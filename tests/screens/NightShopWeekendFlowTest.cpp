// The evening and the weekend plugged into the real day cycle: what the shop and the weekend
// set acts on the work days it should, across the weekend.
#include <gtest/gtest.h>

#include "GameScreenTestSupport.h"
#include "rules/GameState.h"
#include "screens/NightShopScreen.h"
#include "screens/WeekendScreen.h"

namespace deskfish::test {
namespace {

// Ignores everything but the number of pages drawn, which is enough to tell whether the shop
// opened at all; the rest is read from the screen or the run's state.
struct QuietShopView final : NightShopView {
    void show_shop_page(const NightShopPage&) override { ++pages; }
    void show_result_modal(const ResultModalRecord&) override {}
    void hide_result_modal() override {}
    void hide_shop() override {}
    int pages = 0;
};

// Keeps only the page titles, since they carry the number of the week.
struct QuietWeekendView final : WeekendView {
    void show_weekend_page(const WeekendPage& p) override { titles.push_back(p.title); }
    void show_weekend_result(const WeekendResultPage&) override {}
    void hide_weekend() override {}
    std::vector<std::string> titles;
};

class NightShopWeekendFlowTest : public GameScreenFixture {
protected:
    void start_run_on_day(int day) {
        // The reset comes first because it sets the day itself; day and money are then put over
        // it, with enough money that no purchase fails for lack of it. The game screen gets plain
        // pointers to the shop and the weekend, so both must exist before it opens and stay alive
        // while it is used.
        state().reset_for_new_game("normal_15d");
        state().current_day = day;
        state().money = 1000;
        shop = std::make_unique<NightShopScreen>(services(), shop_view);
        weekend = std::make_unique<WeekendScreen>(services(), weekend_view);
        open_screen(TurnSeams{.night_shop = shop.get(), .weekend = weekend.get()});
    }
    // Plays the day up to its last result panel; Continue then ends the day.
    void play_to_day_end() {
        // The bound turns a day that never ends into a failure instead of a hang. The step is
        // checked before Continue, so the last panel is left open and the caller can still queue
        // draws before the shop appears.
        for (int guard = 0; guard < 20; ++guard) {
            steady_press();
            if (screen->next_step() == GameScreen::END_DAY) return;
            screen->continue_pressed();
        }
        FAIL() << "the day did not end";
    }
    void steady_press() {
        // Alternates the two actions so that none directly follows itself: work_hard, fake_work,
        // work_hard and so on, also across days as long as the list carries over. The emptiness
        // check must stay in front, as back() on an empty vector is undefined.
        const auto& recent = state().recent_actions;
        press(!recent.empty() && recent.back() == "work_hard" ? "fake_work" : "work_hard");
    }
    void buy(const std::string& id) {
        for (std::size_t i = 0; i < shop->offer().size(); ++i) {
            if (shop->offer()[i]->id == id) {
                shop->press_card(static_cast<int>(i));
                // Dismissing the modal ends the visit and lets the cycle go on to the weekend or
                // the day-end panel, so the offer is not touched again afterwards.
                shop->modal_dismissed();
                return;
            }
        }
        FAIL() << id << " is not on offer";
    }
    void take(const std::string& id) {
        for (std::size_t i = 0; i < weekend->selected_choices().size(); ++i) {
            if (weekend->selected_choices()[i]->id == id) {
                weekend->press_card(static_cast<int>(i));
                // Leaves the weekend as well, so when this returns the next work day has begun
                // with its mods in force.
                weekend->next_week_pressed();
                return;
            }
        }
        FAIL() << id << " is not on offer";
    }
    double mod(const char* key) const { return set->services().state->get_day_mod(key); }

    QuietShopView shop_view;
    QuietWeekendView weekend_view;
    std::unique_ptr<NightShopScreen> shop;
    std::unique_ptr<WeekendScreen> weekend;
};

// Nothing shown yet, so all six risk-control and state-fix items weigh the same; a draw of 0
// takes the first of them (noise_cancel), the top draw the last of the others.
TEST_F(NightShopWeekendFlowTest, HeadphonesFromShopAndWeekendAddUpOnDaySeven) {
    start_run_on_day(5);
    play_to_day_end();
    // Queued only once the day has been played, so that its actions cannot use up numbers meant
    // for the shop's three picks.
    random.then_uniform(0.999).then_uniform(0.0).then_uniform(0.999);
    screen->continue_pressed();
    ASSERT_TRUE(shop->shown());
    EXPECT_EQ(shop->day(), 5);
    buy("noise_cancel");

    ASSERT_TRUE(weekend->shown()) << "the weekend follows the shop after day 5";
    EXPECT_EQ(weekend->start_day(), 6);
    state().week_qte_fail_count = 2;
    take("weekend_noise_cancel");
    EXPECT_EQ(state().week_qte_fail_count, 0);

    // The weekend takes up day 6, so work resumes on 7.
    EXPECT_EQ(state().current_day, 7);
    EXPECT_TRUE(view.day_ends.empty()) << "no day-end panel after a weekend";
    // 3 from the shop plus 3 from the weekend, and likewise 2 + 2 for suspicion. The shop's share
    // holds for this one day, the weekend's for three.
    EXPECT_DOUBLE_EQ(mod("stress_gain_reduction"), 6.0);
    EXPECT_DOUBLE_EQ(mod("suspicion_gain_reduction"), 4.0);
    EXPECT_DOUBLE_EQ(mod("qte_time_bonus"), 0.2);

    // day is the one reached at the end of each round: the first round plays day 7 and arrives at
    // 8. Only the weekend's 3 is left by then.
    for (int day : {8, 9}) {
        play_to_day_end();
        screen->continue_pressed();
        ASSERT_TRUE(shop->shown());
        shop->skip_pressed();
        ASSERT_TRUE(screen->day_end_shown());
        screen->day_end_pressed();
        EXPECT_EQ(state().current_day, day);
        EXPECT_DOUBLE_EQ(mod("stress_gain_reduction"), 3.0) << "day " << day;
    }
    play_to_day_end();
    screen->continue_pressed();
    shop->skip_pressed();
    screen->day_end_pressed();
    EXPECT_EQ(state().current_day, 10);
    EXPECT_DOUBLE_EQ(mod("stress_gain_reduction"), 0.0) << "three work days only";
}

TEST_F(NightShopWeekendFlowTest, DeskKitAfterDayTenLastsDaysTwelveAndThirteen) {
    start_run_on_day(10);
    play_to_day_end();
    // desk_kit is the fourth of the six candidates, so its draw is (3 + 0.5) / 6, the middle of
    // its slice.
    random.then_uniform(0.999).then_uniform(3.5 / 6).then_uniform(0.999);
    screen->continue_pressed();
    buy("desk_kit");
    ASSERT_TRUE(weekend->shown());
    EXPECT_EQ(weekend_view.titles.back(), "🎉 第 2 周・周末复盘");
    // Read after the purchase but before the weekend, because take covers both the weekend's +12
    // and the start of day 12 with its -4. The net change is therefore +8.
    const int stress_before = state().stress;
    take("weekend_part_time");  // stress +12 at the weekend
    EXPECT_EQ(state().current_day, 12);
    EXPECT_EQ(state().stress, stress_before + 12 - 4) << "the kit's start effect on day 12";
    EXPECT_DOUBLE_EQ(mod("qte_time_bonus"), 0.3);

    play_to_day_end();
    screen->continue_pressed();
    shop->skip_pressed();
    screen->day_end_pressed();
    EXPECT_EQ(state().current_day, 13);
    EXPECT_DOUBLE_EQ(mod("qte_time_bonus"), 0.3);
    // Day 13 is the second and last day of the buff. The weekend in between used none of it up,
    // and on the day after this the bonus reads 0 again.
    play_to_day_end();
    screen->continue_pressed();
    shop->skip_pressed();
    screen->day_end_pressed();
    EXPECT_DOUBLE_EQ(mod("qte_time_bonus"), 0.0);
}

TEST_F(NightShopWeekendFlowTest, NoShopAfterTheLastDay) {
    start_run_on_day(15);
    play_to_day_end();
    // From the last day Continue leads straight to the ending, so the shop draws no page although
    // it was plugged in like on other days.
    screen->continue_pressed();
    EXPECT_EQ(shop_view.pages, 0);
    EXPECT_EQ(view.screens, std::vector<std::string>{"EndingShareScreen"});
}

}  // namespace
}  // namespace deskfish::test

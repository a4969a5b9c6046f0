/*
 * Drives the weekend screen through a recording view and checks what it offers, shows and changes
 * in the game state. A test sets the state, queues a shuffle order, opens a day, presses a card by
 * its index and then reads the recorded pages, the state and the days passed to the done callback.
 * The order matters: the shuffle and the state must be ready before the weekend opens, because the
 * offer and the status pills are made at that point. A weekend finishes only after a choice has
 * led to the result page and the next-week button is pressed there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "GameScreenTestSupport.h"
#include "rules/GameState.h"
#include "screens/WeekendScreen.h"

namespace deskfish::test {
namespace {

// Stands in for the real view. The vectors keep every page, so back() is the latest and size()
// tells how often the screen asked for one, while the two flags follow what a player would have in
// front of them. Showing a page clears result_shown, since a new weekend replaces an old result.
class RecordingWeekendView final : public WeekendView {
public:
    void show_weekend_page(const WeekendPage& p) override {
        pages.push_back(p);
        shown = true;
        result_shown = false;
    }
    void show_weekend_result(const WeekendResultPage& r) override {
        results.push_back(r);
        result_shown = true;
    }
    void hide_weekend() override {
        shown = false;
        result_shown = false;
    }

    std::vector<WeekendPage> pages;
    std::vector<WeekendResultPage> results;
    bool shown = false;
    bool result_shown = false;
};

class WeekendScreenTest : public GameScreenFixture {
protected:
    // state() and services() belong to the base fixture, so its SetUp runs before either is used.
    // The state is reset before the screen is built.
    void SetUp() override {
        GameScreenFixture::SetUp();
        state().reset_for_new_game("normal_15d");
        weekend = std::make_unique<WeekendScreen>(services(), weekend_view);
    }

    // Every open adds to the same done list, so a test that plays two weekends sees both next days
    // in order.
    void open(int day) {
        weekend->show_weekend(day, [this](int next) { done.push_back(next); });
    }
    std::vector<std::string> offered() const {
        std::vector<std::string> ids;
        for (const WeekendChoice* c : weekend->selected_choices()) ids.push_back(c->id);
        return ids;
    }
    // The position in the offer is also the index press_card expects; -1 means the choice is not
    // on offer.
    int index_of(const std::string& id) const {
        const auto ids = offered();
        const auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
    }
    // Offers `id` by shuffling it to the front of the pool.
    void open_with(int day, const std::string& id) {
        // Rebuilds the pool the screen shuffles: catalogue order, without the fixed rest_at_home,
        // and without the checkup for a healthy player. Both the length and the positions must
        // match the screen's own pool, or the queued order picks something else or does not apply.
        std::vector<std::string> pool;
        for (const WeekendChoice& c : WEEKEND_CHOICES) {
            if (c.id == "rest_at_home") continue;
            if (c.id == "hospital_checkup" && !state().has_state("hemorrhoids") &&
                state().health > 45)
                continue;
            pool.push_back(c.id);
        }
        // Puts the wanted index first and keeps the others in order: index 2 in a pool of four
        // gives {2, 0, 1, 3}. The id must be in the pool; otherwise std::find returns the end and
        // the first index would lie one past the last choice.
        std::vector<std::size_t> order;
        const auto at =
            static_cast<std::size_t>(std::find(pool.begin(), pool.end(), id) - pool.begin());
        order.push_back(at);
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (i != at) order.push_back(i);
        }
        random.then_permutation(order);
        open(day);
    }
    // A failed ASSERT returns from this helper only. It keeps -1 away from press_card, but the
    // calling test carries on.
    void take(const std::string& id) {
        const int i = index_of(id);
        ASSERT_GE(i, 0) << id << " is not on offer";
        weekend->press_card(i);
    }

    // Declared before the screen that draws on it, so it is destroyed after the screen.
    RecordingWeekendView weekend_view;
    std::unique_ptr<WeekendScreen> weekend;
    std::vector<int> done;
};

TEST_F(WeekendScreenTest, RestAtHomeFirstThenThreeDifferentOthers) {
    // Each order has four entries because a healthy player's pool has four choices; the first
    // three of the shuffled pool join rest_at_home. The weekend is reopened each time without
    // finishing the last one, and the offer is made anew.
    for (auto order :
         std::vector<std::vector<std::size_t>>{{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}}) {
        random.then_permutation(order);
        open(6);
        const auto ids = offered();
        ASSERT_EQ(ids.size(), 4u);
        EXPECT_EQ(ids[0], "rest_at_home");
        const std::set<std::string> rest(ids.begin() + 1, ids.end());
        EXPECT_EQ(rest.size(), 3u);
        EXPECT_FALSE(rest.contains("rest_at_home"));
        EXPECT_FALSE(rest.contains("hospital_checkup"));
    }
}

struct CheckupCase {
    const char* name;
    int health;
    const char* state;  // nullptr: none
    bool offered;
};

class CheckupOffer : public WeekendScreenTest, public ::testing::WithParamInterface<CheckupCase> {};

// The checkup is the last of five in the pool, so a reversed shuffle puts it first when it is
// there; without it the pool has four and the five-long shuffle does not apply.
TEST_P(CheckupOffer, ByConditionOrLowHealth) {
    state().health = GetParam().health;
    if (GetParam().state) state().set_state(GetParam().state);
    random.then_permutation({4, 3, 2, 1, 0});
    open(6);
    // With the checkup on offer, the reversed order must put it right behind the fixed first card.
    // The second check is for the rows without it: there it must be absent altogether, not merely
    // in another place.
    EXPECT_EQ(index_of("hospital_checkup") == 1, GetParam().offered);
    EXPECT_EQ(index_of("hospital_checkup") != -1, GetParam().offered);
}

// The health limit is inclusive: 45 brings the checkup and 46 does not. The rows with a condition
// use health 90, so that the condition alone decides.
INSTANTIATE_TEST_SUITE_P(Cases, CheckupOffer,
                         ::testing::Values(CheckupCase{"health_45", 45, nullptr, true},
                                           CheckupCase{"health_46", 46, nullptr, false},
                                           CheckupCase{"hemorrhoids", 90, "hemorrhoids", true},
                                           CheckupCase{"toilet_slack", 90, "toilet_slack", true},
                                           CheckupCase{"depressed_is_not_enough", 90, "depressed",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeekendScreenTest, HeaderByWeekAndCards) {
    open(6);
    EXPECT_EQ(weekend_view.pages.back().title, "🎉 第 1 周・周末复盘");
    EXPECT_EQ(weekend_view.pages.back().subtitle, "先判断状态，再决定下周怎么扛");
    EXPECT_EQ(weekend_view.pages.back().section_title, "✦  选择你的周末安排  ✦");
    const OptionCardRecord& rest = weekend_view.pages.back().cards[0];
    EXPECT_EQ(rest.variant, "weekend");
    EXPECT_EQ(rest.title, "在家躺平");
    EXPECT_EQ(rest.group, "恢复型");
    EXPECT_EQ(rest.cat, "recovery");
    // The effect holds two lines split by a newline: the stat changes first, then what lasts
    // beyond them.
    EXPECT_EQ(rest.effect, "健+10・压-20・乐+4\n缓解紧绷・心虚");
    EXPECT_EQ(rest.extra_tag, "");
    // Day 6 belongs to week 1 and day 11 to week 2, so the number in the title has to come from
    // the day passed in.
    open(11);
    EXPECT_EQ(weekend_view.pages.back().title, "🎉 第 2 周・周末复盘");
}

// The danger flags are in the order of the pills: money, health, stress, suspicion, fails. The
// values array in the test must keep the same order, as all three are read with one index.
struct PillCase {
    int money, health, stress, suspicion, fails;
    std::array<bool, 5> danger;
};

class StatusPills : public WeekendScreenTest, public ::testing::WithParamInterface<PillCase> {};

TEST_P(StatusPills, DangerAtTheThresholds) {
    const PillCase& c = GetParam();
    state().money = c.money;
    state().health = c.health;
    state().stress = c.stress;
    state().suspicion = c.suspicion;
    state().week_qte_fail_count = c.fails;
    open(6);
    const auto& pills = weekend_view.pages.back().pills;
    const std::array<int, 5> values{c.money, c.health, c.stress, c.suspicion, c.fails};
    for (std::size_t i = 0; i < pills.size(); ++i) {
        EXPECT_EQ(pills[i].danger, c.danger[i]) << pills[i].label;
        EXPECT_EQ(pills[i].value, std::to_string(values[i]));
        EXPECT_EQ(pills[i].value_color, c.danger[i] ? UIHelper::TXT_RED : UIHelper::TXT_A_WARM);
    }
    EXPECT_EQ(pills[0].label, "余额");
    EXPECT_EQ(pills[4].icon, "❌");
}

// The first row sits one step on the calm side of every limit and the second right on it: danger
// starts below 120 money, at 35 health or less, and from 70 stress, 60 suspicion and 3 fails
// upwards. Each row is all or nothing, which is why its first flag is enough to name the test.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusPills,
    ::testing::Values(PillCase{120, 36, 69, 59, 2, {false, false, false, false, false}},
                      PillCase{119, 35, 70, 60, 3, {true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.danger[0] ? "AllInDanger" : "AllSafe"); });

TEST_F(WeekendScreenTest, BelowSixtyOnlyTheFreeChoicesCanBeTaken) {
    // One short of the 60 that organize_desk costs, so the cheapest paid card in this offer is
    // just out of reach.
    state().money = 59;
    random.then_permutation({3, 1, 2, 0});  // organize_desk, noise cancel, part time
    open(6);
    for (std::size_t i = 0; i < 4; ++i) {
        const OptionCardRecord& card = weekend_view.pages.back().cards[i];
        EXPECT_EQ(card.can_select, weekend->selected_choices()[i]->cost == 0) << card.title;
        // The hint is filled in on every card, even one that can be taken; the card's look shows
        // it only when the card is dimmed.
        EXPECT_EQ(card.disable_hint, "余额不足");
    }
    take("organize_desk");
    // Pressing a card that cannot be afforded is ignored: no result page opens and no money is
    // taken.
    EXPECT_FALSE(weekend->result_shown());
    EXPECT_EQ(state().money, 59);
}

TEST_F(WeekendScreenTest, RestAtStress75LeavesTenseAndShowsTheMeasuredLine) {
    state().stress = 75;
    state().health = 50;
    state().happiness = 40;
    state().set_state("tense");
    state().set_state("guilty");
    state().week_qte_fail_count = 4;
    open(6);
    take("rest_at_home");
    // 75 - 20 = 55, which is still not under 50, so tense stays. guilty has no such condition and
    // goes.
    EXPECT_EQ(state().stress, 55);
    EXPECT_TRUE(state().has_state("tense")) << "still at or above 50";
    EXPECT_FALSE(state().has_state("guilty"));
    EXPECT_EQ(state().week_qte_fail_count, 0);
    const WeekendResultPage& r = weekend_view.results.back();
    // The line gives the differences actually made to the state: happiness 40 to 44, health 50 to
    // 60, stress 75 to 55.
    EXPECT_EQ(r.stats_line, "快乐 +4  健康 +10  压力 -20");
    EXPECT_EQ(r.title, "在家躺平");
    EXPECT_EQ(r.flavor, "你基本没出门，好好睡了两天，整个人终于缓过来一点。");
    EXPECT_EQ(r.image_path, "assets/ui/cards/weekend/weekend_rest.png");
    // This text describes the choice and not the outcome: it names tense as eased although the
    // state above still has it.
    EXPECT_EQ(r.lasting_line, "✦ 缓解紧绷・心虚");
    EXPECT_EQ(r.button_text, "进入下一周");
}

struct ResultCase {
    const char* id;
    const char* stats_line;
    const char* lasting;
    const char* image;
};

class ChoiceResult : public WeekendScreenTest, public ::testing::WithParamInterface<ResultCase> {};

// The starting values leave room on both sides, because the stats line is measured and a value
// stopped at a limit would show a smaller change. Money 500 pays for any row here, and health 90
// keeps the checkup out of the pool.
TEST_P(ChoiceResult, StatsAndLastingLines) {
    state().money = 500;
    state().health = 90;
    state().stress = 30;
    state().happiness = 50;
    state().suspicion = 40;
    open_with(6, GetParam().id);
    take(GetParam().id);
    ASSERT_EQ(weekend_view.results.size(), 1u);
    EXPECT_EQ(weekend_view.results.back().stats_line, GetParam().stats_line);
    EXPECT_EQ(weekend_view.results.back().lasting_line, GetParam().lasting);
    EXPECT_EQ(weekend_view.results.back().image_path, GetParam().image);
}

// A choice with no lasting effect gives an empty line, without the leading mark. organize_desk
// shares its picture with resting at home, so paths need not be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceResult,
    ::testing::Values(ResultCase{"weekend_part_time", "金钱 +260  快乐 -6  健康 -8  压力 +12", "",
                                 "assets/ui/cards/weekend/weekend_parttime.png"},
                      ResultCase{"organize_desk", "金钱 -60  警觉 -18  压力 -4", "✦ 首次QTE+0.3秒",
                                 "assets/ui/cards/weekend/weekend_rest.png"},
                      ResultCase{"weekend_noise_cancel", "金钱 -150", "✦ QTE+0.2秒",
                                 "assets/ui/cards/weekend/weekend_headphones.png"},
                      ResultCase{"go_out", "金钱 -80  快乐 +20  健康 +2  压力 -10",
                                 "✦ 缓解郁闷・上头", "assets/ui/cards/weekend/weekend_outing.png"}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(WeekendScreenTest, BuffsStartOnTheNextWorkDays) {
    state().money = 500;
    open_with(6, "weekend_noise_cancel");
    take("weekend_noise_cancel");
    ASSERT_TRUE(state().timed_buffs.contains("quiet_ears"));
    // All three days are still left and no day modifier is active, so taking the buff at the
    // weekend does not use up any of it.
    EXPECT_EQ(state().timed_buffs.at("quiet_ears").days, 3);
    EXPECT_EQ(state().timed_buffs.at("quiet_ears").name, "耳根清净");
    EXPECT_TRUE(state().active_day_mods.empty());
}

// Part-time work costs 8 health, so 5 would fall to -3 and is held at 0. The weekend must still
// report day 12 as usual instead of breaking off.
TEST_F(WeekendScreenTest, PartTimeMayEmptyHealthWithoutEndingAnything) {
    state().health = 5;
    open_with(11, "weekend_part_time");
    take("weekend_part_time");
    EXPECT_EQ(state().health, 0);
    weekend->next_week_pressed();
    EXPECT_EQ(done, std::vector<int>{12});
}

TEST_F(WeekendScreenTest, DoneCarriesTheNextDayOnceAndCancelDoesNothing) {
    open(6);
    // True means the screen has taken the input, although nothing closes. Once the weekend is over
    // the same call returns false.
    EXPECT_TRUE(weekend->cancel_input());
    EXPECT_TRUE(weekend_view.shown) << "no way out but a choice";
    weekend->next_week_pressed();
    EXPECT_TRUE(done.empty()) << "no result page yet";
    take("rest_at_home");
    take("rest_at_home");
    EXPECT_EQ(weekend_view.results.size(), 1u) << "the result page covers the cards";
    // Only the first press reports the next day; the second finds the weekend already closed, so
    // the callback does not run twice.
    weekend->next_week_pressed();
    weekend->next_week_pressed();
    EXPECT_EQ(done, std::vector<int>{7});
    EXPECT_FALSE(weekend_view.shown);
    EXPECT_FALSE(weekend->cancel_input());

    // A finished screen can be opened again, and the new weekend reports its own next day once.
    open(11);
    take("rest_at_home");
    weekend->next_week_pressed();
    EXPECT_EQ(done, (std::vector<int>{7, 12}));
}

// Pictures and flavour lines are found by display name, so a renamed choice would lose both.
TEST(WeekendCatalogue, EveryChoiceHasItsArtAColourAndTwoEffectLines) {
    for (const WeekendChoice& choice : WEEKEND_CHOICES) {
        EXPECT_TRUE(
            std::any_of(WEEKEND_RESULT_ART.begin(), WEEKEND_RESULT_ART.end(),
                        [&](const WeekendResultArt& art) { return art.name == choice.name; }))
            << choice.id;
        // The table is searched directly because cat_color answers an unknown id with the neutral
        // colour, which would hide a mistyped category.
        EXPECT_TRUE(std::any_of(UIHelper::CAT_COLORS.begin(), UIHelper::CAT_COLORS.end(),
                                [&](const CategoryColor& c) { return c.id == choice.cat; }))
            << choice.id;
        // Exactly one newline means exactly two lines of effect text.
        EXPECT_EQ(std::count(choice.display_effect.begin(), choice.display_effect.end(), '\n'), 1)
            << choice.id;
    }
}

}  // namespace
}  // namespace deskfish::test

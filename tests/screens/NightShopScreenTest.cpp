/*
 * Drives the shop that opens after a work day: which three items it offers, what its page and
 * cards say, what a purchase changes and how the visit ends. Tests queue numbers for the random
 * source, open the shop for a day, then press cards or buttons by hand. The results are read from
 * the recording view, from the run's state and from a count of close callbacks. Because the offer
 * depends on the queued draws and on the days items were last shown, both must be in place before
 * the shop opens. The last test checks the item catalogue itself, without a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "GameScreenTestSupport.h"
#include "rules/GameState.h"
#include "screens/NightShopScreen.h"

namespace deskfish::test {
namespace {

// Mirrors what would be on display besides recording it. A new page also clears the modal flag,
// while hide_shop leaves it alone, so a test that finds both flags down after a purchase knows
// that the modal was hidden in its own right.
class RecordingShopView final : public NightShopView {
public:
    void show_shop_page(const NightShopPage& p) override {
        pages.push_back(p);
        shown = true;
        modal_shown = false;
    }
    void show_result_modal(const ResultModalRecord& m) override {
        modals.push_back(m);
        modal_shown = true;
    }
    void hide_result_modal() override { modal_shown = false; }
    void hide_shop() override { shown = false; }

    std::vector<NightShopPage> pages;
    std::vector<ResultModalRecord> modals;
    bool shown = false;
    bool modal_shown = false;
};

class NightShopScreenTest : public GameScreenFixture {
protected:
    void SetUp() override {
        // The base goes first, as state() and services() come from it. The run is reset before the
        // shop is built, so each test starts without stamps, purchases or conditions.
        GameScreenFixture::SetUp();
        state().reset_for_new_game("normal_15d");
        shop = std::make_unique<NightShopScreen>(services(), shop_view);
    }

    void open(int day) {
        // The callback counts the visits that have ended; closed is not reset on opening, so it
        // adds up over a whole test.
        shop->show_shop(day, [this] { ++closed; });
    }

    // Scripts the draws so that a fresh run's first visit offers these three items (recovery,
    // risk-control or state-fix, then any): with nothing shown yet every item weighs the same,
    // so the k-th of n candidates is hit by a draw in the middle of its slice.
    void script_offer(const std::string& first, const std::string& second,
                      const std::string& third) {
        // Items that need a condition are left out, as a fresh run has none and the shop would not
        // count them among its candidates. One extra entry here would shift the slices and make
        // the draws hit other items.
        std::vector<std::string> remaining;
        for (const ShopItem& item : SHOP_ITEMS) {
            if (item.offered_with_states.empty()) remaining.push_back(item.id);
        }
        const auto draw_for = [&](const std::vector<std::string>& candidates,
                                  const std::string& id) {
            const auto it = std::find(candidates.begin(), candidates.end(), id);
            ASSERT_NE(it, candidates.end()) << id;
            // small_snack is the second of four recovery items, index 1, so its draw is (1 + 0.5)
            // / 4 = 0.375. With equal weights that is 1.5 slices into the running sum, well clear
            // of both edges.
            random.then_uniform((static_cast<double>(it - candidates.begin()) + 0.5) /
                                candidates.size());
            // Has to follow the draw: for the third pick candidates is remaining itself, so
            // erasing earlier would invalidate the iterator and change the count. It also keeps an
            // item from being picked twice.
            remaining.erase(std::find(remaining.begin(), remaining.end(), id));
        };
        const auto of = [&](std::set<std::string> cats) {
            std::vector<std::string> out;
            for (const auto& id : remaining) {
                if (cats.contains(find_shop_item(id)->cat)) out.push_back(id);
            }
            return out;
        };
        // The draws are used up in the order they are queued, so these lines must match the order
        // in which the shop fills its three places.
        draw_for(of({"recovery"}), first);
        draw_for(of({"risk_control", "state_fix"}), second);
        draw_for(remaining, third);
    }

    // Finds the place of an item in the current offer, or -1 when it is not there. Tests go
    // through this instead of relying on the order of the picks, and the same index is valid for
    // the page's cards.
    int index_of(const std::string& id) const {
        const auto& offer = shop->offer();
        for (std::size_t i = 0; i < offer.size(); ++i) {
            if (offer[i]->id == id) return static_cast<int>(i);
        }
        return -1;
    }
    // Only presses the card; whether the shop accepts the purchase is for the test to check, so
    // this also serves for presses that must be refused. An item that is not on offer fails the
    // test instead.
    void buy(const std::string& id) {
        const int i = index_of(id);
        ASSERT_GE(i, 0) << id << " is not on offer";
        shop->press_card(i);
    }
    std::vector<std::string> offered_ids() const {
        std::vector<std::string> ids;
        for (const ShopItem* item : shop->offer()) ids.push_back(item->id);
        return ids;
    }

    RecordingShopView shop_view;
    std::unique_ptr<NightShopScreen> shop;
    int closed = 0;
};

TEST_F(NightShopScreenTest, EveryVisitOffersThreeDifferentItemsWithTheCategoryRule) {
    for (double u : {0.0, 0.2, 0.45, 0.7, 0.999}) {
        for (int day = 1; day <= 5; ++day) {
            // For u = 0.2 the three picks get 0.2, 0.8 and 0.1; for u = 0.0 the second gets 1.0,
            // the very top of the range. The stamps of earlier visits stay, so later rounds also
            // run with uneven weights.
            random.then_uniform(u).then_uniform(1.0 - u).then_uniform(u * 0.5);
            open(day);
            const auto& offer = shop->offer();
            ASSERT_EQ(offer.size(), 3u);
            const std::vector<std::string> offered = offered_ids();
            const std::set<std::string> ids(offered.begin(), offered.end());
            EXPECT_EQ(ids.size(), 3u) << "day " << day << " u " << u;
            const auto count = [&](std::set<std::string> cats) {
                return std::count_if(offer.begin(), offer.end(),
                                     [&](const ShopItem* i) { return cats.contains(i->cat); });
            };
            EXPECT_GE(count({"recovery"}), 1);
            EXPECT_GE(count({"risk_control", "state_fix"}), 1);
            EXPECT_EQ(index_of("hemorrhoid_ointment"), -1) << "never without its condition";
            // Ends the visit without a purchase, so the next round opens a closed shop.
            shop->skip_pressed();
        }
    }
}

// On day 4, bubble tea shown on day 3 weighs 1 against 5 for each other recovery item: the
// drawn number 0.05 * 16 = 0.8 still lands on it, 0.07 * 16 = 1.12 on the next one.
TEST_F(NightShopScreenTest, WeightedPickWalksTheRunningSum) {
    state().flags.shop_last_shown_day = Json{{"bubble_tea", 3}};
    random.then_uniform(0.05);
    open(4);
    EXPECT_NE(index_of("bubble_tea"), -1);

    // The first visit stamped its own three items with day 4, so the map is put back to give the
    // second draw the same weights. Without this the sum would no longer be 16.
    state().flags.shop_last_shown_day = Json{{"bubble_tea", 3}};
    random.then_uniform(0.07);
    open(4);
    EXPECT_EQ(index_of("bubble_tea"), -1);
    EXPECT_NE(index_of("small_snack"), -1);
}

TEST_F(NightShopScreenTest, OfferedItemsAreStampedWithTheDayAndOthersKept) {
    // cushion was shown the day before, so the equal weights that script_offer counts on do not
    // quite hold here; draws from the middle of a slice still reach the three items.
    state().flags.shop_last_shown_day = Json{{"cushion", 2}};
    script_offer("stress_toy", "desk_kit", "eye_screen");
    open(3);
    const Json& shown = state().flags.shop_last_shown_day;
    EXPECT_EQ(json_int(shown, "stress_toy", 0), 3);
    EXPECT_EQ(json_int(shown, "desk_kit", 0), 3);
    EXPECT_EQ(json_int(shown, "eye_screen", 0), 3);
    EXPECT_EQ(json_int(shown, "cushion", 0), 2);
    // Three new stamps plus the old one: the visit adds to the map and does not replace it.
    EXPECT_EQ(shown.size(), 4u);
}

TEST_F(NightShopScreenTest, OintmentIsACandidateOnlyWithItsCondition) {
    // The top draw takes the last candidate, and the ointment is the last item.
    open(2);
    EXPECT_EQ(index_of("hemorrhoid_ointment"), -1);
    // The same unscripted draws as before, so the condition is what brings the ointment into the
    // offer.
    state().set_state("hemorrhoids");
    open(3);
    EXPECT_NE(index_of("hemorrhoid_ointment"), -1);
}

TEST_F(NightShopScreenTest, PageTextsAndCards) {
    state().money = 120;
    script_offer("bubble_tea", "noise_cancel", "offline_before_sleep");
    // The day in the status line is the one passed here; the run itself has just been reset and
    // stands at day 1.
    open(5);
    ASSERT_EQ(shop_view.pages.size(), 1u);
    const NightShopPage& page = shop_view.pages.back();
    EXPECT_EQ(page.title, "🌙 下班了！");
    EXPECT_EQ(page.subtitle, "要买点什么犒劳一下自己吗？");
    EXPECT_EQ(page.status, "第 5 天  ·  余额 120 元");
    EXPECT_EQ(page.skip_text, "不了，直接回家休息 →");
    EXPECT_EQ(page.footer, "★ 15天模式专属  ·  每天最多购买一件");
    const OptionCardRecord& noise = page.cards[static_cast<std::size_t>(index_of("noise_cancel"))];
    EXPECT_EQ(noise.variant, "shop");
    EXPECT_EQ(noise.group, "控风险");
    EXPECT_EQ(noise.price, 70);
    EXPECT_EQ(noise.effect, "明天：压增-3・警增-2");
    EXPECT_EQ(noise.extra_tag, "★ 次日生效");
    const OptionCardRecord& offline =
        page.cards[static_cast<std::size_t>(index_of("offline_before_sleep"))];
    // The treated conditions are the summary's second line already; they are not repeated.
    EXPECT_EQ(offline.effect, "压-3・乐-2\n缓解上头・心虚");
    EXPECT_EQ(offline.extra_tag, "");
    EXPECT_EQ(offline.group, "修状态");
}

TEST_F(NightShopScreenTest, CardEffectFallsBackToFormattedEffects) {
    // Without a summary the text is built from the effects, with the state summary joined on by a
    // bar. The second item has a summary that already contains its state summary, so nothing is
    // added; the third takes its text from the next-day effects.
    ShopItem item{.id = "x", .effects = {{"happiness", 2}}, .state_summary = "好转"};
    EXPECT_EQ(NightShopScreen::card_effect_text(item), "快乐+2｜好转");
    ShopItem named{.id = "z", .summary = "乐+1\n好转", .state_summary = "好转"};
    EXPECT_EQ(NightShopScreen::card_effect_text(named), "乐+1\n好转");
    ShopItem later{.id = "y", .kind = "next_day", .next_day_effects = {{"stress", -1}}};
    EXPECT_EQ(NightShopScreen::card_effect_text(later), "压力-1");
}

TEST_F(NightShopScreenTest, MoneyZeroDimsEverythingButTheFreeItem) {
    state().money = 0;
    script_offer("late_dinner", "offline_before_sleep", "fake_overtime_record");
    open(2);
    for (std::size_t i = 0; i < 3; ++i) {
        const OptionCardRecord& card = shop_view.pages.back().cards[i];
        // Exactly the cards that cost nothing stay selectable at a balance of 0. The hint is
        // filled in on all three, so can_select alone decides whether a card is dimmed.
        EXPECT_EQ(card.can_select, shop->offer()[i]->cost == 0) << card.title;
        EXPECT_EQ(card.disable_hint, "金钱不足");
    }
    // A dimmed card can still be pressed here, so the refusal must come from the screen and not
    // from the view. The refused press does not use up the evening's purchase either, as the free
    // item can be bought next.
    buy("late_dinner");
    EXPECT_FALSE(shop->purchased());
    EXPECT_TRUE(shop_view.modals.empty());
    buy("offline_before_sleep");
    EXPECT_TRUE(shop->purchased());
}

// One purchase and the text expected for it. name becomes the suffix of the test's name, so it
// must be unique and made of letters, digits and underscores; happiness is the value before
// buying, which decides how much of a gain fits.
struct SummaryCase {
    const char* name;
    const char* item;
    int happiness;
    const char* summary;
};

class PurchaseSummary : public NightShopScreenTest,
                        public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(PurchaseSummary, MeasuresWhatReallyChanged) {
    const SummaryCase& c = GetParam();
    state().money = 200;
    state().happiness = c.happiness;
    state().stress = 30;
    state().health = 70;
    const std::string item = c.item;
    const bool recovery = find_shop_item(item)->cat == "recovery";
    // A recovery item has to take the first place and any other the second, with a filler in the
    // free one: bubble_tea gives bubble_tea, cushion, eye_screen, and desk_kit gives small_snack,
    // desk_kit, eye_screen. eye_screen always fills the third place, so it cannot be a case
    // itself.
    script_offer(recovery ? item : "small_snack", recovery ? "cushion" : item, "eye_screen");
    open(3);
    buy(item);
    ASSERT_EQ(shop_view.modals.size(), 1u);
    EXPECT_EQ(shop_view.modals.back().summary, c.summary);
}

// The numbers are differences between before and after, not the item's nominal effects: from 95
// the +10 stops at 100 and reads +5, and from 100 that part disappears. The relief text comes from
// the item, as it appears although no condition was set.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseSummary,
    ::testing::Values(
        SummaryCase{"bubble_tea", "bubble_tea", 50, "金钱 -10｜快乐 +10｜压力 -4"},
        SummaryCase{"bubble_tea_clamped", "bubble_tea", 95, "金钱 -10｜快乐 +5｜压力 -4"},
        SummaryCase{"bubble_tea_at_top", "bubble_tea", 100, "金钱 -10｜压力 -4"},
        SummaryCase{"free_item_no_money_part", "offline_before_sleep", 50,
                    "快乐 -2｜压力 -3｜缓解上头・心虚"},
        SummaryCase{"next_day_item", "noise_cancel", 50, "金钱 -70｜明天：压增-3・警增-2"},
        SummaryCase{"buff_only_money_and_summary", "desk_kit", 50,
                    "金钱 -90｜2天：开局压-4・检查率-3%\nQTE+0.3秒・失败惩罚↓"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NightShopScreenTest, BuyingRunsEveryStepAndShowsTheModal) {
    state().money = 100;
    state().stress = 52;
    state().set_state("tense");
    state().set_state("guilty");
    state().set_state("overheated");
    // The shop is opened for day 3 while the run is at 4; the purchase is stamped with the run's
    // day, hence the 4 expected below.
    state().current_day = 4;  // the counter has moved on when the shop opens
    script_offer("bubble_tea", "offline_before_sleep", "noise_cancel");
    open(3);
    buy("offline_before_sleep");

    EXPECT_EQ(state().shop_purchase_counts.get("offline_before_sleep"), 1);
    EXPECT_EQ(state().flags.shop_last_buy_day.value_or(0), 4);
    // 52 - 3 = 49. The item lifts guilty and overheated directly, while tense goes only because
    // stress is now under its limit.
    EXPECT_EQ(state().stress, 49);
    EXPECT_FALSE(state().has_state("guilty"));
    EXPECT_FALSE(state().has_state("overheated"));
    EXPECT_FALSE(state().has_state("tense")) << "stress fell below 50, so the refresh drops it";
    EXPECT_TRUE(shop->modal_shown());
    const ResultModalRecord& modal = shop_view.modals.back();
    EXPECT_EQ(modal.icon, "📵");
    EXPECT_EQ(modal.title, "睡前断网");
    EXPECT_EQ(modal.group, "修状态");
    EXPECT_EQ(modal.cat, "state_fix");
    EXPECT_EQ(modal.flavor, "少点快乐，多点清醒。");
    EXPECT_EQ(modal.button_text, "回家休息");
    EXPECT_EQ(modal.image_path, "");
}

TEST_F(NightShopScreenTest, OnePurchasePerEveningThenTheModalCloses) {
    state().money = 500;
    script_offer("bubble_tea", "cushion", "small_snack");
    open(2);
    buy("bubble_tea");
    // The modal is still up, so neither the second card nor the skip button may have an effect:
    // 500 - 10 = 490, and the callback has not run.
    buy("small_snack");
    shop->skip_pressed();
    EXPECT_EQ(state().money, 490);
    EXPECT_EQ(state().shop_purchase_counts.get("small_snack"), 0);
    EXPECT_EQ(closed, 0) << "the modal covers the skip button";
    EXPECT_EQ(state().night_shop_next_day_mods.size(), 0u);

    shop->modal_dismissed();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shop_view.shown);
    EXPECT_FALSE(shop_view.modal_shown);
    // The offer outlives the closing, otherwise buy would already fail on its own check; it is the
    // press that must do nothing.
    buy("small_snack");
    EXPECT_EQ(state().money, 490) << "a closed shop sells nothing";
}

TEST_F(NightShopScreenTest, CancelIsTheModalButtonThenTheSkipButton) {
    open(2);
    // Without a modal the key acts as skip and is reported as handled, which ends the visit at
    // once.
    EXPECT_TRUE(shop->cancel_input());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shop->cancel_input()) << "a hidden shop leaves the key alone";

    state().money = 50;
    script_offer("small_snack", "cushion", "bubble_tea");
    open(3);
    buy("small_snack");
    // Now the modal takes the key, and dismissing it closes the shop too, so one press brings
    // closed to 2. The snack costs 5, leaving 45.
    EXPECT_TRUE(shop->cancel_input());
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(shop_view.modal_shown);
    EXPECT_EQ(state().money, 45);
}

TEST_F(NightShopScreenTest, ReopeningResetsThePurchaseAndTheModal) {
    state().money = 100;
    script_offer("small_snack", "cushion", "bubble_tea");
    open(2);
    buy("small_snack");
    shop->modal_dismissed();
    script_offer("small_snack", "cushion", "bubble_tea");
    // Forgets the first visit, so that script_offer's equal weights hold again. The draws are only
    // queued at this point, so clearing after them is early enough as long as it happens before
    // the shop opens.
    state().flags.shop_last_shown_day = nullptr;
    open(3);
    EXPECT_FALSE(shop->purchased());
    EXPECT_FALSE(shop_view.modal_shown);
    buy("small_snack");
    // The one-purchase limit belongs to the visit, but this count belongs to the run and reaches
    // 2.
    EXPECT_EQ(state().shop_purchase_counts.get("small_snack"), 2);
}

TEST_F(NightShopScreenTest, DeskKitBoughtAgainRestartsItsBuff) {
    state().money = 500;
    script_offer("small_snack", "desk_kit", "bubble_tea");
    open(2);
    buy("desk_kit");
    shop->modal_dismissed();
    ASSERT_TRUE(state().timed_buffs.contains("desk_kit_2d"));
    EXPECT_EQ(state().timed_buffs.at("desk_kit_2d").days, 2);
    EXPECT_EQ(state().timed_buffs.at("desk_kit_2d").name, "工位整理包");

    // Stands for the start of a work day: it returns the buff's start effects, puts its bonus into
    // the day's mods and uses up one of its two days.
    const Effects start = state().prepare_workday_mods();
    EXPECT_EQ(start.get("stress"), -4);
    EXPECT_DOUBLE_EQ(state().get_day_mod("qte_time_bonus"), 0.3);
    EXPECT_EQ(state().timed_buffs.at("desk_kit_2d").days, 1);

    state().flags.shop_last_shown_day = nullptr;
    script_offer("small_snack", "desk_kit", "bubble_tea");
    open(3);
    buy("desk_kit");
    // The buff is stored under its id, so buying again overwrites the entry with 1 day left
    // instead of adding 2 to it.
    EXPECT_EQ(state().timed_buffs.at("desk_kit_2d").days, 2) << "restarted, not 3";
    EXPECT_EQ(state().timed_buffs.size(), 1u);
}

TEST_F(NightShopScreenTest, NextDayModsAddUpWithWhatIsQueued) {
    state().money = 500;
    state().queue_next_day_mods({{"stress_gain_reduction", 1}});
    script_offer("small_snack", "noise_cancel", "bubble_tea");
    open(2);
    buy("noise_cancel");
    // 1 already queued plus 3 from the headphones; the suspicion part had nothing queued and stays
    // at the item's own 2.
    EXPECT_DOUBLE_EQ(state().night_shop_next_day_mods.get("stress_gain_reduction"), 4.0);
    EXPECT_DOUBLE_EQ(state().night_shop_next_day_mods.get("suspicion_gain_reduction"), 2.0);
    EXPECT_TRUE(state().active_day_mods.empty()) << "nothing acts before the next work day";
}

TEST_F(NightShopScreenTest, ClosedOnceWithoutAPurchase) {
    open(2);
    shop->skip_pressed();
    // After the first press the shop is closed, so the repeated skip and the stray dismissal must
    // not run the callback again.
    shop->skip_pressed();
    shop->modal_dismissed();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shop->purchased());
}

// A mistyped category would fall back to the neutral colour and lose its group line silently.
TEST(ShopCatalogue, EveryItemHasACategoryColourAndLabelAndAUniqueId) {
    std::set<std::string> ids;
    for (const ShopItem& item : SHOP_ITEMS) {
        // insert reports false in second when the id is already there, so a duplicate is named in
        // the failure.
        EXPECT_TRUE(ids.insert(item.id).second) << item.id;
        EXPECT_FALSE(shop_category_label(item.cat).empty()) << item.id;
        EXPECT_TRUE(std::any_of(UIHelper::CAT_COLORS.begin(), UIHelper::CAT_COLORS.end(),
                                [&](const CategoryColor& c) { return c.id == item.cat; }))
            << item.id;
        // An item counts as instant when it has neither next-day mods nor a buff. next_day_effects
        // play no part in this.
        EXPECT_EQ(item.is_instant(), item.next_day_mods.empty() && !item.buff.present()) << item.id;
    }
}

}  // namespace
}  // namespace deskfish::test

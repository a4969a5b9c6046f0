/*
 * Holds the evening shop's catalogue, draws the items for a visit and carries out a purchase. An
 * offer is built by repeated weighted draws from the items that `may_offer` admits, where a longer
 * absence from the table gives a larger weight. The days behind those weights live in the run's
 * `shop_last_shown_day` flag, which is read at the start of a draw and written back once at its
 * end. Buying is a separate step that works on one item handed in by the caller.
 */
#include "rules/NightShopItems.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "rules/AchievementResolver.h"
#include "rules/GameState.h"
#include "rules/Random.h"

namespace deskfish {

namespace {

struct CatLabel {
    std::string_view cat;
    std::string_view label;
};

constexpr std::array<CatLabel, 5> CAT_LABELS{{
    {.cat = "recovery", .label = "恢复"},
    {.cat = "risk_control", .label = "控风险"},
    {.cat = "state_fix", .label = "修状态"},
    {.cat = "food", .label = "食物"},
    {.cat = "tool", .label = "道具"},
}};

}  // namespace

std::string_view shop_category_label(std::string_view cat) {
    for (const CatLabel& entry : CAT_LABELS) {
        if (entry.cat == cat) return entry.label;
    }
    return {};
}

// `find_shop_item` and `pick_shop_offer` hand out pointers into this constant vector, so callers
// must not delete them. The ids are also the keys of the last-shown map: an item whose id changes
// counts as never offered in a run already under way.
const std::vector<ShopItem> SHOP_ITEMS{
    {.id = "bubble_tea", .icon = "🧋", .name = "奶茶", .desc = "甜的东西能续命。", .cost = 10,
     .kind = "instant", .cat = "recovery", .effects = {{"happiness", 10}, {"stress", -4}},
     .summary = "乐+10・压-4"},
    {.id = "small_snack", .icon = "🍪", .name = "小零食", .desc = "不解决问题，但能扛一会。", .cost = 5,
     .kind = "instant", .cat = "recovery", .effects = {{"happiness", 6}, {"stress", -2}},
     .summary = "乐+6・压-2"},
    {.id = "stress_toy", .icon = "🎯", .name = "解压玩具", .desc = "捏的是玩具，也是怨气。", .cost = 20,
     .kind = "instant", .cat = "recovery", .effects = {{"stress", -8}, {"happiness", 3}},
     .summary = "压-8・乐+3"},
    {.id = "late_dinner", .icon = "🍱", .name = "便利店晚饭", .desc = "至少今天吃点像样的。", .cost = 30,
     .kind = "instant", .cat = "recovery", .effects = {{"health", 6}, {"stress", -4}},
     .summary = "健+6・压-4"},
    {.id = "noise_cancel", .icon = "🎧", .name = "降噪耳机", .desc = "隔绝噪音，也隔绝崩溃。", .cost = 70,
     .kind = "next_day", .cat = "risk_control",
     .next_day_mods = {{"stress_gain_reduction", 3}, {"suspicion_gain_reduction", 2}},
     .summary = "明天：压增-3・警增-2"},
    {.id = "eye_screen", .icon = "🖥", .name = "护眼屏", .desc = "摸鱼也要保护眼睛。", .cost = 50,
     .kind = "next_day", .cat = "risk_control", .next_day_mods = {{"content_suspicion_reduction", 2}},
     .summary = "明天刷视频警觉-2"},
    {.id = "cushion", .icon = "🪑", .name = "靠垫", .desc = "坐得舒服，命能更久。", .cost = 45,
     .kind = "next_day", .cat = "state_fix", .next_day_mods = {{"health_loss_reduction", 3}},
     .summary = "明天健康损耗-3"},
    {.id = "desk_kit", .icon = "🧰", .name = "整理包", .desc = "让摸鱼现场更像办公。", .cost = 90,
     .kind = "long", .cat = "risk_control",
     .buff = {.id = "desk_kit_2d", .name = "工位整理包", .days = 2,
              .mods = {{"boss_check_mod", -0.03}, {"qte_time_bonus", 0.3}, {"qte_click_reduction", 1},
                       {"qte_fail_money_reduction", 10}, {"qte_fail_suspicion_reduction", 3},
                       {"qte_fail_stress_reduction", 2}},
              .start_effects = {{"stress", -4}}},
     .summary = "2天：开局压-4・检查率-3%\nQTE+0.3秒・失败惩罚↓"},
    {.id = "fake_overtime_record", .icon = "🧾", .name = "加班记录", .desc = "老板安心了，你累了。", .cost = 40,
     .kind = "instant", .cat = "risk_control", .effects = {{"suspicion", -12}, {"stress", 3}},
     .summary = "警觉-12・压+3"},
    {.id = "offline_before_sleep", .icon = "📵", .name = "睡前断网", .desc = "少点快乐，多点清醒。", .cost = 0,
     .kind = "instant", .cat = "state_fix", .effects = {{"stress", -3}, {"happiness", -2}},
     .clear_states = {"overheated", "guilty"}, .summary = "压-3・乐-2\n缓解上头・心虚",
     .state_summary = "缓解上头・心虚"},
    {.id = "hemorrhoid_ointment", .icon = "🧴", .name = "痔疮药膏", .desc = "摸鱼人也要面对代价。", .cost = 30,
     .kind = "instant", .cat = "state_fix", .effects = {{"health", 4}},
     .clear_states = {"hemorrhoids", "toilet_slack"}, .summary = "健+4\n治疗痔疮/厕所后遗症",
     .state_summary = "治疗痔疮/厕所后遗症", .offered_with_states = {"hemorrhoids", "toilet_slack"}},
};

const ShopItem* find_shop_item(std::string_view id) {
    for (const ShopItem& item : SHOP_ITEMS) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

// For day 9, an item last shown on day 4 weighs 5. One never shown weighs 5 on day 3 and 12 on day
// 12. A stored value that is not a number is treated as never shown.
double recency_weight(const Json& last_shown, const std::string& item_id, int day) {
    const Json* stored = json_member(last_shown, item_id);
    if (stored && stored->is_number()) {
        // Taken as whole days, also when a restored run gives them back as reals.
        const double since = static_cast<double>(day) - json_to_int(*stored, day);
        // The floor keeps the weight positive when the stored day equals `day` or lies after it,
        // so the running sum in `weighted_pick` never goes down.
        return std::max(1.0, since);
    }
    return std::max(5.0, static_cast<double>(day));
}

namespace {

// Draws a point on a line made of the weights laid end to end and returns the item whose stretch
// holds it. With weights 5, 2 and 3, a uniform value of 0.6 gives the point 6; the running sum
// goes 5, then 7, so the second item is picked.
const ShopItem* weighted_pick(const std::vector<const ShopItem*>& candidates, const Json& last_shown,
                              Random& random, int day) {
    // An empty list returns before `uniform()` is called, so it uses up no random number.
    if (candidates.empty()) return nullptr;
    std::vector<double> weights;
    double total = 0.0;
    for (const ShopItem* item : candidates) {
        weights.push_back(recency_weight(last_shown, item->id, day));
        total += weights.back();
    }
    const double drawn = random.uniform() * total;
    double running = 0.0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        running += weights[i];
        if (running >= drawn) return candidates[i];
    }
    // Reached only if no running sum met the drawn point; the list is not empty here, so `back()`
    // is valid.
    return candidates.back();
}

}  // namespace

std::vector<const ShopItem*> pick_shop_offer(GameState& state, Random& random, int day) {
    // Every pick of a visit weighs by the map as it was when the shop opened.
    const Json& stored = state.flags.shop_last_shown_day;
    // A copy, since the flag itself is replaced below. A flag that is not an object counts as an
    // empty map, which makes each item never shown.
    const Json before = stored.is_object() ? stored : Json::object();

    std::vector<const ShopItem*> remaining;
    for (const ShopItem& item : SHOP_ITEMS) {
        if (may_offer(item, state)) remaining.push_back(&item);
    }
    std::vector<const ShopItem*> picked;
    // Removing the pick from `remaining` keeps an item from appearing twice in one visit. The last
    // loop passes `remaining` itself as `candidates`, so `candidates` must not be read after the
    // erase.
    const auto pick_from = [&](const std::vector<const ShopItem*>& candidates) {
        const ShopItem* item = weighted_pick(candidates, before, random, day);
        if (!item) return;
        picked.push_back(item);
        remaining.erase(std::find(remaining.begin(), remaining.end(), item));
    };
    const auto of_cats = [&](std::initializer_list<std::string_view> cats) {
        std::vector<const ShopItem*> out;
        for (const ShopItem* item : remaining) {
            if (std::find(cats.begin(), cats.end(), item->cat) != cats.end()) out.push_back(item);
        }
        return out;
    };
    // The two reserved picks come first, while their categories still have all their items. If one
    // finds no candidate it adds nothing, and the loop below fills the gap from whatever is left.
    // The offer is shorter than `SHOP_OFFER_SIZE` only when the admitted items run out.
    pick_from(of_cats({"recovery"}));
    pick_from(of_cats({"risk_control", "state_fix"}));
    while (static_cast<int>(picked.size()) < SHOP_OFFER_SIZE && !remaining.empty()) pick_from(remaining);

    // Starting from the old map keeps the days of items not picked this time, so their weights go
    // on growing.
    Json shown = before;
    for (const ShopItem* item : picked) shown[item->id] = day;
    state.flags.shop_last_shown_day = std::move(shown);

    // Without the shuffle the first place would show the recovery pick whenever there is one. It
    // draws from the same `Random` after the picks, so moving it would change the results of a
    // seeded run.
    random.shuffle(picked);
    return picked;
}

void buy_shop_item(GameState& state, EventResolver& events, AchievementResolver* achievements,
                   const ShopItem& item) {
    // Has to precede `check_shop()`, or the achievements would miss this purchase.
    state.record_shop_purchase(item.id, item.cost);
    if (achievements) achievements->check_shop();
    take_offer(state, events, item, item.id);
}

}  // namespace deskfish

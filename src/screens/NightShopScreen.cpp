#include "screens/NightShopScreen.h"

#include <algorithm>
#include <array>

#include "rules/AchievementResolver.h"
#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/Random.h"
#include "rules/StatLabels.h"
#include "screens/UIHelper.h"

namespace deskfish {

namespace {

constexpr const char* JOIN = "｜";

std::string join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

// "快乐 +10", or nothing for no change.
void add_change(std::vector<std::string>& parts, const char* label, int before, int after) {
    const long long change = static_cast<long long>(after) - before;
    if (change == 0) return;
    parts.push_back(strfmt(change > 0 ? "%s +%lld" : "%s %lld", label, change));
}

}  // namespace

NightShopScreen::NightShopScreen(const Services& services, NightShopView& view)
    : _services(services), _view(view) {}

const ShopItem* NightShopScreen::find_item(const std::string& id) {
    for (const ShopItem& item : SHOP_ITEMS) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

double NightShopScreen::recency_weight(const Json& last_shown, const std::string& item_id,
                                       int day) {
    const Json* stored = json_member(last_shown, item_id);
    if (stored && stored->is_number()) {
        // Taken as whole days, also when a restored run gives them back as reals.
        const double since = static_cast<double>(day) - json_to_int(*stored, day);
        return std::max(1.0, since);
    }
    return std::max(5.0, static_cast<double>(day));
}

std::string NightShopScreen::card_effect_text(const ShopItem& item) {
    std::string text = item.summary;
    if (text.empty()) {
        text =
            format_effects(item.effects.empty() ? item.next_day_effects : item.effects);
    }
    if (!item.state_summary.empty()) text += JOIN + item.state_summary;
    return text;
}

void NightShopScreen::show_shop(int finished_day, std::function<void()> shop_closed) {
    _shop_closed = std::move(shop_closed);
    _day = finished_day;
    _purchased = false;
    _modal_shown = false;
    _offer = pick_offer();
    _shown = true;
    _view.show_shop_page(build_page());
}

bool NightShopScreen::may_offer(const ShopItem& item) const {
    if (item.offered_with_states.empty()) return true;
    return std::any_of(item.offered_with_states.begin(), item.offered_with_states.end(),
                       [this](const std::string& id) { return _services.state->has_state(id); });
}

std::vector<const ShopItem*> NightShopScreen::pick_offer() {
    GameState& state = *_services.state;
    // Every pick of a visit weighs by the map as it was when the shop opened.
    const Json& stored = state.flags.shop_last_shown_day;
    const Json before = stored.is_object() ? stored : Json::object();

    std::vector<const ShopItem*> remaining;
    for (const ShopItem& item : SHOP_ITEMS) {
        if (may_offer(item)) remaining.push_back(&item);
    }
    std::vector<const ShopItem*> picked;
    const auto pick_from = [&](const std::vector<const ShopItem*>& candidates) {
        const ShopItem* item = weighted_pick(candidates, before);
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
    pick_from(of_cats({"recovery"}));
    pick_from(of_cats({"risk_control", "state_fix"}));
    while (static_cast<int>(picked.size()) < OFFER_SIZE && !remaining.empty()) pick_from(remaining);

    Json shown = before;
    for (const ShopItem* item : picked) shown[item->id] = _day;
    state.flags.shop_last_shown_day = std::move(shown);

    _services.random->shuffle(picked);
    return picked;
}

const ShopItem* NightShopScreen::weighted_pick(const std::vector<const ShopItem*>& candidates,
                                               const Json& last_shown) {
    if (candidates.empty()) return nullptr;
    std::vector<double> weights;
    double total = 0.0;
    for (const ShopItem* item : candidates) {
        weights.push_back(recency_weight(last_shown, item->id, _day));
        total += weights.back();
    }
    const double drawn = _services.random->uniform() * total;
    double running = 0.0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        running += weights[i];
        if (running >= drawn) return candidates[i];
    }
    return candidates.back();
}

NightShopPage NightShopScreen::build_page() const {
    const GameState& state = *_services.state;
    NightShopPage page;
    page.title = "🌙 下班了！";
    page.subtitle = "要买点什么犒劳一下自己吗？";
    page.status = strfmt("第 %d 天  ·  余额 %d 元", _day, state.money);
    for (const ShopItem* item : _offer) {
        OptionCardRecord card;
        card.variant = "shop";
        card.icon = item->icon;
        card.title = item->name;
        card.group = std::string(shop_category_label(item->cat));
        card.cat = item->cat;
        card.price = item->cost;
        card.desc = item->desc;
        card.effect = card_effect_text(*item);
        if (!item->is_instant()) card.extra_tag = "★ 次日生效";
        card.can_select = state.money >= item->cost;
        card.disable_hint = "金钱不足";
        page.cards.push_back(std::move(card));
    }
    page.skip_text = "不了，直接回家休息 →";
    page.footer = "★ 15天模式专属  ·  每天最多购买一件";
    return page;
}

void NightShopScreen::press_card(int index) {
    if (!_shown || _modal_shown || index < 0 || index >= static_cast<int>(_offer.size())) return;
    const ShopItem& item = *_offer[static_cast<std::size_t>(index)];
    if (_purchased || _services.state->money < item.cost) return;
    buy(item);
}

NightShopScreen::Snapshot NightShopScreen::snapshot() const {
    const GameState& s = *_services.state;
    return {s.money, s.happiness, s.health, s.suspicion, s.stress};
}

void NightShopScreen::buy(const ShopItem& item) {
    GameState& state = *_services.state;
    _purchased = true;
    const Snapshot before = snapshot();
    state.money -= item.cost;
    state.record_shop_purchase(item.id, item.cost);
    if (_services.achievements) _services.achievements->check_shop();
    if (!item.effects.empty()) _services.events->apply_effects(item.effects);
    if (!item.next_day_effects.empty()) state.queue_next_day_effects(item.next_day_effects);
    if (!item.next_day_mods.empty()) state.queue_next_day_mods(item.next_day_mods);
    if (item.buff.present()) add_buff(state, item.buff, item.id, item.name);
    if (!item.clear_states.empty()) state.remove_states(item.clear_states);
    state.refresh_stat_states();
    _services.log->infof("NightShopScreen: 购买 %s，花费 %d", item.id.c_str(), item.cost);

    ResultModalRecord modal;
    modal.icon = item.icon;
    modal.title = item.name;
    modal.group = std::string(shop_category_label(item.cat));
    modal.cat = item.cat;
    modal.flavor = item.desc;
    modal.summary = purchase_summary(item, before);
    modal.button_text = "回家休息";
    _modal_shown = true;
    _view.show_result_modal(modal);
}

std::string NightShopScreen::purchase_summary(const ShopItem& item, const Snapshot& before) const {
    const Snapshot now = snapshot();
    std::vector<std::string> parts;
    add_change(parts, "金钱", before.money, now.money);
    add_change(parts, "快乐", before.happiness, now.happiness);
    add_change(parts, "健康", before.health, now.health);
    add_change(parts, "警觉", before.suspicion, now.suspicion);
    add_change(parts, "压力", before.stress, now.stress);
    if (!item.is_instant()) {
        parts.push_back(!item.summary.empty()
                            ? item.summary
                            : "明天：" + format_effects(item.next_day_effects));
    }
    if (!item.state_summary.empty()) parts.push_back(item.state_summary);
    return join(parts, JOIN);
}

void NightShopScreen::skip_pressed() {
    if (!_shown || _modal_shown) return;
    close();
}

void NightShopScreen::modal_dismissed() {
    if (!_shown || !_modal_shown) return;
    _modal_shown = false;
    _view.hide_result_modal();
    close();
}

bool NightShopScreen::cancel_input() {
    if (!_shown) return false;
    if (_modal_shown) {
        modal_dismissed();
    } else {
        skip_pressed();
    }
    return true;
}

void NightShopScreen::close() {
    _shown = false;
    _view.hide_shop();
    auto closed = std::move(_shop_closed);
    _shop_closed = nullptr;
    if (closed) closed();
}

}  // namespace deskfish

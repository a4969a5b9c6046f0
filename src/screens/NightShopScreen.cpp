/*
 * Runs one evening's shop visit. show_shop draws the offer and shows it as a page of cards, a card
 * press buys and opens the result modal, and either dismissing that modal or skipping ends in
 * close, which hands control back through the stored callback. `_shown`, `_modal_shown` and
 * `_purchased` decide which input counts at each stage.
 */
#include "screens/NightShopScreen.h"

#include <fmt/format.h>

#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/StatLabels.h"

namespace deskfish {

namespace {

// Between the parts of a card's effect text and of a purchase summary.
constexpr std::string_view JOIN = "｜";

// The separator goes in only once there is text before it: "A" then "B" gives "A｜B", with nothing
// leading.
void add_part(std::string& text, std::string_view part) {
    if (!text.empty()) text += JOIN;
    text += part;
}

}  // namespace

NightShopScreen::NightShopScreen(const Services& services, NightShopView& view)
    : _services(services), _view(view) {}

// The item's own summary wins; without one the immediate effects are formatted, and the next-day
// effects only when there are no immediate ones.
std::string NightShopScreen::card_effect_text(const ShopItem& item) {
    std::string text = item.summary;
    if (text.empty()) text = format_effects(item.effects.empty() ? item.next_day_effects : item.effects);
    // Behind the bar even when nothing stands before it; a summary whose second line names
    // the treated conditions already says it, and the card says it once.
    if (!item.state_summary.empty() && text.find(item.state_summary) == std::string::npos)
        text += std::string(JOIN) + item.state_summary;
    return text;
}

void NightShopScreen::show_shop(int finished_day, std::function<void()> shop_closed) {
    _shop_closed = std::move(shop_closed);
    _day = finished_day;
    _purchased = false;
    _modal_shown = false;
    // Drawn once per visit and kept, because a card press is resolved by its position in this
    // list. It must be filled before build_page reads it.
    _offer = pick_shop_offer(*_services.state, *_services.random, _day);
    _shown = true;
    _view.show_shop_page(build_page());
}

NightShopPage NightShopScreen::build_page() const {
    const GameState& state = *_services.state;
    NightShopPage page;
    page.title = "🌙 下班了！";
    page.subtitle = "要买点什么犒劳一下自己吗？";
    page.status = fmt::format("第 {} 天  ·  余额 {} 元", _day, state.money);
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
        // An exact balance is enough: with 50 in hand, a card at 50 can be selected and one at 51
        // cannot.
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
    // Checked again against the live balance, so a press on a card shown as unaffordable buys
    // nothing.
    if (_purchased || _services.state->money < item.cost) return;
    buy(item);
}

void NightShopScreen::buy(const ShopItem& item) {
    GameState& state = *_services.state;
    _purchased = true;
    // Taken before the purchase touches the state; purchase_summary compares it with the stats
    // afterwards.
    const StatSnapshot before = snapshot_stats(state);
    buy_shop_item(state, *_services.events, _services.achievements, item);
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

// At happiness 95 with a ceiling of 100, an item worth 10 is reported as a gain of 5. Effects due
// later cannot appear in that difference, so they are added as text.
std::string NightShopScreen::purchase_summary(const ShopItem& item, const StatSnapshot& before) const {
    // What really changed, so a clamped stat shows only what it gained.
    std::string text = stat_changes_text(stat_changes(before, snapshot_stats(*_services.state)), JOIN);
    if (!item.is_instant()) {
        add_part(text, !item.summary.empty() ? item.summary
                                             : "明天：" + format_effects(item.next_day_effects));
    }
    if (!item.state_summary.empty()) add_part(text, item.state_summary);
    return text;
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

// With the modal open this acknowledges the purchase, otherwise it skips the shop; both routes end
// the visit.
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
    // The callback is taken out and the member cleared before the call, so a callback that opens
    // the shop again can store a new one without it being wiped on return.
    auto closed = std::move(_shop_closed);
    _shop_closed = nullptr;
    if (closed) closed();
}

}  // namespace deskfish

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/Json.h"
#include "rules/StatSnapshot.h"
#include "rules/NightShopItems.h"
#include "screens/NightShopView.h"
#include "screens/Services.h"
#include "screens/TurnSeams.h"

namespace deskfish {

// The evening shop of the 15-day mode: three items from the catalogue, at most one bought,
// its result in a modal, then home. It is the game screen's night-shop point.
class NightShopScreen final : public NightShopPoint {
public:
    static constexpr double DIM_OPACITY = 0.65;

    // Needs state, events and random; achievements may be null.
    NightShopScreen(const Services& services, NightShopView& view);

    // Opens the shop after `finished_day`; `shop_closed` runs once, when it closes.
    void show_shop(int finished_day, std::function<void()> shop_closed) override;

    // Input from the view.
    void press_card(int index);
    void skip_pressed();
    void modal_dismissed();
    // Escape / back: the modal's button while the modal is up, else the skip button.
    // Returns whether the shop took the input (it does whenever it is shown).
    bool cancel_input();

    // Read-outs.
    bool shown() const { return _shown; }
    bool modal_shown() const { return _modal_shown; }
    bool purchased() const { return _purchased; }
    int day() const { return _day; }
    const std::vector<const ShopItem*>& offer() const { return _offer; }

    // The text a card shows for the item's effect.
    static std::string card_effect_text(const ShopItem& item);

private:
    NightShopPage build_page() const;
    void buy(const ShopItem& item);
    std::string purchase_summary(const ShopItem& item, const StatSnapshot& before) const;
    void close();

    Services _services;
    NightShopView& _view;
    std::function<void()> _shop_closed;
    std::vector<const ShopItem*> _offer;
    int _day = 0;
    bool _purchased = false;
    bool _shown = false;
    bool _modal_shown = false;
};

}  // namespace deskfish

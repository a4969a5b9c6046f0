#pragma once

#include <string>

#include "rules/Json.h"
#include "screens/UIHelper.h"

namespace deskfish {

// What the owner of a choice card gives it; every field has the default a missing key takes.
struct OptionCardRecord {
    std::string variant = "weekend";  // "shop" picks the wide row; anything else the tall tile
    std::string cat = "neutral";
    std::string icon;
    std::string title;
    std::string group;
    int price = 0;
    std::string desc;
    std::string effect;
    std::string extra_tag;
    bool can_select = true;
    std::string disable_hint;

    // From a string-keyed map; missing or mistyped keys keep their defaults.
    static OptionCardRecord from_json(const Json& record);
};

// Everything the card view draws, worked out from the record. The view only lays it out.
struct OptionCardLook {
    bool shop_layout = false;
    bool can_select = true;
    std::string icon;
    std::string title;
    std::string group;   // empty: no group line
    std::string desc;    // empty: no line
    std::string effect;  // may hold a line break
    std::string extra_tag;
    std::string hint;        // shown only on a card that cannot be selected
    std::string price_text;  // "¥70" or "免费"
    Rgb price_color;
    Rgb accent;                     // the category colour
    Rgb bar_color;                  // left bar of the tile; halved toward black when dimmed
    Rgb group_color;                // accent lightened 20%, darkened when dimmed
    Rgb hover_border;               // accent lightened toward white: 25% tile, 18% row
    double border_strength = 0.65;  // accent at this strength for the normal border
};

// The card's look from its record. Also what `setup` of the widget does: nothing of an
// earlier record survives, since the look is built from this one alone.
OptionCardLook option_card_look(const OptionCardRecord& record);

// The price as the cards show it.
std::string price_text(int price);

}  // namespace deskfish

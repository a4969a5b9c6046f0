#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Json.h"

namespace deskfish {

class GameState;

// A timed buff as an item or a weekend choice carries it. Empty texts and 0 days stand for
// "not given"; add_buff fills them in.
struct BuffSpec {
    std::string id{};
    std::string name{};
    int days = 0;
    NumberMap mods{};
    Effects start_effects{};
    bool present() const { return !id.empty() || !name.empty() || days > 0 || !mods.empty() || !start_effects.empty(); }
};

// Starts (or restarts) the buff; a missing id or name takes the given fallback, missing
// days count as 1.
void add_buff(GameState& state, const BuffSpec& buff, const std::string& fallback_id,
              const std::string& fallback_name);

// One item of the evening shop.
struct ShopItem {
    std::string id{};
    std::string icon{};
    std::string name{};
    std::string desc{};
    int cost = 0;
    std::string kind = "instant";  // "instant", "next_day" or "long"
    std::string cat{};
    Effects effects{};
    Effects next_day_effects{};
    NumberMap next_day_mods{};
    BuffSpec buff{};
    std::vector<std::string> clear_states{};
    std::string summary{};
    std::string state_summary{};
    // Offered only while the run has one of these conditions; empty: always offered.
    std::vector<std::string> offered_with_states{};

    bool is_instant() const { return kind == "instant"; }
};

// The catalogue, in the order the weighted pick walks it.
extern const std::vector<ShopItem> SHOP_ITEMS;

// The group line of a shop category; empty for a category without one.
std::string_view shop_category_label(std::string_view cat);

}  // namespace deskfish

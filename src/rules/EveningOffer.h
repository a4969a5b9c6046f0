#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Json.h"

namespace deskfish {

class EventResolver;
class GameState;

// A timed buff as an offer carries it. Empty texts and 0 days stand for "not given"; taking
// the offer fills them in.
struct BuffSpec {
    std::string id{};
    std::string name{};
    int days = 0;
    NumberMap mods{};
    Effects start_effects{};
    bool present() const { return !id.empty() || !name.empty() || days > 0 || !mods.empty() || !start_effects.empty(); }
};

// One thing an evening of the 15-day mode offers: an item of the night shop or a way to spend
// the weekend. Both are paid for and taken the same way; the columns only one of them uses say
// whose they are.
struct EveningOffer {
    std::string id{};
    std::string icon{};
    std::string name{};
    std::string group{};           // weekend: the card's group line (the shop shows its category's)
    std::string desc{};
    std::string display_effect{};  // weekend: two lines, what changes, then what lasts or is treated
    int cost = 0;                  // 0: free
    std::string kind = "instant";  // shop: "instant", "next_day" or "long"
    std::string cat{};
    Effects effects{};             // applied at once
    Effects next_day_effects{};    // shop: applied when the next work day starts
    NumberMap next_day_mods{};     // shop: in force on the next work day only
    BuffSpec buff{};
    std::vector<std::string> clear_states{};
    std::string summary{};         // shop: the card's and the result's effect text
    std::string state_summary{};   // the conditions it treats
    bool always_first = false;     // weekend: always offered, as the first card
    // Offered only while the run has one of these conditions or health is at most
    // `offered_at_health`; with neither given, always offered.
    std::vector<std::string> offered_with_states{};
    int offered_at_health = -1;

    bool is_instant() const { return kind == "instant"; }
    bool always_offered() const { return offered_with_states.empty() && offered_at_health < 0; }
};

// Whether the offer may be put on the table for the run as it stands.
bool may_offer(const EveningOffer& offer, const GameState& state);

// Pays for the offer and does what it does: its effects at once (the finished day's modifiers
// are already cleared, so they act unchanged), its next-day effects and modifiers queued on
// top of what is queued, its buff started or restarted (a missing id takes `buff_fallback_id`,
// a missing name the offer's name, missing days count as 1), its conditions removed; then the
// stat-driven conditions follow the new stats.
void take_offer(GameState& state, EventResolver& events, const EveningOffer& offer,
                const std::string& buff_fallback_id);

}  // namespace deskfish

#pragma once

#include <string>
#include <vector>

#include "rules/Json.h"
#include "screens/NightShopItems.h"

namespace deskfish {

// One way to spend a weekend of the 15-day mode.
struct WeekendChoice {
    std::string id{};
    std::string icon{};
    std::string name{};
    std::string group{};
    std::string desc{};
    std::string display_effect{};  // two lines: what changes, then what lasts or is treated
    int cost = 0;
    Effects effects{};
    BuffSpec buff{};
    std::vector<std::string> clear_states{};
    std::string state_summary{};
    std::string cat{};
    bool always_first = false;
    // Offered while the run has one of these conditions or health is at most `offered_at_health`;
    // with neither given, always offered.
    std::vector<std::string> offered_with_states{};
    int offered_at_health = -1;
};

extern const std::vector<WeekendChoice> WEEKEND_CHOICES;

// The result page's picture and flavour line, looked up by the choice's display name.
struct WeekendResultArt {
    std::string name{};
    std::string picture{};
    std::string flavor{};
};

extern const std::vector<WeekendResultArt> WEEKEND_RESULT_ART;

}  // namespace deskfish

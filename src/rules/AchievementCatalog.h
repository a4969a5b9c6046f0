#pragma once

#include <array>
#include <string_view>

namespace deskfish {

// One row of the achievement catalogue. Texts are UTF-8 literals that live for the process.
struct AchievementDef {
    std::string_view id;
    std::string_view title;
    std::string_view desc;
    std::string_view rarity;  // "common", "rare", "epic" or "legendary"
};

inline constexpr std::size_t ACHIEVEMENT_COUNT = 51;

// A rarity with the label the ending screen and gallery show and its highlight weight.
struct AchievementRarity {
    std::string_view id;
    std::string_view label;
    int weight;
};

// The three tier ids of one tiered action.
struct ActionTiers {
    std::string_view action;
    std::array<std::string_view, 3> tiers;
};

// When a common tier holds: from `min_day` on, by `streak` in a row or by `total` in the run.
struct TierThreshold {
    int streak;
    int total;
    int min_day;
};

struct ModeTiers {
    std::string_view mode;
    std::array<TierThreshold, 3> tiers;
};

}  // namespace deskfish

#pragma once

#include <array>
#include <string_view>

namespace deskfish {

// One row of the ending catalogue. Every text is a UTF-8 literal that lives for the process.
struct EndingDef {
    std::string_view id;
    std::string_view title;
    // One-line tagline naming the ending's condition; the gallery's detail view shows it.
    std::string_view short_text;
    // Two lines joined by '\n'; the ending card shows only the first.
    std::string_view description;
    std::string_view rarity;    // "game_over", "legendary" or "normal"
    std::string_view category;  // same value as rarity in every row
};

inline constexpr std::size_t ENDING_COUNT = 23;

// Per-mode thresholds of the ending rules; unknown modes use the normal_15d row.
struct EndingThresholds {
    std::string_view mode;
    int t_slack_legend;    // slack count, at least
    int t_stress_legend;   // stress, at most
    int t_toilet_miss;     // toilet count, at least
    int t_stress_perfect;  // stress, at most
    int t_qte_flawless;    // boss checks played, at least
    int t_money_paid;      // money, at least
    int t_slack_paid;      // slack count, at least
    int t_health_crisis;   // health, at most
    int t_qte_adrenal;     // boss checks won, at least
    int t_money_paying;    // money, below
};

}  // namespace deskfish

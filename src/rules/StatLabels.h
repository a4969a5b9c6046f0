#pragma once

#include <array>
#include <string>
#include <string_view>

namespace deskfish {

// The stats kept between 0 and 100 (money has no upper bound and is handled apart).
inline constexpr std::array<std::string_view, 7> CLAMPABLE_STATS = {
    "happiness",         "health",          "suspicion",        "stress",
    "coworker_affinity", "friend_affinity", "fish_proficiency",
};

bool is_clampable_stat(std::string_view stat);

// The Chinese label of a stat id ("happiness" -> "快乐"); any other key is its own label.
std::string stat_label(std::string_view stat);

// "快乐 +5", "警觉 -3": one piece of an effects description.
std::string stat_delta_text(std::string_view stat, int delta);

}  // namespace deskfish

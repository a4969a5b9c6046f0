#pragma once

#include <array>
#include <string_view>

#include "rules/StatLabels.h"

namespace deskfish {

// Where a headline stat turns dangerous. The HUD shows it red, the turn result warns with
// `line`, the run summary marks it. Money is never in danger.
struct DangerThreshold {
    StatId stat;
    bool high;  // dangerous at `at` or above; otherwise at `at` or below
    int at;
    std::string_view line;
};

// In the order the turn result tests them.
inline constexpr std::array<DangerThreshold, 4> DANGER_THRESHOLDS{{
    {.stat = StatId::health,    .high = false, .at = 30, .line = "⚠ 健康状态危险"},
    {.stat = StatId::stress,    .high = true,  .at = 70, .line = "⚠ 压力过高"},
    {.stat = StatId::happiness, .high = false, .at = 30, .line = "⚠ 快乐过低"},
    {.stat = StatId::suspicion, .high = true,  .at = 60, .line = "⚠ 警觉度过高"},
}};

// The turn result shows at most this many danger lines.
inline constexpr int MAX_DANGER_LINES = 2;

constexpr bool in_danger(const DangerThreshold& threshold, int value) {
    return threshold.high ? value >= threshold.at : value <= threshold.at;
}

// The threshold of `stat`, or nullptr for a stat that is never in danger.
constexpr const DangerThreshold* find_danger(StatId stat) {
    for (const DangerThreshold& threshold : DANGER_THRESHOLDS) {
        if (threshold.stat == stat) return &threshold;
    }
    return nullptr;
}

constexpr bool in_danger(StatId stat, int value) {
    const DangerThreshold* threshold = find_danger(stat);
    return threshold != nullptr && in_danger(*threshold, value);
}

}  // namespace deskfish

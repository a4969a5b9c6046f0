#include "rules/StatLabels.h"

#include <algorithm>

namespace deskfish {

namespace {

struct StatLabel {
    std::string_view id;
    std::string_view label;
};

constexpr std::array<StatLabel, 8> STAT_LABELS = {{
    {.id = "money", .label = "金钱"},
    {.id = "happiness", .label = "快乐"},
    {.id = "health", .label = "健康"},
    {.id = "suspicion", .label = "警觉"},
    {.id = "stress", .label = "压力"},
    {.id = "coworker_affinity", .label = "同事好感"},
    {.id = "friend_affinity", .label = "网友亲密"},
    {.id = "fish_proficiency", .label = "摸鱼熟练度"},
}};
static_assert(std::all_of(STAT_LABELS.begin(), STAT_LABELS.end(),
                          [](const StatLabel& r) { return !r.id.empty() && !r.label.empty(); }));

}  // namespace

bool is_clampable_stat(std::string_view stat) {
    return std::find(CLAMPABLE_STATS.begin(), CLAMPABLE_STATS.end(), stat) != CLAMPABLE_STATS.end();
}

std::string stat_label(std::string_view stat) {
    for (const StatLabel& row : STAT_LABELS)
        if (row.id == stat) return std::string(row.label);
    return std::string(stat);
}

std::string stat_delta_text(std::string_view stat, int delta) {
    std::string out = stat_label(stat);
    out += ' ';
    if (delta > 0) out += '+';
    out += std::to_string(delta);
    return out;
}

}  // namespace deskfish

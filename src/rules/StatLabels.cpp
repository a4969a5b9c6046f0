#include "rules/StatLabels.h"

#include <algorithm>
#include <array>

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

std::string_view label_of(std::string_view stat) {
    for (const StatLabel& row : STAT_LABELS)
        if (row.id == stat) return row.label;
    return stat;
}

}  // namespace

bool is_clampable_stat(std::string_view stat) { return is_clampable(stat_id(stat)); }

std::string stat_label(std::string_view stat) { return std::string(label_of(stat)); }

std::string stat_delta_text(std::string_view stat, int delta) {
    std::string out;
    append_stat_delta_text(out, stat, delta);
    return out;
}

void append_stat_delta_text(std::string& out, std::string_view stat, int delta) {
    append_labelled_delta(out, label_of(stat), delta);
}

void append_labelled_delta(std::string& out, std::string_view label, int delta) {
    // The piece is put together here and appended once: one capacity check and one copy
    // instead of four appends, for pieces written several times a turn. A label too long
    // for the buffer (a stat key from the data) goes in by itself first.
    char piece[40];
    if (label.size() > sizeof piece - DELTA_NUMBER_ROOM) {
        out += label;
        label = {};
    }
    char* const number = std::copy(label.begin(), label.end(), piece);
    out.append(piece, write_delta_number(number, delta));
}

}  // namespace deskfish

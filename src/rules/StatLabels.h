#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/OrderedMap.h"

namespace deskfish {

// A stat id resolved once, so code that applies effects every turn compares no text.
enum class StatId : std::uint8_t {
    money,
    happiness,
    health,
    suspicion,
    stress,
    coworker_affinity,
    friend_affinity,
    fish_proficiency,
    unknown,  // any other key
};

constexpr StatId stat_id(std::string_view stat) {
    if (stat == "money") return StatId::money;
    if (stat == "happiness") return StatId::happiness;
    if (stat == "health") return StatId::health;
    if (stat == "suspicion") return StatId::suspicion;
    if (stat == "stress") return StatId::stress;
    if (stat == "coworker_affinity") return StatId::coworker_affinity;
    if (stat == "friend_affinity") return StatId::friend_affinity;
    if (stat == "fish_proficiency") return StatId::fish_proficiency;
    return StatId::unknown;
}

// The stats kept between 0 and 100 (money has no upper bound and is handled apart).
constexpr bool is_clampable(StatId id) { return id != StatId::money && id != StatId::unknown; }

bool is_clampable_stat(std::string_view stat);

// Every stat's texts, in StatId order. The first five are the headline stats: the HUD, the
// turn's change line and the evening results name only those.
struct StatRow {
    StatId id;
    std::string_view key;
    std::string_view label;       // in effects and change pieces: "警觉 +3"
    std::string_view long_label;  // where the stat stands alone: the HUD, the run summary
    bool headline;
};

inline constexpr std::array<StatRow, 8> STAT_ROWS{{
    {.id = StatId::money,             .key = "money",             .label = "金钱",       .long_label = "金钱",       .headline = true},
    {.id = StatId::happiness,         .key = "happiness",         .label = "快乐",       .long_label = "快乐",       .headline = true},
    {.id = StatId::health,            .key = "health",            .label = "健康",       .long_label = "健康",       .headline = true},
    {.id = StatId::suspicion,         .key = "suspicion",         .label = "警觉",       .long_label = "警觉度",     .headline = true},
    {.id = StatId::stress,            .key = "stress",            .label = "压力",       .long_label = "压力",       .headline = true},
    {.id = StatId::coworker_affinity, .key = "coworker_affinity", .label = "同事好感",   .long_label = "同事好感",   .headline = false},
    {.id = StatId::friend_affinity,   .key = "friend_affinity",   .label = "网友亲密",   .long_label = "网友亲密",   .headline = false},
    {.id = StatId::fish_proficiency,  .key = "fish_proficiency",  .label = "摸鱼熟练度", .long_label = "摸鱼熟练度", .headline = false},
}};
static_assert([] {
    for (std::size_t i = 0; i < STAT_ROWS.size(); ++i) {
        const StatRow& row = STAT_ROWS[i];
        if (static_cast<std::size_t>(row.id) != i || stat_id(row.key) != row.id) return false;
        if (row.label.empty() || row.long_label.empty() || row.headline != (i < 5)) return false;
    }
    return true;
}());

// The row of a known stat.
constexpr const StatRow& stat_row(StatId id) { return STAT_ROWS[static_cast<std::size_t>(id)]; }

// The label of a stat already resolved: its row's, or for an unknown one the key itself.
constexpr std::string_view stat_label(StatId id, std::string_view key) {
    return id == StatId::unknown ? key : stat_row(id).label;
}

// The Chinese label of a stat id ("happiness" -> "快乐"); any other key is its own label.
std::string stat_label(std::string_view stat);
// The label of a headline stat, or empty for any other key (the evening cards show the key).
std::string_view headline_label(std::string_view stat);

// "快乐+10  压力-4": each entry as label (the key for a stat that is not a headline one),
// sign and value with no space, in the map's order, two spaces between entries.
std::string format_effects(const OrderedMap<int>& effects);

// "快乐 +5", "警觉 -3": one piece of an effects description.
std::string stat_delta_text(std::string_view stat, int delta);
// The same piece appended to `out`, without a string of its own.
void append_stat_delta_text(std::string& out, std::string_view stat, int delta);
// The piece for a label already looked up ("快乐", 5 -> "快乐 +5").
void append_labelled_delta(std::string& out, std::string_view label, int delta);

// What a piece needs after its label: " +" or " " and the digits of any int.
inline constexpr std::size_t DELTA_NUMBER_ROOM = 13;
// The part of a piece after its label (" +5", " -3", " 0") written at `at`, which has
// DELTA_NUMBER_ROOM bytes of room; returns its end. For texts put together in a buffer of
// their own and stored once.
inline char* write_delta_number(char* at, int delta) {
    *at++ = ' ';
    if (delta > 0) *at++ = '+';
    return std::to_chars(at, at + (DELTA_NUMBER_ROOM - 2), delta).ptr;
}

}  // namespace deskfish

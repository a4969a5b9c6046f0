#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "rules/Actions.h"
#include "rules/Json.h"
#include "rules/RunFlags.h"
#include "rules/StatLabels.h"

// The constant tables behind EventResolver: events, routes, conditions, feedback.
// Defined in EventTables.cpp and FeedbackPools.cpp; the mini-games' lines are in their rows.
namespace deskfish::event_tables {

using deskfish::Lines;

// One entry of a fixed effects map; an empty stat marks an unused slot.
struct StatDelta {
    constexpr StatDelta() = default;
    constexpr StatDelta(std::string_view stat_key, int amount)
        : stat(stat_key), delta(amount), id(stat_id(stat_key)) {}

    std::string_view stat;
    int delta = 0;
    StatId id = StatId::unknown;  // of `stat`, resolved with the table
};
using FixedEffects = std::array<StatDelta, 2>;

// The fixed map as the applier takes it, unused slots left out, order kept.
Effects to_effects(const FixedEffects& fixed);
// The same written over `out`; when it already has as many entries, they keep their buffers.
void write_effects(Effects& out, const FixedEffects& fixed);

struct EventDef {
    std::string_view id;
    std::string_view text;
    FixedEffects effects;
};

struct RouteDef {
    std::string_view flag;  // the route's id, and its flag's key in the save
    bool RunFlags::* done;  // that flag
    Action trigger;
    int threshold = 0;
    std::string_view text;
    FixedEffects effects;
    Action unlock;  // Action::unknown: the route unlocks nothing
};

// Label and change lines of a condition; an empty lost line means the condition has none.
struct StateDef {
    std::string_view id;
    std::string_view label;
    std::string_view gained;
    std::string_view lost;
};

// A pool of lines that belongs to one condition's id.
struct KeyedLines {
    std::string_view key;
    Lines lines;
};

// The conditions, in the order of STATE_DEFS.
enum class Condition : std::uint8_t {
    guilty,
    tired,
    reliable,
    protected_,  // "protected" (a C++ keyword)
    hemorrhoids,
    overheated,
    reliable_plus,
    toilet_slack,
    tense,
    anxious,
    breakdown,
    depressed,
    burnout,
};

inline constexpr std::array<std::string_view, 13> CONDITION_IDS{
    "guilty",        "tired",        "reliable", "protected", "hemorrhoids", "overheated", "reliable_plus",
    "toilet_slack",  "tense",        "anxious",  "breakdown", "depressed",   "burnout",
};

constexpr std::string_view condition_id(Condition c) { return CONDITION_IDS[static_cast<std::size_t>(c)]; }

// Some conditions, as one bit each.
class ConditionSet {
public:
    bool has(Condition c) const { return (_bits & bit(c)) != 0; }
    void add(Condition c) { _bits |= bit(c); }
    void remove(Condition c) { _bits &= ~bit(c); }

private:
    static constexpr std::uint32_t bit(Condition c) { return std::uint32_t{1} << static_cast<unsigned>(c); }
    std::uint32_t _bits = 0;
};

// --- events and routes ---
extern const std::span<const EventDef> EVENT_DEFS;
extern const std::string_view COWORKER_PRESSURE_ID;
extern const std::string_view COWORKER_PRESSURE_TEXT;
inline constexpr int COWORKER_PRESSURE_STRESS = 3;
extern const std::array<RouteDef, 9> ROUTE_EVENTS;

// --- conditions ---
extern const std::array<StateDef, 13> STATE_DEFS;
// The asides of one condition.
struct ConditionFlavor {
    Condition condition = Condition::guilty;
    Lines lines;
};
// The asides by priority: the first condition held gives the turn's aside.
extern const std::array<ConditionFlavor, 12> FLAVOR_BY_PRIORITY;
extern const std::array<KeyedLines, 12> STATE_FLAVOR;

// The condition an id names, if any.
std::optional<Condition> find_condition(std::string_view id);
// The conditions among the keys of a condition map; keys that name none are left out.
ConditionSet held_conditions(const OrderedMap<bool>& states);

// Lookups by key; nullptr when the key has no row.
const EventDef* find_event(std::string_view id);
const StateDef* find_state(std::string_view id);
const KeyedLines* find_lines(std::span<const KeyedLines> table, std::string_view key);

// Compile-time checks for the table definitions.
template <std::size_t N>
constexpr bool all_filled(const std::array<std::string_view, N>& lines) {
    for (std::string_view line : lines)
        if (line.empty()) return false;
    return true;
}

template <std::size_t N>
constexpr bool all_distinct(const std::array<std::string_view, N>& lines) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (lines[i] == lines[j]) return false;
    return true;
}

}  // namespace deskfish::event_tables

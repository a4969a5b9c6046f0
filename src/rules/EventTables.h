#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "rules/Json.h"
#include "rules/RunFlags.h"
#include "rules/StatLabels.h"

// The constant tables behind EventResolver: events, routes, conditions, feedback and
// boss-check texts. Defined in EventTables.cpp, FeedbackPools.cpp and BossCheckTexts.cpp.
namespace deskfish::event_tables {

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
    std::string_view trigger_action;
    int threshold = 0;
    std::string_view text;
    FixedEffects effects;
    std::string_view unlock;
};

// Label and change lines of a condition; an empty lost line means the condition has none.
struct StateDef {
    std::string_view id;
    std::string_view label;
    std::string_view gained;
    std::string_view lost;
};

using Lines = std::span<const std::string_view>;

// A pool of lines that belongs to one id (an action or a condition).
struct KeyedLines {
    std::string_view key;
    Lines lines;
};

struct ActionChance {
    std::string_view action;
    double value = 0.0;
};

// The two events an action can draw, the second only when the first did not fire.
struct EventPair {
    std::string_view action;
    std::string_view first;
    double first_chance = 0.0;
    std::string_view second;
    double second_chance = 0.0;
};


// The three answers of an excuse; `correct` indexes the right one.
struct ExcuseOptions {
    std::string_view action;
    std::array<std::string_view, 3> options;
    int correct = 0;
};

// What an action counts as, as bits, so that one look-up of the id answers every such question
// of a turn. The rules count slacking two ways: FISH is the slacking the office notices (two in
// a row make the player guilty, draw the neighbour's warning and raise the boss's chance; a
// chat with a coworker passes for work talk), OFF_WORK is every action but work (and sick
// leave, which has no kind), the run's slack count for the achievements and the endings.
namespace kind {
inline constexpr unsigned FISH = 1u << 0;
inline constexpr unsigned CONTENT = 1u << 1;    // watching something (phone, video)
inline constexpr unsigned HIGH_RISK = 1u << 2;  // may draw the boss's patrol
inline constexpr unsigned WORK_HARD = 1u << 3;
inline constexpr unsigned TOILET = 1u << 4;
inline constexpr unsigned CHAT_COWORKER = 1u << 5;
inline constexpr unsigned OFF_WORK = 1u << 6;
}  // namespace kind

struct ActionKinds {
    std::string_view action;
    unsigned kinds = 0;
};

// Every action that belongs to a kind; any other action has none.
inline constexpr std::array<ActionKinds, 8> ACTION_KINDS{{
    {.action = "browse_phone",  .kinds = kind::OFF_WORK | kind::FISH | kind::CONTENT | kind::HIGH_RISK},
    {.action = "fake_work",     .kinds = kind::OFF_WORK | kind::FISH},
    {.action = "chat_friend",   .kinds = kind::OFF_WORK | kind::FISH | kind::HIGH_RISK},
    {.action = "watch_video",   .kinds = kind::OFF_WORK | kind::FISH | kind::CONTENT | kind::HIGH_RISK},
    {.action = "play_game",     .kinds = kind::OFF_WORK | kind::FISH | kind::HIGH_RISK},
    {.action = "toilet",        .kinds = kind::OFF_WORK | kind::FISH | kind::TOILET},
    {.action = "work_hard",     .kinds = kind::WORK_HARD},
    {.action = "chat_coworker", .kinds = kind::OFF_WORK | kind::CHAT_COWORKER},
}};

constexpr std::size_t count_of_kind(unsigned kind_bit) {
    std::size_t n = 0;
    for (const ActionKinds& a : ACTION_KINDS) n += (a.kinds & kind_bit) != 0;
    return n;
}

// The actions of a kind, in table order.
template <unsigned KindBit>
constexpr std::array<std::string_view, count_of_kind(KindBit)> actions_of_kind() {
    std::array<std::string_view, count_of_kind(KindBit)> out{};
    std::size_t i = 0;
    for (const ActionKinds& a : ACTION_KINDS) {
        if (a.kinds & KindBit) out[i++] = a.action;
    }
    return out;
}

// Counted by the achievements and the endings as the run's slacking.
inline constexpr auto OFF_WORK_ACTIONS = actions_of_kind<kind::OFF_WORK>();
inline constexpr auto CONTENT_ACTIONS = actions_of_kind<kind::CONTENT>();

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
extern const std::array<EventDef, 17> EVENT_DEFS;
extern const std::array<EventPair, 7> EVENT_PAIRS;
extern const std::string_view COWORKER_PRESSURE_ID;
extern const std::string_view COWORKER_PRESSURE_TEXT;
inline constexpr int COWORKER_PRESSURE_STRESS = 3;
extern const std::array<RouteDef, 9> ROUTE_EVENTS;
// The ACTION_KINDS row of each route's trigger action, in ROUTE_EVENTS order.
extern const std::array<std::size_t, 9> ROUTE_TRIGGER_ROWS;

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
extern const std::array<KeyedLines, 8> FEEDBACK_POOL;

// --- boss check ---
extern const std::array<ActionChance, 7> BOSS_CHECK_ACTION_MOD;
extern const std::array<ExcuseOptions, 7> EXCUSE_OPTIONS_BY_ACTION;
extern const ExcuseOptions EXCUSE_DEFAULT_PAYLOAD;

extern const std::array<std::string_view, 13> CHOICE_SUCCESS_TEXTS;
extern const std::array<std::string_view, 13> CHOICE_FAIL_TEXTS;
extern const std::array<std::string_view, 10> TAP_SUCCESS_TEXTS;
extern const std::array<std::string_view, 10> TAP_FAIL_TEXTS;
extern const std::array<std::string_view, 11> EXCUSE_SUCCESS_GENERIC;
extern const std::array<KeyedLines, 7> EXCUSE_FAIL_BY_ACTION;
extern const std::array<std::string_view, 3> EXCUSE_FAIL_GENERIC;
extern const std::array<std::string_view, 5> DRAG_HIDE_SUCCESS_TEXTS;
extern const std::array<std::string_view, 5> DRAG_HIDE_FAIL_TEXTS;
extern const std::array<std::string_view, 5> RHYTHM_SUCCESS_TEXTS;
extern const std::array<std::string_view, 5> RHYTHM_FAIL_TEXTS;

// The row of an action in ACTION_KINDS, or NO_ACTION_ROW for an action of no kind.
inline constexpr std::size_t NO_ACTION_ROW = 8;
std::size_t action_row(std::string_view action_id);

// What the events and the boss check ask of an action, all found with one look-up of its id.
struct ActionRules {
    unsigned kinds = 0;
    const EventPair* pair = nullptr;                // its two events, if it has them
    const ActionChance* boss_check_mod = nullptr;  // its change to the boss's chance, if any
};
// The rules of an action; none for an action of no kind.
const ActionRules& action_rules(std::string_view action_id);
// The kind bits of an action; 0 for an action of no kind.
inline unsigned action_kinds(std::string_view action_id) { return action_rules(action_id).kinds; }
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

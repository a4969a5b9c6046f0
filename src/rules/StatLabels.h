#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// The Chinese label of a stat id ("happiness" -> "快乐"); any other key is its own label.
std::string stat_label(std::string_view stat);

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

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/GameState.h"
#include "screens/TurnResult.h"

namespace deskfish {

// Colours the HUD texts take, as hex for the view.
namespace hud_colour {
inline constexpr std::string_view NORMAL = "#FFFFFF";
inline constexpr std::string_view DANGER = "#FF5C5C";
inline constexpr std::string_view STATES_HIGHLIGHT_TEXT = "#FFD66B";
inline constexpr std::string_view STATES_HIGHLIGHT_ACCENT = "#F2A93B";
inline constexpr std::string_view STATES_MUTED_TEXT = "#9FB0C8";
inline constexpr std::string_view STATES_MUTED_ACCENT = "#5E6E86";
inline constexpr std::string_view PULSE_FALL_TINT = "#FFB3B3";
// A brighter white is still white on a white label: a rise flashes warm yellow instead.
inline constexpr std::string_view PULSE_RISE_TINT = "#FFE27A";
}  // namespace hud_colour

// The change pulse of a stat label: out and back within the duration.
inline constexpr double PULSE_SCALE = 1.04;
inline constexpr double PULSE_SECONDS = 0.15;

// One stat line of the HUD; `value` feeds the bar (0-100) of the four bounded stats.
struct HudStat {
    std::string id;
    std::string text;
    int value = 0;
    bool danger = false;
    std::string colour;
    bool operator==(const HudStat&) const = default;
};

// A buff or bought modifier in force, and how long it lasts: "还剩 2 天", "今天", "明天".
struct HudBuff {
    std::string name;
    std::string days_text;
    bool operator==(const HudBuff&) const = default;
};

struct HudModel {
    std::string mode_text;
    std::string day_text;
    std::string clock_text;
    HudStat money;
    HudStat happiness;
    HudStat health;
    HudStat suspicion;
    HudStat stress;
    std::string states_text;
    bool states_highlighted = false;
    std::string states_colour;
    std::string states_accent;
    // The rules that end a run, in view: the lost checks against the mode's limit, the first
    // day's grace while it is still to come (empty after), and a warning when the next lost
    // check would get the player fired (empty when it would not).
    std::string catches_text;
    bool catches_danger = false;  // one catch from the limit
    std::string catches_colour;
    std::string grace_text;
    std::string warning_text;
    // What acts on the day; in the evening, what will act from the next work day on.
    std::vector<HudBuff> buffs;
    bool operator==(const HudModel&) const = default;
};

struct StatPulse {
    std::string stat;  // "money", "happiness", "health", "suspicion" or "stress"
    bool rise = false;
    bool operator==(const StatPulse&) const = default;
};

// The display name of a mode on the HUD; an unknown mode shows its id.
std::string mode_label(std::string_view mode);

// The HUD as the run stands. `states_label` is the conditions' label list, used only while
// some condition is active. In the `evening` (from the end of a work day to the start of the
// next) the HUD still shows the day just finished, and the buffs that the next day will have.
HudModel build_hud(const GameState& state, const std::string& states_label, bool evening = false);

// Keeps the HUD between refreshes and rewrites only the texts whose numbers moved: the HUD
// is refreshed every turn, and a turn moves two or three stats and seldom the day or mode.
// After each update the HUD is what build_hud gives for the same state and label.
class HudWriter {
public:
    const HudModel& update(const GameState& state, std::string_view states_label, bool evening = false);
    const HudModel& hud() const { return _hud; }

private:
    HudModel _hud;
    bool _written = false;
    std::string _mode;
    int _day = 0;
    int _max_days = 0;
    int _hour = 0;
    int _catches = -1;
    int _limit = 0;
    bool _grace = false;
    int _penalty_short = 0;  // the next penalty above the balance (0: the balance covers it)
    bool _evening = false;
    std::vector<DayBuff> _buffs;  // what the buff list was written from
};

// Remembers the last values shown, so a refresh can tell which labels should pulse.
class HudPulseTracker {
public:
    // The stats that changed since the previous call; nothing on the first call.
    std::vector<StatPulse> update(const StatSnapshot& now);
    // The same into `pulses` (cleared first), for a caller that keeps the list between turns.
    void update(const StatSnapshot& now, std::vector<StatPulse>& pulses);

private:
    std::optional<StatSnapshot> _last;
};

}  // namespace deskfish

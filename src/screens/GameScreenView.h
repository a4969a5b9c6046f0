#pragma once

#include <array>
#include <string>
#include <vector>

#include "screens/Hud.h"
#include "screens/TurnResult.h"

namespace deskfish {

inline constexpr int OPTION_SLOT_COUNT = 5;

// One option card; an empty `action_id` means the slot is hidden.
struct OptionSlotView {
    std::string action_id;
    std::string title;
    std::string subtitle;
    std::string icon;  // the badge's emoji
    bool visible = false;
};

// The panel that replaces the option area between two work days.
struct DayEndView {
    std::string title;     // "第 4 天结束"
    std::string subtitle;  // a line under the title; empty hides it
    std::string button;    // "进入第 5 天"
};

// The question asked before leaving a day that has progress the save does not hold.
struct LeaveConfirmView {
    std::string title;  // "现在回菜单？"
    std::string text;   // what leaving loses
    std::string stay;   // the button that stays (Escape)
    std::string leave;  // the button that leaves (Enter)
    bool operator==(const LeaveConfirmView&) const = default;
};

// What GameScreen asks of its view. Plain calls, no callbacks: the view forwards input back
// through GameScreen's own operations (press_option, continue_pressed, ...).
class GameScreenView {
public:
    virtual ~GameScreenView() = default;
    virtual void show_options(const std::array<OptionSlotView, OPTION_SLOT_COUNT>& cards) = 0;
    virtual void set_options_enabled(bool enabled) = 0;
    virtual void show_hud(const HudModel& hud) = 0;
    // Briefly pulses the labels of the stats that changed since the last refresh.
    virtual void pulse_stats(const std::vector<StatPulse>& pulses) = 0;
    virtual void show_result(const TurnResultPanelModel& panel) = 0;
    virtual void hide_result() = 0;
    // Hides the option area and shows the day-end panel in its place.
    virtual void show_day_end(const DayEndView& panel) = 0;
    // Hides the day-end panel and shows the option area.
    virtual void show_option_area() = 0;
    // The leave question, answered through leave_confirmed() / leave_cancelled().
    virtual void show_leave_confirm(const LeaveConfirmView& dialog) = 0;
    virtual void hide_leave_confirm() = 0;
    virtual void switch_screen(const std::string& name) = 0;
};

}  // namespace deskfish

#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/ActionResolver.h"
#include "rules/EventResolver.h"
#include "rules/OptionGenerator.h"
#include "screens/GameScreenView.h"
#include "screens/Hud.h"
#include "screens/Services.h"
#include "screens/TurnResult.h"
#include "screens/TurnSeams.h"

namespace deskfish {

// The play screen's logic: the option slots, the HUD, one turn from the press to the result
// panel, and the day cycle between two work days. The screen reads whatever GameState holds,
// so a new run, a restored run and a run in progress all start the same way.
//
// The implementation is split by topic: GameScreen.cpp (creation, slots, HUD, navigation),
// TurnController.cpp (the turn and its finish step), DayCycle.cpp (between two work days).
class GameScreen {
public:
    // Next steps after the result panel's Continue.
    static constexpr const char* NEXT_HOUR = "next_hour";
    static constexpr const char* END_DAY = "end_day";
    static constexpr const char* GAME_OVER = "game_over";

    // Needs state, data, actions, options, events and saves; audio and achievements may be null.
    GameScreen(const Services& services, GameScreenView& view, TurnSeams seams = {});

    // What creating the screen does: option area, slots, HUD, the game's music.
    void start();
    // Plugs (or unplugs) hand-off points later; a point already holding the game keeps it.
    void set_seams(const TurnSeams& seams) { _seams = seams; }
    const TurnSeams& seams() const { return _seams; }

    // Input from the view.
    void press_option(int slot);
    void continue_pressed();
    void day_end_pressed();
    // Leaves at once when nothing would be lost, else asks first.
    void back_pressed();
    void leave_confirmed();
    void leave_cancelled();
    bool leave_asked() const { return _leave_asked; }
    // The leave question as the run stands.
    LeaveConfirmView leave_confirm_view() const;

    // The finish step of a turn with its body lines and the boss check's outcome lines (the
    // boss-check point ends through it).
    void finish_turn(std::vector<std::string> lines, std::vector<OutcomeLine> outcome = {});

    // Read-outs for the view adapter and tests.
    const std::array<std::string, OPTION_SLOT_COUNT>& slot_actions() const { return _slots; }
    bool options_enabled() const { return _options_enabled; }
    bool result_shown() const { return _result_shown; }
    bool day_end_shown() const { return _day_end_shown; }
    // NEXT_HOUR, END_DAY or GAME_OVER while a result panel waits for Continue; empty otherwise.
    const std::string& next_step() const;
    int finished_day() const { return _finished_day; }
    // True while a hand-off point (boss check, popups, shop, weekend) holds the game.
    bool waiting() const { return _waiting; }

private:
    // Slots and HUD.
    void fill_option_slots();
    // The HUD as the run stands; the stats that moved pulse at once, or (`hold_pulses`, under
    // the result panel) when the panel closes, where the player can see them.
    void refresh_hud(bool hold_pulses = false);
    void set_options_enabled(bool enabled);
    // The active conditions' ids in their order, copied into `ids` (reusing its texts).
    static void copy_state_ids(const GameState& state, std::vector<std::string>& ids);
    static bool same_state_ids(const GameState& state, const std::vector<std::string>& ids);
    std::string display_name(const std::string& action_id) const;
    void play_sfx(const char* key);

    // Turn.
    void compose_body_lines(std::vector<std::string>& lines, const std::string& action_id,
                            bool action_ok, const std::string& action_desc,
                            const std::vector<EventRecord>& after_action,
                            const std::vector<RouteEventRecord>& routes);
    // The finish step on the body lines already in `_result.lines`.
    void finish_step();
    void show_turn_result(const TurnResult& result);
    // The catch count after a lost check, against the mode's limit.
    void add_catch_line(std::vector<OutcomeLine>& outcome) const;

    // Day cycle.
    void end_day();
    void after_night_shop();
    void show_day_end_panel();
    void weekend_done(int next_day);
    void start_work_day();
    void end_run();

    Services _services;
    GameScreenView& _view;
    TurnSeams _seams;

    std::array<std::string, OPTION_SLOT_COUNT> _slots;
    bool _options_enabled = false;
    bool _result_shown = false;
    bool _day_end_shown = false;
    bool _waiting = false;
    bool _turn_open = false;  // pressed, finish step not yet run
    bool _left = false;       // switched away; input is ignored from then on
    bool _leave_asked = false;
    // Whether a turn was played since the screen opened or the day's save, and which day's
    // start the save holds (0: the run has none yet).
    bool _played_since_save = false;
    int _saved_day = 0;
    StatSnapshot _snapshot;
    int _fails_before = 0;  // lost checks when the turn began
    // What Continue leads to, as next_step() names it.
    enum class NextStep { none, next_hour, end_day, game_over };
    NextStep _next_step = NextStep::none;
    int _finished_day = 0;
    HudPulseTracker _pulses;
    bool _pulses_held = false;
    bool _evening = false;  // from the close of a work day to the opening of the next

    // What the view is shown, kept from turn to turn and written over in place: a turn then
    // reuses the buffers of the last one instead of building every text and list afresh.
    std::array<OptionSlotView, OPTION_SLOT_COUNT> _option_views;
    std::array<bool, OPTION_SLOT_COUNT> _card_from_table{};  // its texts from the action's record
    HudWriter _hud;
    std::string _states_label;  // the conditions' label list for `_label_ids`
    std::vector<std::string> _label_ids;
    std::vector<StatPulse> _pulse_list;
    TurnResult _result;  // the open turn's, from the press to its finish step
    TurnResultPanelModel _panel;
    std::vector<std::string> _states_before;  // condition ids before the turn's check
    std::vector<std::string> _states_after;
    std::vector<OfferedAction> _offers;       // the option pool's actions for the cards
    ActionResult _action;                     // the pressed action's result
    std::vector<EventRecord> _after_action;   // and the events it set off
};

}  // namespace deskfish

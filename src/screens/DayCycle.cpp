#include "screens/GameScreen.h"

#include <functional>
#include <utility>

#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"

namespace deskfish {

namespace {

// Conditions that make a closed day count as one survived under strain.
constexpr const char* SURVIVOR_STATES[] = {"overheated", "burnout", "breakdown", "anxious"};

// A callback that does its work the first time only: an evening that reports twice must not
// run the rest of the day cycle twice.
template <typename... Args, typename F>
std::function<void(Args...)> once(F work) {
    return [work = std::move(work), done = false](Args... args) mutable {
        if (done) return;
        done = true;
        work(args...);
    };
}

}  // namespace

void GameScreen::end_day() {
    GameState& state = *_services.state;
    _finished_day = state.current_day;
    for (const char* id : SURVIVOR_STATES) {
        if (state.has_state(id)) {
            state.flags.status_survivor = true;
            break;
        }
    }
    state.reset_daily_flags();
    state.active_day_mods.clear();
    state.current_day += 1;

    if (state.current_day > state.max_days) {
        end_run();
        return;
    }
    if (state.is_15d_work_day(_finished_day) && _seams.night_shop) {
        _waiting = true;
        _seams.night_shop->show_shop(_finished_day, once<>([this] {
                                         _waiting = false;
                                         // A purchase changed the stats; the HUD says so now.
                                         if (!_left) refresh_hud();
                                         after_night_shop();
                                     }));
        return;
    }
    after_night_shop();
}

void GameScreen::after_night_shop() {
    if (_left) return;
    GameState& state = *_services.state;
    if (state.is_15d_weekend_start(state.current_day) && _seams.weekend) {
        _waiting = true;
        _seams.weekend->show_weekend(state.current_day, once<int>([this](int next_day) {
                                         _waiting = false;
                                         weekend_done(next_day);
                                     }));
        return;
    }
    show_day_end_panel();
}

void GameScreen::show_day_end_panel() {
    const int day = _services.state->current_day;
    DayEndView panel;
    panel.title = strfmt("第 %d 天结束", _finished_day);
    panel.subtitle = strfmt("进入第 %d 天", day);
    panel.button = panel.subtitle;
    _day_end_shown = true;
    _view.show_day_end(panel);
}

void GameScreen::day_end_pressed() {
    if (_left || !_day_end_shown) return;
    start_work_day();
}

void GameScreen::weekend_done(int next_day) {
    if (_left) return;
    GameState& state = *_services.state;
    // The calendar only moves forward; a weekend reporting an earlier day would replay days.
    if (next_day <= state.current_day) {
        _services.log->warnf("GameScreen: 周末返回的日期 %d 不在第 %d 天之后，改为第 %d 天",
                             next_day, state.current_day, state.current_day + 1);
        next_day = state.current_day + 1;
    }
    state.current_day = next_day;
    if (state.current_day > state.max_days) {
        end_run();
        return;
    }
    start_work_day();
}

void GameScreen::start_work_day() {
    GameState& state = *_services.state;
    EventResolver& events = *_services.events;
    state.current_hour = WORK_START_HOUR;

    const Effects start_effects = state.prepare_workday_mods();
    if (!start_effects.empty()) events.apply_effects(start_effects);
    if (!state.night_shop_next_day_bonus.empty()) {
        const Effects bonus = state.night_shop_next_day_bonus;
        state.night_shop_next_day_bonus.clear();
        events.apply_effects(bonus);
    }

    const int suspicion_before = state.suspicion;
    state.suspicion = GameState::clamp_stat(state.suspicion - SUSPICION_DECAY);
    _services.log->infof("[DAY START] day=%d  suspicion_before=%d  suspicion_after_decay=%d",
                         state.current_day, suspicion_before, state.suspicion);

    _day_end_shown = false;
    _view.show_option_area();
    set_options_enabled(true);
    fill_option_slots();
    refresh_hud();
    _services.saves->save_run();
}

void GameScreen::end_run() {
    _services.saves->delete_run();
    _left = true;
    set_options_enabled(false);
    _view.switch_screen("EndingShareScreen");
}

}  // namespace deskfish

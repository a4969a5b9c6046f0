#include "screens/GameScreen.h"

#include <functional>
#include <utility>

#include <fmt/format.h>

#include "rules/AchievementResolver.h"
#include "rules/EndingResolver.h"
#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "rules/WorkDay.h"

namespace deskfish {

namespace {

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
    close_work_day(state);
    _evening = true;

    if (state.current_day > state.max_days) {
        end_run();
        return;
    }
    // The evening's HUD: still the day just finished, with what the next one will have.
    refresh_hud();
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
    panel.title = fmt::format("第 {} 天结束", _finished_day);
    // The next day is named once, on the button that starts it.
    panel.button = fmt::format("进入第 {} 天", day);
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
    const int suspicion_before = open_work_day(state, *_services.events);
    _services.log->infof("[DAY START] day=%d  suspicion_before=%d  suspicion_after_decay=%d",
                         state.current_day, suspicion_before, state.suspicion);

    _day_end_shown = false;
    _evening = false;
    _view.show_option_area();
    set_options_enabled(true);
    fill_option_slots();
    refresh_hud();
    if (_services.saves->save_run()) {
        _saved_day = state.current_day;
        _played_since_save = false;
    }
}

void GameScreen::end_run() {
    GameState& state = *_services.state;
    // The ending goes into the meta progress before the run save goes, so a crash between the
    // two never costs both; the ending card records it again, which adds nothing.
    bool recorded = true;
    if (_services.endings != nullptr) {
        const EndingRecord ending = _services.endings->resolve_ending(state);
        if (_services.achievements != nullptr) (void)_services.achievements->check_on_ending();
        recorded = _services.saves->meta_record_ending(state.mode, ending.id);
    }
    if (recorded) {
        _services.saves->delete_run();
    } else {
        // Replaying the last day from the save is better than losing the ending for good.
        _services.log->warn("GameScreen: 结局未能写入图鉴，运行存档暂不删除");
    }
    _left = true;
    set_options_enabled(false);
    _view.switch_screen("EndingShareScreen");
}

}  // namespace deskfish

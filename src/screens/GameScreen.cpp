#include "screens/GameScreen.h"

#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "rules/ActionResolver.h"
#include "rules/Actions.h"
#include "rules/AudioManager.h"
#include "rules/DataLoader.h"
#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/OptionGenerator.h"
#include "rules/SaveManager.h"
#include "rules/WorkDay.h"

namespace deskfish {

GameScreen::GameScreen(const Services& services, GameScreenView& view, TurnSeams seams)
    : _services(services), _view(view), _seams(seams) {}

void GameScreen::start() {
    _saved_day = _services.saves && _services.saves->has_run() ? _services.state->current_day : 0;
    _played_since_save = false;
    _view.hide_result();
    _view.show_option_area();
    fill_option_slots();
    set_options_enabled(true);
    refresh_hud();
    if (_services.audio) _services.audio->play_bgm("game");
}

void GameScreen::back_pressed() {
    if (_left || _leave_asked) return;
    if (!_played_since_save) {
        _left = true;
        _view.switch_screen("MainMenu");
        return;
    }
    _leave_asked = true;
    _view.show_leave_confirm(leave_confirm_view());
}

void GameScreen::leave_confirmed() {
    if (_left || !_leave_asked) return;
    _leave_asked = false;
    _view.hide_leave_confirm();
    _left = true;
    _view.switch_screen("MainMenu");
}

void GameScreen::leave_cancelled() {
    if (_left || !_leave_asked) return;
    _leave_asked = false;
    _view.hide_leave_confirm();
}

LeaveConfirmView GameScreen::leave_confirm_view() const {
    const GameState& state = *_services.state;
    LeaveConfirmView dialog{.title = "现在回菜单？", .text = {}, .stay = "继续摸鱼", .leave = "回菜单"};
    // Nothing is saved on leaving: say how far back the next start will be.
    if (_saved_day == 0)
        dialog.text = "这一局还没有存档（第 2 天上班时才存第一次）。现在离开，这一局就没了。";
    else if (state.current_day == _saved_day)
        dialog.text = fmt::format("存档停在第 {} 天 09:00。现在离开，之后这 {} 个小时都不算数，下次从第 {} 天 09:00 重来。",
                             _saved_day, state.current_hour - WORK_START_HOUR, _saved_day);
    else
        dialog.text = fmt::format("存档停在第 {} 天 09:00。现在离开，第 {} 天一整天都不算数，下次从第 {} 天 09:00 重来。",
                             _saved_day, _saved_day, _saved_day);
    return dialog;
}

void GameScreen::fill_option_slots() {
    std::vector<OfferedAction>& offers = _offers;
    _services.options->generate_offers(offers);
    for (std::size_t i = 0; i < _option_views.size(); ++i) {
        OptionSlotView& slot = _option_views[i];
        if (i >= offers.size()) {
            _slots[i].clear();
            slot.action_id.clear();
            slot.title.clear();
            slot.subtitle.clear();
            slot.icon.clear();
            slot.visible = false;
            continue;
        }
        const std::string_view id = offers[i].id;
        // A card from the action table is the same as long as its action is: work_hard's
        // card every turn, and now and then another that the shuffle left in its slot.
        if (_card_from_table[i] && slot.visible && slot.action_id == id) continue;
        const ActionRow& action = action_row(id);
        _slots[i].assign(id);
        slot.action_id.assign(id);
        slot.icon.assign(action.icon);
        slot.visible = true;
        // The offer brings the record along. Without one the table is asked all the same,
        // for its not-found warning.
        const ActionInfo* info = offers[i].info;
        if (!info) info = _services.data->get_action_info(id);
        _card_from_table[i] = info != nullptr;
        // Assigned, not built: the card keeps its buffers from the last turn.
        if (info) {
            slot.title = info->name;
            slot.subtitle = info->description;
        } else {
            slot.title.assign(id);
            slot.subtitle.assign(action.hint);
        }
    }
    _view.show_options(_option_views);
}

void GameScreen::refresh_hud(bool hold_pulses) {
    GameState& state = *_services.state;
    // The label list only shows while some condition is active, and it follows from the
    // conditions' ids alone: it is asked for again only when they changed.
    if (!state.states.empty() && !same_state_ids(state, _label_ids)) {
        _services.events->write_states_label(_states_label);
        copy_state_ids(state, _label_ids);
    }
    _view.show_hud(_hud.update(state, _states_label, _evening));
    _pulses.update(snapshot_stats(state), _pulse_list);
    _pulses_held = hold_pulses && !_pulse_list.empty();
    if (!hold_pulses && !_pulse_list.empty()) _view.pulse_stats(_pulse_list);
}

void GameScreen::copy_state_ids(const GameState& state, std::vector<std::string>& ids) {
    ids.resize(state.states.size());
    std::size_t i = 0;
    // Most turns the conditions are last turn's: an id already in place is left alone.
    for (const auto& entry : state.states) {
        std::string& id = ids[i++];
        if (id != entry.first) id.assign(entry.first);
    }
}

bool GameScreen::same_state_ids(const GameState& state, const std::vector<std::string>& ids) {
    if (ids.size() != state.states.size()) return false;
    std::size_t i = 0;
    for (const auto& entry : state.states) {
        if (ids[i++] != entry.first) return false;
    }
    return true;
}

void GameScreen::set_options_enabled(bool enabled) {
    _options_enabled = enabled;
    _view.set_options_enabled(enabled);
}

std::string GameScreen::display_name(const std::string& action_id) const {
    return action_name(_services.data->get_action_config(action_id), action_id);
}

void GameScreen::play_sfx(const char* key) {
    if (_services.audio) _services.audio->play_sfx(key);
}

}  // namespace deskfish

/*
 * Turns button input into a highlight or a new run. Pointer and focus moves only repaint the easy
 * and normal buttons; the highlight never decides what starts, because each press handler passes
 * its own mode to start_run. That method replaces the run in the shared game state and then asks
 * the view to switch. Once the view accepts a switch, `_left` makes later input change nothing.
 */
#include "screens/ModeSelect.h"

#include "rules/Modes.h"

#include "rules/AudioManager.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"

namespace deskfish {

namespace {

struct SelectedPalette {
    ModeColour fill;
    ModeColour border;
    ModeColour text;
};

constexpr SelectedPalette EASY_SELECTED = {
    .fill = {0.91, 0.97, 0.98}, .border = {0.41, 0.72, 0.79}, .text = {0.1, 0.2, 0.22}};
constexpr SelectedPalette NORMAL_SELECTED = {
    .fill = {0.98, 0.94, 0.86}, .border = {0.85, 0.64, 0.31}, .text = {0.24, 0.17, 0.08}};
constexpr ModeColour UNSELECTED_TEXT = {0.2, 0.17, 0.13};

}  // namespace

ModeSelect::ModeSelect(const Services& services, ModeSelectView& view) : _services(services), _view(view) {}

void ModeSelect::start() {
    _view.clear_focus_frames();
    _highlighted = std::string(EASY);
    show_highlight();
}

void ModeSelect::highlight(std::string_view mode) {
    // A repeat of the current mode stops here, so pointer and focus landing on the same button
    // repaint it once.
    if (_left || (mode != EASY && mode != NORMAL) || mode == _highlighted) return;
    _highlighted = std::string(mode);
    show_highlight();
}

void ModeSelect::easy_pressed() { start_run(Mode::easy_7d); }

void ModeSelect::normal_pressed() { start_run(Mode::normal_15d); }

void ModeSelect::hard_pressed() {
    if (_left) return;
    click();
    _services.log->info("ModeSelect: 后续内容持续开发中");
    _view.show_notice(std::string(HARD_LOCKED_NOTICE));
}

void ModeSelect::back_pressed() {
    if (_left) return;
    click();
    // A refused switch leaves `_left` false, so the buttons keep answering.
    if (_view.switch_screen("MainMenu")) _left = true;
}

bool ModeSelect::cancel_input() {
    back_pressed();
    return true;
}

ModeButtonLook ModeSelect::look_for(std::string_view mode, bool selected) {
    ModeButtonLook look;
    look.selected = selected;
    look.mark_visible = selected;
    // The early return leaves fill, border and sizes at their zero defaults, which the view must
    // not apply when `selected` is false.
    if (!selected) {
        look.text = UNSELECTED_TEXT;
        return look;
    }
    const SelectedPalette& palette = mode == NORMAL ? NORMAL_SELECTED : EASY_SELECTED;
    look.fill = palette.fill;
    look.border = palette.border;
    look.text = palette.text;
    look.border_left = 7;
    look.border_other = 1;
    look.corner_radius = 12;
    look.margin_left = 16;
    look.margin_right = 12;
    look.shadow_size = 3;
    look.shadow_offset_y = 2;
    return look;
}

void ModeSelect::start_run(Mode mode) {
    if (_left) return;
    click();
    // A new run replaces the saved one; until now the player could still back out.
    if (_services.saves != nullptr) _services.saves->delete_run();
    // Reset before the switch, so the state already holds the new run when the view is asked for
    // the game screen.
    _services.state->reset_for_new_game(std::string(mode_row(mode).id));
    if (_view.switch_screen("GameScreen")) _left = true;
}

// Sends both looks together, so the button losing the highlight is cleared in the same call.
void ModeSelect::show_highlight() {
    _view.show_mode_buttons(look_for(EASY, _highlighted == EASY), look_for(NORMAL, _highlighted == NORMAL));
}

void ModeSelect::click() {
    if (_services.audio != nullptr) _services.audio->play_sfx("ui_click");
}

}  // namespace deskfish

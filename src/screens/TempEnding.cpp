/*
 * Resolves the run's ending, shows it on a card, then checks achievements and records the ending
 * in the meta progress. Leaving goes through `menu_pressed`, whether by button or by cancel.
 */
#include "screens/TempEnding.h"

#include "rules/AchievementResolver.h"
#include "rules/AudioManager.h"
#include "rules/EndingResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"

namespace deskfish {

namespace {

// Without a newline the whole text is the line; a line of blanks only gives an empty string. " a b
// \r\nc" becomes "a b".
std::string first_line_trimmed(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    const char* blanks = " \t\r";
    const auto begin = line.find_first_not_of(blanks);
    if (begin == std::string::npos) return {};
    const auto end = line.find_last_not_of(blanks);
    return line.substr(begin, end - begin + 1);
}

}  // namespace

TempEnding::TempEnding(const Services& services, TempEndingView& view) : _services(services), _view(view) {}

void TempEnding::start() {
    if (_services.audio != nullptr) _services.audio->play_bgm("ending");
    const GameState& state = *_services.state;
    _card.mode = state.mode;
    _card.notice = NOTICE;
    // With no ending there is no id to record, so this path shows a placeholder title and skips
    // achievements and progress.
    if (_services.endings == nullptr) {
        _services.log->warn("TempEnding: 没有结局判定服务，无法给出本局结局");
        _card.title = "【结局未知】";
        _card.rarity = "normal";
        _view.show_ending(_card);
        return;
    }
    const EndingRecord ending = _services.endings->resolve_ending(state);
    _card.title = "【" + ending.title + "】";
    _card.description = first_line_trimmed(ending.description);
    _card.rarity = ending.rarity.empty() ? "normal" : ending.rarity;
    _view.show_ending(_card);

    if (_services.achievements != nullptr) _services.achievements->check_on_ending();
    if (_services.saves != nullptr) _services.saves->meta_record_ending(state.mode, ending.id);
}

void TempEnding::menu_pressed() {
    if (_left) return;
    if (_services.audio != nullptr) _services.audio->play_sfx("ui_click");
    // `_left` is set only when the view accepts the switch, so a refused one can be tried again
    // while repeated presses after success do nothing.
    if (_view.switch_screen("MainMenu")) _left = true;
}

bool TempEnding::cancel_input() {
    menu_pressed();
    return true;
}

}  // namespace deskfish

/*
 * Shows the ending card and records the ending. start resolves the ending, lets build_card choose
 * texts, colours and stamp, adds the art if resources are at hand, and shows the card before it
 * touches achievements and saves. Details leads on to the summary and cancel to the menu, both
 * through leave, which ignores presses once a switch has been accepted.
 */
#include "screens/EndingShareScreen.h"

#include "rules/AchievementResolver.h"
#include "rules/AudioManager.h"
#include "rules/EndingResolver.h"
#include "rules/Files.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "screens/ArtShapes.h"

namespace deskfish {

namespace {

struct RarityLook {
    std::string_view rarity;
    Rgba border;
    Rgb title;
};

constexpr RarityLook RARITY_LOOKS[] = {
    {.rarity = "legendary", .border = {0.96, 0.80, 0.42, 0.95}, .title = {1.0, 0.88, 0.45}},
    {.rarity = "normal", .border = {0.44, 0.65, 0.88, 0.85}, .title = {0.78, 0.92, 1.0}},
    {.rarity = "game_over", .border = {0.95, 0.45, 0.45, 0.85}, .title = {0.98, 0.55, 0.5}},
};

constexpr Rgba STAMP_RED{0.85, 0.1, 0.1, 0.95};
constexpr Rgba STAMP_ORANGE{0.96, 0.62, 0.18, 0.95};

const RarityLook& look_of(std::string_view rarity) {
    for (const RarityLook& look : RARITY_LOOKS)
        if (look.rarity == rarity) return look;
    // An unlisted rarity gets the look of the normal entry, so this index has to follow that entry
    // if the table is reordered.
    return RARITY_LOOKS[1];
}

}  // namespace

EndingShareScreen::EndingShareScreen(const Services& services, EndingShareScreenView& view)
    : _services(services), _view(view) {}

// Without a line break the whole text counts as the first line. The carriage return is trimmed
// with the blanks, so text with Windows line ends leaves none behind. A blank first line gives an
// empty string even when more text follows.
std::string EndingShareScreen::first_line(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    constexpr std::string_view blanks = " \t\r";
    const auto begin = line.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    const auto end = line.find_last_not_of(blanks);
    return std::string(line.substr(begin, end - begin + 1));
}

EndingShareCard EndingShareScreen::build_card(const EndingRecord& ending) {
    EndingShareCard card;
    card.ending_id = ending.id;
    card.rarity = ending.rarity.empty() ? "normal" : ending.rarity;
    const RarityLook& look = look_of(card.rarity);
    card.title = "【" + ending.title + "】";
    card.title_color = look.title;
    card.border_color = look.border;
    card.description = first_line(ending.description);
    // The id is tested before the rarity: a collapsed ending with rarity game_over would otherwise
    // get the 解雇 stamp.
    if (ending.id == "collapsed") {
        card.stamp_text = "倒下";
        card.stamp_color = STAMP_RED;
    } else if (card.rarity == "game_over" || EndingResolver::is_game_over(ending.id)) {
        card.stamp_text = "解雇";
        card.stamp_color = STAMP_RED;
    } else {
        card.stamp_text = "通关";
        card.stamp_color = card.rarity == "legendary" ? STAMP_ORANGE : STAMP_RED;
    }
    return card;
}

void EndingShareScreen::start() {
    if (_services.audio != nullptr) _services.audio->play_bgm("ending");
    const GameState& state = *_services.state;
    const EndingRecord ending = _services.endings->resolve_ending(state);
    _card = build_card(ending);

    // The key falls back from art_id to the ending's id and then to DEFAULT_ART_KEY. If no art is
    // found, _card.art stays as build_card left it.
    std::string art_key = ending.art_id.empty() ? ending.id : ending.art_id;
    if (art_key.empty()) art_key = DEFAULT_ART_KEY;
    if (_services.resources != nullptr) {
        if (auto art = _services.endings->get_ending_art(*_services.resources, art_key))
            _card.art = shaped_art(*_services.resources, *art, ArtShape::Card);
    }
    _view.show_card(_card);

    // Recorded on every visit; both calls keep each entry once.
    if (_services.achievements != nullptr) _services.achievements->check_on_ending();
    if (_services.saves != nullptr) _services.saves->meta_record_ending(state.mode, ending.id);
}

void EndingShareScreen::leave(const char* screen) {
    if (_left) return;
    if (_services.audio != nullptr) _services.audio->play_sfx("ui_click");
    // A refused switch leaves _left false, so the player can press again.
    if (_view.switch_screen(screen)) _left = true;
}

void EndingShareScreen::details_pressed() {
    leave("EndingScreen");
}

void EndingShareScreen::menu_pressed() {
    leave("MainMenu");
}

bool EndingShareScreen::cancel_input() {
    menu_pressed();
    return true;
}

bool EndingShareScreen::accept_input() {
    details_pressed();
    return true;
}

}  // namespace deskfish

#pragma once

#include <string>
#include <string_view>

#include "rules/Modes.h"
#include "screens/ModeSelectView.h"
#include "screens/Services.h"

namespace deskfish {

// Picks the mode of a new run. Easy and normal start one; hard is not open yet. The easy or
// normal button under the pointer (or with the focus) is highlighted.
class ModeSelect {
public:
    static constexpr std::string_view EASY = "easy";
    static constexpr std::string_view NORMAL = "normal";
    static constexpr std::string_view HARD_LOCKED_NOTICE = "🚧 摸鱼大王还在施工，先从前两档练起吧";

    // Needs state; audio may be null.
    ModeSelect(const Services& services, ModeSelectView& view);

    // What entering the screen does: focus frames off, easy highlighted.
    void start();

    // The pointer moved onto, or the focus reached, the button of `mode` ("easy" or
    // "normal"); any other mode is ignored.
    void highlight(std::string_view mode);

    void easy_pressed();
    void normal_pressed();
    void hard_pressed();
    void back_pressed();
    // Escape / back goes back to the menu, like the back button. Always consumed.
    bool cancel_input();

    const std::string& highlighted() const { return _highlighted; }

    // The looks the view is given for a button of `mode`, selected or not.
    static ModeButtonLook look_for(std::string_view mode, bool selected);

private:
    void start_run(Mode mode);
    void show_highlight();
    void click();

    Services _services;
    ModeSelectView& _view;
    std::string _highlighted{EASY};
    bool _left = false;  // switched away; later input is ignored
};

}  // namespace deskfish

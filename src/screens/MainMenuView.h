#pragma once

#include <string>

namespace deskfish {

// The texts of the confirm layer. An empty cancel caption hides the cancel button.
struct ConfirmDialogView {
    std::string title;
    std::string body;
    std::string confirm_caption;
    std::string cancel_caption;
};

// How the menu comes in: the screen fades in while the button column rises into place.
struct MenuIntroView {
    double fade_seconds = 0.0;
    double rise_seconds = 0.0;
    double rise_units = 0.0;  // the column starts this far below its place
};

// What MainMenu asks of its view. Input comes back through MainMenu's own operations.
class MainMenuView {
public:
    virtual ~MainMenuView() = default;
    virtual void set_continue_enabled(bool enabled) = 0;
    // Runs the intro animation (cubic ease-out, fade and rise together).
    virtual void play_intro(const MenuIntroView& intro) = 0;
    // Shows the confirm layer and gives the keyboard focus to its confirm button.
    virtual void show_confirm(const ConfirmDialogView& dialog) = 0;
    virtual void hide_confirm() = 0;
    // Shows the settings layer with both sliders set, focus on its close button.
    virtual void show_settings(double bgm_volume, double sfx_volume) = 0;
    virtual void hide_settings() = 0;
    // The reduced-motion switch of the settings layer, and the look of every screen after it.
    virtual void show_reduced_motion(bool on) = 0;
    // True when the switch will happen; false leaves this screen in charge.
    virtual bool switch_screen(const std::string& name) = 0;
    virtual void quit_application() = 0;
};

}  // namespace deskfish

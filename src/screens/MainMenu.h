#pragma once

#include <string>

#include "screens/MainMenuView.h"
#include "screens/Services.h"

namespace deskfish {

// The title screen: new game (with the overwrite confirmation), continue, gallery, the volume
// settings and quit. Created afresh at every switch to it.
class MainMenu {
public:
    static constexpr double INTRO_FADE_SECONDS = 0.35;
    static constexpr double INTRO_RISE_SECONDS = 0.45;
    static constexpr double INTRO_RISE_UNITS = 16.0;
    // With reduced motion the column stands still and the screen only fades in, quickly.
    static constexpr double REDUCED_INTRO_FADE_SECONDS = 0.12;

    // What the confirm button of the confirm layer will do.
    enum class PendingAction {
        None,
        OverwriteSave,   // delete the run save, then choose a mode
        AcknowledgeLoadFailure,  // re-check whether there is still a save to continue
    };

    // Needs log, state and user_data. Without saves nothing can be continued; without audio
    // the menu is silent.
    MainMenu(const Services& services, MainMenuView& view);

    // What entering the screen does: the continue button, the intro and the menu music.
    void start();

    // The five buttons.
    void new_game_pressed();
    void continue_pressed();
    void gallery_pressed();
    void settings_pressed();
    void quit_pressed();

    // The confirm layer.
    void confirm_pressed();
    void confirm_cancel_pressed();

    // The settings layer.
    void bgm_slider_moved(double value);
    void sfx_slider_moved(double value);
    // Takes effect at once; saved with the volumes when the layer closes.
    void reduced_motion_toggled(bool on);
    void settings_close_pressed();

    // Escape / back. True when the input was used (a layer was open).
    bool cancel_input();

    // Read-outs for the view adapter and tests.
    bool continue_enabled() const { return _continue_enabled; }
    bool confirm_shown() const { return _confirm_shown; }
    bool settings_shown() const { return _settings_shown; }
    PendingAction pending_action() const { return _pending; }

private:
    bool has_run() const;
    bool reduced_motion() const;
    bool accepts_menu_buttons() const;
    void refresh_continue();
    void open_confirm(const ConfirmDialogView& dialog, PendingAction action);
    void close_confirm();
    void close_settings();
    void switch_to(const char* screen);
    void click();
    void volume_moved(double value, const char* which, void (AudioManager::*set)(double));

    Services _services;
    MainMenuView& _view;
    bool _continue_enabled = false;
    bool _confirm_shown = false;
    bool _settings_shown = false;
    bool _left = false;  // switched away or quitting; later input is ignored
    PendingAction _pending = PendingAction::None;
};

}  // namespace deskfish

/*
 * Passes the player's menu actions from QML to a MainMenu object and turns that object's answers
 * into property changes and signals. start() builds the logic with this object as its view; until
 * then the action methods do nothing and cancel() returns false. Answers come back through the
 * view overrides, which store the new state first and signal afterwards, so bindings read finished
 * values.
 */
#include "MainMenuModel.h"

#include <cmath>

namespace deskfish {

MainMenuModel::MainMenuModel(QObject* parent) : ScreenModel(parent) {}

MainMenuModel::~MainMenuModel() = default;

void MainMenuModel::start(const Services& services) {
    // _menu is set before its start() runs, so a QML handler that reacts to a signal from that
    // call can already call back in.
    _menu = std::make_unique<MainMenu>(services, *this);
    _menu->start();
}

void MainMenuModel::newGame() {
    if (_menu) _menu->new_game_pressed();
}

void MainMenuModel::continueGame() {
    if (_menu) _menu->continue_pressed();
}

void MainMenuModel::openGallery() {
    if (_menu) _menu->gallery_pressed();
}

void MainMenuModel::openSettings() {
    if (_menu) _menu->settings_pressed();
}

void MainMenuModel::quitGame() {
    if (_menu) _menu->quit_pressed();
}

void MainMenuModel::confirm() {
    if (_menu) _menu->confirm_pressed();
}

void MainMenuModel::cancelConfirm() {
    if (_menu) _menu->confirm_cancel_pressed();
}

void MainMenuModel::setBgmVolume(double value) {
    // Only the logic gets the value. _bgm_volume keeps what show_settings() last wrote, so this
    // line itself sends no change back to the slider.
    if (_menu) _menu->bgm_slider_moved(value);
}

void MainMenuModel::setSfxVolume(double value) {
    if (_menu) _menu->sfx_slider_moved(value);
}

void MainMenuModel::setReducedMotion(bool on) {
    if (_menu) _menu->reduced_motion_toggled(on);
}

void MainMenuModel::closeSettings() {
    if (_menu) _menu->settings_close_pressed();
}

bool MainMenuModel::cancel() { return _menu && _menu->cancel_input(); }

void MainMenuModel::set_continue_enabled(bool enabled) {
    if (_continue_enabled == enabled) return;
    _continue_enabled = enabled;
    emit continueEnabledChanged();
}

void MainMenuModel::play_intro(const MenuIntroView& intro) {
    // Seconds become whole milliseconds: 0.25 gives 250. lround keeps a product such as 249.9999
    // from being cut to 249.
    emit introRequested(static_cast<int>(std::lround(intro.fade_seconds * 1000.0)),
                        static_cast<int>(std::lround(intro.rise_seconds * 1000.0)), intro.rise_units);
}

void MainMenuModel::show_confirm(const ConfirmDialogView& dialog) {
    _confirm_title = QString::fromStdString(dialog.title);
    _confirm_body = QString::fromStdString(dialog.body);
    _confirm_caption = QString::fromStdString(dialog.confirm_caption);
    _cancel_caption = QString::fromStdString(dialog.cancel_caption);
    _confirm_visible = true;
    // All five fields are written by now, since their properties share this signal. confirmOpened
    // follows, so focus moves to a panel that is already visible.
    emit confirmChanged();
    emit confirmOpened();
}

void MainMenuModel::hide_confirm() {
    if (!_confirm_visible) return;
    _confirm_visible = false;
    emit confirmChanged();
}

void MainMenuModel::show_settings(double bgm_volume, double sfx_volume) {
    _bgm_volume = bgm_volume;
    _sfx_volume = sfx_volume;
    _settings_visible = true;
    emit settingsChanged();
    emit settingsOpened();
}

void MainMenuModel::show_reduced_motion(bool on) {
    if (_reduced_motion != on) {
        _reduced_motion = on;
        emit reducedMotionChanged();
    }
    // Every screen's look follows at once, the menu's own included.
    if (router()) router()->display_changed();
}

void MainMenuModel::hide_settings() {
    if (!_settings_visible) return;
    _settings_visible = false;
    emit settingsChanged();
}

// The qualifier is needed: a plain switch_screen(name) would call this override again without end.
bool MainMenuModel::switch_screen(const std::string& name) { return ScreenModel::switch_screen(name); }

void MainMenuModel::quit_application() {
    if (router()) router()->quit();
}

}  // namespace deskfish

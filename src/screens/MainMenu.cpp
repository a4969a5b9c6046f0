#include "screens/MainMenu.h"

#include <cmath>

#include "rules/AudioManager.h"
#include "rules/DisplaySettings.h"
#include "rules/Files.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"

namespace deskfish {

MainMenu::MainMenu(const Services& services, MainMenuView& view) : _services(services), _view(view) {
    if (_services.saves == nullptr) _services.log->warn("MainMenu: 没有存档服务，继续游戏不可用");
}

void MainMenu::start() {
    refresh_continue();
    if (reduced_motion()) {
        _view.play_intro({.fade_seconds = REDUCED_INTRO_FADE_SECONDS, .rise_seconds = 0, .rise_units = 0});
    } else {
        _view.play_intro({.fade_seconds = INTRO_FADE_SECONDS,
                          .rise_seconds = INTRO_RISE_SECONDS,
                          .rise_units = INTRO_RISE_UNITS});
    }
    if (_services.audio != nullptr) _services.audio->play_bgm("menu");
}

void MainMenu::new_game_pressed() {
    if (!accepts_menu_buttons()) return;
    click();
    if (!has_run()) {
        switch_to("ModeSelect");
        return;
    }
    open_confirm({.title = "覆盖存档",
                  .body = "检测到现有存档，开始新游戏将覆盖旧档。\n确认继续？",
                  .confirm_caption = "覆盖并新建",
                  .cancel_caption = "取消"},
                 PendingAction::OverwriteSave);
}

void MainMenu::continue_pressed() {
    if (!accepts_menu_buttons()) return;
    click();
    if (!has_run()) {
        refresh_continue();
        return;
    }
    if (_services.saves->load_run()) {
        switch_to("GameScreen");
        return;
    }
    // Only a save that was really moved aside is said to be backed up; one that could not be
    // opened, or that a newer release wrote, stays where it is.
    ConfirmDialogView notice{.title = "读档失败", .body = "", .confirm_caption = "知道了", .cancel_caption = ""};
    const std::string run_path = _services.user_data->absolute(SaveManager::RUN_FILE).string();
    switch (_services.saves->last_run_load()) {
    case RunLoad::newer:
        notice.body = "存档来自更新版本的游戏，本版本无法继续。原文件仍保留在" + run_path + "。";
        break;
    case RunLoad::set_aside:
        notice.body = "存档损坏或版本不兼容，已自动备份到" + _services.saves->last_backup() + "。";
        break;
    default:
        notice.body = "存档暂时无法读取，原文件仍保留在" + run_path + "。";
        break;
    }
    open_confirm(notice, PendingAction::AcknowledgeLoadFailure);
}

void MainMenu::gallery_pressed() {
    if (!accepts_menu_buttons()) return;
    click();
    switch_to("Gallery");
}

void MainMenu::settings_pressed() {
    if (!accepts_menu_buttons()) return;
    click();
    double bgm = 0.0;
    double sfx = 0.0;
    if (_services.audio != nullptr) {
        bgm = _services.audio->bgm_volume();
        sfx = _services.audio->sfx_volume();
    }
    _settings_shown = true;
    _view.show_settings(bgm, sfx);
    _view.show_reduced_motion(reduced_motion());
}

void MainMenu::quit_pressed() {
    if (!accepts_menu_buttons()) return;
    click();
    _left = true;
    _view.quit_application();
}

void MainMenu::confirm_pressed() {
    if (_left || !_confirm_shown) return;
    click();
    const PendingAction action = _pending;
    close_confirm();
    switch (action) {
    case PendingAction::OverwriteSave:
        // The old run goes only when the new one starts (ModeSelect): backing out keeps it.
        switch_to("ModeSelect");
        break;
    case PendingAction::AcknowledgeLoadFailure:
        refresh_continue();  // the failed load may have moved the save aside
        break;
    case PendingAction::None:
        break;
    }
}

void MainMenu::confirm_cancel_pressed() {
    if (_left || !_confirm_shown) return;
    click();
    close_confirm();
}

void MainMenu::bgm_slider_moved(double value) {
    volume_moved(value, "音乐", &AudioManager::set_bgm_volume);
}

void MainMenu::sfx_slider_moved(double value) {
    volume_moved(value, "音效", &AudioManager::set_sfx_volume);
}

// Both sliders count only while the settings panel is open; a value that is no number is
// logged and dropped.
void MainMenu::volume_moved(double value, const char* which, void (AudioManager::*set)(double)) {
    if (_left || !_settings_shown || _services.audio == nullptr) return;
    if (!std::isfinite(value)) {
        _services.log->warnf("MainMenu: 忽略无效的%s音量 %f", which, value);
        return;
    }
    (_services.audio->*set)(value);
}

void MainMenu::reduced_motion_toggled(bool on) {
    if (_left || !_settings_shown || _services.display == nullptr) return;
    click();
    _services.display->set_reduced_motion(on);
    _view.show_reduced_motion(on);
}

void MainMenu::settings_close_pressed() {
    if (_left || !_settings_shown) return;
    click();
    close_settings();
}

bool MainMenu::cancel_input() {
    if (_left) return false;
    if (_confirm_shown) {
        close_confirm();  // no cue: backing out is silent
        return true;
    }
    if (_settings_shown) {
        click();
        close_settings();
        return true;
    }
    return false;
}

bool MainMenu::reduced_motion() const {
    return _services.display != nullptr && _services.display->reduced_motion();
}

bool MainMenu::has_run() const { return _services.saves != nullptr && _services.saves->has_run(); }

// Menu buttons sit under the layers; a layer takes all input while it is open.
bool MainMenu::accepts_menu_buttons() const { return !_left && !_confirm_shown && !_settings_shown; }

void MainMenu::refresh_continue() {
    _continue_enabled = has_run();
    _view.set_continue_enabled(_continue_enabled);
}

void MainMenu::open_confirm(const ConfirmDialogView& dialog, PendingAction action) {
    _pending = action;
    _confirm_shown = true;
    _view.show_confirm(dialog);
}

// Closing the layer by any way re-checks the continue button, so a failed load that moved the
// save aside disables it even when the notice is dismissed with the cancel input.
void MainMenu::close_confirm() {
    _pending = PendingAction::None;
    _confirm_shown = false;
    _view.hide_confirm();
    refresh_continue();
}

void MainMenu::close_settings() {
    if (_services.audio != nullptr) _services.audio->save_volume_settings();
    if (_services.display != nullptr) _services.display->save();
    _settings_shown = false;
    _view.hide_settings();
}

void MainMenu::switch_to(const char* screen) {
    // A screen that cannot be shown leaves the menu working rather than frozen.
    if (_view.switch_screen(screen)) _left = true;
}

void MainMenu::click() {
    if (_services.audio != nullptr) _services.audio->play_sfx("ui_click");
}

}  // namespace deskfish

/*
 * Declares an object with two sides: QML binds to its properties and calls its invokable methods,
 * while MainMenu drives it through the MainMenuView overrides. The getters read cached fields, and
 * those fields change only in the overrides, which also emit the matching notify signal.
 * Properties that change together share one signal, so a new field in such a group must be written
 * before the signal goes out.
 */
#pragma once

#include "ScreenModel.h"

#include "screens/MainMenu.h"
#include "screens/MainMenuView.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace deskfish {

// Qt face of MainMenu: exposes what the menu shows as properties and forwards the buttons.
class MainMenuModel : public ScreenModel, public MainMenuView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool continueEnabled READ continue_enabled NOTIFY continueEnabledChanged)
    Q_PROPERTY(bool confirmVisible READ confirm_visible NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmTitle READ confirm_title NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmBody READ confirm_body NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmCaption READ confirm_caption NOTIFY confirmChanged)
    Q_PROPERTY(QString cancelCaption READ cancel_caption NOTIFY confirmChanged)
    Q_PROPERTY(bool settingsVisible READ settings_visible NOTIFY settingsChanged)
    Q_PROPERTY(double bgmVolume READ bgm_volume NOTIFY settingsChanged)
    Q_PROPERTY(double sfxVolume READ sfx_volume NOTIFY settingsChanged)
    Q_PROPERTY(bool reducedMotion READ reduced_motion NOTIFY reducedMotionChanged)

public:
    explicit MainMenuModel(QObject* parent = nullptr);
    ~MainMenuModel() override;

    // The getters never ask _menu, so bindings made before start() read the defaults below.
    bool continue_enabled() const { return _continue_enabled; }
    bool confirm_visible() const { return _confirm_visible; }
    QString confirm_title() const { return _confirm_title; }
    QString confirm_body() const { return _confirm_body; }
    QString confirm_caption() const { return _confirm_caption; }
    QString cancel_caption() const { return _cancel_caption; }
    bool settings_visible() const { return _settings_visible; }
    double bgm_volume() const { return _bgm_volume; }
    double sfx_volume() const { return _sfx_volume; }
    bool reduced_motion() const { return _reduced_motion; }

    Q_INVOKABLE void newGame();
    Q_INVOKABLE void continueGame();
    Q_INVOKABLE void openGallery();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void quitGame();
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancelConfirm();
    Q_INVOKABLE void setBgmVolume(double value);
    Q_INVOKABLE void setSfxVolume(double value);
    Q_INVOKABLE void closeSettings();
    Q_INVOKABLE void setReducedMotion(bool on);
    // Escape / back; true when it closed a layer.
    Q_INVOKABLE bool cancel();

    // MainMenuView
    void set_continue_enabled(bool enabled) override;
    void play_intro(const MenuIntroView& intro) override;
    // Replaces the texts and signals even when a dialog is already open, so confirmOpened can come
    // twice without a hide between.
    void show_confirm(const ConfirmDialogView& dialog) override;
    // Signals only on a real change from visible to hidden; a second call does nothing.
    void hide_confirm() override;
    void show_settings(double bgm_volume, double sfx_volume) override;
    void hide_settings() override;
    // Tells the router about the display change even when the value is the same; only
    // reducedMotionChanged depends on a difference.
    void show_reduced_motion(bool on) override;
    bool switch_screen(const std::string& name) override;
    void quit_application() override;

signals:
    void continueEnabledChanged();
    void confirmChanged();
    // Covers visibility and both volumes, so closing the panel makes bindings read the volumes
    // again too.
    void settingsChanged();
    void reducedMotionChanged();
    // Durations in milliseconds, the rise in stage units.
    void introRequested(int fadeMs, int riseMs, double riseUnits);
    // The view moves the keyboard focus onto the layer's main button.
    void confirmOpened();
    void settingsOpened();

protected:
    void start(const Services& services) override;

private:
    // Null until start(). It is given this object as its view, so it must not outlive it; owning
    // it here ties the two together.
    std::unique_ptr<MainMenu> _menu;
    bool _continue_enabled = false;
    bool _confirm_visible = false;
    // The four texts are set together by show_confirm() and left alone by hide_confirm(), so the
    // panel does not go blank as it closes.
    QString _confirm_title;
    QString _confirm_body;
    QString _confirm_caption;
    QString _cancel_caption;
    bool _settings_visible = false;
    // The volumes as of the last show_settings(); the slider setters do not update them.
    double _bgm_volume = 0.0;
    double _sfx_volume = 0.0;
    bool _reduced_motion = false;
};

}  // namespace deskfish

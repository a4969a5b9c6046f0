#pragma once

#include "ScreenModel.h"

#include "screens/GameScreen.h"
#include "screens/GameScreenView.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace deskfish {

// The game screen's adapter: runs GameScreen and mirrors what it shows into properties.
// The hand-off points are plugged from QML by giving an object that implements the point's
// interface (BossCheckPoint, AchievementPoint, NightShopPoint, WeekendPoint), for example
// `GameScreenModel { nightShop: shopOverlay.logic }`, at any time. GameScreen.qml does this by
// itself for the overlays BossCheckQTE, AchievementPopup, WeekendScreen and NightShopScreen:
// when the module has the file, it is loaded with the router and its `logic` is plugged in.
class GameScreenModel : public ScreenModel, public GameScreenView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap hud READ hud NOTIFY hudChanged)
    Q_PROPERTY(QVariantList options READ options NOTIFY optionsChanged)
    Q_PROPERTY(bool optionsEnabled READ options_enabled NOTIFY optionsEnabledChanged)
    Q_PROPERTY(bool optionAreaVisible READ option_area_visible NOTIFY dayEndChanged)
    Q_PROPERTY(bool resultVisible READ result_visible NOTIFY resultChanged)
    Q_PROPERTY(QVariantMap result READ result NOTIFY resultChanged)
    Q_PROPERTY(bool dayEndVisible READ day_end_visible NOTIFY dayEndChanged)
    Q_PROPERTY(QVariantMap dayEnd READ day_end NOTIFY dayEndChanged)
    Q_PROPERTY(bool leaveVisible READ leave_visible NOTIFY leaveChanged)
    Q_PROPERTY(QVariantMap leave READ leave NOTIFY leaveChanged)
    Q_PROPERTY(QObject* bossCheck READ boss_check WRITE set_boss_check NOTIFY seamsChanged)
    Q_PROPERTY(QObject* achievementPopups READ achievement_popups WRITE set_achievement_popups
                   NOTIFY seamsChanged)
    Q_PROPERTY(QObject* nightShop READ night_shop WRITE set_night_shop NOTIFY seamsChanged)
    Q_PROPERTY(QObject* weekend READ weekend WRITE set_weekend NOTIFY seamsChanged)
    // The change pulse of the HUD labels, so the view uses the same numbers as the rules.
    Q_PROPERTY(double pulseScale READ pulse_scale CONSTANT)
    Q_PROPERTY(QString pulseRiseTint READ pulse_rise_tint CONSTANT)
    Q_PROPERTY(int pulseMs READ pulse_ms CONSTANT)
    Q_PROPERTY(QString pulseFallTint READ pulse_fall_tint CONSTANT)

public:
    explicit GameScreenModel(QObject* parent = nullptr);
    ~GameScreenModel() override;

    QVariantMap hud() const { return _hud; }
    QVariantList options() const { return _options; }
    bool options_enabled() const { return _options_enabled; }
    bool option_area_visible() const { return _option_area_visible; }
    bool result_visible() const { return _result_visible; }
    QVariantMap result() const { return _result; }
    bool day_end_visible() const { return _day_end_visible; }
    QVariantMap day_end() const { return _day_end; }
    bool leave_visible() const { return _leave_visible; }
    QVariantMap leave() const { return _leave; }
    static double pulse_scale() { return PULSE_SCALE; }
    static QString pulse_rise_tint() {
        return QString::fromUtf8(hud_colour::PULSE_RISE_TINT.data(),
                                 static_cast<int>(hud_colour::PULSE_RISE_TINT.size()));
    }
    static int pulse_ms() { return static_cast<int>(PULSE_SECONDS * 1000.0 + 0.5); }
    static QString pulse_fall_tint() {
        return QString::fromUtf8(hud_colour::PULSE_FALL_TINT.data(),
                                 static_cast<int>(hud_colour::PULSE_FALL_TINT.size()));
    }

    QObject* boss_check() const { return _boss_check_object; }
    QObject* achievement_popups() const { return _achievements_object; }
    QObject* night_shop() const { return _night_shop_object; }
    QObject* weekend() const { return _weekend_object; }
    void set_boss_check(QObject* object);
    void set_achievement_popups(QObject* object);
    void set_night_shop(QObject* object);
    void set_weekend(QObject* object);

    // The URL of an overlay of this screen in the QML module, or an empty URL when the game
    // does not have it (yet).
    Q_INVOKABLE QUrl overlayUrl(const QString& name) const;

    Q_INVOKABLE void pressOption(int slot);
    Q_INVOKABLE void continuePressed();
    Q_INVOKABLE void dayEndPressed();
    Q_INVOKABLE void backPressed();
    Q_INVOKABLE void leaveConfirmed();
    Q_INVOKABLE void leaveCancelled();

    // GameScreenView.
    void show_options(const std::array<OptionSlotView, OPTION_SLOT_COUNT>& cards) override;
    void set_options_enabled(bool enabled) override;
    void show_hud(const HudModel& hud) override;
    void pulse_stats(const std::vector<StatPulse>& pulses) override;
    void show_result(const TurnResultPanelModel& panel) override;
    void hide_result() override;
    void show_day_end(const DayEndView& panel) override;
    void show_leave_confirm(const LeaveConfirmView& dialog) override;
    void hide_leave_confirm() override;
    void show_option_area() override;
    void switch_screen(const std::string& name) override;

signals:
    void hudChanged();
    void optionsChanged();
    void optionsEnabledChanged();
    void resultChanged();
    void dayEndChanged();
    void leaveChanged();
    void seamsChanged();
    // One per changed stat after a refresh.
    void statPulsed(const QString& stat, bool rise);

protected:
    void start(const Services& services) override;

private:
    TurnSeams current_seams() const;
    void plug(QPointer<QObject>& slot, QObject* object);

    std::unique_ptr<GameScreen> _screen;
    QVariantMap _hud;
    QVariantList _options;
    bool _options_enabled = false;
    bool _option_area_visible = true;
    bool _result_visible = false;
    QVariantMap _result;
    bool _day_end_visible = false;
    QVariantMap _day_end;
    bool _leave_visible = false;
    QVariantMap _leave;
    QPointer<QObject> _boss_check_object;
    QPointer<QObject> _achievements_object;
    QPointer<QObject> _night_shop_object;
    QPointer<QObject> _weekend_object;
};

}  // namespace deskfish

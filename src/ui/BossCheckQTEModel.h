#pragma once

#include "ScreenModel.h"

#include "screens/BossCheckFlow.h"
#include "screens/BossCheckQTE.h"
#include "screens/BossCheckQTEView.h"
#include "screens/TurnSeams.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace deskfish {

// The boss-check overlay's adapter: runs BossCheckQTE and the boss-check point, mirrors the
// overlay into one `screen` map, and forwards the player's input. It is the game screen's
// BossCheckPoint (`GameScreenModel { bossCheck: bossOverlay.logic }`), valid from construction;
// a check that arrives before it has its services is declined.
class BossCheckQTEModel : public ScreenModel, public BossCheckQTEView, public BossAlertView, public BossCheckPoint {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY screenChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY screenChanged)
    Q_PROPERTY(bool active READ active NOTIFY screenChanged)
    // The mini-games, each {id, file}: its view is the file Qte<Id>Game.qml.
    Q_PROPERTY(QVariantList games READ games CONSTANT)

public:
    explicit BossCheckQTEModel(QObject* parent = nullptr);
    ~BossCheckQTEModel() override;

    QVariantMap screen() const { return _screen; }
    bool shown() const { return _shown; }
    QString mode() const { return _mode; }
    bool active() const { return _active; }
    QVariantList games() const;

    // The logic, for tests; null until started.
    BossCheckQTE* qte() const { return _qte.get(); }
    BossCheckFlow* flow() const { return _flow.get(); }

    Q_INVOKABLE void update(double dt);
    // The running game's input: a press (Space / Enter, its main control), a pick of a
    // numbered control, the pointer on its own area (desk pixels), the held arrows.
    Q_INVOKABLE void press();
    Q_INVOKABLE void pick(int index);
    Q_INVOKABLE void pointerPress(double x, double y);
    Q_INVOKABLE void pointerMove(double x, double y);
    Q_INVOKABLE void pointerRelease();
    Q_INVOKABLE void keys(int dx, int dy);
    // The alert's animation is over.
    Q_INVOKABLE void alertDone();

    // BossCheckPoint.
    void begin_boss_check(const BossCheckRequest& request, std::function<void(BossCheckOutcome)> done) override;
    // BossCheckQTEView.
    void render(const QteScreenView& screen) override;
    void flash_mash_button() override;
    void rhythm_hit_effect() override;
    // BossAlertView.
    void play_boss_alert() override;

signals:
    void screenChanged();
    void mashFlash();
    void rhythmHit();
    void alertRequested();

protected:
    void start(const Services& services) override;

private:
    std::unique_ptr<BossCheckQTE> _qte;
    std::unique_ptr<BossCheckFlow> _flow;
    QVariantMap _screen;
    bool _shown = false;
    bool _active = false;
    QString _mode;
};

}  // namespace deskfish

#pragma once

#include "ScreenModel.h"

#include "screens/BossCheckFlow.h"
#include "screens/BossCheckQTE.h"
#include "screens/BossCheckQTEView.h"
#include "screens/TurnSeams.h"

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

public:
    explicit BossCheckQTEModel(QObject* parent = nullptr);
    ~BossCheckQTEModel() override;

    QVariantMap screen() const { return _screen; }
    bool shown() const { return _shown; }
    QString mode() const { return _mode; }
    bool active() const { return _active; }

    // The logic, for tests; null until started.
    BossCheckQTE* qte() const { return _qte.get(); }
    BossCheckFlow* flow() const { return _flow.get(); }

    Q_INVOKABLE void update(double dt);
    Q_INVOKABLE void pressMash();
    Q_INVOKABLE void pressChoice(int index);
    Q_INVOKABLE void pressAnswer(int index);
    // Desk pixels.
    Q_INVOKABLE void dragPress(double x, double y);
    Q_INVOKABLE void dragMove(double x, double y);
    Q_INVOKABLE void dragRelease();
    // The keyboard on the desk: Space / Enter, and the held arrows as a direction.
    Q_INVOKABLE void dragKeyToggle();
    Q_INVOKABLE void dragKeys(int dx, int dy);
    Q_INVOKABLE void rhythmPress();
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

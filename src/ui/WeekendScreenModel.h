#pragma once

#include "ScreenModel.h"

#include "screens/TurnSeams.h"
#include "screens/WeekendScreen.h"
#include "screens/WeekendView.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace deskfish {

// The weekend's adapter: runs WeekendScreen and is the game screen's weekend point
// (`GameScreenModel { weekend: weekend.logic }`). A weekend asked for before it has its
// services hands the next day straight back.
class WeekendScreenModel : public ScreenModel, public WeekendView, public WeekendPoint {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QVariantMap page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool resultShown READ result_shown NOTIFY resultChanged)
    Q_PROPERTY(QVariantMap result READ result NOTIFY resultChanged)

public:
    explicit WeekendScreenModel(QObject* parent = nullptr);
    ~WeekendScreenModel() override;

    bool shown() const { return _shown; }
    QVariantMap page() const { return _page; }
    bool result_shown() const { return _result_shown; }
    QVariantMap result() const { return _result; }
    WeekendScreen* logic() const { return _logic.get(); }

    Q_INVOKABLE void pressCard(int index);
    Q_INVOKABLE void nextWeek();
    // Escape / back do nothing here; true while the weekend is up, so nothing else gets them.
    Q_INVOKABLE bool cancel() const { return _logic && _logic->cancel_input(); }

    // WeekendPoint.
    void show_weekend(int day, std::function<void(int next_day)> weekend_done) override;
    // WeekendView.
    void show_weekend_page(const WeekendPage& page) override;
    void show_weekend_result(const WeekendResultPage& result) override;
    void hide_weekend() override;

signals:
    void shownChanged();
    void pageChanged();
    void resultChanged();
    void scrollToTop();

protected:
    void start(const Services& services) override;

private:
    std::unique_ptr<WeekendScreen> _logic;
    bool _shown = false;
    QVariantMap _page;
    bool _result_shown = false;
    QVariantMap _result;
};

}  // namespace deskfish

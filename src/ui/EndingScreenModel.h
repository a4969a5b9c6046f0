/*
 * Declares the object through which QML reads the run summary and sends back the user's input. It
 * is both a `ScreenModel` and the view that its own `EndingScreen` draws on. The getters only
 * return values stored by the last show_summary().
 */
#pragma once

#include "ScreenModel.h"

#include "screens/EndingScreen.h"
#include "screens/EndingScreenView.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace deskfish {

// Qt face of the run summary. `summary` holds the texts; `stats`, `highlights` and `chart`
// are lists of maps (see the .cpp for their keys).
class EndingScreenModel : public ScreenModel, public EndingScreenView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(QVariantList stats READ stats NOTIFY summaryChanged)
    Q_PROPERTY(QVariantList highlights READ highlights NOTIFY summaryChanged)
    Q_PROPERTY(QVariantList chart READ chart NOTIFY summaryChanged)
    Q_PROPERTY(int chartMoneyMax READ chart_money_max NOTIFY summaryChanged)

public:
    explicit EndingScreenModel(QObject* parent = nullptr);
    ~EndingScreenModel() override;

    QVariantMap summary() const { return _summary; }
    QVariantList stats() const { return _stats; }
    QVariantList highlights() const { return _highlights; }
    QVariantList chart() const { return _chart; }
    int chart_money_max() const { return _chart_money_max; }

    Q_INVOKABLE void back();
    Q_INVOKABLE void mainMenu();
    Q_INVOKABLE bool cancel();

    // EndingScreenView
    void show_summary(const EndingSummary& summary) override;
    bool switch_screen(const std::string& name) override;

signals:
    // Shared by all five properties, so a new summary makes bindings on each of them update.
    void summaryChanged();

protected:
    void start(const Services& services) override;

private:
    // Null until start(). It is constructed with a reference to this object as its view, so it
    // must not outlive the model.
    std::unique_ptr<EndingScreen> _screen;
    QVariantMap _summary;
    QVariantList _stats;
    QVariantList _highlights;
    QVariantList _chart;
    // Reads as 1, not 0, until the first summary arrives.
    int _chart_money_max = 1;
};

}  // namespace deskfish

#pragma once

#include "ScreenModel.h"

#include "screens/TempEnding.h"
#include "screens/TempEndingView.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace deskfish {

// Qt face of the stand-in ending card.
class EndingShareScreenModel : public ScreenModel, public TempEndingView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY cardChanged)
    Q_PROPERTY(QString description READ description NOTIFY cardChanged)
    Q_PROPERTY(QString rarity READ rarity NOTIFY cardChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY cardChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY cardChanged)

public:
    explicit EndingShareScreenModel(QObject* parent = nullptr);
    ~EndingShareScreenModel() override;

    QString title() const { return QString::fromStdString(_card.title); }
    QString description() const { return QString::fromStdString(_card.description); }
    QString rarity() const { return QString::fromStdString(_card.rarity); }
    QString mode() const { return QString::fromStdString(_card.mode); }
    QString notice() const { return QString::fromStdString(_card.notice); }

    Q_INVOKABLE void mainMenu();
    Q_INVOKABLE bool cancel();

    // TempEndingView
    void show_ending(const TempEndingCard& card) override;
    bool switch_screen(const std::string& name) override;

signals:
    void cardChanged();

protected:
    void start(const Services& services) override;

private:
    std::unique_ptr<TempEnding> _screen;
    TempEndingCard _card;
};

}  // namespace deskfish

/*
 * Declares the QML side of the ending card, which is at once a `ScreenModel` and the view of the
 * `EndingShareScreen` it owns. Card properties are worked out from the stored card and share one
 * change signal, while the frame and stamp measures come from constants of the screen class and
 * need none.
 */
#pragma once

#include "QtConvert.h"
#include "ScreenModel.h"

#include "screens/EndingShareScreen.h"
#include "screens/EndingShareScreenView.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QString>
#include <QUrl>

#include <memory>

namespace deskfish {

// Qt face of the ending card.
class EndingShareScreenModel : public ScreenModel, public EndingShareScreenView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString endingId READ ending_id NOTIFY cardChanged)
    Q_PROPERTY(QString rarity READ rarity NOTIFY cardChanged)
    Q_PROPERTY(QString title READ title NOTIFY cardChanged)
    Q_PROPERTY(QColor titleColor READ title_color NOTIFY cardChanged)
    Q_PROPERTY(QString description READ description NOTIFY cardChanged)
    Q_PROPERTY(QUrl art READ art NOTIFY cardChanged)
    Q_PROPERTY(QColor borderColor READ border_color NOTIFY cardChanged)
    Q_PROPERTY(QString stampText READ stamp_text NOTIFY cardChanged)
    Q_PROPERTY(QColor stampColor READ stamp_color NOTIFY cardChanged)
    Q_PROPERTY(int artBorder READ art_border CONSTANT)
    Q_PROPERTY(int stampBorder READ stamp_border CONSTANT)
    Q_PROPERTY(int stampRadius READ stamp_radius CONSTANT)
    Q_PROPERTY(int stampMarginX READ stamp_margin_x CONSTANT)
    Q_PROPERTY(int stampMarginY READ stamp_margin_y CONSTANT)

public:
    explicit EndingShareScreenModel(QObject* parent = nullptr);
    ~EndingShareScreenModel() override;

    // The text getters convert from `_card` on every read, so there is no second copy to keep in
    // step with it.
    QString ending_id() const { return QString::fromStdString(_card.ending_id); }
    QString rarity() const { return QString::fromStdString(_card.rarity); }
    QString title() const { return label_text(_card.title); }
    QColor title_color() const;
    QString description() const { return label_text(_card.description); }
    QUrl art() const { return _art; }
    QColor border_color() const;
    QString stamp_text() const { return QString::fromStdString(_card.stamp_text); }
    QColor stamp_color() const;
    // These measures are static and do not depend on the card, which is what lets their properties
    // be declared CONSTANT. If one ever varied at run time, its property would need a notify
    // signal or bindings would keep the old value.
    static int art_border() { return EndingShareScreen::ART_BORDER; }
    static int stamp_border() { return EndingShareScreen::STAMP_BORDER; }
    static int stamp_radius() { return EndingShareScreen::STAMP_RADIUS; }
    static int stamp_margin_x() { return EndingShareScreen::STAMP_MARGIN_X; }
    static int stamp_margin_y() { return EndingShareScreen::STAMP_MARGIN_Y; }

    Q_INVOKABLE void details();
    Q_INVOKABLE void mainMenu();
    Q_INVOKABLE bool cancel();
    Q_INVOKABLE bool accept();

    // EndingShareScreenView
    void show_card(const EndingShareCard& card) override;
    bool switch_screen(const std::string& name) override;

signals:
    void cardChanged();

protected:
    void start(const Services& services) override;

private:
    // Null until start(), and holds a reference to this model as its view, so it must not outlive
    // it.
    std::unique_ptr<EndingShareScreen> _screen;
    EndingShareCard _card;
    // Derived from the card's `art` in show_card(); code that changes `_card` elsewhere has to
    // refresh this too.
    QUrl _art;
};

}  // namespace deskfish

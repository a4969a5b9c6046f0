#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace deskfish {

// Says short lines to a screen reader without moving the focus: a turn's outcome, a
// mini-game's start and end, a new achievement, a notice. The window's live region (an
// alert-message item of Main.qml) carries the line; each announcement renames it and raises
// an alert on it, which assistive technology reads out.
class ScreenReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem* liveRegion READ live_region WRITE set_live_region NOTIFY liveRegionChanged)
    Q_PROPERTY(QString lastLine READ last_line NOTIFY announced)

public:
    explicit ScreenReader(QObject* parent = nullptr);

    QQuickItem* live_region() const { return _region; }
    void set_live_region(QQuickItem* item);
    QString last_line() const { return _last; }

    // Blank lines are dropped; an empty result says nothing.
    Q_INVOKABLE void announce(const QString& text);

signals:
    void liveRegionChanged();
    void announced(const QString& text);

private:
    QPointer<QQuickItem> _region;
    QString _last;
};

}  // namespace deskfish

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace deskfish {

// The line of notices across the top of the stage: what went wrong with saving, shown
// until the player taps it or it times out. Notices that come while one is up are added
// below it, the oldest dropped past a few lines.
class NoticeBoard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app shell makes the one NoticeBoard.")
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)

public:
    static constexpr int SHOWN_MS = 8000;
    static constexpr int MAX_LINES = 3;

    explicit NoticeBoard(QObject* parent = nullptr);

    QString text() const { return _lines.join(QLatin1Char('\n')); }
    bool shown() const { return !_lines.isEmpty(); }

    void post(const QString& line);
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    QStringList _lines;
    QTimer _timer;
};

}  // namespace deskfish

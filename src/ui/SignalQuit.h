#pragma once

#include <QObject>

class QSocketNotifier;

namespace deskfish {

// Turns SIGTERM and SIGINT into a normal quit of the event loop, so a terminated game still
// shuts down its services in order (settings and saves are written on the way out).
class SignalQuit : public QObject {
    Q_OBJECT

public:
    explicit SignalQuit(QObject* parent = nullptr);
    ~SignalQuit() override;

signals:
    void quitRequested();

private:
    QSocketNotifier* _notifier = nullptr;
};

}  // namespace deskfish

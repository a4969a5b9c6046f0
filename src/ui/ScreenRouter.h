#pragma once

#include "screens/Services.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace deskfish {

// Switches the one visible screen by name. The stage's Loader listens to screenChanged and
// builds the screen's QML afresh every time, even for the name already shown. Switches are
// applied on the next turn of the event loop, so the screen that asked (and its C++ logic)
// is never destroyed while its own handler is still running.
class ScreenRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app makes the one ScreenRouter and hands it to every screen.")
    Q_PROPERTY(QString current READ current NOTIFY screenChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY screenChanged)

public:
    explicit ScreenRouter(const Services& services, QObject* parent = nullptr);

    // Every screen name the game knows, in no particular order.
    static const QStringList& screen_names();
    // The QML file a name loads, or an empty URL when there is none to load yet.
    static QUrl screen_url(const QString& name);

    QString current() const { return _current; }
    QUrl source() const { return _source; }
    const Services& services() const { return _services; }

    // Asks for a switch; false (and a warning) for a name with no screen to show, in which
    // case the current screen stays. When several switches are asked for before the event
    // loop runs, the last one wins.
    Q_INVOKABLE bool switch_to(const QString& name);
    // Asks the app to quit (the app connects quitRequested to its own exit).
    Q_INVOKABLE void quit();
    // The file URL of a resource ("assets/ui/x.png"), or an empty URL when it is missing.
    Q_INVOKABLE QUrl resource_url(const QString& relative_path) const;

signals:
    void screenChanged();
    void quitRequested();

private:
    void apply_pending();

    const Services& _services;
    QString _current;
    QUrl _source;
    QString _pending;
    bool _switch_queued = false;
};

}  // namespace deskfish

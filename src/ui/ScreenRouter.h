#pragma once

#include "screens/Services.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QQmlComponent>

namespace deskfish {

// Switches the one visible screen by name. It builds the screen's QML afresh every time, even
// for the name already shown, inside the stage's host item, with its `router` property set
// before any binding runs. Switches are applied on the next turn of the event loop, so the
// screen that asked (and its C++ logic) is never destroyed while its own handler runs; the
// first screen on an attached stage, with no screen to have asked, is built at once.
class ScreenRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app makes the one ScreenRouter and hands it to every screen.")
    Q_PROPERTY(QString current READ current NOTIFY screenChanged)
    // The screen shown before this one, or empty for the first: a screen returned to can put
    // the focus back on the control that left it.
    Q_PROPERTY(QString previous READ previous NOTIFY screenChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY screenChanged)
    Q_PROPERTY(QQuickItem* screen READ screen NOTIFY screenChanged)
    // The display settings' reduced motion, for Theme.
    Q_PROPERTY(bool reducedMotion READ reduced_motion NOTIFY displayChanged)

public:
    // Where the game's screens live: <base><Name>.qml.
    static QUrl default_screen_base();

    // `screen_base` is the folder the screens' QML files are loaded from; tests point it at
    // screens of their own.
    explicit ScreenRouter(const Services& services, QUrl screen_base = default_screen_base(),
                          QObject* parent = nullptr);
    ~ScreenRouter() override;

    // Every screen name the game knows, in no particular order.
    static const QStringList& screen_names();
    // The game's QML file for a name, or an empty URL when there is none (yet).
    static QUrl screen_url(const QString& name);
    // The same, in this router's screen folder.
    QUrl url_for(const QString& name) const;

    QString current() const { return _current; }
    QString previous() const { return _previous; }
    QUrl source() const { return _source; }
    // The screen item on the stage, or null before the first switch.
    QQuickItem* screen() const { return _screen; }
    const Services& services() const { return _services; }
    bool reduced_motion() const;
    // The display settings changed (the menu's settings layer says so).
    void display_changed() { emit displayChanged(); }

    // Asks for a switch; false (and a warning) for a name with no screen to show, in which
    // case the current screen stays. When several switches are asked for before the event
    // loop runs, the last one wins. With no screen shown yet it builds the screen before
    // returning.
    Q_INVOKABLE bool switch_to(const QString& name);
    // Deletes the screen on the stage, while its engine still lives.
    void close();
    // The stage calls this once: screens are built inside `host`, sized to it.
    Q_INVOKABLE void attach(QQuickItem* host);
    // The stage calls this when the window is at rest: its first frame is out and the menu's
    // intro has played. What the app leaves until then (sound) starts on `settled`, once.
    Q_INVOKABLE void settle();
    bool is_settled() const { return _settled; }
    // Asks the app to quit (the app connects quitRequested to its own exit).
    Q_INVOKABLE void quit();
    // Plays a cue through the AudioManager, for view-only moments with no logic behind them.
    Q_INVOKABLE void play_sfx(const QString& key);
    // The file URL of a resource ("assets/ui/x.png"), or an empty URL when it is missing.
    Q_INVOKABLE QUrl resource_url(const QString& relative_path) const;
    // A picture of the resource directory ("assets/ui/x.png") through the shell's picture
    // provider, which decodes it at its shown size off the GUI thread; empty when missing.
    Q_INVOKABLE QUrl picture_url(const QString& relative_path) const;
    // The first family of a resource font ("assets/fonts/x.ttf"), or an empty string when the
    // file is missing or holds no font.
    Q_INVOKABLE QString font_family(const QString& relative_path) const;

    // Adds a font file to the application's fonts, once per process however often it is
    // asked for: every addition makes Qt rebuild its font lists and lay out all text again.
    // Its families, or an empty list when the file holds no font. Safe from any thread.
    static QStringList add_font_once(const QString& path);

signals:
    void screenChanged();
    void settled();
    void quitRequested();
    void displayChanged();

private:
    void apply_pending();
    void preload_screens();
    void release_freed_memory();
    bool build(const QString& name);

    const Services& _services;
    QUrl _screen_base;
    QString _current;
    QString _previous;
    QUrl _source;
    QString _pending;
    QPointer<QQuickItem> _host;
    QPointer<QQuickItem> _screen;
    QHash<QString, QPointer<QQmlComponent>> _preloaded;  // compiled ahead
    bool _switch_queued = false;
    bool _settled = false;
    int _replacements = 0;
};

}  // namespace deskfish

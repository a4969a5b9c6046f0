#pragma once

#include "NoticeBoard.h"
#include "ScreenRouter.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QStringList>

#include <future>
#include <string>
#include <vector>

namespace deskfish {

struct ShellOptions {
    bool fullscreen = false;
    // 0 x 0 lets the window pick a 9:16 size that fits the screen.
    int window_width = 0;
    int window_height = 0;
    QString start_screen = QStringLiteral("MainMenu");
};

// The game window: the QML engine, the scaled 720 x 1280 stage and the router on it.
class AppShell : public QObject {
    Q_OBJECT

public:
    explicit AppShell(const Services& services,
                      QUrl screen_base = ScreenRouter::default_screen_base(),
                      QObject* parent = nullptr);
    ~AppShell() override;

    // The application-wide look: the Basic controls style (which we restyle) and the UI font
    // with its colour-emoji fallback. Call once, right after QGuiApplication exists.
    static void configure_application();

    // The window size the game opens at on a screen with this much room: 9:16, as tall as
    // 92% of the room allows, never taller than the 1280 stage.
    static QSize fitted_window_size(const QSize& available);

    // Points an engine at the game's QML module; every engine that loads our QML needs it.
    static void prepare_engine(QQmlEngine& engine);

    // Loads the stage window and asks for the first screen; false (and an error line) when
    // the QML does not load.
    bool load(const ShellOptions& options);

    ScreenRouter& router() { return _router; }
    NoticeBoard& notices() { return _notices; }
    QQmlApplicationEngine& engine() { return _engine; }
    QQuickWindow* window() const { return _window; }

    // Saves a picture of the window as PNG; false (and a warning) when that fails.
    bool save_screenshot(const QString& path);

private:
    // The generated icons in every size the resources hold, decoded off the GUI thread, then
    // set on the window; nothing when they hold none.
    void set_window_icon_later();

    struct AddedFont {
        std::string file;
        QStringList families;  // empty: the file did not load
    };
    // Makes the resource directory's display fonts (assets/fonts/*.ttf, *.otf) known to Qt, on
    // a worker: Qt's font set-up (fontconfig reads its configuration and caches) then runs while
    // the GUI thread makes the QML engine and the stage. load() waits for it and logs the result.
    static std::future<std::vector<AddedFont>> register_fonts_soon(const Services& services);
    void log_fonts(const std::vector<AddedFont>& fonts) const;

    const Services& _services;
    NoticeBoard _notices;
    // The router outlives the engine, so no screen ever sees its router vanish.
    ScreenRouter _router;
    // Started before the engine, to run beside its set-up.
    std::future<std::vector<AddedFont>> _fonts;
    QQmlApplicationEngine _engine;
    QPointer<QQuickWindow> _window;
};

}  // namespace deskfish

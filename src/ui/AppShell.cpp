#include "AppShell.h"

#include "rules/Log.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QFileInfo>
#include <QImage>
#include <QVariantMap>

namespace deskfish {

AppShell::AppShell(const Services& services, QUrl screen_base, QObject* parent)
    : QObject(parent), _services(services), _router(services, std::move(screen_base)) {
    prepare_engine(_engine);
}

// The screen goes first, with the engine and the router it binds to both still alive.
AppShell::~AppShell() { _router.close(); }

void AppShell::configure_application() {
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")});
    QGuiApplication::setFont(font);
}

void AppShell::prepare_engine(QQmlEngine& engine) {
    // The module lives in the executable's resources at qrc:/Deskfish.
    engine.addImportPath(QStringLiteral("qrc:/"));
}

bool AppShell::load(const ShellOptions& options) {
    _engine.setInitialProperties({
        {QStringLiteral("router"), QVariant::fromValue(&_router)},
        {QStringLiteral("startFullScreen"), options.fullscreen},
        {QStringLiteral("startWidth"), options.window_width},
        {QStringLiteral("startHeight"), options.window_height},
    });
    _engine.load(QUrl(QStringLiteral("qrc:/Deskfish/Main.qml")));
    const QList<QObject*> roots = _engine.rootObjects();
    _window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
    if (!_window) {
        if (_services.log) _services.log->error("Deskfish: 无法加载游戏窗口 qrc:/Deskfish/Main.qml");
        return false;
    }
    if (!_router.switch_to(options.start_screen) &&
        options.start_screen != QLatin1String("MainMenu"))
        _router.switch_to(QStringLiteral("MainMenu"));
    return true;
}

bool AppShell::save_screenshot(const QString& path) {
    if (!_window) return false;
    const QImage image = _window->grabWindow();
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    if (image.isNull() || !image.save(path, "PNG")) {
        if (_services.log)
            _services.log->warnf("Deskfish: 截图保存失败 %s", path.toUtf8().constData());
        return false;
    }
    if (_services.log) _services.log->infof("Deskfish: 截图已保存 %s", path.toUtf8().constData());
    return true;
}

}  // namespace deskfish

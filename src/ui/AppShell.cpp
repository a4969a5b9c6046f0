#include "AppShell.h"

#include "FrameProbe.h"
#include "PictureProvider.h"

#include "rules/Files.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"

#include <QDir>
#include <QFont>
#include <QIcon>
#include <QGuiApplication>
#include <QScreen>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>
#include <QQuickGraphicsConfiguration>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace deskfish {

AppShell::AppShell(const Services& services, QUrl screen_base, QObject* parent)
    : QObject(parent),
      _services(services),
      _router(services, std::move(screen_base)),
      _fonts(register_fonts_soon(services)) {
    prepare_engine(_engine);
    _engine.addImageProvider(QStringLiteral("deskfish"), new PictureProvider(services));
    // What the saves have to tell the player, including what they found at start.
    if (_services.saves)
        _services.saves->notices().set_listener(
            [this](const std::string& line) { _notices.post(QString::fromStdString(line)); });
}

// The screen goes first, with the engine and the router it binds to both still alive.
AppShell::~AppShell() {
    if (_services.saves) _services.saves->notices().set_listener({});
    _router.close();
}

void AppShell::configure_application() {
    // Named through the environment rather than QQuickStyle, so the game needs Quick Controls
    // only once a screen that uses them loads, not at start. It is read when they first load.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")});
    QGuiApplication::setFont(font);
}

QSize AppShell::fitted_window_size(const QSize& available) {
    constexpr double STAGE_W = 720.0;
    constexpr double STAGE_H = 1280.0;
    constexpr double ROOM = 0.92;  // leave some of the screen to the desktop
    if (available.width() <= 0 || available.height() <= 0) return {720, 1280};
    const double height = std::floor(std::min({STAGE_H, available.height() * ROOM,
                                               available.width() * ROOM * STAGE_H / STAGE_W}));
    return {static_cast<int>(std::lround(height * STAGE_W / STAGE_H)), static_cast<int>(height)};
}

void AppShell::prepare_engine(QQmlEngine& engine) {
    // The module lives in the executable's resources at qrc:/Deskfish.
    engine.addImportPath(QStringLiteral("qrc:/"));
}

std::future<std::vector<AppShell::AddedFont>> AppShell::register_fonts_soon(const Services& services) {
    std::vector<std::filesystem::path> files;
    if (services.resources) {
        std::error_code ec;
        const std::filesystem::path dir = services.resources->absolute("assets/fonts");
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".ttf" || ext == ".otf") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
    }
    // Qt's font database takes its own lock, and add_font_once its own.
    return std::async(std::launch::async, [files] {
        std::vector<AddedFont> added;
        for (const auto& file : files)
            added.push_back({file.string(), ScreenRouter::add_font_once(QString::fromStdString(file.string()))});
        return added;
    });
}

void AppShell::log_fonts(const std::vector<AddedFont>& fonts) const {
    if (!_services.log) return;
    for (const AddedFont& font : fonts) {
        if (font.families.isEmpty())
            _services.log->warnf("Deskfish: 字体无法加载 %s", font.file.c_str());
        else
            _services.log->infof("Deskfish: 字体 %s", font.families.join(", ").toUtf8().constData());
    }
}

void AppShell::set_window_icon_later() {
    if (!_services.resources) return;
    QStringList files;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string file = "assets/icons/deskfish_" + std::to_string(size) + ".png";
        if (_services.resources->exists(file))
            files.append(QString::fromStdString(_services.resources->absolute(file).string()));
    }
    if (files.isEmpty()) return;
    // QIcon decodes each file as it is added, some 20 ms for the eight sizes: a worker decodes
    // them and the window gets them in one go. The application waits for the pool's tasks
    // before it goes, so the result always has somewhere to arrive.
    QPointer<AppShell> shell(this);
    QThreadPool::globalInstance()->start([files, shell] {
        QList<QImage> images;
        for (const QString& file : files) {
            QImageReader reader(file, "png");
            reader.setAutoDetectImageFormat(false);
            if (QImage image = reader.read(); !image.isNull()) images.append(image);
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [shell, images] {
                if (!shell || !shell->_window) return;
                QIcon icon;
                for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
                shell->_window->setIcon(icon);
            },
            Qt::QueuedConnection);
    });
}

bool AppShell::load(const ShellOptions& options) {
    FrameProbe::mark("engine");
    QSize size(options.window_width, options.window_height);
    if (size.width() <= 0 || size.height() <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        size = fitted_window_size(screen ? screen->availableGeometry().size() : QSize());
    }
    _engine.setInitialProperties({
        {QStringLiteral("router"), QVariant::fromValue(&_router)},
        {QStringLiteral("notices"), QVariant::fromValue(&_notices)},
        {QStringLiteral("startFullScreen"), options.fullscreen},
        {QStringLiteral("startWidth"), size.width()},
        {QStringLiteral("startHeight"), size.height()},
    });
    _engine.load(QUrl(QStringLiteral("qrc:/Deskfish/Main.qml")));
    FrameProbe::mark("stage");
    // The stage itself draws no text (a notice waiting from start-up would wait on Qt's font
    // lock); the screens do, so the display fonts are in before the first one is built.
    log_fonts(_fonts.valid() ? _fonts.get() : std::vector<AddedFont>{});
    FrameProbe::mark("fonts");
    const QList<QObject*> roots = _engine.rootObjects();
    _window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
    if (!_window) {
        if (_services.log) _services.log->error("Deskfish: 无法加载游戏窗口 qrc:/Deskfish/Main.qml");
        return false;
    }
    // All of the game is flat 2D drawn in order, so the renderer needs no depth buffer to sort
    // opaque items. Without it, it skips a depth test and write on every pixel it fills, which
    // a software OpenGL pays in full. The window is not exposed yet, so no frame was drawn.
    QQuickGraphicsConfiguration graphics = _window->graphicsConfiguration();
    graphics.setDepthBufferFor2D(false);
    _window->setGraphicsConfiguration(graphics);
    // Off unless the start-up bench asks; the menu's intro fades in the item it watches.
    FrameProbe::attach(_window, QStringLiteral("menuScene"));
    // Under X11 the icon is copied into a window property in every size as soon as it is set:
    // it waits for the first frame.
    connect(
        _window, &QQuickWindow::frameSwapped, this, &AppShell::set_window_icon_later,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    connect(
        _window, &QQuickWindow::frameSwapped, this,
        [this] {
            if (_window) _window->setProperty("firstFrameShown", true);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    if (!_router.switch_to(options.start_screen) &&
        options.start_screen != QLatin1String("MainMenu"))
        _router.switch_to(QStringLiteral("MainMenu"));
    FrameProbe::mark("screen");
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

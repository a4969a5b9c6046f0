#include "ScreenRouter.h"

#include "rules/AudioManager.h"
#include "rules/DisplaySettings.h"
#include "rules/Files.h"
#include "rules/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace deskfish {

bool ScreenRouter::reduced_motion() const {
    return _services.display != nullptr && _services.display->reduced_motion();
}


namespace {

QUrl screen_in(const QUrl& base, const QString& name) {
    if (!ScreenRouter::screen_names().contains(name)) return {};
    const QUrl url = base.resolved(QUrl(name + QStringLiteral(".qml")));
    return QFile::exists(QQmlFile::urlToLocalFileOrQrc(url)) ? url : QUrl();
}

}  // namespace

QUrl ScreenRouter::default_screen_base() { return QUrl(QStringLiteral("qrc:/Deskfish/")); }

ScreenRouter::ScreenRouter(const Services& services, QUrl screen_base, QObject* parent)
    : QObject(parent), _services(services), _screen_base(std::move(screen_base)) {}

ScreenRouter::~ScreenRouter() { close(); }

void ScreenRouter::close() { delete _screen.data(); }

const QStringList& ScreenRouter::screen_names() {
    static const QStringList names = {
        QStringLiteral("MainMenu"),           QStringLiteral("ModeSelect"),
        QStringLiteral("GameScreen"),         QStringLiteral("EndingShareScreen"),
        QStringLiteral("EndingScreen"),       QStringLiteral("Gallery"),
    };
    return names;
}

QUrl ScreenRouter::screen_url(const QString& name) { return screen_in(default_screen_base(), name); }

QUrl ScreenRouter::url_for(const QString& name) const { return screen_in(_screen_base, name); }

bool ScreenRouter::switch_to(const QString& name) {
    if (!screen_names().contains(name)) {
        if (_services.log) _services.log->warnf("ScreenRouter: 未知界面 %s", name.toUtf8().constData());
        return false;
    }
    if (url_for(name).isEmpty()) {
        if (_services.log)
            _services.log->warnf("ScreenRouter: 界面 %s 还没有做好", name.toUtf8().constData());
        return false;
    }
    _pending = name;
    // The first screen goes up at once: there is no screen whose handler could be running,
    // and the window's first frame then shows it rather than an empty stage.
    if (!_screen && !_switch_queued && _host) {
        apply_pending();
        return true;
    }
    if (!_switch_queued) {
        _switch_queued = true;
        QMetaObject::invokeMethod(this, &ScreenRouter::apply_pending, Qt::QueuedConnection);
    }
    return true;
}

void ScreenRouter::attach(QQuickItem* host) { _host = host; }

void ScreenRouter::preload_screens() {
    QQmlEngine* engine = _host ? qmlEngine(_host) : nullptr;
    if (!engine) return;
    for (const QString& name : screen_names()) {
        const QUrl url = url_for(name);
        if (url.isEmpty() || _preloaded.contains(name)) continue;
        // Owned by the engine: a component must not outlive it, and the router does.
        _preloaded.insert(name, new QQmlComponent(engine, url, QQmlComponent::Asynchronous, engine));
    }
}

void ScreenRouter::apply_pending() {
    _switch_queued = false;
    // Compared by count, not by pointer: the new screen may reuse the old one's address.
    const int before = _replacements;
    if (build(_pending) && _services.log)
        _services.log->infof("ScreenRouter: 切换到 %s", _current.toUtf8().constData());
    if (_replacements != before) emit screenChanged();
}

bool ScreenRouter::build(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    QQmlEngine* engine = _host ? qmlEngine(_host) : nullptr;
    if (!engine) {
        if (_services.log) _services.log->errorf("ScreenRouter: 没有舞台，无法显示 %s", utf8.constData());
        return false;
    }
    const QUrl url = url_for(name);
    // A screen compiled ahead is built from that; one still compiling, or never preloaded, is
    // compiled here and now (the same file, so the loader shares the work already done).
    QQmlComponent* preloaded = _preloaded.value(name).data();
    QQmlComponent local(engine);
    if (!preloaded || !preloaded->isReady()) local.loadUrl(url);
    QQmlComponent& component = preloaded && preloaded->isReady() ? *preloaded : local;
    if (!component.isReady()) {
        // A screen that does not compile leaves the old one in place.
        if (_services.log)
            _services.log->errorf("ScreenRouter: 界面 %s 加载失败：%s", utf8.constData(),
                                  component.errorString().trimmed().toUtf8().constData());
        return false;
    }
    // The old screen goes first, so two screens' logic never run side by side.
    const bool replacing = !_screen.isNull();
    delete _screen.data();
    if (replacing) release_freed_memory();
    ++_replacements;
    _previous = replacing ? _current : QString();
    _current = name;
    _source = url;
    // Sized from the start, so pictures anchored to the screen ask for their shown size at once
    // instead of decoding once at no size and again when the screen is sized.
    QObject* object = component.createWithInitialProperties(
        {{QStringLiteral("router"), QVariant::fromValue(this)},
         {QStringLiteral("width"), _host->width()},
         {QStringLiteral("height"), _host->height()}},
        engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        if (_services.log)
            _services.log->errorf("ScreenRouter: 界面 %s 创建失败：%s", utf8.constData(),
                                  component.errorString().trimmed().toUtf8().constData());
        return false;
    }
    item->setParent(_host);
    item->setParentItem(_host);
    item->setSize(_host->size());
    _screen = item;
    // Once the first screen is drawn, the others compile on the QML loader's thread while the
    // player looks at it, so the first switch to each does not wait for its compile and its
    // imports (Layouts, Controls).
    if (_replacements == 1 && _host->window())
        connect(_host->window(), &QQuickWindow::frameSwapped, this, &ScreenRouter::preload_screens,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return true;
}

// The allocator keeps what a closed screen freed (its pictures, items and texts) for itself;
// handed back now, the next screen's peak does not stack on top of the last one's. A few
// milliseconds at a switch, once for the items and once more after the next frame has
// dropped their scene-graph nodes.
void ScreenRouter::release_freed_memory() {
#ifdef __GLIBC__
    malloc_trim(0);
    if (_host && _host->window())
        connect(
            _host->window(), &QQuickWindow::frameSwapped, this, [] { malloc_trim(0); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
#endif
}

void ScreenRouter::settle() {
    if (_settled) return;
    _settled = true;
    emit settled();
}

void ScreenRouter::quit() { emit quitRequested(); }

void ScreenRouter::play_sfx(const QString& key) {
    if (_services.audio) _services.audio->play_sfx(key.toStdString());
}

QUrl ScreenRouter::resource_url(const QString& relative_path) const {
    const std::string path = relative_path.toStdString();
    if (!_services.resources || path.empty() || !_services.resources->exists(path)) return {};
    return QUrl::fromLocalFile(QString::fromStdString(_services.resources->absolute(path).string()));
}

QUrl ScreenRouter::picture_url(const QString& relative_path) const {
    if (resource_url(relative_path).isEmpty()) return {};
    return QUrl(QStringLiteral("image://deskfish/") + relative_path);
}

QString ScreenRouter::font_family(const QString& relative_path) const {
    const QUrl url = resource_url(relative_path);
    if (url.isEmpty()) return {};
    const QStringList families = add_font_once(url.toLocalFile());
    return families.isEmpty() ? QString() : families.constFirst();
}

QStringList ScreenRouter::add_font_once(const QString& path) {
    // The shell registers the game's fonts on a worker while the GUI thread starts the engine.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    static QHash<QString, QStringList> added;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString key = canonical.isEmpty() ? path : canonical;
    const auto found = added.constFind(key);
    if (found != added.constEnd()) return *found;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    added.insert(key, families);
    return families;
}

}  // namespace deskfish

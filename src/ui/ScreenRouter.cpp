#include "ScreenRouter.h"

#include "rules/Files.h"
#include "rules/Log.h"

#include <QFile>
#include <QMetaObject>

namespace deskfish {

namespace {

// Screens that do not exist yet but have a stand-in to show meanwhile.
QString stand_in_for(const QString& name) {
    if (name == QLatin1String("MainMenu")) return QStringLiteral("TitleScreen");
    return {};
}

bool module_has(const QString& file_name) {
    return QFile::exists(QStringLiteral(":/Deskfish/") + file_name + QStringLiteral(".qml"));
}

}  // namespace

ScreenRouter::ScreenRouter(const Services& services, QObject* parent)
    : QObject(parent), _services(services) {}

const QStringList& ScreenRouter::screen_names() {
    static const QStringList names = {
        QStringLiteral("MainMenu"),           QStringLiteral("ModeSelect"),
        QStringLiteral("GameScreen"),         QStringLiteral("EndingShareScreen"),
        QStringLiteral("EndingScreen"),       QStringLiteral("Gallery"),
    };
    return names;
}

QUrl ScreenRouter::screen_url(const QString& name) {
    if (!screen_names().contains(name)) return {};
    QString file = name;
    if (!module_has(file)) file = stand_in_for(name);
    if (file.isEmpty() || !module_has(file)) return {};
    return QUrl(QStringLiteral("qrc:/Deskfish/") + file + QStringLiteral(".qml"));
}

bool ScreenRouter::switch_to(const QString& name) {
    if (!screen_names().contains(name)) {
        if (_services.log) _services.log->warnf("ScreenRouter: 未知界面 %s", name.toUtf8().constData());
        return false;
    }
    if (screen_url(name).isEmpty()) {
        if (_services.log)
            _services.log->warnf("ScreenRouter: 界面 %s 还没有做好", name.toUtf8().constData());
        return false;
    }
    _pending = name;
    if (!_switch_queued) {
        _switch_queued = true;
        QMetaObject::invokeMethod(this, &ScreenRouter::apply_pending, Qt::QueuedConnection);
    }
    return true;
}

void ScreenRouter::apply_pending() {
    _switch_queued = false;
    _current = _pending;
    _source = screen_url(_current);
    if (_services.log) _services.log->infof("ScreenRouter: 切换到 %s", _current.toUtf8().constData());
    emit screenChanged();
}

void ScreenRouter::quit() { emit quitRequested(); }

QUrl ScreenRouter::resource_url(const QString& relative_path) const {
    const std::string path = relative_path.toStdString();
    if (!_services.resources || path.empty() || !_services.resources->exists(path)) return {};
    return QUrl::fromLocalFile(QString::fromStdString(_services.resources->absolute(path).string()));
}

}  // namespace deskfish

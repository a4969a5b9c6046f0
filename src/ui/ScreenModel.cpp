/*
 * Holds back an adapter's start() until both the router and QML completion have arrived, in
 * whichever order; each arrival calls try_start().
 */
#include "ScreenModel.h"

namespace deskfish {

void ScreenModel::set_router(ScreenRouter* router) {
    if (_router == router) return;
    _router = router;
    emit routerChanged();
    try_start();
}

void ScreenModel::start(const Services&) {}

bool ScreenModel::switch_screen(const std::string& name) {
    if (!_router) return false;
    return _router->switch_to(QString::fromStdString(name));
}

QUrl ScreenModel::picture_url(const std::string& path) const {
    if (path.empty() || !_router) return {};
    return _router->picture_url(QString::fromStdString(path));
}

void ScreenModel::componentComplete() {
    _complete = true;
    try_start();
}

void ScreenModel::try_start() {
    if (_started || !_complete || !_router) return;
    // Set before start() runs, so a router change made from inside it cannot start the adapter
    // twice.
    _started = true;
    start(_router->services());
}

}  // namespace deskfish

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

void ScreenModel::componentComplete() {
    _complete = true;
    try_start();
}

void ScreenModel::try_start() {
    if (_started || !_complete || !_router) return;
    _started = true;
    start(_router->services());
}

}  // namespace deskfish

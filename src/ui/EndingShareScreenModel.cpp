#include "EndingShareScreenModel.h"

namespace deskfish {

EndingShareScreenModel::EndingShareScreenModel(QObject* parent) : ScreenModel(parent) {}

EndingShareScreenModel::~EndingShareScreenModel() = default;

void EndingShareScreenModel::start(const Services& services) {
    _screen = std::make_unique<TempEnding>(services, *this);
    _screen->start();
}

void EndingShareScreenModel::mainMenu() {
    if (_screen) _screen->menu_pressed();
}

bool EndingShareScreenModel::cancel() { return _screen && _screen->cancel_input(); }

void EndingShareScreenModel::show_ending(const TempEndingCard& card) {
    _card = card;
    emit cardChanged();
}

bool EndingShareScreenModel::switch_screen(const std::string& name) { return ScreenModel::switch_screen(name); }

}  // namespace deskfish

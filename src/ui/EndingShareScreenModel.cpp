/*
 * Keeps the latest ending card for the property getters and passes presses to an
 * `EndingShareScreen`, which start() creates with this object as its view. show_card() stores the
 * card, and the colour getters convert from it when read.
 */
#include "EndingShareScreenModel.h"

namespace deskfish {

EndingShareScreenModel::EndingShareScreenModel(QObject* parent) : ScreenModel(parent) {}

EndingShareScreenModel::~EndingShareScreenModel() = default;

void EndingShareScreenModel::start(const Services& services) {
    _screen = std::make_unique<EndingShareScreen>(services, *this);
    _screen->start();
}

QColor EndingShareScreenModel::title_color() const {
    // Alpha is not passed on, so the title is opaque whatever its colour says; the border and
    // stamp colours do keep theirs.
    return QColor::fromRgbF(_card.title_color.r, _card.title_color.g, _card.title_color.b);
}

QColor EndingShareScreenModel::border_color() const {
    const Rgba& c = _card.border_color;
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

QColor EndingShareScreenModel::stamp_color() const {
    const Rgba& c = _card.stamp_color;
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

void EndingShareScreenModel::details() {
    if (_screen) _screen->details_pressed();
}

void EndingShareScreenModel::mainMenu() {
    if (_screen) _screen->menu_pressed();
}

bool EndingShareScreenModel::cancel() {
    return _screen && _screen->cancel_input();
}

bool EndingShareScreenModel::accept() {
    return _screen && _screen->accept_input();
}

void EndingShareScreenModel::show_card(const EndingShareCard& card) {
    _card = card;
    _art = picture_url(card.art);
    // Comes after both the card and its picture URL are stored, because the getters read them
    // directly.
    emit cardChanged();
}

bool EndingShareScreenModel::switch_screen(const std::string& name) {
    return ScreenModel::switch_screen(name);
}

}  // namespace deskfish

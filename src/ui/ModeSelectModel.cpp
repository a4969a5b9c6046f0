/*
 * Connects the mode selection screen in QML with the ModeSelect logic. Highlights and presses go
 * to the logic, which answers through the view overrides with new button looks, notices or a
 * screen change. The constructor fills in default looks, so QML can bind before start() creates
 * the logic; until then the actions do nothing.
 */
#include "ModeSelectModel.h"

#include <QColor>

namespace deskfish {

namespace {

QColor to_qcolor(const ModeColour& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b)); }

// The keys are what QML looks up by name. A renamed key still compiles, but the lookup then yields
// undefined.
QVariantMap to_map(const ModeButtonLook& look) {
    return {
        {QStringLiteral("selected"), look.selected},
        {QStringLiteral("mark"), look.mark_visible},
        {QStringLiteral("fill"), to_qcolor(look.fill)},
        {QStringLiteral("border"), to_qcolor(look.border)},
        {QStringLiteral("text"), to_qcolor(look.text)},
        {QStringLiteral("borderLeft"), look.border_left},
        {QStringLiteral("borderOther"), look.border_other},
        {QStringLiteral("radius"), look.corner_radius},
        {QStringLiteral("marginLeft"), look.margin_left},
        {QStringLiteral("marginRight"), look.margin_right},
        {QStringLiteral("shadowSize"), look.shadow_size},
        {QStringLiteral("shadowOffsetY"), look.shadow_offset_y},
    };
}

}  // namespace

ModeSelectModel::ModeSelectModel(QObject* parent) : ScreenModel(parent) {
    // Something sane to bind to before start() runs.
    _easy = to_map(ModeSelect::look_for(ModeSelect::EASY, true));
    // Easy on and normal off agrees with highlighted(), which answers "easy" while there is no
    // logic.
    _normal = to_map(ModeSelect::look_for(ModeSelect::NORMAL, false));
}

ModeSelectModel::~ModeSelectModel() = default;

void ModeSelectModel::start(const Services& services) {
    _screen = std::make_unique<ModeSelect>(services, *this);
    _screen->start();
}

// Read from the logic each time, not cached; QML reads it again only after looksChanged, which
// show_mode_buttons() emits.
QString ModeSelectModel::highlighted() const {
    return _screen ? QString::fromStdString(_screen->highlighted()) : QStringLiteral("easy");
}

void ModeSelectModel::highlight(const QString& mode) {
    if (_screen) _screen->highlight(mode.toStdString());
}

void ModeSelectModel::pickEasy() {
    if (_screen) _screen->easy_pressed();
}

void ModeSelectModel::pickNormal() {
    if (_screen) _screen->normal_pressed();
}

void ModeSelectModel::pickHard() {
    if (_screen) _screen->hard_pressed();
}

void ModeSelectModel::back() {
    if (_screen) _screen->back_pressed();
}

bool ModeSelectModel::cancel() { return _screen && _screen->cancel_input(); }

void ModeSelectModel::clear_focus_frames() {
    // The flag starts true and nothing sets it back, so the signal goes out at most once per
    // object.
    if (!_focus_frames) return;
    _focus_frames = false;
    emit focusFramesChanged();
}

void ModeSelectModel::show_mode_buttons(const ModeButtonLook& easy, const ModeButtonLook& normal) {
    _easy = to_map(easy);
    _normal = to_map(normal);
    // Both maps are replaced first, since easyLook, normalLook and highlighted all share this
    // signal.
    emit looksChanged();
}

bool ModeSelectModel::switch_screen(const std::string& name) { return ScreenModel::switch_screen(name); }

// The text is not stored: it travels only in the signal, so a handler must be connected by then.
void ModeSelectModel::show_notice(const std::string& text) { emit noticeShown(QString::fromStdString(text)); }

}  // namespace deskfish

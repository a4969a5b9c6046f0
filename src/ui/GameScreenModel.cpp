/*
 * Stands between the GameScreen rules object and QML. Calls from QML are forwarded to the screen
 * once start() has created it, and the screen answers through the show, hide and set methods,
 * which turn plain structs into QVariant maps and lists, store them and emit the property's
 * signal. The four plug-in objects take a path of their own: they are kept as QPointers, cast to
 * the interfaces the rules know and handed over as one TurnSeams, at construction and again
 * whenever a plug changes or dies.
 */
#include "GameScreenModel.h"

#include "QtConvert.h"

#include <QFile>
#include <QStringList>

namespace deskfish {

namespace {

QStringList qlist(const std::vector<std::string>& lines) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) out.push_back(qs(line));
    return out;
}

// "快乐：96" reads as "快乐 96" to a screen reader, with a word for a stat in danger.
QString spoken_stat(const HudStat& stat) {
    // A stat in danger with the text "快乐：96" comes out as "快乐 96，危险".
    QString spoken = qs(stat.text).replace(QStringLiteral("："), QStringLiteral(" "));
    if (stat.danger) spoken += QStringLiteral("，危险");
    return spoken;
}

// The keys are what QML reads by name, so renaming one here breaks the view without a compile
// error.
QVariantMap stat_map(const HudStat& stat) {
    return {{"id", qs(stat.id)},
            {"text", qs(stat.text)},
            {"spoken", spoken_stat(stat)},
            {"value", stat.value},
            {"danger", stat.danger},
            {"colour", qs(stat.colour)}};
}

QVariantList buff_list(const std::vector<HudBuff>& buffs) {
    QVariantList list;
    for (const HudBuff& buff : buffs) list.push_back(QVariantMap{{"name", qs(buff.name)}, {"days", qs(buff.days_text)}});
    return list;
}

// Casts sideways from QObject to an interface by run-time type. An object that does not implement
// the point gives null, the same as an empty plug.
template <typename Point>
Point* point_of(QObject* object) {
    return object ? dynamic_cast<Point*>(object) : nullptr;
}

}  // namespace

GameScreenModel::GameScreenModel(QObject* parent) : ScreenModel(parent) {}

GameScreenModel::~GameScreenModel() = default;

void GameScreenModel::start(const Services& services) {
    // Points plugged before this moment go in through the constructor; later ones arrive through
    // plug(). _screen is set before start() runs, so a call that comes back into this model during
    // it finds the screen.
    _screen = std::make_unique<GameScreen>(services, *this, current_seams());
    _screen->start();
}

// Built afresh from the four QPointers at each use, so an object that has been deleted yields null
// and not a dangling pointer.
TurnSeams GameScreenModel::current_seams() const {
    TurnSeams seams;
    seams.boss_check = point_of<BossCheckPoint>(_boss_check_object);
    seams.achievements = point_of<AchievementPoint>(_achievements_object);
    seams.night_shop = point_of<NightShopPoint>(_night_shop_object);
    seams.weekend = point_of<WeekendPoint>(_weekend_object);
    return seams;
}

void GameScreenModel::plug(QPointer<QObject>& slot, QObject* object) {
    // Plugging the same object again stops here, which avoids a second destroyed connection and a
    // needless signal. Null is accepted and empties the slot.
    if (slot == object) return;
    slot = object;
    // An overlay that goes away first takes its point with it.
    if (object) {
        // Qt clears QPointers before it emits destroyed, so current_seams() already sees null for
        // the dying object and the screen drops its pointer to it.
        connect(object, &QObject::destroyed, this, [this] {
            if (_screen) _screen->set_seams(current_seams());
        });
    }
    // The slot must be assigned before this, because current_seams() reads the slots. Without a
    // screen the object just waits for start().
    if (_screen) _screen->set_seams(current_seams());
    emit seamsChanged();
}

void GameScreenModel::set_boss_check(QObject* object) {
    plug(_boss_check_object, object);
}
void GameScreenModel::set_achievement_popups(QObject* object) {
    plug(_achievements_object, object);
}
void GameScreenModel::set_night_shop(QObject* object) {
    plug(_night_shop_object, object);
}
void GameScreenModel::set_weekend(QObject* object) {
    plug(_weekend_object, object);
}

QUrl GameScreenModel::overlayUrl(const QString& name) const {
    // For the name NightShopScreen the path is ":/Deskfish/NightShopScreen.qml", the form QFile
    // reads; with "qrc" in front it becomes the URL "qrc:/Deskfish/NightShopScreen.qml" that QML
    // loads.
    const QString path = QStringLiteral(":/Deskfish/") + name + QStringLiteral(".qml");
    if (name.isEmpty() || !QFile::exists(path)) return {};
    return QUrl(QStringLiteral("qrc") + path);
}

void GameScreenModel::pressOption(int slot) {
    // Before start() there is no screen and a press does nothing; the forwarders below keep the
    // same rule.
    if (_screen) _screen->press_option(slot);
}

void GameScreenModel::continuePressed() {
    if (_screen) _screen->continue_pressed();
}

void GameScreenModel::dayEndPressed() {
    if (_screen) _screen->day_end_pressed();
}

void GameScreenModel::backPressed() {
    if (_screen) _screen->back_pressed();
}

void GameScreenModel::leaveConfirmed() {
    if (_screen) _screen->leave_confirmed();
}

void GameScreenModel::leaveCancelled() {
    if (_screen) _screen->leave_cancelled();
}

void GameScreenModel::show_leave_confirm(const LeaveConfirmView& dialog) {
    _leave = {{"title", qs(dialog.title)}, {"text", qs(dialog.text)}, {"stay", qs(dialog.stay)},
              {"leave", qs(dialog.leave)}};
    // The text is stored before the signal, as both properties share leaveChanged and QML reads
    // them again when it fires.
    _leave_visible = true;
    emit leaveChanged();
}

void GameScreenModel::hide_leave_confirm() {
    // Hiding twice emits once. The dialog's text is left in place, so only the flag tells whether
    // it shows.
    if (!_leave_visible) return;
    _leave_visible = false;
    emit leaveChanged();
}

void GameScreenModel::show_options(const std::array<OptionSlotView, OPTION_SLOT_COUNT>& cards) {
    QVariantList list;
    for (const OptionSlotView& slot : cards) {
        // A slot that is not visible still gets its entry, so the list keeps its length and
        // positions do not shift.
        list.push_back(QVariantMap{{"actionId", qs(slot.action_id)},
                                   {"title", qs(slot.title)},
                                   {"subtitle", qs(slot.subtitle)},
                                   {"icon", qs(slot.icon)},
                                   {"visible", slot.visible}});
    }
    _options = list;
    emit optionsChanged();
}

void GameScreenModel::set_options_enabled(bool enabled) {
    // QML hears of real changes only, however often the screen repeats the same state.
    if (_options_enabled == enabled) return;
    _options_enabled = enabled;
    emit optionsEnabledChanged();
}

void GameScreenModel::show_hud(const HudModel& hud) {
    // The whole map is replaced and announced with one signal, so bindings never see half of an
    // update. The order of "stats" is fixed: happiness, health, suspicion, stress; money stands
    // apart.
    _hud = {{"modeText", qs(hud.mode_text)},
            {"dayText", qs(hud.day_text)},
            {"clockText", qs(hud.clock_text)},
            {"money", stat_map(hud.money)},
            {"stats", QVariantList{stat_map(hud.happiness), stat_map(hud.health),
                                   stat_map(hud.suspicion), stat_map(hud.stress)}},
            {"statesText", qs(hud.states_text)},
            {"statesHighlighted", hud.states_highlighted},
            {"statesColour", qs(hud.states_colour)},
            {"statesAccent", qs(hud.states_accent)},
            {"catchesText", qs(hud.catches_text)},
            {"catchesDanger", hud.catches_danger},
            {"catchesColour", qs(hud.catches_colour)},
            {"graceText", qs(hud.grace_text)},
            {"warningText", qs(hud.warning_text)},
            {"buffs", buff_list(hud.buffs)}};
    emit hudChanged();
}

void GameScreenModel::pulse_stats(const std::vector<StatPulse>& pulses) {
    for (const StatPulse& pulse : pulses) emit statPulsed(qs(pulse.stat), pulse.rise);
}

void GameScreenModel::show_result(const TurnResultPanelModel& panel) {
    QVariantList outcome;
    for (const OutcomeLine& line : panel.outcome_rows) {
        // The heading flag is tested first and wins over the tone: a heading marked Bad is still
        // "heading".
        const char* tone = line.heading              ? "heading"
                           : line.tone == Tone::Good ? "good"
                           : line.tone == Tone::Bad  ? "bad"
                                                     : "plain";
        outcome.push_back(QVariantMap{{"text", label_text(line.text)}, {"tone", QString::fromLatin1(tone)}});
    }
    // The run end's name is passed with its length, so it need not end in a zero byte.
    _result = {{"header", qs(panel.header)},
               {"subheader", qs(panel.subheader)},
               {"runEnd", QString::fromLatin1(run_end_name(panel.run_end).data(),
                                              static_cast<qsizetype>(run_end_name(panel.run_end).size()))},
               {"outcomeRows", outcome},
               {"dangerRows", qlist(panel.danger_rows)},
               {"stateRows", qlist(panel.state_rows)},
               {"deltaRow", styled_text(panel.delta_row, PAPER_TONES)},
               {"bodyText", label_text(panel.body_text)},
               {"unlockRows", qlist(panel.unlock_rows)},
               {"continueText", qs(panel.continue_text)},
               {"spokenText", qs(panel.spoken_text)}};
    _result_visible = true;
    emit resultChanged();
}

void GameScreenModel::hide_result() {
    if (!_result_visible) return;
    _result_visible = false;
    emit resultChanged();
}

void GameScreenModel::show_day_end(const DayEndView& panel) {
    _day_end = {
        {"title", qs(panel.title)}, {"subtitle", qs(panel.subtitle)}, {"button", qs(panel.button)}};
    // The day-end panel and the option area swap places: both flags change before the one signal
    // that serves them, so QML is never told of a state with both showing.
    _day_end_visible = true;
    _option_area_visible = false;
    emit dayEndChanged();
}

void GameScreenModel::show_option_area() {
    _day_end_visible = false;
    _option_area_visible = true;
    emit dayEndChanged();
}

void GameScreenModel::switch_screen(const std::string& name) {
    // The qualified name matters: this override serves the view interface, and an unqualified call
    // would call itself for ever.
    ScreenModel::switch_screen(name);
}

}  // namespace deskfish

/*
 * Converts the run summary into Qt maps and lists and passes the user's presses on to an
 * `EndingScreen`. start() creates that screen with this object as its view, and show_summary() is
 * the way its data comes back: it rebuilds the stored values and then emits a single signal. Until
 * start() has run there is no screen, so back() and mainMenu() do nothing and cancel() returns
 * false.
 */
#include "EndingScreenModel.h"

#include "QtConvert.h"

#include <QColor>

namespace deskfish {

EndingScreenModel::EndingScreenModel(QObject* parent) : ScreenModel(parent) {}

EndingScreenModel::~EndingScreenModel() = default;

void EndingScreenModel::start(const Services& services) {
    // Stored before its start() runs, so a call back into this model from inside that start()
    // already finds `_screen` set.
    _screen = std::make_unique<EndingScreen>(services, *this);
    _screen->start();
}

void EndingScreenModel::back() {
    if (_screen) _screen->back_pressed();
}

void EndingScreenModel::mainMenu() {
    if (_screen) _screen->menu_pressed();
}

bool EndingScreenModel::cancel() {
    return _screen && _screen->cancel_input();
}

void EndingScreenModel::show_summary(const EndingSummary& s) {
    _summary = {
        {QStringLiteral("heading"), qs(s.heading)},
        {QStringLiteral("endingId"), qs(s.ending_id)},
        {QStringLiteral("rarity"), qs(s.ending_rarity)},
        {QStringLiteral("title"), label_text(s.title)},
        {QStringLiteral("daysLine"), qs(s.days_line)},
        {QStringLiteral("moneyLine"), qs(s.money_line)},
        {QStringLiteral("performance"), qs(s.performance)},
        {QStringLiteral("verdict"), label_text(s.verdict)},
        {QStringLiteral("highlightsVisible"), s.highlights_visible},
        {QStringLiteral("countLine"), qs(s.count_line)},
    };
    // The three lists are emptied before being filled, so a repeated summary replaces the old rows
    // instead of adding to them.
    _stats.clear();
    for (const EndingStatRow& row : s.stats) {
        _stats.append(QVariantMap{{QStringLiteral("stat"), qs(row.stat)},
                                  {QStringLiteral("text"), qs(row.text)},
                                  {QStringLiteral("bar"), qs(row.bar)},
                                  {QStringLiteral("color"), colour(row.color)}});
    }
    _highlights.clear();
    for (const EndingHighlight& h : s.highlights) {
        const QUrl image = picture_url(h.image);
        // "title【rarity】" and, after the line break and its two-blank indent, the description:
        // the view indents the description as a block instead of by blanks.
        const std::size_t br = h.text.find('\n');
        // Without a line break `br` is npos, and substr(0, npos) takes the whole text as the
        // heading. For "A\n  B", `br` is 1 and the heading is "A".
        const std::string heading = h.text.substr(0, br);
        std::string detail = br == std::string::npos ? std::string() : h.text.substr(br + 1);
        // "  B" has its first non-blank at 2, so two characters go and "B" is left. For an empty
        // or all-blank detail the search gives npos, which erases everything.
        detail.erase(0, detail.find_first_not_of(' '));
        _highlights.append(QVariantMap{{QStringLiteral("id"), qs(h.id)},
                                       {QStringLiteral("text"), qs(h.text)},
                                       {QStringLiteral("heading"), label_text(heading)},
                                       {QStringLiteral("detail"), label_text(detail)},
                                       {QStringLiteral("rarity"), qs(h.rarity)},
                                       {QStringLiteral("color"), colour(h.color)},
                                       {QStringLiteral("image"), image}});
    }
    _chart.clear();
    for (const StatPoint& p : s.chart) {
        _chart.append(QVariantMap{{QStringLiteral("day"), p.day},
                                  {QStringLiteral("money"), p.money},
                                  {QStringLiteral("happiness"), p.happiness},
                                  {QStringLiteral("health"), p.health},
                                  {QStringLiteral("suspicion"), p.suspicion},
                                  {QStringLiteral("stress"), p.stress}});
    }
    _chart_money_max = s.chart_money_max;
    // Emitted once, after the last value is set, so whoever rereads the properties on this signal
    // gets one matching set.
    emit summaryChanged();
}

bool EndingScreenModel::switch_screen(const std::string& name) {
    // The qualified name matters: a plain switch_screen(name) would call this override again
    // without end.
    return ScreenModel::switch_screen(name);
}

}  // namespace deskfish

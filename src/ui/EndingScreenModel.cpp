#include "EndingScreenModel.h"

#include <QColor>

namespace deskfish {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QColor colour(const Rgb& c) {
    return QColor::fromRgbF(c.r, c.g, c.b);
}

}  // namespace

EndingScreenModel::EndingScreenModel(QObject* parent) : ScreenModel(parent) {}

EndingScreenModel::~EndingScreenModel() = default;

void EndingScreenModel::start(const Services& services) {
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
        {QStringLiteral("heading"), q(s.heading)},
        {QStringLiteral("endingId"), q(s.ending_id)},
        {QStringLiteral("rarity"), q(s.ending_rarity)},
        {QStringLiteral("title"), q(s.title)},
        {QStringLiteral("daysLine"), q(s.days_line)},
        {QStringLiteral("moneyLine"), q(s.money_line)},
        {QStringLiteral("performance"), q(s.performance)},
        {QStringLiteral("verdict"), q(s.verdict)},
        {QStringLiteral("highlightsVisible"), s.highlights_visible},
        {QStringLiteral("countLine"), q(s.count_line)},
    };
    _stats.clear();
    for (const EndingStatRow& row : s.stats) {
        _stats.append(QVariantMap{{QStringLiteral("stat"), q(row.stat)},
                                  {QStringLiteral("text"), q(row.text)},
                                  {QStringLiteral("bar"), q(row.bar)},
                                  {QStringLiteral("color"), colour(row.color)}});
    }
    _highlights.clear();
    for (const EndingHighlight& h : s.highlights) {
        const QUrl image =
            h.image.empty() || !router() ? QUrl() : router()->resource_url(q(h.image));
        _highlights.append(QVariantMap{{QStringLiteral("id"), q(h.id)},
                                       {QStringLiteral("text"), q(h.text)},
                                       {QStringLiteral("rarity"), q(h.rarity)},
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
    emit summaryChanged();
}

bool EndingScreenModel::switch_screen(const std::string& name) {
    return ScreenModel::switch_screen(name);
}

}  // namespace deskfish

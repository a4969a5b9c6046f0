/*
 * Adapts the weekend screen's plain C++ logic to QML. start() builds the logic with this object as
 * its view, and card presses and the next-week button are passed on to it. In the other direction,
 * the show and hide methods turn page and result records into variant maps and signal the change.
 * Two flags, for the screen and for the result layer, hold what is visible.
 */
#include "WeekendScreenModel.h"

#include "QtConvert.h"

#include "NightShopScreenModel.h"
#include "screens/UIHelper.h"

#include <QVariantList>

namespace deskfish {

namespace {

QString hex(const Rgb& c) {
    return qs(to_hex(c));
}

}  // namespace

WeekendScreenModel::WeekendScreenModel(QObject* parent) : ScreenModel(parent) {}

WeekendScreenModel::~WeekendScreenModel() = default;

void WeekendScreenModel::start(const Services& services) {
    _logic = std::make_unique<WeekendScreen>(services, *this);
}

// Without logic there is no weekend to show, so the callback runs at once with the following day:
// day 5 reports 6. An empty callback is skipped, since calling an empty std::function throws.
void WeekendScreenModel::show_weekend(int day, std::function<void(int)> weekend_done) {
    if (!_logic) {
        if (weekend_done) weekend_done(day + 1);
        return;
    }
    _logic->show_weekend(day, std::move(weekend_done));
}

void WeekendScreenModel::pressCard(int index) {
    if (_logic) _logic->press_card(index);
}

void WeekendScreenModel::nextWeek() {
    if (_logic) _logic->next_week_pressed();
}

void WeekendScreenModel::show_weekend_page(const WeekendPage& page) {
    QVariantList pills;
    for (const WeekendPill& pill : page.pills) {
        pills.push_back(QVariantMap{{"icon", qs(pill.icon)},
                                    {"value", qs(pill.value)},
                                    {"label", qs(pill.label)},
                                    {"danger", pill.danger},
                                    {"valueColor", hex(pill.value_color)}});
    }
    QVariantList cards;
    for (const OptionCardRecord& card : page.cards) cards.push_back(option_card_map(card));
    _page = {{"title", qs(page.title)},
             {"subtitle", qs(page.subtitle)},
             {"pills", pills},
             {"sectionTitle", qs(page.section_title)},
             {"cards", cards},
             {"titleColor", hex(UIHelper::TXT_A_WARM)},
             {"subtitleColor", hex(UIHelper::TXT_C_WARM)},
             {"labelColor", hex(UIHelper::TXT_C)},
             {"goldColor", hex(UIHelper::TXT_GOLD)}};
    // The new page is announced before the screen is marked as shown, so a view that appears on
    // shownChanged() already has this weekend's contents.
    emit pageChanged();
    // A fresh page closes a result left open from before; the flag check keeps resultChanged()
    // from firing when none was.
    if (_result_shown) {
        _result_shown = false;
        emit resultChanged();
    }
    emit scrollToTop();
    if (!_shown) {
        _shown = true;
        emit shownChanged();
    }
}

void WeekendScreenModel::show_weekend_result(const WeekendResultPage& result) {
    // A missing picture leaves the url empty; the view then keeps the one it showed before.
    _result = {{"imageUrl", picture_url(result.image_path).toString()},
               {"title", qs(result.title)},
               {"flavor", label_text(result.flavor)},
               {"statsLine", styled_text(result.stats_line)},
               {"lastingLine", styled_text(result.lasting_line)},
               {"buttonText", qs(result.button_text)},
               {"titleColor", hex(UIHelper::TXT_A_WARM)},
               {"flavorColor", hex(UIHelper::TXT_B_WARM)},
               {"statsColor", hex(UIHelper::TXT_GREEN)},
               {"goldColor", hex(UIHelper::TXT_GOLD)}};
    // Emitted even if a result is already showing, because the map behind it has been replaced.
    _result_shown = true;
    emit resultChanged();
}

// Only the flags are cleared. The page and result maps keep their last contents until the next
// show call overwrites them, and a second hide emits nothing.
void WeekendScreenModel::hide_weekend() {
    if (_result_shown) {
        _result_shown = false;
        emit resultChanged();
    }
    if (_shown) {
        _shown = false;
        emit shownChanged();
    }
}

}  // namespace deskfish

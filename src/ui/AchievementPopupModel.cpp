/*
 * Connects the achievement queue to the QML popup, acting as both the game screen's achievement
 * point and the queue's view. Records go into the queue, a popup's raw texts come back through
 * show_achievement, and dismissing it tells the queue to move on. The raw texts are kept so that
 * either presentation, compact card or showcase, can be rebuilt from them when the style changes.
 */
#include "AchievementPopupModel.h"

#include "QtConvert.h"

#include "rules/AudioManager.h"
#include "rules/Files.h"
#include "screens/AchievementPopupCard.h"

#include <QByteArray>
#include <QtGlobal>

namespace deskfish {

AchievementPopupModel::AchievementPopupModel(QObject* parent) : ScreenModel(parent) {}

AchievementPopupModel::~AchievementPopupModel() = default;

void AchievementPopupModel::start(const Services& services) {
    _services = services;
    // The queue gets this object as its view; until it exists, present_achievements passes results
    // straight through.
    _queue = std::make_unique<AchievementPopupQueue>(services, *this);
    // Stays empty without user data or a settings file; the style is then picked from that empty
    // text and the environment variable.
    std::string settings;
    if (services.user_data != nullptr &&
        services.user_data->exists(AchievementPopupCard::SETTINGS_FILE)) {
        settings = services.user_data->read_text(AchievementPopupCard::SETTINGS_FILE).text;
    }
    const QByteArray override_value = qgetenv("DESKFISH_ACHIEVEMENT_POPUP");
    set_showcase(AchievementPopupCard::showcase_selected(settings, override_value.toStdString()));
}

// Texts are rebuilt before styleChanged goes out, so handlers of that signal read texts that fit
// the new style.
void AchievementPopupModel::set_showcase(bool on) {
    if (_showcase == on) return;
    _showcase = on;
    refresh_texts();
    emit styleChanged();
}

void AchievementPopupModel::present_achievements(
    const std::vector<AchievementRecord>& records, const TurnResult& result,
    std::function<void(const TurnResult&)> show_result) {
    if (!_queue) {
        // Not started (no router yet): nothing to show the popups with.
        if (show_result) show_result(result);
        // The callback has already run here; the turn waits for it, so returning without the call
        // would leave the game stuck.
        return;
    }
    _queue->present_achievements(records, result, std::move(show_result));
}

void AchievementPopupModel::show_achievement(const std::string& title, const std::string& desc,
                                             const std::string& rarity, const std::string& texture,
                                             const std::string& button_text) {
    _raw_title = title;
    _raw_desc = desc;
    _raw_rarity = rarity;
    _raw_button = button_text;
    _texture = picture_url(texture);
    // The compact card shows the picture drawn for its wide box; the showcase the full one.
    const std::string card = texture.empty() || _services.resources == nullptr
                                 ? texture
                                 : shaped_art(*_services.resources, texture, ArtShape::Card);
    _card_texture = picture_url(card);
    // Runs after both picture URLs are set, since its popupChanged signal also announces them.
    // shownChanged comes last, so the overlay appears with its content in place.
    refresh_texts();
    if (!_showcase && _services.audio != nullptr) _services.audio->play_sfx("achievement");
    _shown = true;
    emit shownChanged();
}

// The showcase has a white title and a rarity line of its own; the compact card clears that line
// and reuses the title's colour for the rarity.
void AchievementPopupModel::refresh_texts() {
    _rarity = qs(_raw_rarity);
    if (_showcase) {
        const AchievementShowcaseText t =
            AchievementPopupCard::showcase(_raw_title, _raw_desc, _raw_rarity, _raw_button);
        _title = label_text(t.title);
        _title_color = QColor(Qt::white);
        _rarity_line = qs(t.rarity_line);
        _rarity_color = colour(t.rarity_color);
        _description = label_text(t.description);
        _button_text = qs(t.button);
    } else {
        const AchievementPopupCardText t =
            AchievementPopupCard::compact(_raw_title, _raw_desc, _raw_rarity, _raw_button);
        _title = label_text(t.title);
        _title_color = colour(t.title_color);
        _rarity_line.clear();
        _rarity_color = _title_color;
        _description = label_text(t.description);
        _button_text = qs(t.button);
    }
    emit popupChanged();
}

// A second press while hidden does nothing, so the queue hears of each popup's dismissal once. The
// queue is told last because it may show the next popup during that call; clearing _shown
// afterwards would hide the new popup.
void AchievementPopupModel::dismiss() {
    if (!_shown) return;
    if (!_showcase && _services.audio != nullptr) _services.audio->play_sfx("ui_click");
    _shown = false;
    emit shownChanged();
    emit dismissed();
    // May show the next popup, or hand the held result to the game screen.
    if (_queue) _queue->_on_achievement_popup_dismissed();
}

// Depends only on the sizes passed in, so QML can call it again whenever the screen or art size
// changes.
QVariantMap AchievementPopupModel::stageFor(double screen_width, double screen_height,
                                            double art_width, double art_height) const {
    const ShowcaseStage s =
        AchievementPopupCard::layout_stage(screen_width, screen_height, art_width, art_height);
    return {{QStringLiteral("x"), s.x},
            {QStringLiteral("y"), s.y},
            {QStringLiteral("width"), s.width},
            {QStringLiteral("height"), s.height},
            {QStringLiteral("scale"), s.scale}};
}

}  // namespace deskfish

#pragma once

#include "ScreenModel.h"

#include "screens/AchievementPopupQueue.h"
#include "screens/ArtShapes.h"
#include "screens/AchievementPopupView.h"
#include "screens/TurnSeams.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace deskfish {

// The game screen's achievement popup: the queue behind it and the texts of whichever
// presentation is selected (`showcase`). Give this object to GameScreenModel as its
// achievement point.
class AchievementPopupModel : public ScreenModel,
                              public AchievementPoint,
                              public AchievementPopupView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool showcase READ showcase WRITE set_showcase NOTIFY styleChanged)
    Q_PROPERTY(QString rarity READ rarity NOTIFY popupChanged)
    Q_PROPERTY(QString title READ title NOTIFY popupChanged)
    Q_PROPERTY(QColor titleColor READ title_color NOTIFY popupChanged)
    Q_PROPERTY(QString rarityLine READ rarity_line NOTIFY popupChanged)
    Q_PROPERTY(QColor rarityColor READ rarity_color NOTIFY popupChanged)
    Q_PROPERTY(QString description READ description NOTIFY popupChanged)
    Q_PROPERTY(QString buttonText READ button_text NOTIFY popupChanged)
    Q_PROPERTY(QUrl texture READ texture NOTIFY popupChanged)
    Q_PROPERTY(QUrl cardTexture READ card_texture NOTIFY popupChanged)

public:
    explicit AchievementPopupModel(QObject* parent = nullptr);
    ~AchievementPopupModel() override;

    bool shown() const { return _shown; }
    bool showcase() const { return _showcase; }
    void set_showcase(bool on);
    QString rarity() const { return _rarity; }
    QString title() const { return _title; }
    QColor title_color() const { return _title_color; }
    QString rarity_line() const { return _rarity_line; }
    QColor rarity_color() const { return _rarity_color; }
    QString description() const { return _description; }
    QString button_text() const { return _button_text; }
    QUrl texture() const { return _texture; }
    QUrl card_texture() const { return _card_texture; }

    // The dismiss button; for the showcase also Enter and Escape. Ignored while hidden.
    Q_INVOKABLE void dismiss();
    // The showcase's art stage for a screen and art size: x, y, width, height, scale.
    Q_INVOKABLE QVariantMap stageFor(double screen_width, double screen_height, double art_width,
                                     double art_height) const;

    // AchievementPoint
    void present_achievements(const std::vector<AchievementRecord>& records,
                              const TurnResult& result,
                              std::function<void(const TurnResult&)> show_result) override;
    // AchievementPopupView
    void show_achievement(const std::string& title, const std::string& desc,
                          const std::string& rarity, const std::string& texture,
                          const std::string& button_text) override;

signals:
    void shownChanged();
    void styleChanged();
    void popupChanged();
    // Raised after the overlay hid itself.
    void dismissed();

protected:
    void start(const Services& services) override;

private:
    void refresh_texts();

    Services _services;
    std::unique_ptr<AchievementPopupQueue> _queue;
    bool _shown = false;
    bool _showcase = false;
    std::string _raw_title, _raw_desc, _raw_rarity, _raw_button;
    QString _rarity, _title, _rarity_line, _description, _button_text;
    QColor _title_color, _rarity_color;
    QUrl _texture;
    QUrl _card_texture;
};

}  // namespace deskfish

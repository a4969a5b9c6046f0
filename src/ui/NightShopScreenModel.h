#pragma once

#include "ScreenModel.h"

#include "screens/NightShopScreen.h"
#include "screens/NightShopView.h"
#include "screens/OptionCard.h"
#include "screens/ResultModalCard.h"
#include "screens/TurnSeams.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace deskfish {

// What OptionCard.qml and ResultModalCard.qml are given: the looks worked out in C++, with
// colours as Qt colour strings. Shared with the weekend's adapter.
QVariantMap option_card_map(const OptionCardRecord& record);
QVariantMap result_modal_map(const ResultModalRecord& record, const QString& image_url);

// The night shop's adapter: runs NightShopScreen and is the game screen's night-shop point
// (`GameScreenModel { nightShop: shop.logic }`). A shop asked for before it has its services
// closes at once, so the day goes on.
class NightShopScreenModel : public ScreenModel, public NightShopView, public NightShopPoint {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QVariantMap page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool modalShown READ modal_shown NOTIFY modalChanged)
    Q_PROPERTY(QVariantMap modal READ modal NOTIFY modalChanged)
    Q_PROPERTY(double dimOpacity READ dim_opacity CONSTANT)

public:
    explicit NightShopScreenModel(QObject* parent = nullptr);
    ~NightShopScreenModel() override;

    bool shown() const { return _shown; }
    QVariantMap page() const { return _page; }
    bool modal_shown() const { return _modal_shown; }
    QVariantMap modal() const { return _modal; }
    static double dim_opacity() { return NightShopScreen::DIM_OPACITY; }
    NightShopScreen* logic() const { return _logic.get(); }

    Q_INVOKABLE void pressCard(int index);
    Q_INVOKABLE void skip();
    Q_INVOKABLE void dismissModal();
    // Escape / back; true when the shop took it.
    Q_INVOKABLE bool cancel();

    // NightShopPoint.
    void show_shop(int finished_day, std::function<void()> shop_closed) override;
    // NightShopView.
    void show_shop_page(const NightShopPage& page) override;
    void show_result_modal(const ResultModalRecord& modal) override;
    void hide_result_modal() override;
    void hide_shop() override;

signals:
    void shownChanged();
    void pageChanged();
    void modalChanged();
    // The list goes back to its top at every opening.
    void scrollToTop();

protected:
    void start(const Services& services) override;

private:
    std::unique_ptr<NightShopScreen> _logic;
    bool _shown = false;
    QVariantMap _page;
    bool _modal_shown = false;
    QVariantMap _modal;
};

}  // namespace deskfish

/*
 * Converts the night shop's records into maps that QML can read, and passes calls between QML and
 * the NightShopScreen logic. show_shop() hands over the finished day and a closing callback; the
 * logic then drives the page and the result modal through the show and hide methods. These keep
 * the current maps and two visibility flags, and signal after the state is stored. Card presses,
 * skipping and dismissing go back to the logic, and do nothing before start().
 */
#include "NightShopScreenModel.h"

#include "QtConvert.h"

#include "screens/UIHelper.h"

#include <QVariantList>

namespace deskfish {

namespace {

QString hex(const Rgb& c, double alpha = 1.0) {
    return qs(to_hex(c, alpha));
}

}  // namespace

QVariantMap option_card_map(const OptionCardRecord& record) {
    // Everything that depends on the record is settled in the look; the map adds only fixed text
    // colours and the 0.3 separator strength. Border and separator reuse the accent at a lower
    // alpha, so they follow its colour.
    const OptionCardLook look = option_card_look(record);
    return {{"shopLayout", look.shop_layout},
            {"canSelect", look.can_select},
            {"icon", qs(look.icon)},
            {"title", label_text(look.title)},
            {"group", qs(look.group)},
            {"desc", label_text(look.desc)},
            {"effect", styled_text(look.effect)},
            {"extraTag", qs(look.extra_tag)},
            {"hint", qs(look.hint)},
            {"priceText", qs(look.price_text)},
            {"priceColor", hex(look.price_color)},
            {"accent", hex(look.accent)},
            {"barColor", hex(look.bar_color)},
            {"groupColor", hex(look.group_color)},
            {"border", hex(look.accent, look.border_strength)},
            {"hoverBorder", hex(look.hover_border)},
            {"separator", hex(look.accent, 0.3)},
            {"descColor", hex(UIHelper::TXT_C)},
            {"effectColor", hex(UIHelper::TXT_GREEN)},
            {"titleColor", hex(UIHelper::TXT_A_WARM)},
            {"hintColor", hex(UIHelper::TXT_RED)}};
}

QVariantMap result_modal_map(const ResultModalRecord& record, const QString& image_url) {
    const ResultModalLook look = result_modal_look(record);
    // The caller resolves the URL, but the look decides whether there is a picture: with an empty
    // path the URL is dropped, whatever was passed in.
    return {{"imageUrl", look.image_path.empty() ? QString() : image_url},
            {"icon", qs(look.icon)},
            {"lead", QString::fromUtf8(ResultModalLook::LEAD_LINE)},
            {"title", qs(look.title)},
            {"group", qs(look.group)},
            {"flavor", label_text(look.flavor)},
            {"summary", styled_text(look.summary)},
            {"summaryShown", look.summary_shown},
            {"buttonText", qs(look.button_text)},
            {"accent", hex(look.accent)},
            {"groupColor", hex(look.group_color)},
            {"separator", hex(look.accent, 0.3)},
            {"buttonFill", hex(look.accent, look.button_fill)},
            {"buttonBorder", hex(look.accent, look.button_border)},
            {"buttonHoverFill", hex(look.accent, look.button_hover_fill)},
            {"leadColor", hex(UIHelper::TXT_C)},
            {"titleColor", hex(UIHelper::TXT_A)},
            {"flavorColor", hex(UIHelper::TXT_B_WARM)},
            {"summaryColor", hex(UIHelper::TXT_GREEN)},
            {"buttonTextColor", hex(UIHelper::TXT_A_WARM)}};
}

NightShopScreenModel::NightShopScreenModel(QObject* parent) : ScreenModel(parent) {}

NightShopScreenModel::~NightShopScreenModel() = default;

void NightShopScreenModel::start(const Services& services) {
    // Only builds the logic; nothing is shown until show_shop() is called.
    _logic = std::make_unique<NightShopScreen>(services, *this);
}

void NightShopScreenModel::show_shop(int finished_day, std::function<void()> shop_closed) {
    if (!_logic) {
        // Without the logic no shop can open, so it counts as closed at once; otherwise a caller
        // that waits for the callback would never go on. The check matters because calling an
        // empty std::function throws.
        if (shop_closed) shop_closed();
        return;
    }
    _logic->show_shop(finished_day, std::move(shop_closed));
}

void NightShopScreenModel::pressCard(int index) {
    if (_logic) _logic->press_card(index);
}

void NightShopScreenModel::skip() {
    if (_logic) _logic->skip_pressed();
}

void NightShopScreenModel::dismissModal() {
    if (_logic) _logic->modal_dismissed();
}

bool NightShopScreenModel::cancel() {
    return _logic && _logic->cancel_input();
}

void NightShopScreenModel::show_shop_page(const NightShopPage& page) {
    QVariantList cards;
    for (const OptionCardRecord& card : page.cards) cards.push_back(option_card_map(card));
    _page = {{"title", qs(page.title)},
             {"subtitle", qs(page.subtitle)},
             {"status", qs(page.status)},
             {"cards", cards},
             {"skipText", qs(page.skip_text)},
             {"footer", qs(page.footer)},
             {"titleColor", hex(UIHelper::TXT_A)},
             {"subtitleColor", hex(UIHelper::TXT_B)},
             {"footerColor", hex(UIHelper::TXT_C)}};
    // The new page is announced while a closed shop is still hidden, so it appears with the new
    // cards and not the previous ones.
    emit pageChanged();
    // A result modal still open belongs to the page before, so it is taken down with it.
    if (_modal_shown) {
        _modal_shown = false;
        emit modalChanged();
    }
    // Comes after pageChanged so that the scroll applies to the new cards.
    emit scrollToTop();
    // A page that replaces another in an open shop does not signal shown again.
    if (!_shown) {
        _shown = true;
        emit shownChanged();
    }
}

void NightShopScreenModel::show_result_modal(const ResultModalRecord& modal) {
    _modal = result_modal_map(modal, picture_url(modal.image_path).toString());
    _modal_shown = true;
    emit modalChanged();
}

void NightShopScreenModel::hide_result_modal() {
    // Only the flag changes; _modal keeps its contents until the next result replaces them.
    if (!_modal_shown) return;
    _modal_shown = false;
    emit modalChanged();
}

void NightShopScreenModel::hide_shop() {
    // The modal flag is not touched here; show_shop_page() clears it when the next page comes.
    if (!_shown) return;
    _shown = false;
    emit shownChanged();
}

}  // namespace deskfish

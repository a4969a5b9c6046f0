#pragma once

#include <string>
#include <vector>

#include "screens/OptionCard.h"
#include "screens/ResultModalCard.h"

namespace deskfish {

// The shop's list, top to bottom.
struct NightShopPage {
    std::string title;     // "🌙 下班了！"
    std::string subtitle;  // "要买点什么犒劳一下自己吗？"
    std::string status;    // "第 5 天  ·  余额 120 元"
    std::vector<OptionCardRecord> cards;
    std::string skip_text;
    std::string footer;
};

// What NightShopScreen asks of its view.
class NightShopView {
public:
    virtual ~NightShopView() = default;
    // Hides the modal layer, shows the page scrolled to the top and the overlay above the game.
    virtual void show_shop_page(const NightShopPage& page) = 0;
    // Shows the 65 % dim over the whole shop, catching all input, with the modal centred on it.
    virtual void show_result_modal(const ResultModalRecord& modal) = 0;
    virtual void hide_result_modal() = 0;
    virtual void hide_shop() = 0;
};

}  // namespace deskfish

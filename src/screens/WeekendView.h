#pragma once

#include <array>
#include <string>
#include <vector>

#include "screens/OptionCard.h"
#include "screens/UIHelper.h"

namespace deskfish {

// One stat of the week's status card.
struct WeekendPill {
    std::string icon;
    std::string value;
    std::string label;
    bool danger = false;
    Rgb value_color;  // TXT_RED in danger, else TXT_A_WARM
};

struct WeekendPage {
    std::string title;     // "🎉 第 1 周・周末复盘"
    std::string subtitle;  // "先判断状态，再决定下周怎么扛"
    std::array<WeekendPill, 5> pills;
    std::string section_title;
    std::vector<OptionCardRecord> cards;  // four, for a two-column grid
};

struct WeekendResultPage {
    // Empty when the choice has no picture: the view keeps whatever it showed before.
    std::string image_path;
    std::string title;
    std::string flavor;
    std::string stats_line;    // "快乐 +4  健康 +10  压力 -20"; may be empty
    std::string lasting_line;  // "✦ …"; empty: hidden
    std::string button_text;   // "进入下一周"
};

// What WeekendScreen asks of its view.
class WeekendView {
public:
    virtual ~WeekendView() = default;
    // Hides the result layer, shows the page scrolled to the top and the overlay.
    virtual void show_weekend_page(const WeekendPage& page) = 0;
    // The near-opaque result layer over the whole screen.
    virtual void show_weekend_result(const WeekendResultPage& result) = 0;
    // Hides the result layer and the overlay.
    virtual void hide_weekend() = 0;
};

}  // namespace deskfish

#pragma once

#include <string>

#include "screens/BossCheckQTEView.h"  // Rgba
#include "screens/UIHelper.h"

namespace deskfish {

// Everything the ending card shows.
struct EndingShareCard {
    std::string ending_id;
    std::string rarity;  // "normal" when the ending has none
    std::string title;   // "【%s】"
    Rgb title_color;
    std::string description;  // the first line only, trimmed
    std::string art;          // resource path; empty hides the picture
    Rgba border_color;
    std::string stamp_text;
    Rgba stamp_color;
};

class EndingShareScreenView {
public:
    virtual ~EndingShareScreenView() = default;
    virtual void show_card(const EndingShareCard& card) = 0;
    // True when the switch will happen; false leaves this screen in charge.
    virtual bool switch_screen(const std::string& name) = 0;
};

}  // namespace deskfish

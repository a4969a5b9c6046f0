#pragma once

#include <string>

#include "rules/Json.h"
#include "screens/UIHelper.h"

namespace deskfish {

// What the owner of the result modal gives `show_result`; defaults are those of a missing key.
struct ResultModalRecord {
    std::string image_path;  // in the resource directory; empty: no picture area
    std::string cat = "neutral";
    std::string icon;
    std::string title;
    std::string group;
    std::string flavor;
    std::string summary;
    std::string button_text = "继续";

    static ResultModalRecord from_json(const Json& record);
};

// What the modal draws. The picture area is shown only when `image_path` is set and the
// picture loads, which only the view can tell.
struct ResultModalLook {
    static constexpr const char* LEAD_LINE = "你选择了";

    std::string image_path;
    std::string icon;
    std::string title;
    std::string group;
    std::string flavor;
    std::string summary;
    bool summary_shown = false;  // with its own separator above it
    std::string button_text;
    Rgb accent;
    Rgb group_color;
    // The button: accent at these strengths for fill, border and hovered fill.
    double button_fill = 0.22;
    double button_border = 0.55;
    double button_hover_fill = 0.32;
};

ResultModalLook result_modal_look(const ResultModalRecord& record);

}  // namespace deskfish

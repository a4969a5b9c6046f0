#pragma once

#include <string>
#include <string_view>

#include "screens/UIHelper.h"

namespace deskfish {

// What the compact card shows for one achievement.
struct AchievementPopupCardText {
    std::string title;  // "★ " and the title
    Rgb title_color;
    std::string description;
    std::string button;  // "继续" when none was given
};

// What the full-art showcase shows, besides the art stage.
struct AchievementShowcaseText {
    std::string rarity_line;
    Rgb rarity_color;
    std::string title;
    std::string description;
    std::string button;
};

// Where the showcase's art stage sits on the screen.
struct ShowcaseStage {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double scale = 1.0;
};

// The looks of both popup presentations: texts, colours and the showcase's stage. Stateless.
struct AchievementPopupCard {
    static constexpr const char* DEFAULT_BUTTON = "继续";
    static constexpr double DEFAULT_ART_WIDTH = 720.0;
    static constexpr double DEFAULT_ART_HEIGHT = 1280.0;
    static constexpr double MARGIN_X = 20.0;
    static constexpr double MARGIN_Y = 28.0;
    static constexpr double MIN_SCALE = 0.1;

    static Rgb title_color(std::string_view rarity);
    static AchievementPopupCardText compact(const std::string& title, const std::string& desc,
                                            std::string_view rarity,
                                            const std::string& button_text);
    static AchievementShowcaseText showcase(const std::string& title, const std::string& desc,
                                            std::string_view rarity,
                                            const std::string& button_text);
    // Which presentation the game screen uses: "showcase" in `override_value` (the
    // DESKFISH_ACHIEVEMENT_POPUP switch) or, without one, `style=showcase` in the [popup]
    // section of the display settings file; the compact card otherwise.
    static constexpr const char* SETTINGS_FILE = "display.cfg";
    static bool showcase_selected(std::string_view settings_text, std::string_view override_value);

    // Art size 0 (no picture, or one that reports no size) lays out the default 720 x 1280.
    static ShowcaseStage layout_stage(double screen_width, double screen_height, double art_width,
                                      double art_height);
};

}  // namespace deskfish

/*
 * Works out the texts, colours and geometry of the two achievement popups from its arguments
 * alone, and draws nothing itself. showcase_selected() picks the presentation; compact() or
 * showcase() gives its texts, and layout_stage() places the showcase's picture. A rarity other
 * than "legendary" or "rare" gets the plain look in both.
 */
#include "screens/AchievementPopupCard.h"

#include <algorithm>

#include "rules/IniFile.h"

namespace deskfish {

Rgb AchievementPopupCard::title_color(std::string_view rarity) {
    if (rarity == "legendary") return {1.0, 0.82, 0.25};
    if (rarity == "rare") return {0.6, 0.92, 1.0};
    return {1.0, 0.95, 0.85};
}

AchievementPopupCardText AchievementPopupCard::compact(const std::string& title,
                                                       const std::string& desc,
                                                       std::string_view rarity,
                                                       const std::string& button_text) {
    return {.title = "★ " + title,
            .title_color = title_color(rarity),
            .description = desc,
            .button = button_text.empty() ? DEFAULT_BUTTON : button_text};
}

AchievementShowcaseText AchievementPopupCard::showcase(const std::string& title,
                                                       const std::string& desc,
                                                       std::string_view rarity,
                                                       const std::string& button_text) {
    AchievementShowcaseText text{.rarity_line = "成就解锁",
                                 .rarity_color = {0.85, 0.85, 0.85},
                                 .title = title,
                                 .description = desc,
                                 .button = button_text.empty() ? DEFAULT_BUTTON : button_text};
    if (rarity == "legendary") {
        text.rarity_line = "传说成就";
        text.rarity_color = {1.0, 0.85, 0.1};
    } else if (rarity == "rare") {
        text.rarity_line = "稀有成就";
        text.rarity_color = {0.5, 0.8, 1.0};
    }
    return text;
}

bool AchievementPopupCard::showcase_selected(std::string_view settings_text,
                                             std::string_view override_value) {
    // A non-empty override decides alone: "compact", or a misspelt word, gives the compact card
    // even when the settings ask for the showcase.
    if (!override_value.empty()) return override_value == "showcase";
    const IniFile ini = IniFile::parse(settings_text);
    return ini.get("popup", "style").value_or("compact") == "showcase";
}

ShowcaseStage AchievementPopupCard::layout_stage(double screen_width, double screen_height,
                                                 double art_width, double art_height) {
    // Written as a negated test so that NaN is caught too. One bad side replaces both, which keeps
    // the default proportions.
    if (!(art_width > 0.0) || !(art_height > 0.0)) {
        art_width = DEFAULT_ART_WIDTH;
        art_height = DEFAULT_ART_HEIGHT;
    }
    const double available_w = screen_width - 2.0 * MARGIN_X;
    const double available_h = screen_height - 2.0 * MARGIN_Y;
    // The smaller ratio fits the whole picture inside the margins and may enlarge it. On a 1080 x
    // 1920 screen the default art has 1040 / 720 = 1.44 and 1864 / 1280 = 1.46, so it is 1040 wide
    // and starts at x 20. MIN_SCALE keeps the size positive on a screen smaller than its margins.
    const double scale =
        std::max(MIN_SCALE, std::min(available_w / art_width, available_h / art_height));
    ShowcaseStage stage;
    stage.scale = scale;
    stage.width = art_width * scale;
    stage.height = art_height * scale;
    stage.x = (screen_width - stage.width) / 2.0;
    stage.y = (screen_height - stage.height) / 2.0;
    return stage;
}

}  // namespace deskfish

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "rules/Json.h"

namespace deskfish {

// An opaque colour with components in 0..1.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    bool operator==(const Rgb&) const = default;
};

struct CategoryColor {
    std::string_view id;
    Rgb color;
};

// The colours the night shop, the weekend and their cards share (their stat labels and the
// text of an effects map are the rules' own: StatLabels). Stateless.
struct UIHelper {
    static constexpr std::array<CategoryColor, 9> CAT_COLORS{{
        {.id = "recovery", .color = {0.28, 0.7, 0.82}},
        {.id = "fun", .color = {0.92, 0.64, 0.18}},
        {.id = "risk", .color = {0.82, 0.3, 0.3}},
        {.id = "neutral", .color = {0.52, 0.47, 0.8}},
        {.id = "danger", .color = {0.88, 0.38, 0.1}},
        {.id = "food", .color = {0.9, 0.56, 0.18}},
        {.id = "tool", .color = {0.32, 0.6, 0.92}},
        {.id = "risk_control", .color = {0.42, 0.66, 0.92}},
        {.id = "state_fix", .color = {0.4, 0.72, 0.55}},
    }};

    // Text palette.
    static constexpr Rgb TXT_A{0.961, 0.969, 0.984};
    static constexpr Rgb TXT_B{0.875, 0.902, 0.949};
    static constexpr Rgb TXT_C{0.741, 0.784, 0.847};
    static constexpr Rgb TXT_A_WARM{1.0, 0.965, 0.918};
    static constexpr Rgb TXT_B_WARM{0.91, 0.886, 0.847};
    static constexpr Rgb TXT_C_WARM{0.788, 0.765, 0.729};
    static constexpr Rgb TXT_GOLD{1.0, 0.84, 0.36};
    static constexpr Rgb TXT_GREEN{0.52, 0.93, 0.7};
    static constexpr Rgb TXT_RED{0.985, 0.48, 0.42};

    // The category's colour; an unknown or empty id takes `neutral`.
    static Rgb cat_color(std::string_view cat);
};

// Straight blends toward white and black by `t` (0..1).
Rgb lighten(const Rgb& c, double t);
Rgb darken(const Rgb& c, double t);
// "#rrggbb", or "#aarrggbb" when alpha is below 1; the form Qt's colour strings take.
std::string to_hex(const Rgb& c, double alpha = 1.0);

}  // namespace deskfish

#pragma once

// The game's colours as the asset generator paints them. The named colours that
// the QML theme shares are listed in SHARED_COLOURS so a test can hold the two together.

#include <QColor>

#include <array>
#include <string_view>

namespace assetgen {

struct NamedColour {
    std::string_view name;  // property name in Theme.qml
    std::string_view hex;   // #rrggbb
};

// Warm office: paper, wood, coffee and a teal fish, on deep ink-blue at night.
inline constexpr std::array SHARED_COLOURS{
    NamedColour{.name = "paper", .hex = "#fff4e6"},
    NamedColour{.name = "cream", .hex = "#f6e2c4"},
    NamedColour{.name = "wood", .hex = "#c98b55"},
    NamedColour{.name = "coffee", .hex = "#6b4530"},
    NamedColour{.name = "ink", .hex = "#22263a"},
    NamedColour{.name = "night", .hex = "#151827"},
    NamedColour{.name = "accent", .hex = "#f28c38"},
    NamedColour{.name = "coral", .hex = "#e8645a"},
    NamedColour{.name = "fish", .hex = "#3ba99c"},
    NamedColour{.name = "sky", .hex = "#8cc8f0"},
    NamedColour{.name = "gold", .hex = "#f5cc6b"},
    NamedColour{.name = "danger", .hex = "#f24d4d"},
};

inline QColor shared(std::string_view name) {
    for (const NamedColour& c : SHARED_COLOURS)
        if (c.name == name) return QColor(QLatin1String(c.hex.data(), qsizetype(c.hex.size())));
    return QColor(Qt::magenta);  // loud on purpose: a typo shows in the art
}

inline QColor rgbf(double r, double g, double b, double a = 1.0) {
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// Rarity tints, the same shades the ending screen and gallery use for their texts.
inline QColor rarity_colour(std::string_view rarity) {
    if (rarity == "legendary") return rgbf(1.0, 0.85, 0.2);
    if (rarity == "epic") return rgbf(0.8, 0.5, 1.0);
    if (rarity == "rare") return rgbf(0.4, 0.7, 1.0);
    return rgbf(0.85, 0.85, 0.85);
}

// Ending card borders by ending rarity.
inline QColor ending_colour(std::string_view rarity) {
    if (rarity == "legendary") return rgbf(0.96, 0.80, 0.42);
    if (rarity == "game_over") return rgbf(0.95, 0.45, 0.45);
    return rgbf(0.44, 0.65, 0.88);
}

}  // namespace assetgen

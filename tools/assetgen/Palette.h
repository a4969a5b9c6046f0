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

// Colours the QML theme defines too, under the same names.
inline constexpr std::array SHARED_COLOURS{
    NamedColour{.name = "paper", .hex = "#fbf5ea"},
    NamedColour{.name = "paperDeep", .hex = "#f1e6d2"},
    NamedColour{.name = "card", .hex = "#fffdf8"},
    NamedColour{.name = "ink", .hex = "#2d2a32"},
    NamedColour{.name = "accent", .hex = "#22a699"},
    NamedColour{.name = "accentDeep", .hex = "#17806f"},
    NamedColour{.name = "sunny", .hex = "#f6b93b"},
    NamedColour{.name = "danger", .hex = "#e0474c"},
    NamedColour{.name = "success", .hex = "#3fa45b"},
    NamedColour{.name = "letterbox", .hex = "#26232b"},
    NamedColour{.name = "rarityCommon", .hex = "#8f9aa5"},
    NamedColour{.name = "rarityRare", .hex = "#3c8deb"},
    NamedColour{.name = "rarityEpic", .hex = "#a05ce6"},
    NamedColour{.name = "rarityLegendary", .hex = "#f0a020"},
    NamedColour{.name = "rarityNormal", .hex = "#5e9e8f"},
    NamedColour{.name = "rarityGameOver", .hex = "#c9494e"},
};

// Colours only the pictures use: furniture, night and the warm coral of the icon.
inline constexpr std::array ART_COLOURS{
    NamedColour{.name = "wood", .hex = "#c98b55"},
    NamedColour{.name = "night", .hex = "#151827"},
    NamedColour{.name = "coral", .hex = "#e8645a"},
    NamedColour{.name = "sky", .hex = "#8cc8f0"},
};

// Looks a colour up by name in either table.
inline QColor palette(std::string_view name) {
    auto find = [name](const auto& table) -> const NamedColour* {
        for (const NamedColour& c : table)
            if (c.name == name) return &c;
        return nullptr;
    };
    const NamedColour* c = find(SHARED_COLOURS);
    if (!c) c = find(ART_COLOURS);
    if (!c) return QColor(Qt::magenta);  // loud on purpose: a typo shows in the art
    return QColor(QLatin1String(c->hex.data(), qsizetype(c->hex.size())));
}

inline QColor rgbf(double r, double g, double b, double a = 1.0) {
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// Achievement frames, in the theme's rarity colours so a card matches its gallery tile.
inline QColor rarity_colour(std::string_view rarity) {
    if (rarity == "legendary") return palette("rarityLegendary");
    if (rarity == "epic") return palette("rarityEpic");
    if (rarity == "rare") return palette("rarityRare");
    return palette("rarityCommon");
}

// Ending borders by ending rarity.
inline QColor ending_colour(std::string_view rarity) {
    if (rarity == "legendary") return palette("rarityLegendary");
    if (rarity == "game_over") return palette("rarityGameOver");
    return palette("rarityNormal");
}

}  // namespace assetgen

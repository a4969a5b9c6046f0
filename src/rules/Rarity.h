#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace deskfish {

// How rare an achievement is. The popup, the gallery and the saves name it by its id.
enum class Rarity : std::uint8_t { common, rare, epic, legendary };

// A rarity with the label the ending screen and the gallery show, and its weight: the ending
// screen's highlights and the gallery's groups go heaviest first.
struct RarityRow {
    Rarity rarity;
    std::string_view id;
    std::string_view label;
    int weight;
};

inline constexpr std::array<RarityRow, 4> RARITY_ROWS{{
    {.rarity = Rarity::common, .id = "common", .label = "普通", .weight = 1},
    {.rarity = Rarity::rare, .id = "rare", .label = "稀有", .weight = 2},
    {.rarity = Rarity::epic, .id = "epic", .label = "史诗", .weight = 3},
    {.rarity = Rarity::legendary, .id = "legendary", .label = "传奇", .weight = 4},
}};

constexpr bool rarities_in_enum_order() {
    for (std::size_t i = 0; i < RARITY_ROWS.size(); ++i)
        if (static_cast<std::size_t>(RARITY_ROWS[i].rarity) != i) return false;
    return true;
}
static_assert(rarities_in_enum_order());

constexpr const RarityRow& rarity_row(Rarity rarity) { return RARITY_ROWS[static_cast<std::size_t>(rarity)]; }
constexpr std::string_view rarity_id(Rarity rarity) { return rarity_row(rarity).id; }

// The one place a rarity id becomes a Rarity; nothing for an id we do not know.
constexpr std::optional<Rarity> rarity_of(std::string_view id) {
    for (const RarityRow& row : RARITY_ROWS)
        if (row.id == id) return row.rarity;
    return std::nullopt;
}

}  // namespace deskfish

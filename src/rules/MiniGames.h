#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace deskfish {

// The boss-check mini-games. The view and the logs name them by their id; the per-mode
// numbers of each (weight, extra time) sit in the mode rows in this order.
enum class MiniGame : std::uint8_t { tap, choice, excuse, drag_hide, rhythm };

struct MiniGameRow {
    MiniGame game;
    std::string_view id;
};

inline constexpr std::array<MiniGameRow, 5> MINI_GAME_ROWS{{
    {.game = MiniGame::tap, .id = "tap"},
    {.game = MiniGame::choice, .id = "choice"},
    {.game = MiniGame::excuse, .id = "excuse"},
    {.game = MiniGame::drag_hide, .id = "drag_hide"},
    {.game = MiniGame::rhythm, .id = "rhythm"},
}};

constexpr bool mini_games_in_enum_order() {
    for (std::size_t i = 0; i < MINI_GAME_ROWS.size(); ++i)
        if (static_cast<std::size_t>(MINI_GAME_ROWS[i].game) != i) return false;
    return true;
}
static_assert(mini_games_in_enum_order());

constexpr std::size_t index_of(MiniGame game) { return static_cast<std::size_t>(game); }
constexpr std::string_view mini_game_id(MiniGame game) { return MINI_GAME_ROWS[index_of(game)].id; }

// The one place a mini-game id becomes a MiniGame; nothing for an id we do not know.
constexpr std::optional<MiniGame> mini_game_of(std::string_view id) {
    for (const MiniGameRow& row : MINI_GAME_ROWS)
        if (row.id == id) return row.game;
    return std::nullopt;
}

}  // namespace deskfish

#pragma once

#include <string_view>

namespace deskfish {

// What the save service needs to know about the achievement and ending catalogues, so that
// meta progress can be kept without depending on the resolvers that own those tables.
class ProgressCatalog {
public:
    virtual ~ProgressCatalog() = default;
    // True when `id` names an achievement of the catalogue.
    virtual bool is_achievement_id(std::string_view id) const = 0;
    // True when the ending ends the run by a game over (fired, collapsed, ...); such an
    // ending clears no mode.
    virtual bool is_game_over_ending(std::string_view ending_id) const = 0;
};

}  // namespace deskfish

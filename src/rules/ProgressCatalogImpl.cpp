/*
 * Turns the achievement lookup's null result into false and passes the ending check straight
 * through to its resolver, keeping no state.
 */
#include "rules/ProgressCatalogImpl.h"

#include "rules/AchievementResolver.h"
#include "rules/EndingResolver.h"

namespace deskfish {

bool ProgressCatalogImpl::is_achievement_id(std::string_view id) const {
    return AchievementResolver::find_achievement(id) != nullptr;
}

bool ProgressCatalogImpl::is_game_over_ending(std::string_view ending_id) const {
    return EndingResolver::is_game_over(ending_id);
}

}  // namespace deskfish

#pragma once

#include "rules/ProgressCatalog.h"

namespace deskfish {

// Answers the save service's catalogue questions from the achievement and ending tables.
// Stateless; one instance can serve the whole process.
class ProgressCatalogImpl final : public ProgressCatalog {
public:
    bool is_achievement_id(std::string_view id) const override;
    bool is_game_over_ending(std::string_view ending_id) const override;
};

}  // namespace deskfish

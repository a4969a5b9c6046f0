#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/EveningOffer.h"

namespace deskfish {

class EventResolver;
class GameState;
class Random;

// One way to spend a weekend of the 15-day mode.
using WeekendChoice = EveningOffer;

// The catalogue, in the order the offer is drawn from.
extern const std::vector<WeekendChoice> WEEKEND_CHOICES;

// The result page's picture and flavour line, looked up by the choice's display name.
struct WeekendResultArt {
    std::string name{};
    std::string picture{};
    std::string flavor{};
};

extern const std::vector<WeekendResultArt> WEEKEND_RESULT_ART;

// Cards on the table at each weekend.
inline constexpr int WEEKEND_OFFER_SIZE = 4;

const WeekendChoice* find_weekend_choice(std::string_view id);
// The result art of a choice's display name, or nullptr.
const WeekendResultArt* find_weekend_art(std::string_view name);

// The offer: the choice that always comes first, then the others that may be offered now,
// shuffled, up to four cards in all.
std::vector<const WeekendChoice*> draw_weekend_choices(const GameState& state, Random& random);

// Pays for the choice and takes it (a buff without an id is named after the choice), and
// starts the count of the week's lost boss checks afresh.
void take_weekend_choice(GameState& state, EventResolver& events, const WeekendChoice& choice);

}  // namespace deskfish

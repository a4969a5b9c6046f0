#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/EveningOffer.h"
#include "rules/Json.h"

namespace deskfish {

class AchievementResolver;
class EventResolver;
class GameState;
class Random;

// An item of the evening shop.
using ShopItem = EveningOffer;

// The catalogue, in the order the weighted pick walks it.
extern const std::vector<ShopItem> SHOP_ITEMS;

// Items on the table at each visit.
inline constexpr int SHOP_OFFER_SIZE = 3;

// The group line of a shop category; empty for a category without one.
std::string_view shop_category_label(std::string_view cat);

const ShopItem* find_shop_item(std::string_view id);

// The weight of `item_id` in the pick at the visit after work day `day`, given the flag's map:
// the days since it was last offered (at least 1), or `day` but at least 5 when never offered.
double recency_weight(const Json& last_shown, const std::string& item_id, int day);

// The offer of the visit after work day `day`: one recovery item, one that controls risk or
// fixes a condition, one more of any kind, each by the recency-weighted pick, in shuffled
// order. Stamps the three with `day` in the run's flag of the day each item was last offered.
std::vector<const ShopItem*> pick_shop_offer(GameState& state, Random& random, int day);

// Buys the item: records the purchase, lets the achievements look at the purchase counts
// (before the item acts), then pays and takes it. `achievements` may be null.
void buy_shop_item(GameState& state, EventResolver& events, AchievementResolver* achievements,
                   const ShopItem& item);

}  // namespace deskfish

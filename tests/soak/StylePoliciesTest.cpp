// The balancing player: whichever stat is nearest its danger line picks the card.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "rules/GameState.h"
#include "rules/Log.h"

namespace deskfish::sim {
namespace {

using Card = std::pair<std::string, Effects>;

// Scores each card against a game state under the balancer policy and checks which card wins.
// balancer_pick keeps the highest score; its strict comparison leaves the earlier card in place on
// a tie, and an empty list gives an empty string. The test builds a new state for each case, sets
// four stats and compares the pick with the expected id.
std::string balancer_pick(const GameState& s, const std::vector<Card>& cards) {
    std::string best;
    double best_score = -1e18;
    for (const auto& [id, effects] : cards) {
        const double score = policy_score(Policy::balancer, s, effects);
        if (score > best_score) {
            best_score = score;
            best = id;
        }
    }
    return best;
}

TEST(Balancer, MendsTheStatNearestItsDangerLine) {
    // Each stat has one card that helps it most: work for suspicion, game for happiness, toilet
    // for stress, nap for health. The picked id therefore shows which stat decided.
    const std::vector<Card> cards = {
        {"work", Effects{{"happiness", -3}, {"stress", 3}, {"suspicion", -5}}},
        {"game", Effects{{"happiness", 6}, {"stress", -2}, {"suspicion", 9}, {"health", -2}}},
        {"toilet", Effects{{"happiness", 1}, {"stress", -5}, {"suspicion", 1}, {"health", 2}}},
        {"nap", Effects{{"health", 4}, {"suspicion", 3}}},
    };
    struct Case {
        const char* worst;
        int happiness, stress, health, suspicion;
        const char* pick;
    };
    // In the last row 45/60 is 0.75 and 50/70 about 0.71, close enough to test the order of the
    // two.
    const Case cases[] = {
        {"suspicion 50 of 60", 60, 30, 90, 50, "work"},
        {"stress 65 of 70", 60, 65, 90, 20, "toilet"},
        {"happiness 25", 25, 30, 90, 20, "game"},
        {"health 40", 60, 30, 40, 20, "nap"},
        // Suspicion 45 of 60 weighs more than stress 50 of 70.
        {"suspicion before stress", 60, 50, 90, 45, "work"},
    };
    MemoryLog log;
    for (const Case& c : cases) {
        GameState s(log);
        s.reset_for_new_game("easy_7d");
        s.happiness = c.happiness;
        s.stress = c.stress;
        s.health = c.health;
        s.suspicion = c.suspicion;
        EXPECT_EQ(balancer_pick(s, cards), c.pick) << c.worst;
    }
}

}  // namespace
}  // namespace deskfish::sim

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/MiniGames.h"

namespace deskfish {

class GameState;

// How hard a boss check's mini-game is, worked out from the mode, the held conditions and
// today's modifiers.
struct BossCheckDifficulty {
    static constexpr double MIN_TIME = 0.5;
    static constexpr int MIN_PRESSES = 2;

    double time = 0;
    int presses = 0;  // the tap game's only
    std::string tag;  // the condition that weighs most; empty when none applies
    bool protected_consumed = false;
    bool tidy_desk = false;

    // A condition tag and what its condition changed: the countdown (every game but the
    // rhythm, which keeps its own beat) or the tap game's presses.
    struct Tag {
        std::string_view text;
        bool time = false;
        bool presses = false;
    };
    std::vector<Tag> tags;  // every tag that applies, in the tag order; `tag` is the first

    // The first tag that changes `game`, so no game shows a change it does not have; empty
    // when none does.
    std::string tag_for(MiniGame game) const;

    // For the run as it stands; changes nothing.
    static BossCheckDifficulty for_state(const GameState& state);
    // The same when the boss really checks: a check met while overheated is marked, and
    // `protected` is used up when it helped.
    static BossCheckDifficulty begin_check(GameState& state);
    // Seconds `game` gets on top of the check's time in `mode`, from the mode's row.
    static double extra_time(MiniGame game, std::string_view mode);
};

}  // namespace deskfish

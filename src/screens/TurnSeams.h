#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/AchievementResolver.h"
#include "screens/TurnResult.h"

namespace deskfish {

// The four places where GameScreen hands a turn or an evening to another piece of the game.
// Each is optional: GameScreen holds a non-owning pointer per point, and with nullptr the
// point passes straight on. An implementation must call its callback exactly once, either at
// once (headless) or later from an input event; it must not call back after GameScreen is gone.
//
// In the app, GameScreen.qml loads the overlays BossCheckQTE, AchievementPopup, WeekendScreen
// and NightShopScreen by file name when the QML module has them, hands each its `router`, and
// plugs the object in its `logic` property (a QObject that implements the matching point
// below) into GameScreenModel. While an overlay is visible it takes Enter and Escape (its
// `accept()` and `cancel()`, when it has them; otherwise they do nothing) and the number keys
// press no option card.

// The boss checked after the player's action (the check already came out true).
struct BossCheckRequest {
    std::string action_id;
    double probability = 0.0;              // the final chance that triggered
    std::vector<std::string> body_lines;   // the turn's narrative so far
    std::vector<std::string> state_lines;  // condition gained / lost lines of the turn
};

struct BossCheckOutcome {
    // True when the check was played out; `lines` then replace the turn's body lines (the
    // suspended lines, with the cover line when a colleague covered) and `outcome` holds the
    // check's own: its heading, the verdict, the grace or the penalty. False declines the
    // check: the turn finishes with its original body lines, as if the boss had not come.
    bool played = true;
    std::vector<std::string> lines;
    std::vector<OutcomeLine> outcome;
};

class BossCheckPoint {
public:
    virtual ~BossCheckPoint() = default;
    // The option slots are already disabled. `done` runs the turn's finish step.
    virtual void begin_boss_check(const BossCheckRequest& request,
                                  std::function<void(BossCheckOutcome)> done) = 0;
};

// Achievements newly unlocked by this turn, as AchievementResolver::check returned them.
class AchievementPoint {
public:
    virtual ~AchievementPoint() = default;
    // Called only with a non-empty list. Show the popups, then call `show_result` with the
    // result to display (normally `result` unchanged).
    virtual void present_achievements(const std::vector<AchievementRecord>& records,
                                      const TurnResult& result,
                                      std::function<void(const TurnResult&)> show_result) = 0;
};

// The evening shop after a 15-day work day; `finished_day` is the day just closed.
class NightShopPoint {
public:
    virtual ~NightShopPoint() = default;
    virtual void show_shop(int finished_day, std::function<void()> shop_closed) = 0;
};

// The weekend on day 6 or 11; `weekend_done` carries the number of the next work day.
class WeekendPoint {
public:
    virtual ~WeekendPoint() = default;
    virtual void show_weekend(int day, std::function<void(int next_day)> weekend_done) = 0;
};

// What GameScreen is plugged with. Any pointer may stay null.
struct TurnSeams {
    BossCheckPoint* boss_check = nullptr;
    AchievementPoint* achievements = nullptr;
    NightShopPoint* night_shop = nullptr;
    WeekendPoint* weekend = nullptr;
};

}  // namespace deskfish

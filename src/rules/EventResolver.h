#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Json.h"
#include "rules/MiniGames.h"
#include "rules/StatLabels.h"

namespace deskfish {

class GameState;
class Log;
class Random;

// One after-action event that fired this turn.
struct EventRecord {
    std::string id;
    std::string text;  // the event's narrative line
    // The event's defined effects (not the deltas after day modifiers). Empty optional for the
    // department-pressure event, whose stress is applied directly and carries no map.
    std::optional<Effects> effects;
};

// One route milestone that fired this turn.
struct RouteEventRecord {
    std::string id;  // the route's flag key
    std::string text;
    Effects effects;     // the route's defined map, possibly empty
    std::string unlock;  // action id the route unlocks, or empty (set even if already unlocked)
};

// Whether the boss checks this turn.
struct BossCheckResult {
    bool triggered = false;
    // The final chance; present only when triggered.
    std::optional<double> probability;
};

// The three answers of the excuse mini-game.
struct ExcusePayload {
    std::vector<std::string> options;  // shuffled
    int correct = 0;                   // index of the right answer within `options`
    std::string action_id;             // the action asked for, even when the default set was used
};

// What follows an action: random and route events, conditions and their lines, the turn's
// feedback text, and whether (and how) the boss checks. Keeps no game state of its own:
// everything it reads or changes lives in GameState (it only keeps spare event records).
class EventResolver {
public:
    static constexpr double BOSS_CHECK_BASE = 0.05;
    static constexpr double BOSS_CHECK_MAX = 0.8;
    static constexpr double BOSS_CHECK_SUSP_SCALE = 0.003;
    static constexpr double BOSS_CHECK_FISH2_MOD = 0.1;
    static constexpr double BOSS_CHECK_FISH3_MOD = 0.2;
    static constexpr double BOSS_CHECK_HEMORRHOIDS_MOD = 0.05;

    EventResolver(GameState& state, Random& random, Log& log);

    // --- events ---

    // Random events of the action just applied (already the newest recent action), then the
    // silent per-turn effects of the active conditions. Records in firing order.
    std::vector<EventRecord> resolve_after_action(std::string_view action_id);
    // The same written over `fired`, whose records keep their buffers (the game screen keeps
    // the list between turns).
    void resolve_after_action(std::string_view action_id, std::vector<EventRecord>& fired);
    // Route milestones reached by the run's total action counts; each fires once per run.
    // `action_id` does not affect the result.
    std::vector<RouteEventRecord> check_route_events(std::string_view action_id);
    // Applies stat changes through today's day modifiers. Money may go below 0; the other
    // stats are clamped; unknown keys are logged and skipped.
    void apply_effects(const Effects& effects);

    // --- conditions and feedback ---

    // Re-evaluates every condition after the turn's events.
    void check_states();
    // Gained lines (in `after` order) then lost lines (in `before` order).
    std::vector<std::string> get_state_change_lines(const std::vector<std::string>& before,
                                                    const std::vector<std::string>& after) const;
    // Active condition labels joined with "、", or "无" when none.
    std::string get_states_label() const;
    // The same into `out`, which keeps its buffer: the HUD asks whenever the conditions change.
    void write_states_label(std::string& out) const;
    // A random line for the action plus one aside of the highest-priority active condition;
    // empty for an action without a pool.
    std::string get_feedback_text(std::string_view action_id);
    // The same written over `line`, so a caller that keeps it reuses its buffer.
    void write_feedback_text(std::string& line, std::string_view action_id);

    // --- boss check ---

    // Draws whether the boss checks after this action; `work_hard` never draws or logs.
    BossCheckResult resolve_boss_check(std::string_view action_id);
    // The mini-game of a boss check, by the mode's weights.
    MiniGame pick_qte_type();
    // The newest recent action, or empty.
    std::string get_last_slack_action() const;
    ExcusePayload get_excuse_payload(std::string_view action_id);
    // Outcome line of an answered excuse mini-game: a lost one uses the action's own lines
    // when it has them.
    std::string get_excuse_reason(std::string_view action_id, bool success);
    // Outcome line of a mini-game, from its row's pools.
    std::string get_result_text(MiniGame game, bool success);

    // --- helpers shared with other rules ---

    // The slacking actions: browse_phone, fake_work, chat_friend, watch_video, play_game, toilet.
    static bool is_fish_action(std::string_view action_id);
    // browse_phone and watch_video.
    static bool is_content_action(std::string_view action_id);
    // browse_phone, chat_friend, watch_video, play_game.
    static bool is_high_risk_action(std::string_view action_id);
    // Display name of a condition, or the id itself when it has none.
    static std::string state_label(std::string_view state_id);

private:
    // Writes the record at out[count] (reused when there) and counts it.
    void fire_event(std::string_view event_id, std::vector<EventRecord>& out, std::size_t& count);
    // The record at out[count], added when the list is shorter, and counts it.
    EventRecord& next_record(std::vector<EventRecord>& out, std::size_t& count);
    void apply_condition_effects(unsigned kinds);
    void apply_one(std::string_view stat, int delta) { apply_one(stat_id(stat), stat, delta); }
    // The same with the stat's id already resolved.
    void apply_one(StatId id, std::string_view stat, int delta);
    // Of the kind bits in `wanted`, those shared by the newest two and by the newest three
    // recent actions (none when there are fewer).
    struct NewestKinds {
        unsigned two = 0;
        unsigned three = 0;
    };
    NewestKinds newest_kinds(unsigned wanted) const;
    std::string pick_line(std::span<const std::string_view> pool);
    std::string_view pick_view(std::span<const std::string_view> pool);

    GameState& _state;
    Random& _random;
    Log& _log;
    // Records a kept list no longer needed, with their buffers, for a turn that fires more.
    std::vector<EventRecord> _spare_records;
};

}  // namespace deskfish

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/AchievementCatalog.h"
#include "rules/Actions.h"
#include "rules/Json.h"

namespace deskfish {

class Files;
class GameState;
class Log;
class SaveManager;

// An achievement as detection returns it and the popup queue carries it.
struct AchievementRecord {
    std::string id;
    std::string title;
    std::string desc;
    std::string rarity;
};

// Holds the achievement catalogue and decides which achievements a run unlocks and when.
// Candidates wait in a queue kept in the run's flags, so a burst spreads over several turns
// (one popup per turn) and survives a save and load.
class AchievementResolver {
public:
    static constexpr int MAX_TURN_ACHIEVEMENTS = 1;

    // Catalogue order; the gallery lists each rarity in this order.
    static const std::array<AchievementDef, ACHIEVEMENT_COUNT> ACHIEVEMENTS;
    // Rows for easy_7d, normal_15d, hard_30d; other modes use easy_7d.
    static const std::array<ModeTiers, 3> COMMON_TIERS_BY_MODE;

    AchievementResolver(GameState& state, SaveManager& saves, Log& log)
        : _state(&state), _saves(&saves), _log(&log) {}

    // After a turn: queues new candidates and unlocks at most one from the queue's front.
    std::vector<AchievementRecord> check();
    // After a night-shop purchase (normal_15d only): queues, never unlocks.
    void check_shop();
    // When an ending screen opens: unlocks the whole queue, then the end-of-run rules unless
    // the run ended by a game over. A second call for the same run unlocks nothing.
    std::vector<AchievementRecord> check_on_ending();

    // The definition of an id, or nothing (with a warning) for an id outside the catalogue.
    std::optional<AchievementDef> get_achievement_def(std::string_view id) const;
    // Resource path of the popup art for `id` (or the default picture), or nothing.
    std::optional<std::string> get_achievement_art(const Files& resources, std::string_view id) const;

    // The catalogue row of an id, or nullptr; no log line.
    static const AchievementDef* find_achievement(std::string_view id);
    // The tier thresholds of a mode (easy_7d for an unknown one).
    static const std::array<TierThreshold, 3>& common_tiers_for(std::string_view mode);

    // The pending queue, oldest first.
    std::vector<std::string> pending_ids() const;

private:
    // Candidates are catalogue ids, so they are carried as views until they are queued.
    using Candidates = std::vector<std::string_view>;

    // The action counters one check reads, by action row (ids we do not know share the
    // unknown row), taken in one walk over each counter map.
    struct Counts {
        std::array<int, ACTION_ROWS.size()> total{};
        std::array<int, ACTION_ROWS.size()> today{};
    };
    Counts _read_counts() const;
    // The queue as stored in the flags, or nullptr.
    const Json* _stored_queue() const;
    // Unlocked in this run or waiting in `pending`: the stored queue when it is a list, else
    // nullptr. A malformed queue reserves nothing; the flush or the enqueue that replaces it
    // reports it, once a check.
    bool _is_reserved(std::string_view id, const Json* pending) const;
    void _available_candidates(const Candidates& ids, const Json* pending, Candidates& out) const;
    // The stored queue's ids into `queue` (a malformed queue reads as empty, with a warning).
    void _read_queue(std::vector<std::string>& queue) const;
    // The candidates not unlocked, not queued yet and in the catalogue, at the queue's back.
    void _add_to_queue(const Candidates& ids, std::vector<std::string>& queue) const;
    // Unlocks from the queue's front until `limit` have unlocked (all, for -1), and drops
    // what it went through.
    void _unlock_front(int limit, std::vector<std::string>& queue, std::vector<AchievementRecord>& out);
    void _enqueue_achievements(const Candidates& ids);
    void _write_pending(const std::vector<std::string>& ids);
    void _flush_pending_achievements(int limit, std::vector<AchievementRecord>& out);
    bool _try_unlock(const std::string& id, std::vector<AchievementRecord>& out);
    void _collect_common_candidates(const Counts& counts, const Json* pending, Candidates& out) const;
    void _collect_special_candidates(const Counts& counts, Candidates& out) const;
    void _update_combo_stats();
    bool _is_reliable_plus_then_slack() const;

    GameState* _state;
    SaveManager* _saves;
    Log* _log;
    // Reused by every check so a turn allocates no candidate lists.
    Candidates _found;
    Candidates _open;
    std::vector<std::string> _queue;
};

}  // namespace deskfish

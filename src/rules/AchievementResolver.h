#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/AchievementCatalog.h"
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
    static constexpr std::string_view PENDING_ACHIEVEMENTS_FLAG = "_achievement_pending_ids";
    static constexpr int WORK_END_HOUR = 16;

    // Catalogue order; the gallery lists each rarity in this order.
    static const std::array<AchievementDef, ACHIEVEMENT_COUNT> ACHIEVEMENTS;
    // common, rare, epic, legendary.
    static const std::array<AchievementRarity, 4> RARITIES;
    static const std::array<ActionTiers, 8> ACTION_TIER_TABLE;
    // Rows for easy_7d, normal_15d, hard_30d; other modes use easy_7d.
    static const std::array<ModeTiers, 3> COMMON_TIERS_BY_MODE;
    static constexpr std::array<std::string_view, 7> SLACK_ACTIONS = {
        "browse_phone", "fake_work", "chat_friend", "chat_coworker", "watch_video", "toilet", "play_game"};
    static constexpr std::array<std::string_view, 2> CONTENT_ACTIONS = {"browse_phone", "watch_video"};
    // The regular night-shop items (the conditional ointment is not one of them).
    static constexpr std::array<std::string_view, 10> NORMAL_SHOP_ITEMS = {
        "bubble_tea", "small_snack", "stress_toy",  "late_dinner",          "noise_cancel",
        "eye_screen", "cushion",     "desk_kit",    "fake_overtime_record", "offline_before_sleep"};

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
    // Label and weight of a rarity id; nullptr for an unknown one.
    static const AchievementRarity* find_rarity(std::string_view rarity);

    // The pending queue, oldest first.
    std::vector<std::string> pending_ids() const;

private:
    // Candidates are catalogue ids, so they are carried as views until they are queued.
    using Candidates = std::vector<std::string_view>;

    bool _is_reserved(std::string_view id) const;
    // The same with the queue already looked up in the flags (`pending`, possibly nullptr).
    bool _is_reserved(std::string_view id, const Json* pending) const;
    void _available_candidates(const Candidates& ids, Candidates& out) const;
    void _enqueue_achievements(const Candidates& ids);
    void _write_pending(const std::vector<std::string>& ids);
    void _flush_pending_achievements(int limit, std::vector<AchievementRecord>& out);
    bool _try_unlock(const std::string& id, std::vector<AchievementRecord>& out);
    void _collect_common_candidates(Candidates& out) const;
    void _collect_special_candidates(Candidates& out);
    void _update_combo_stats();
    // How many of the newest recent actions in a row are `action`.
    int _streak_length(std::string_view action) const;
    bool _is_reliable_plus_then_slack() const;
    int _total(std::string_view action) const;
    int _today(std::string_view action) const;
    long long _slack_total() const;

    GameState* _state;
    SaveManager* _saves;
    Log* _log;
    // Reused by every check so a turn allocates no candidate lists.
    Candidates _found;
    Candidates _open;
};

}  // namespace deskfish

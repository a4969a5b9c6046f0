#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Json.h"
#include "rules/Modes.h"
#include "rules/RunFlags.h"
#include "rules/StatLabels.h"

namespace deskfish {

class Log;

// A multi-day buff bought in the shop or chosen at the weekend.
struct TimedBuff {
    std::string name;
    int days = 0;  // work days still to come
    NumberMap mods;
    Effects start_effects;
};

// A buff or bought modifier acting on the work day, by the name the player knows it by.
struct DayBuff {
    std::string name;
    int days_left = 0;  // work days it still acts on, today counted
    bool operator==(const DayBuff&) const = default;
};

// The five headline stats as they stood after one action, for the run's chart.
struct StatPoint {
    int day = 1;
    int hour = 9;
    int money = 0;
    int happiness = 0;
    int health = 0;
    int suspicion = 0;
    int stress = 0;
    bool operator==(const StatPoint&) const = default;
};

// Everything about the run in progress. Services and screens read and write the fields
// directly; GameState itself draws no random numbers and knows no other service.
class GameState {
public:
    static constexpr int RECENT_ACTION_LIMIT = 20;
    static constexpr int STAT_MIN = 0;
    static constexpr int STAT_MAX = 100;
    // Enough for the longest run; older points drop first so a save stays small.
    static constexpr int STAT_HISTORY_LIMIT = 400;

    explicit GameState(Log& log) : _log(&log) {}

    // Fields, in the order of the map form.
    std::string mode;
    int max_days = 5;
    int current_day = 1;
    int current_hour = 9;
    bool is_weekend = false;
    int money = 0;
    int happiness = 50;
    int health = 80;
    int suspicion = 0;
    int stress = 20;
    int coworker_affinity = 30;
    int friend_affinity = 50;
    int fish_proficiency = 0;
    std::vector<std::string> active_states;
    Json inventory = Json::object();
    std::vector<std::string> achievements;
    std::vector<std::string> unlocked_actions;
    OrderedMap<int> action_total_counts;
    OrderedMap<int> action_streak_counts;
    std::vector<std::string> recent_actions;
    Json recent_option_history = Json::array();
    OrderedMap<int> daily_action_counts;
    int qte_success_count = 0;
    int qte_fail_count = 0;
    int near_miss_count = 0;
    RunFlags flags;
    Effects night_shop_next_day_bonus;
    NumberMap night_shop_next_day_mods;
    NumberMap active_day_mods;
    OrderedMap<TimedBuff> timed_buffs;
    int week_qte_fail_count = 0;
    OrderedMap<int> shop_purchase_counts;
    OrderedMap<bool> states;
    // One point per action taken; optional in the map form, so older saves load with none.
    std::vector<StatPoint> stat_history;
    // Members of the map form this game does not know (a newer release's or a hand edit's),
    // written back as they came so a rewrite loses nothing. Not a field: no rule reads them.
    Json other_fields = Json::object();

    // Not saved: which lines of each text pool have been shown on `lines_day`, so a pool with
    // lines left does not repeat one within a day. A reloaded run simply starts the day afresh.
    struct ShownLines {
        const void* pool = nullptr;  // the pool's first line, which names it
        std::uint64_t shown = 0;     // bit i: line i
    };
    int lines_day = 0;
    std::vector<ShownLines> lines_shown;

    // Not saved: the names behind the day modifiers, for the HUD. The offers whose modifiers
    // wait for the next work day, and what acts on today (set when the day opens). A run
    // restored from its save names what its timed buffs can tell (restore_day_buffs).
    std::vector<std::string> next_day_names;
    std::vector<DayBuff> day_buffs;

    // Operations.
    void reset_for_new_game(const std::string& selected_mode);
    void clear_for_new_run();
    void record_shop_purchase(const std::string& item_id, int cost);
    // Records the action in the history and counts, and the stats as they now stand.
    void push_recent_action(const std::string& action_id);
    void record_stat_point();
    void reset_daily_flags();
    void remove_state(std::string_view state_id);
    void remove_states(const std::vector<std::string>& state_ids);
    void refresh_stat_states();
    void queue_next_day_effects(const Effects& effects);
    // `name`: the offer's, for the list of what acts on the day.
    void queue_next_day_mods(const NumberMap& mods, std::string_view name = {});
    void add_timed_buff(const std::string& buff_id, const std::string& display_name, int workdays,
                        const NumberMap& mods, const Effects& start_effects = {});
    Effects prepare_workday_mods();
    // day_buffs for a restored work day: its timed buffs, and one entry for the modifiers
    // they do not account for (a bought item's or a buff's last day).
    void restore_day_buffs();
    // Today's value of a day modifier (fractions kept; use as_whole for whole-number keys).
    double get_day_mod(std::string_view key, double fallback = 0.0) const;
    int adjust_stat_delta(std::string_view stat, int delta, std::string_view action_id = {}) const;
    int actions_per_day() const;
    int hour_step() const;
    bool is_15d_weekend_start(int day) const;
    bool is_15d_work_day(int day) const;
    void apply_qte_fail_stress();
    Json to_dict() const;
    void from_dict(const Json& data);
    // Keeps every restored number within what the rules can do arithmetic on; a hand-edited
    // or damaged save may hold anything. A state the game wrote itself is never changed.
    void bound_restored_fields();
    static int clamp_stat(int value);

    // Conditions.
    bool has_state(std::string_view state_id) const { return states.contains(state_id); }
    void set_state(std::string_view state_id) { states[state_id] = true; }

    // A stat by id (money included); nullptr for an unknown id.
    int* stat_ref(std::string_view stat);
    const int* stat_ref(std::string_view stat) const;
    // The same by a resolved id; nullptr for StatId::unknown.
    int* stat_field(StatId stat);

    // The row of the run's mode (the row for unknown modes when the id is none of ours).
    const ModeRow& mode_row() const { return deskfish::mode_row(mode); }

    // The short mode key: the mode id up to its first '_' ("easy", "normal", "hard").
    std::string short_mode() const;

    // How a field reads back from a save and what a restore keeps it within.
    enum class Bound { none, stat, whole, money };
    struct Whole {
        int fallback;
        Bound bound;
    };
    enum class Shape { object, array };

    // Every saved field once, in the order of the map form. `visit` takes the key, the field
    // and, for whole numbers, counters and free-form values, how it is read back and bounded.
    // to_dict, from_dict and bound_restored_fields all walk this list; a field added here is
    // saved, loaded and bounded.
    template <typename Self, typename Visit>
    static void for_each_field(Self& s, Visit&& visit) {
        visit("mode", s.mode);
        visit("max_days", s.max_days, Whole{7, Bound::whole});
        visit("current_day", s.current_day, Whole{1, Bound::whole});
        visit("current_hour", s.current_hour, Whole{9, Bound::whole});
        visit("is_weekend", s.is_weekend);
        visit("money", s.money, Whole{0, Bound::money});
        visit("happiness", s.happiness, Whole{50, Bound::stat});
        visit("health", s.health, Whole{80, Bound::stat});
        visit("suspicion", s.suspicion, Whole{0, Bound::stat});
        visit("stress", s.stress, Whole{20, Bound::stat});
        visit("coworker_affinity", s.coworker_affinity, Whole{30, Bound::stat});
        visit("friend_affinity", s.friend_affinity, Whole{50, Bound::stat});
        visit("fish_proficiency", s.fish_proficiency, Whole{0, Bound::stat});
        visit("active_states", s.active_states);
        visit("inventory", s.inventory, Shape::object);
        visit("achievements", s.achievements);
        visit("unlocked_actions", s.unlocked_actions);
        visit("action_total_counts", s.action_total_counts, Bound::whole);
        visit("action_streak_counts", s.action_streak_counts, Bound::whole);
        visit("recent_actions", s.recent_actions);
        visit("recent_option_history", s.recent_option_history, Shape::array);
        visit("daily_action_counts", s.daily_action_counts, Bound::whole);
        visit("qte_success_count", s.qte_success_count, Whole{0, Bound::whole});
        visit("qte_fail_count", s.qte_fail_count, Whole{0, Bound::whole});
        visit("near_miss_count", s.near_miss_count, Whole{0, Bound::whole});
        visit("flags", s.flags);
        visit("night_shop_next_day_bonus", s.night_shop_next_day_bonus, Bound::whole);
        visit("night_shop_next_day_mods", s.night_shop_next_day_mods, Bound::whole);
        visit("active_day_mods", s.active_day_mods, Bound::whole);
        visit("timed_buffs", s.timed_buffs, Bound::whole);
        visit("week_qte_fail_count", s.week_qte_fail_count, Whole{0, Bound::whole});
        visit("shop_purchase_counts", s.shop_purchase_counts, Bound::whole);
        visit("states", s.states);
        visit("stat_history", s.stat_history);
    }

private:
    Log* _log;
};

// Adds each value of `source` into `target` (absent keys count as 0).
void merge_number_dict(NumberMap& target, const NumberMap& source);
void merge_number_dict(Effects& target, const Effects& source);

}  // namespace deskfish

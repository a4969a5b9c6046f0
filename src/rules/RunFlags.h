#pragma once

#include <optional>
#include <string>

#include "rules/Json.h"

namespace deskfish {

// What a run remembers beyond its stats and counters: one-time unlocks, the counters that
// achievements and endings read, the night shop's history. Saved as the state's "flags"
// object with a key for each field that is set. Keys we do not know, and known keys holding a
// value of another type, are kept as they came (`other`) and written back, so a newer or
// hand-edited save loses nothing; a mistyped known key reads as unset.
struct RunFlags {
    // Set once when they happen, never cleared.
    bool sick_leave_used = false;  // kept for the record; no rule reads it
    bool breakdown_sick_leave_used = false;
    bool protected_unlocked = false;
    bool hemorrhoids_unlocked = false;
    bool has_content_slack_streak_4 = false;
    bool overheated_qte_triggered = false;
    bool overheated_qte_fail = false;
    bool high_stress_qte_win = false;
    bool high_stress_90_qte_win = false;
    bool day1_fail_used = false;
    bool status_survivor = false;  // kept for the record; no rule reads it
    // The route events that have fired, one field each (their rows point here).
    bool route_browse_phone_done = false;
    bool route_work_hard_done = false;
    bool route_chat_coworker_done = false;
    bool route_fake_work_rookie = false;
    bool route_fake_work_master = false;
    bool route_chat_friend_bond = false;
    bool route_chat_friend_deep = false;
    bool route_browse_phone_addict = false;
    bool route_work_hard_trusted = false;

    // Counters and days, absent until first written: the shop reads a missing day as long ago.
    std::optional<int> hemorrhoids_toilet_count;
    std::optional<int> overheated_content_slack_count;
    std::optional<int> toilet_slack_count;  // kept for the record; no rule reads it
    std::optional<int> overheated_count;    // kept for the record; no rule reads it
    std::optional<int> high_suspicion_qte_successes;
    std::optional<int> qte_money_penalty_count;
    std::optional<int> shop_total_spent;
    std::optional<int> shop_consecutive_nights;
    std::optional<int> shop_last_buy_day;

    std::string ending_type;  // "fired" or "collapsed" once the run is lost that way

    // Free-form, null while absent; the rules check their shape when they read them: the
    // achievements waiting to unlock (a list of ids) and the day each shop item was last
    // offered (an object of item id to day).
    Json pending_achievements;
    Json shop_last_shown_day;

    Json other = Json::object();

    // Every known flag once, with its key in the save.
    template <typename Self, typename Visit>
    static void for_each(Self& f, Visit&& visit) {
        visit("sick_leave_used", f.sick_leave_used);
        visit("breakdown_sick_leave_used", f.breakdown_sick_leave_used);
        visit("protected_unlocked", f.protected_unlocked);
        visit("hemorrhoids_unlocked", f.hemorrhoids_unlocked);
        visit("has_content_slack_streak_4", f.has_content_slack_streak_4);
        visit("overheated_qte_triggered", f.overheated_qte_triggered);
        visit("overheated_qte_fail", f.overheated_qte_fail);
        visit("high_stress_qte_win", f.high_stress_qte_win);
        visit("high_stress_90_qte_win", f.high_stress_90_qte_win);
        visit("day1_fail_used", f.day1_fail_used);
        visit("status_survivor", f.status_survivor);
        visit("route_browse_phone_done", f.route_browse_phone_done);
        visit("route_work_hard_done", f.route_work_hard_done);
        visit("route_chat_coworker_done", f.route_chat_coworker_done);
        visit("route_fake_work_rookie", f.route_fake_work_rookie);
        visit("route_fake_work_master", f.route_fake_work_master);
        visit("route_chat_friend_bond", f.route_chat_friend_bond);
        visit("route_chat_friend_deep", f.route_chat_friend_deep);
        visit("route_browse_phone_addict", f.route_browse_phone_addict);
        visit("route_work_hard_trusted", f.route_work_hard_trusted);
        visit("hemorrhoids_toilet_count", f.hemorrhoids_toilet_count);
        visit("overheated_content_slack_count", f.overheated_content_slack_count);
        visit("toilet_slack_count", f.toilet_slack_count);
        visit("overheated_count", f.overheated_count);
        visit("high_suspicion_qte_successes", f.high_suspicion_qte_successes);
        visit("qte_money_penalty_count", f.qte_money_penalty_count);
        visit("shop_total_spent", f.shop_total_spent);
        visit("shop_consecutive_nights", f.shop_consecutive_nights);
        visit("shop_last_buy_day", f.shop_last_buy_day);
        visit("ending_type", f.ending_type);
        visit("_achievement_pending_ids", f.pending_achievements);
        visit("shop_last_shown_day", f.shop_last_shown_day);
    }

    // One more of a counter.
    static void bump(std::optional<int>& counter) { counter = counter.value_or(0) + 1; }

    // The "flags" object of the save, and back from it (anything but an object reads as none).
    Json to_json() const;
    static RunFlags from_json(const Json& flags);
    // Keeps every number within `limit` either way (the free-form ones at any depth).
    void bound_numbers(int limit);

    bool operator==(const RunFlags&) const = default;
};

}  // namespace deskfish

#include "rules/AchievementResolver.h"

#include <algorithm>

#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SameText.h"
#include "rules/SaveManager.h"

namespace deskfish {

namespace {

bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::any_of(list.begin(), list.end(), [id](const std::string& e) { return same_text(e, id); });
}

// Per-mode number of a rule: easy_7d, normal_15d, hard_30d, and any other mode.
int by_mode(std::string_view mode, int easy, int normal, int hard, int other) {
    if (mode == "easy_7d") return easy;
    if (mode == "normal_15d") return normal;
    if (mode == "hard_30d") return hard;
    return other;
}

}  // namespace

std::vector<std::string> AchievementResolver::pending_ids() const {
    std::vector<std::string> ids;
    const Json* stored = json_member(_state->flags, PENDING_ACHIEVEMENTS_FLAG);
    if (stored == nullptr) return ids;
    if (!stored->is_array()) {
        _log->warn("AchievementResolver: 待解锁队列格式错误，已忽略");
        return ids;
    }
    for (const Json& entry : *stored) {
        if (entry.is_string()) ids.push_back(entry.get<std::string>());
    }
    return ids;
}

void AchievementResolver::_write_pending(const std::vector<std::string>& ids) {
    const std::string key(PENDING_ACHIEVEMENTS_FLAG);
    if (ids.empty()) {
        _state->erase_flag(key);
        return;
    }
    Json list = Json::array();
    for (const std::string& id : ids) list.push_back(id);
    _state->set_flag(key, std::move(list));
}

bool AchievementResolver::_is_reserved(std::string_view id) const {
    return _is_reserved(id, json_member(_state->flags, PENDING_ACHIEVEMENTS_FLAG));
}

bool AchievementResolver::_is_reserved(std::string_view id, const Json* pending) const {
    if (contains(_state->achievements, id)) return true;
    // Reads the queue in place: this runs for every tier of every action on every turn.
    if (pending == nullptr) return false;
    if (!pending->is_array()) {
        _log->warn("AchievementResolver: 待解锁队列格式错误，已忽略");
        return false;
    }
    for (const Json& entry : *pending)
        if (entry.is_string() && same_text(entry.get_ref<const std::string&>(), id)) return true;
    return false;
}

void AchievementResolver::_available_candidates(const Candidates& ids, Candidates& out) const {
    out.clear();
    const Json* pending = json_member(_state->flags, PENDING_ACHIEVEMENTS_FLAG);
    for (std::string_view id : ids) {
        if (_is_reserved(id, pending) || find_achievement(id) == nullptr ||
            std::find(out.begin(), out.end(), id) != out.end())
            continue;
        out.push_back(id);
    }
}

void AchievementResolver::_enqueue_achievements(const Candidates& ids) {
    if (ids.empty()) return;
    std::vector<std::string> queue = pending_ids();
    for (std::string_view id : ids) {
        if (contains(_state->achievements, id) || contains(queue, id) || find_achievement(id) == nullptr) continue;
        queue.emplace_back(id);
    }
    _write_pending(queue);
}

void AchievementResolver::_flush_pending_achievements(int limit, std::vector<AchievementRecord>& out) {
    // Nearly every turn there is no queue: one look through the flags says so.
    if (json_member(_state->flags, PENDING_ACHIEVEMENTS_FLAG) == nullptr) return;
    std::vector<std::string> queue = pending_ids();
    std::size_t taken = 0;
    int unlocked = 0;
    while (taken < queue.size() && (limit < 0 || unlocked < limit)) {
        if (_try_unlock(queue[taken], out)) ++unlocked;
        ++taken;
    }
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(taken));
    _write_pending(queue);
}

bool AchievementResolver::_try_unlock(const std::string& id, std::vector<AchievementRecord>& out) {
    if (contains(_state->achievements, id)) return false;
    const AchievementDef* def = find_achievement(id);
    if (def == nullptr) {
        _log->warnf("AchievementResolver: 丢弃未知成就 id='%s'", id.c_str());
        return false;
    }
    _state->achievements.push_back(id);
    _saves->meta_unlock_achievement(id);
    _log->infof("AchievementResolver: 解锁成就 %s（%s）", id.c_str(), std::string(def->title).c_str());
    out.push_back(AchievementRecord{.id = id,
                                    .title = std::string(def->title),
                                    .desc = std::string(def->desc),
                                    .rarity = def->rarity.empty() ? std::string("common") : std::string(def->rarity)});
    return true;
}

int AchievementResolver::_total(std::string_view action) const { return _state->action_total_counts.get(action, 0); }

int AchievementResolver::_today(std::string_view action) const { return _state->daily_action_counts.get(action, 0); }

long long AchievementResolver::_slack_total() const {
    long long n = 0;
    for (std::string_view a : SLACK_ACTIONS) n += _total(a);
    return n;
}

int AchievementResolver::_streak_length(std::string_view action) const {
    const auto& recent = _state->recent_actions;
    const auto last_other = std::find_if(recent.rbegin(), recent.rend(),
                                         [action](const std::string& a) { return a != action; });
    return static_cast<int>(last_other - recent.rbegin());
}

bool AchievementResolver::_is_reliable_plus_then_slack() const {
    const auto& recent = _state->recent_actions;
    if (recent.size() < 4) return false;
    const auto last4 = recent.end() - 4;
    const bool three_work = std::all_of(last4, last4 + 3, [](const std::string& a) { return a == "work_hard"; });
    const std::string& last = recent.back();
    return three_work && std::find(SLACK_ACTIONS.begin(), SLACK_ACTIONS.end(), last) != SLACK_ACTIONS.end();
}

void AchievementResolver::_collect_common_candidates(Candidates& out) const {
    out.clear();
    const auto& tiers = common_tiers_for(_state->mode);
    const Json* pending = json_member(_state->flags, PENDING_ACHIEVEMENTS_FLAG);
    for (const ActionTiers& row : ACTION_TIER_TABLE) {
        int streak = -1;  // both read once per action, when a tier first asks
        int total = 0;
        for (std::size_t t = 0; t < tiers.size(); ++t) {
            const TierThreshold& tier = tiers[t];
            if (_state->current_day < tier.min_day || _is_reserved(row.tiers[t], pending)) continue;
            if (streak < 0) {
                streak = _streak_length(row.action);
                total = _total(row.action);
            }
            if ((tier.streak > 0 && streak >= tier.streak) || total >= tier.total) {
                out.push_back(row.tiers[t]);
                break;  // the lowest open tier only; the next one waits for a later turn
            }
        }
    }
}

void AchievementResolver::_update_combo_stats() {
    int run = 0;
    for (auto it = _state->recent_actions.rbegin(); it != _state->recent_actions.rend(); ++it) {
        if (std::find(CONTENT_ACTIONS.begin(), CONTENT_ACTIONS.end(), *it) == CONTENT_ACTIONS.end()) break;
        ++run;
    }
    if (run >= 4) _state->set_flag("has_content_slack_streak_4", true);
}

void AchievementResolver::_collect_special_candidates(Candidates& out) {
    out.clear();
    _update_combo_stats();
    const GameState& s = *_state;
    const std::string& mode = s.mode;
    const bool easy = same_text(mode, "easy_7d");
    const int unlock_need = same_text(mode, "hard_30d") ? 4 : 3;
    auto unlocked = [&s](std::string_view action) { return contains(s.unlocked_actions, action); };

    auto add_if = [&out](bool holds, std::string_view id) {
        if (holds) out.push_back(id);
    };

    add_if(unlocked("chat_friend") && _total("chat_coworker") >= unlock_need, "rare_unlock_chat_friend");
    add_if(unlocked("watch_video") && _total("browse_phone") >= unlock_need, "rare_unlock_video");
    add_if(unlocked("play_game") && _total("fake_work") >= unlock_need, "rare_unlock_play_game");
    add_if(unlocked("sick_leave"), "rare_unlock_sick_leave");
    add_if(_today("toilet") >= 4 || _total("toilet") >= by_mode(mode, 8, 10, 28, 8), "rare_hemorrhoids");
    add_if(s.flag_bool(easy ? "high_stress_90_qte_win" : "high_stress_qte_win"), "rare_high_stress_qte_win");
    add_if(s.flag_bool("day1_fail_used"), "rare_day1_fail_saved");

    if (s.current_hour > WORK_END_HOUR) {
        const int distinct = static_cast<int>(std::count_if(SLACK_ACTIONS.begin(), SLACK_ACTIONS.end(),
                                                            [this](std::string_view a) { return _today(a) > 0; }));
        const bool worked = _today("work_hard") > 0;
        bool holds = false;
        if (easy) {
            holds = distinct >= 5 && !worked;
        } else if (same_text(mode, "normal_15d")) {
            holds = distinct >= 4 && !worked;
        } else {
            holds = distinct >= 5;
        }
        add_if(holds, "epic_four_slack_one_day");
    }

    const int swing_work = by_mode(mode, 8, 14, 32, -1);
    const int swing_slack = by_mode(mode, 16, 32, 72, -1);
    add_if(swing_work >= 0 && _total("work_hard") >= swing_work && _slack_total() >= swing_slack, "epic_swing_route");

    add_if(static_cast<long long>(_total("browse_phone")) + _total("watch_video") >= by_mode(mode, 10, 16, 32, 10) &&
               s.flag_bool("has_content_slack_streak_4"),
           "epic_overheated_trigger");
    add_if(s.flag_int("overheated_content_slack_count") >= 3 && s.flag_bool("overheated_qte_triggered"),
           "legend_overheated_content");
    add_if(s.flag_int("hemorrhoids_toilet_count") >= (same_text(mode, "hard_30d") ? 5 : 2), "legend_hemorrhoids_toilet");
    add_if(s.flag_bool("breakdown_sick_leave_used"), "legend_breakdown_sick_leave");
    add_if(easy && _is_reliable_plus_then_slack(), "legend_reliable_sneaky_slack");
    add_if(s.flag_bool("overheated_qte_fail"), "legend_overheated_qte_fail");
    add_if(easy && s.flag_int("high_suspicion_qte_successes") >= 2, "legend_high_sus_survivor");
}

std::vector<AchievementRecord> AchievementResolver::check() {
    _collect_special_candidates(_found);
    _available_candidates(_found, _open);
    _enqueue_achievements(_open);
    // A turn that finds a new special keeps the common tiers out of the queue.
    if (_open.empty()) {
        _collect_common_candidates(_found);
        _enqueue_achievements(_found);
    }
    std::vector<AchievementRecord> unlocked;
    _flush_pending_achievements(MAX_TURN_ACHIEVEMENTS, unlocked);
    return unlocked;
}

void AchievementResolver::check_shop() {
    if (_state->mode != "normal_15d") return;
    const auto& bought = _state->shop_purchase_counts;
    auto times = [&bought](std::string_view item) { return bought.get(item, 0); };

    Candidates& ids = _found;
    ids.clear();
    auto add_if = [&ids](bool holds, std::string_view id) {
        if (holds) ids.push_back(id);
    };
    add_if(times("small_snack") >= 3, "rare_shop_snack_addict");
    add_if(times("noise_cancel") >= 2, "rare_shop_noise_cancel_fan");
    add_if(times("stress_toy") >= 3, "rare_shop_stress_toy_fan");
    add_if(times("bubble_tea") >= 3, "rare_shop_bubble_tea_fan");
    add_if(times("offline_before_sleep") >= 3, "rare_shop_offline_habit");
    add_if(times("late_dinner") >= 3, "rare_shop_late_dinner_regular");
    add_if(times("fake_overtime_record") >= 2, "rare_shop_fake_overtime");
    add_if(times("bubble_tea") >= 1 && times("small_snack") >= 1 && times("stress_toy") >= 1 &&
               times("late_dinner") >= 1,
           "epic_shop_recovery_all");
    add_if(_state->flag_int("shop_total_spent") >= 200, "epic_shop_big_spender");
    add_if(_state->flag_int("shop_consecutive_nights") >= 3, "epic_shop_daily_buyer");
    const auto kinds = std::count_if(NORMAL_SHOP_ITEMS.begin(), NORMAL_SHOP_ITEMS.end(),
                                     [&times](std::string_view item) { return times(item) >= 1; });
    add_if(kinds >= 7, "legend_shop_completionist");

    _available_candidates(ids, _open);
    _enqueue_achievements(_open);
}

std::vector<AchievementRecord> AchievementResolver::check_on_ending() {
    std::vector<AchievementRecord> unlocked;
    _flush_pending_achievements(-1, unlocked);

    const std::string ending_type = _state->flag_string("ending_type");
    if (ending_type == "fired" || ending_type == "collapsed") return unlocked;

    const std::string& mode = _state->mode;
    if (mode != "normal_15d" && mode != "hard_30d") return unlocked;
    const bool hard = mode == "hard_30d";
    const int work = _total("work_hard");
    const int slack = _slack_total();

    if (work >= (hard ? 24 : 12) && slack >= (hard ? 45 : 20) && _state->suspicion <= 25) {
        _try_unlock("legend_reliable_sneaky_slack", unlocked);
    }
    if (_state->flag_int("high_suspicion_qte_successes") >= (hard ? 5 : 2)) {
        _try_unlock("legend_high_sus_survivor", unlocked);
    }
    if (_state->flag_bool("hemorrhoids_unlocked") && _state->flag_int("hemorrhoids_toilet_count") >= (hard ? 5 : 2)) {
        _try_unlock("legend_hemorrhoids_toilet", unlocked);
    }
    return unlocked;
}

}  // namespace deskfish

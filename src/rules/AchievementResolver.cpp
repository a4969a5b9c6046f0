/*
 * Turns a run's counters and flags into unlocked achievements. After a turn, check gathers
 * candidates, drops those already unlocked or waiting, appends the rest to the pending queue and
 * unlocks from its front; check_shop just appends, and check_on_ending empties the queue before it
 * tests its own rules. The queue lives in the run's flags as JSON and is copied into a string list
 * to be worked on, then written back. The entry points share the scratch lists _found, _open and
 * _queue, so a collector's result lasts only until the next one fills the same list. Every unlock
 * goes through _try_unlock, which keeps an id from unlocking twice in a run.
 */
#include "rules/AchievementResolver.h"

#include <algorithm>
#include <limits>

#include "rules/EventTables.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/NightShopItems.h"
#include "rules/SaveManager.h"
#include "rules/WorkDay.h"

namespace deskfish {

namespace {

using R = AchievementResolver;

// A linear search that compares text with a view, so no temporary string is built.
bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::any_of(list.begin(), list.end(), [id](const std::string& e) { return e == id; });
}

// Per-mode number of a rule: easy_7d, normal_15d, hard_30d, and any other mode.
int by_mode(Mode mode, int easy, int normal, int hard, int other) {
    switch (mode) {
        case Mode::easy_7d: return easy;
        case Mode::normal_15d: return normal;
        case Mode::hard_30d: return hard;
        case Mode::unknown: break;
    }
    return other;
}

template <std::size_t N>
void read_counts_into(const OrderedMap<int>& counts, std::array<int, N>& out) {
    // The map need not hold every action, so rows it doesn't mention must start from zero.
    out.fill(0);
    // This assigns rather than adds: when several ids map to one row, the last one walked sets its
    // count.
    for (const auto& [action, n] : counts) out[index_of(action_of(action))] = n;
}

// The queue when it is a list; anything else reserves nothing.
const Json* as_list(const Json* stored) { return stored != nullptr && stored->is_array() ? stored : nullptr; }

// The sum is 64-bit, because several int counters together could exceed the range of int.
long long slack_total(const std::array<int, ACTION_ROWS.size()>& totals) {
    long long n = 0;
    for (Action a : OFF_WORK_ACTIONS) n += totals[index_of(a)];
    return n;
}

}  // namespace

std::vector<std::string> AchievementResolver::pending_ids() const {
    std::vector<std::string> ids;
    _read_queue(ids);
    return ids;
}

void AchievementResolver::_read_queue(std::vector<std::string>& queue) const {
    queue.clear();
    const Json* stored = _stored_queue();
    if (stored == nullptr) return;
    // A malformed value reads as an empty queue. Callers that write back afterwards replace it,
    // which also ends the warnings.
    if (!stored->is_array()) {
        _log->warn("AchievementResolver: 待解锁队列格式错误，已忽略");
        return;
    }
    for (const Json& entry : *stored) {
        if (entry.is_string()) queue.push_back(entry.get<std::string>());
    }
}

void AchievementResolver::_write_pending(const std::vector<std::string>& ids) {
    Json& stored = _state->flags.pending_achievements;
    // An empty queue is stored as null, not as an empty list, so _stored_queue returns nullptr and
    // later checks can leave early.
    if (ids.empty()) {
        stored = nullptr;
        return;
    }
    Json list = Json::array();
    for (const std::string& id : ids) list.push_back(id);
    stored = std::move(list);
}

const Json* AchievementResolver::_stored_queue() const {
    const Json& stored = _state->flags.pending_achievements;
    // The pointer leads into the flags themselves, so what it shows changes with the next
    // _write_pending. It may also point at something that isn't a list.
    return stored.is_null() ? nullptr : &stored;
}

bool AchievementResolver::_is_reserved(std::string_view id, const Json* pending) const {
    if (contains(_state->achievements, id)) return true;
    if (pending == nullptr) return false;
    // The loop expects a list, which is why callers pass the stored value through as_list first.
    for (const Json& entry : *pending)
        if (entry.is_string() && entry.get_ref<const std::string&>() == id) return true;
    return false;
}

void AchievementResolver::_available_candidates(const Candidates& ids, const Json* pending, Candidates& out) const {
    // The output is cleared before the input is read, so the two must be different lists.
    out.clear();
    for (std::string_view id : ids) {
        if (_is_reserved(id, pending) || find_achievement(id) == nullptr ||
            std::find(out.begin(), out.end(), id) != out.end())
            continue;
        out.push_back(id);
    }
}

void AchievementResolver::_add_to_queue(const Candidates& ids, std::vector<std::string>& queue) const {
    for (std::string_view id : ids) {
        // The tests are repeated here because common candidates arrive without passing through
        // _available_candidates. Searching the growing queue also catches an id that appears twice
        // in the input.
        if (contains(_state->achievements, id) || contains(queue, id) || find_achievement(id) == nullptr) continue;
        queue.emplace_back(id);
    }
}

void AchievementResolver::_unlock_front(int limit, std::vector<std::string>& queue,
                                        std::vector<AchievementRecord>& out) {
    // Two counters are needed because an entry can be used up without unlocking anything. With
    // limit 1 and a queue of A, B, C where A is already unlocked, A is passed over, B unlocks,
    // both are erased and C stays.
    std::size_t taken = 0;
    int unlocked = 0;
    while (taken < queue.size() && (limit < 0 || unlocked < limit)) {
        if (_try_unlock(queue[taken], out)) ++unlocked;
        ++taken;
    }
    // One erase at the end keeps the indexes valid during the loop and moves the remaining entries
    // just once.
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(taken));
}

void AchievementResolver::_enqueue_achievements(const Candidates& ids) {
    if (ids.empty()) return;
    _read_queue(_queue);
    _add_to_queue(ids, _queue);
    _write_pending(_queue);
}

void AchievementResolver::_flush_pending_achievements(int limit, std::vector<AchievementRecord>& out) {
    if (_stored_queue() == nullptr) return;
    _read_queue(_queue);
    _unlock_front(limit, _queue, out);
    _write_pending(_queue);
}

bool AchievementResolver::_try_unlock(const std::string& id, std::vector<AchievementRecord>& out) {
    // This test makes repeated calls harmless: an id that the queue has just unlocked yields false
    // and no second record.
    if (contains(_state->achievements, id)) return false;
    const AchievementDef* def = find_achievement(id);
    // An id outside the catalogue can come from a stored queue. It is refused, and _unlock_front
    // then drops it, so it can't block the entries behind it.
    if (def == nullptr) {
        _log->warnf("AchievementResolver: 丢弃未知成就 id='%s'", id.c_str());
        return false;
    }
    _state->achievements.push_back(id);
    _saves->meta_unlock_achievement(id);
    _log->infof("AchievementResolver: 解锁成就 %s（%s）", id.c_str(), std::string(def->title).c_str());
    // The record owns copies of its texts, so it doesn't depend on the queue entry that
    // _unlock_front is about to erase.
    out.push_back(AchievementRecord{.id = id,
                                    .title = std::string(def->title),
                                    .desc = std::string(def->desc),
                                    .rarity = std::string(rarity_id(def->rarity))});
    return true;
}

AchievementResolver::Counts AchievementResolver::_read_counts() const {
    Counts counts;
    read_counts_into(_state->action_total_counts, counts.total);
    read_counts_into(_state->daily_action_counts, counts.today);
    return counts;
}

bool AchievementResolver::_is_reliable_plus_then_slack() const {
    const auto& recent = _state->recent_actions;
    // With fewer than four actions, the iterator below would start before the beginning of the
    // list.
    if (recent.size() < 4) return false;
    const auto last4 = recent.end() - 4;
    const bool three_work = std::all_of(
        last4, last4 + 3, [](const std::string& a) { return action_of(a) == Action::work_hard; });
    // The first three of the last four must be work_hard and the newest must be off-work. Any
    // other action among those three breaks the pattern.
    return three_work && (action_kinds(recent.back()) & kind::OFF_WORK);
}

void AchievementResolver::_collect_common_candidates(const Counts& counts, const Json* pending,
                                                     Candidates& out) const {
    out.clear();
    const auto& tiers = common_tiers_for(_state->mode);
    // Only the newest action can be on a streak: every other action's newest run is empty.
    const auto& recent = _state->recent_actions;
    // The row count serves as "no streak", since no row index in the loop can equal it.
    std::size_t streak_row = ACTION_ROWS.size();
    int streak_length = 0;
    if (!recent.empty()) {
        const std::string& newest = recent.back();
        streak_row = index_of(action_of(newest));
        const auto older = std::find_if(recent.rbegin(), recent.rend(),
                                        [&newest](const std::string& a) { return a != newest; });
        // Distance from the newest action back to the first different one: for a, b, b, b it is 3.
        // If all entries are equal, it is the length of the list.
        streak_length = static_cast<int>(older - recent.rbegin());
    }
    // The tiers whose first day has come, lowest first, and the least any of them asks for:
    // an action below both holds no tier, which is most actions on most turns.
    std::array<std::size_t, 3> open{};
    std::size_t open_count = 0;
    int least_total = std::numeric_limits<int>::max();
    int least_streak = std::numeric_limits<int>::max();
    for (std::size_t t = 0; t < tiers.size(); ++t) {
        // In normal_15d on day 6 the first two tiers are open, which gives a least total of 6 and
        // a least streak of 4. An action with 5 uses and a streak of 3 is then skipped without
        // testing its tiers.
        if (_state->current_day < tiers[t].min_day) continue;
        open[open_count++] = t;
        least_total = std::min(least_total, tiers[t].total);
        // A disabled streak must stay out of the minimum, or the least streak would fall to zero
        // and the quick skip below would never apply.
        if (tiers[t].streak > 0) least_streak = std::min(least_streak, tiers[t].streak);
    }

    // In row order, which is the order their popups queue in.
    for (std::size_t r = 0; r < ACTION_ROWS.size(); ++r) {
        const ActionRow& row = ACTION_ROWS[r];
        if (row.tiers[0].empty()) continue;
        const int streak = r == streak_row ? streak_length : 0;
        const int total = counts.total[r];
        if (total < least_total && streak < least_streak) continue;
        for (std::size_t i = 0; i < open_count; ++i) {
            const std::size_t t = open[i];
            const TierThreshold& tier = tiers[t];
            // Either route is enough, and a higher tier doesn't require a lower one. A first tier
            // that is already reserved lets the loop go on to the second.
            const bool holds = (tier.streak > 0 && streak >= tier.streak) || total >= tier.total;
            // The numbers first: the reserve test searches the run's lists.
            if (holds && !_is_reserved(row.tiers[t], pending)) {
                out.push_back(row.tiers[t]);
                break;  // the lowest open tier only; the next one waits for a later turn
            }
        }
    }
}

void AchievementResolver::_update_combo_stats() {
    // Counts backwards from the newest action and stops at the first one that isn't content.
    int run = 0;
    for (auto it = _state->recent_actions.rbegin(); it != _state->recent_actions.rend(); ++it) {
        if (!(action_kinds(*it) & kind::CONTENT)) break;
        ++run;
    }
    // The flag is set here but not cleared, so four in a row at some point in the run still counts
    // after the streak ends.
    if (run >= 4) _state->flags.has_content_slack_streak_4 = true;
}

void AchievementResolver::_collect_special_candidates(const Counts& counts, Candidates& out) const {
    out.clear();
    const GameState& s = *_state;
    const RunFlags& flags = s.flags;
    const Mode mode = s.mode_row().mode;
    const bool easy = mode == Mode::easy_7d;
    // Hard mode asks for four uses of the leading action; every other mode asks for three.
    const int unlock_need = mode == Mode::hard_30d ? 4 : 3;
    auto unlocked = [&s](std::string_view action) { return contains(s.unlocked_actions, action); };
    const auto& total = counts.total;
    const auto& today = counts.today;

    auto add_if = [&out](bool holds, std::string_view id) {
        if (holds) out.push_back(id);
    };

    // Counts before the unlocked list: the numbers are cheaper to test.
    add_if(total[index_of(Action::chat_coworker)] >= unlock_need && unlocked("chat_friend"),
           "rare_unlock_chat_friend");
    add_if(total[index_of(Action::browse_phone)] >= unlock_need && unlocked("watch_video"),
           "rare_unlock_video");
    add_if(total[index_of(Action::fake_work)] >= unlock_need && unlocked("play_game"),
           "rare_unlock_play_game");
    add_if(unlocked("sick_leave"), "rare_unlock_sick_leave");
    // Either one heavy day or the run's total will do. In normal_15d, 4 visits today suffice, and
    // so do 10 spread over the run.
    add_if(today[index_of(Action::toilet)] >= 4 ||
               total[index_of(Action::toilet)] >= by_mode(mode, 8, 10, 28, 8),
           "rare_hemorrhoids");
    // Easy mode reads its own flag, so the general one has no effect there.
    add_if(easy ? flags.high_stress_90_qte_win : flags.high_stress_qte_win,
           "rare_high_stress_qte_win");
    add_if(flags.day1_fail_used, "rare_day1_fail_saved");

    // The strict comparison holds the rule back until the hour has passed the end of work, when
    // the day's counts are full.
    if (s.current_hour > WORK_END_HOUR) {  // the day's last turn
        const int distinct =
            static_cast<int>(std::count_if(OFF_WORK_ACTIONS.begin(), OFF_WORK_ACTIONS.end(),
                                           [&today](Action a) { return today[index_of(a)] > 0; }));
        const bool worked = today[index_of(Action::work_hard)] > 0;
        bool holds = false;
        if (easy) {
            holds = distinct >= 5 && !worked;
        } else if (mode == Mode::normal_15d) {
            holds = distinct >= 4 && !worked;
        } else {
            // Hard mode and unknown modes want five different off-work actions but tolerate
            // work_hard on the same day.
            holds = distinct >= 5;
        }
        add_if(holds, "epic_four_slack_one_day");
    }

    const int swing_work = by_mode(mode, 8, 14, 32, -1);
    const int swing_slack = by_mode(mode, 16, 32, 72, -1);
    // An unknown mode gets -1, which any count would exceed, so the sign test is what switches the
    // rule off there. In normal_15d the rule needs 14 work_hard and 32 off-work actions.
    add_if(swing_work >= 0 && total[index_of(Action::work_hard)] >= swing_work &&
               slack_total(total) >= swing_slack,
           "epic_swing_route");

    // The cast makes the addition 64-bit. The flag is the one _update_combo_stats sets, hence its
    // call before this collector.
    add_if(static_cast<long long>(total[index_of(Action::browse_phone)]) +
                       total[index_of(Action::watch_video)] >=
                   by_mode(mode, 10, 16, 32, 10) &&
               flags.has_content_slack_streak_4,
           "epic_overheated_trigger");
    add_if(flags.overheated_content_slack_count.value_or(0) >= 3 && flags.overheated_qte_triggered,
           "legend_overheated_content");
    add_if(flags.hemorrhoids_toilet_count.value_or(0) >= (mode == Mode::hard_30d ? 5 : 2),
           "legend_hemorrhoids_toilet");
    add_if(flags.breakdown_sick_leave_used, "legend_breakdown_sick_leave");
    // Easy mode judges this from the last four actions. The normal and hard modes award the same
    // id from run totals in check_on_ending.
    add_if(easy && _is_reliable_plus_then_slack(), "legend_reliable_sneaky_slack");
    add_if(flags.overheated_qte_fail, "legend_overheated_qte_fail");
    add_if(easy && flags.high_suspicion_qte_successes.value_or(0) >= 2, "legend_high_sus_survivor");
}

std::vector<AchievementRecord> AchievementResolver::check() {
    _update_combo_stats();  // first: it may add a flag the rules read
    const Counts counts = _read_counts();
    _collect_special_candidates(counts, _found);
    // Points into the flags, which nothing writes again until the enqueue below.
    const Json* stored = _stored_queue();
    const Json* pending = as_list(stored);
    // Special rules keep holding on later turns, so filtering matters here: without it, an old
    // special would hold back the common tiers every turn.
    _available_candidates(_found, pending, _open);
    // A turn that finds a new special keeps the common tiers out of the queue.
    const Candidates* queued = &_open;
    if (_open.empty()) {
        // Refilling _found is fine at this point, as the special candidates in it have already
        // been filtered into _open.
        _collect_common_candidates(counts, pending, _found);
        queued = &_found;
    }
    std::vector<AchievementRecord> unlocked;
    // Nearly every turn there is no queue and nothing to put in one.
    if (stored == nullptr && queued->empty()) return unlocked;
    // The queue is read once, takes the new candidates at its back, gives up its front and
    // is written back once.
    _read_queue(_queue);
    _add_to_queue(*queued, _queue);
    // New candidates join before the front is taken, so one can unlock on the same turn if nothing
    // is ahead of it. With A waiting and B new, A unlocks now and B waits.
    _unlock_front(MAX_TURN_ACHIEVEMENTS, _queue, unlocked);
    _write_pending(_queue);
    return unlocked;
}

void AchievementResolver::check_shop() {
    if (_state->mode_row().mode != Mode::normal_15d) return;
    const auto& bought = _state->shop_purchase_counts;
    // An item that was never bought counts as zero.
    auto times = [&bought](std::string_view item) { return bought.get(item, 0); };

    Candidates& ids = _found;
    // This borrows the list that check uses, so nothing from an earlier check may still be needed
    // in it.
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
    // One purchase of each of the four is enough, and they may come from different nights.
    add_if(times("bubble_tea") >= 1 && times("small_snack") >= 1 && times("stress_toy") >= 1 &&
               times("late_dinner") >= 1,
           "epic_shop_recovery_all");
    add_if(_state->flags.shop_total_spent.value_or(0) >= 200, "epic_shop_big_spender");
    add_if(_state->flags.shop_consecutive_nights.value_or(0) >= 3, "epic_shop_daily_buyer");
    // Of the items the shop always offers (not the ointment, offered only with its condition).
    const auto kinds = std::count_if(SHOP_ITEMS.begin(), SHOP_ITEMS.end(), [&times](const ShopItem& item) {
        return item.always_offered() && times(item.id) >= 1;
    });
    // Counts different items, not purchases: seven of one item still make one kind.
    add_if(kinds >= 7, "legend_shop_completionist");

    // With no candidates left, the enqueue returns before it reads or rewrites the stored queue.
    _available_candidates(ids, as_list(_stored_queue()), _open);
    _enqueue_achievements(_open);
}

std::vector<AchievementRecord> AchievementResolver::check_on_ending() {
    std::vector<AchievementRecord> unlocked;
    // This comes before the ending test, so a run that ends in "fired" or "collapsed" still
    // receives what was waiting.
    _flush_pending_achievements(-1, unlocked);

    const std::string& ending_type = _state->flags.ending_type;
    if (ending_type == "fired" || ending_type == "collapsed") return unlocked;

    const Mode mode = _state->mode_row().mode;
    // Easy and unknown modes stop here.
    if (mode != Mode::normal_15d && mode != Mode::hard_30d) return unlocked;
    const bool hard = mode == Mode::hard_30d;
    const Counts counts = _read_counts();
    const int work = counts.total[index_of(Action::work_hard)];
    const long long slack = slack_total(counts.total);

    // All three conditions must hold at the end. In normal_15d that means at least 12 work_hard,
    // at least 20 off-work actions and a suspicion of 25 or less.
    if (work >= (hard ? 24 : 12) && slack >= (hard ? 45 : 20) && _state->suspicion <= 25) {
        // End-of-run awards bypass the queue, since the whole queue has just been emptied and the
        // per-turn limit doesn't apply here.
        _try_unlock("legend_reliable_sneaky_slack", unlocked);
    }
    if (_state->flags.high_suspicion_qte_successes.value_or(0) >= (hard ? 5 : 2)) {
        _try_unlock("legend_high_sus_survivor", unlocked);
    }
    // The per-turn rule for this id tests the count alone; here the condition must also have been
    // unlocked. If the flush above already awarded it, this adds no second record.
    if (_state->flags.hemorrhoids_unlocked && _state->flags.hemorrhoids_toilet_count.value_or(0) >= (hard ? 5 : 2)) {
        _try_unlock("legend_hemorrhoids_toilet", unlocked);
    }
    return unlocked;
}

}  // namespace deskfish

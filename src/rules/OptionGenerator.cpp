/*
 * Deals the action cards for a turn. A cached list of offerable actions is refreshed when its
 * inputs change, then shuffled as indices, and the cards are filled from it behind `work_hard`.
 * Two later steps may change the last card: a streak change first, then the sick leave, which
 * therefore wins when both apply. The string forms run the same path and copy the ids out.
 */
#include "rules/OptionGenerator.h"

#include <algorithm>
#include <array>

#include "rules/Actions.h"
#include "rules/DataLoader.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/Random.h"

namespace deskfish {

namespace {

constexpr std::string_view WORK_HARD = action_id(Action::work_hard);
constexpr std::string_view SICK_LEAVE = action_id(Action::sick_leave);

bool contains(const std::vector<std::string>& items, std::string_view id) {
    return std::any_of(items.begin(), items.end(), [id](const std::string& e) { return e == id; });
}

bool offered(const std::vector<OfferedAction>& offers, std::string_view id) {
    return std::any_of(offers.begin(), offers.end(),
                       [id](const OfferedAction& offer) { return offer.id == id; });
}

// Order counts: the same ids in another order compare as different and cause a rebuild, which
// keeps `_offerable` in unlock order. Lists of different lengths are unequal.
bool same_ids(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::string& x, const std::string& y) { return x == y; });
}

}  // namespace

int OptionGenerator::slot_count(std::string_view mode) {
    return mode_row(mode).option_slots;
}

// Two lookups: the row of `last` names the follow-up action, and that action's own row gives the
// id text.
std::string_view OptionGenerator::streak_change(std::string_view last) {
    return action_row(action_row(last).streak_change).id;
}

std::vector<std::string> OptionGenerator::generate_options() {
    std::vector<std::string> options;
    generate_options(options);
    return options;
}

// The ids in `_offers` are only views, so they are copied into strings that stay valid after the
// next call.
void OptionGenerator::generate_options(std::vector<std::string>& options) {
    generate_offers(_offers);
    // resize and assign, not clear and push: the strings kept in place reuse their buffers.
    options.resize(_offers.size());
    for (std::size_t i = 0; i < _offers.size(); ++i) options[i].assign(_offers[i].id);
}

// The cache holds only if the load count, the mode and the unlocked ids all match. The load count
// matters because the kept records are pointers obtained from the loader.
void OptionGenerator::refresh_offerable(std::string_view short_mode) {
    const GameState& s = *_state;
    if (_offerable_kept && _offerable_load == _data->load_count() &&
        s.mode == _offerable_mode && same_ids(s.unlocked_actions, _offerable_unlocked))
        return;
    _offerable.clear();
    _offerable_infos.clear();
    bool all_known = true;
    for (const std::string& id : s.unlocked_actions) {
        // Both have their own place: `work_hard` is put first by `generate_offers`, and
        // `offer_sick_leave` decides on the other.
        if (id == "work_hard" || id == "sick_leave") continue;
        // A repeated unlock must not be offered twice.
        if (contains(_offerable, id)) continue;
        const ActionInfo* info = _data->get_action_info(id);
        if (!info) all_known = false;
        if (!info || !info->offered_in(short_mode)) continue;
        // The two lists grow together, so one index finds both an id and its record.
        _offerable.push_back(id);
        _offerable_infos.push_back(info);
    }
    // work_hard leads with or without a record, so a missing one is no warning here.
    _work_hard_info = _data->find_action_info(WORK_HARD);
    _offerable_kept = all_known;
    _offerable_unlocked = s.unlocked_actions;
    _offerable_mode = s.mode;
    _offerable_load = _data->load_count();
}

void OptionGenerator::generate_offers(std::vector<OfferedAction>& offers) {
    const GameState& s = *_state;
    const std::size_t target = static_cast<std::size_t>(slot_count(s.mode));
    const std::size_t n = s.recent_actions.size();
    static const std::string none;
    const std::string& last = n > 0 ? s.recent_actions.back() : none;
    // True when the last two actions are the same; the size test comes first to keep `n - 2` from
    // wrapping around.
    const bool streak = n >= 2 && s.recent_actions[n - 1] == s.recent_actions[n - 2];
    // As short_mode() gives it, without a string of its own.
    const std::string_view short_mode = std::string_view(s.mode).substr(0, s.mode.find('_'));

    // Must run before any card is made, because the cards view strings in `_offerable` that a
    // rebuild would destroy.
    refresh_offerable(short_mode);
    const OfferedAction work_hard{.id = WORK_HARD, .info = _work_hard_info};
    // This path draws no random numbers and leaves one card, to which the sick leave may still be
    // added.
    if (_offerable.empty()) {
        offers.assign(1, work_hard);
        _log->warnf(
            "OptionGenerator: 候选行为池为空（mode=%s），请检查 unlocked_actions 与 difficulty "
            "字段",
            s.mode.c_str());
        offer_sick_leave(offers, target, short_mode);
        return;
    }

    // As Random::shuffle does it, but into a list kept between calls instead of a new one.
    std::vector<std::size_t>& pool = _pool;
    _random->fill_permutation(_offerable.size(), pool);

    // Moves the previous action to the front of the pool, so the shuffle cannot drop it from the
    // cards. With pool 3, 0, 2, 1 and the previous action at place 2, the result is 2, 3, 0, 1. An
    // action that is no longer offerable changes nothing.
    if (!last.empty() && last != WORK_HARD) {
        auto it = std::find_if(pool.begin(), pool.end(), [this, &last](std::size_t i) {
            return _offerable[i] == last;
        });
        if (it != pool.end()) std::rotate(pool.begin(), it, it + 1);
    }

    // With 5 slots, a pool of 3 gives 4 cards and a pool of 8 gives 5. The outer `max` keeps
    // `offers[0]` valid for any target.
    const std::size_t count = std::max<std::size_t>(std::min(target, 1 + pool.size()), 1);
    offers.resize(count);
    offers[0] = work_hard;
    for (std::size_t i = 1; i < count; ++i)
        offers[i] = {.id = _offerable[pool[i - 1]], .info = _offerable_infos[pool[i - 1]]};

    if (streak) {
        const std::string_view change = streak_change(last);
        // The follow-up replaces the last card only if it is unlocked and not already dealt; the
        // mode is checked once its record is found.
        if (!change.empty() && contains(s.unlocked_actions, change) && !offered(offers, change)) {
            const ActionInfo* info = _data->get_action_info(change);
            if (info && info->offered_in(short_mode)) offers.back() = {.id = change, .info = info};
        }
    }
    offer_sick_leave(offers, target, short_mode);
}

void OptionGenerator::offer_sick_leave(std::vector<OfferedAction>& offers, std::size_t target,
                                       std::string_view short_mode) {
    // Breakdown unlocks the sick leave and announces it; the card is there for as long as the
    // breakdown lasts, in the last slot (or a free one), after any streak change.
    const GameState& s = *_state;
    if (!s.has_state("breakdown") || !contains(s.unlocked_actions, SICK_LEAVE) ||
        offered(offers, SICK_LEAVE))
        return;
    const ActionInfo* info = _data->get_action_info(SICK_LEAVE);
    if (!info || !info->offered_in(short_mode)) return;
    const OfferedAction sick_leave{.id = SICK_LEAVE, .info = info};
    // With 5 slots, 3 cards become 4, while a full hand of 5 loses its last card. Both callers
    // leave at least one card, so `back()` is valid.
    if (offers.size() < target) offers.push_back(sick_leave);
    else offers.back() = sick_leave;
}

}  // namespace deskfish

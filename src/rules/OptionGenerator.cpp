#include "rules/OptionGenerator.h"

#include <algorithm>
#include <array>

#include "rules/DataLoader.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/Random.h"
#include "rules/SameText.h"

namespace deskfish {

namespace {

struct ModeSlots {
    std::string_view mode;
    int slots;
};

constexpr std::array<ModeSlots, 3> MODE_SLOT_COUNT = {{
    {.mode = "easy_7d", .slots = 4},
    {.mode = "normal_15d", .slots = 5},
    {.mode = "hard_30d", .slots = 5},
}};
constexpr int DEFAULT_SLOT_COUNT = 5;

struct StreakChange {
    std::string_view last;
    std::string_view change;
};

// play_game and sick_leave have no entry on purpose.
constexpr std::array<StreakChange, 7> STREAK_CHANGE = {{
    {.last = "browse_phone", .change = "fake_work"},
    {.last = "work_hard", .change = "browse_phone"},
    {.last = "chat_coworker", .change = "chat_friend"},
    {.last = "fake_work", .change = "chat_coworker"},
    {.last = "chat_friend", .change = "work_hard"},
    {.last = "toilet", .change = "fake_work"},
    {.last = "watch_video", .change = "fake_work"},
}};
static_assert(std::all_of(STREAK_CHANGE.begin(), STREAK_CHANGE.end(), [](const StreakChange& r) {
    return !r.last.empty() && !r.change.empty();
}));

bool contains(const std::vector<std::string>& items, std::string_view id) {
    return std::any_of(items.begin(), items.end(), [id](const std::string& e) { return same_text(e, id); });
}

bool same_ids(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::string& x, const std::string& y) { return same_text(x, y); });
}

}  // namespace

int OptionGenerator::slot_count(std::string_view mode) {
    for (const ModeSlots& row : MODE_SLOT_COUNT)
        if (row.mode == mode) return row.slots;
    return DEFAULT_SLOT_COUNT;
}

std::string_view OptionGenerator::streak_change(std::string_view last) {
    for (const StreakChange& row : STREAK_CHANGE)
        if (row.last == last) return row.change;
    return {};
}

bool OptionGenerator::offerable(std::string_view action_id, std::string_view short_mode) const {
    const ActionInfo* info = _data->get_action_info(action_id);
    return info && info->offered_in(short_mode);
}

std::vector<std::string> OptionGenerator::generate_options() {
    std::vector<std::string> options;
    generate_options(options);
    return options;
}

void OptionGenerator::refresh_offerable(std::string_view short_mode) {
    const GameState& s = *_state;
    if (_offerable_kept && s.mode == _offerable_mode &&
        same_ids(s.unlocked_actions, _offerable_unlocked))
        return;
    _offerable.clear();
    bool all_known = true;
    for (const std::string& id : s.unlocked_actions) {
        if (same_text(id, "work_hard") || same_text(id, "sick_leave")) continue;
        // A repeated unlock must not be offered twice.
        if (contains(_offerable, id)) continue;
        const ActionInfo* info = _data->get_action_info(id);
        if (!info) all_known = false;
        if (!info || !info->offered_in(short_mode)) continue;
        _offerable.push_back(id);
    }
    _offerable_kept = all_known;
    _offerable_unlocked = s.unlocked_actions;
    _offerable_mode = s.mode;
}

void OptionGenerator::generate_options(std::vector<std::string>& options) {
    const GameState& s = *_state;
    const std::size_t target = static_cast<std::size_t>(slot_count(s.mode));
    const std::size_t n = s.recent_actions.size();
    static const std::string none;
    const std::string& last = n > 0 ? s.recent_actions.back() : none;
    const bool streak = n >= 2 && s.recent_actions[n - 1] == s.recent_actions[n - 2];
    // As short_mode() gives it, without a string of its own.
    const std::string_view short_mode = std::string_view(s.mode).substr(0, s.mode.find('_'));

    refresh_offerable(short_mode);
    if (_offerable.empty()) {
        options.resize(1);
        options[0].assign("work_hard");
        _log->warnf(
            "OptionGenerator: 候选行为池为空（mode=%s），请检查 unlocked_actions 与 difficulty "
            "字段",
            s.mode.c_str());
        return;
    }

    // As Random::shuffle does it, but into lists kept between calls instead of new ones.
    _random->fill_permutation(_offerable.size(), _order);
    std::vector<const std::string*>& pool = _pool;
    pool.clear();
    for (std::size_t i : _order) pool.push_back(&_offerable[i]);

    if (!last.empty() && last != "work_hard") {
        auto it = std::find_if(pool.begin(), pool.end(),
                               [&last](const std::string* p) { return *p == last; });
        if (it != pool.end()) std::rotate(pool.begin(), it, it + 1);
    }

    // resize and assign, not clear and push: the strings kept in place reuse their buffers.
    const std::size_t count = std::max<std::size_t>(std::min(target, 1 + pool.size()), 1);
    options.resize(count);
    options[0].assign("work_hard");
    for (std::size_t i = 1; i < count; ++i) options[i].assign(*pool[i - 1]);

    if (streak) {
        const std::string_view change = streak_change(last);
        if (!change.empty()) {
            if (contains(s.unlocked_actions, change) && !contains(options, change) &&
                offerable(change, short_mode))
                options.back() = change;
        }
    }
}

}  // namespace deskfish

#include "rules/ActionResolver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "rules/DataLoader.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/StatLabels.h"

namespace deskfish {

namespace {

// Sums in 64 bits so a silly value in the data file cannot overflow a stat.
int saturating_add(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

int ActionResolver::scale_effect(double value, double mult) {
    const int whole = as_whole(value);
    if (whole == 0) return 0;
    const double magnitude = std::round(std::fabs(static_cast<double>(whole)) * mult);
    const int scaled = std::max(1, as_whole(magnitude));
    return whole < 0 ? -scaled : scaled;
}

ActionResult ActionResolver::apply_action(const std::string& action_id) {
    ActionResult result;
    apply_action(action_id, result);
    return result;
}

void ActionResolver::apply_action(const std::string& action_id, ActionResult& result) {
    const ActionInfo* info = _data->get_action_info(action_id);
    if (!info) {
        _log->warnf("ActionResolver: 找不到行为配置 id=%s", action_id.c_str());
        result.success = false;
        result.effects.clear();
        result.desc.assign("未知行为");
        return;
    }

    GameState& s = *_state;
    const double mult = s.mode_row().action_mult;
    // The record's map, its values replaced in place by the deltas passed on.
    result.effects = info->effects;
    std::size_t i = 0;
    for (auto& [key, value] : result.effects) {
        const StatId stat = info->effect_stats[i++];
        if (mult != 1.0) value = scale_effect(value, mult);
        const int delta = s.adjust_stat_delta(key, value, action_id);
        value = delta;
        if (stat == StatId::money) {
            s.money = std::max(0, saturating_add(s.money, delta));
        } else if (is_clampable(stat)) {
            int* field = s.stat_field(stat);
            *field = GameState::clamp_stat(saturating_add(*field, delta));
        } else {
            _log->warnf("ActionResolver: 未知数值字段 '%s'，已跳过", key.c_str());
        }
    }

    if (action_id == "sick_leave") {
        s.flags.sick_leave_used = true;
        if (s.stress >= SICK_LEAVE_BREAKDOWN_STRESS || s.has_state("breakdown"))
            s.flags.breakdown_sick_leave_used = true;
        s.stress = GameState::clamp_stat(s.stress - SICK_LEAVE_STRESS_RELIEF);
        s.health = GameState::clamp_stat(s.health + SICK_LEAVE_HEALTH_GAIN);
    }

    s.push_recent_action(action_id);

    // The conditions here are last turn's: they are re-evaluated only after the action.
    // Most turns have no breakdown, and then the unlocked list is not searched.
    if (s.has_state("breakdown") &&
        std::none_of(s.unlocked_actions.begin(), s.unlocked_actions.end(),
                     [](const std::string& id) { return id == "sick_leave"; }))
        s.unlocked_actions.push_back("sick_leave");

    result.desc.clear();
    result.desc.reserve(96);  // four or five pieces: one allocation instead of a few
    i = 0;
    for (const auto& [key, delta] : result.effects) {
        const StatId stat = info->effect_stats[i++];
        if (delta == 0) continue;
        if (!result.desc.empty()) result.desc += "、";
        append_labelled_delta(result.desc, stat_label(stat, key), delta);
    }
    if (result.desc.empty()) result.desc = "无效果";
    result.success = true;
}

}  // namespace deskfish

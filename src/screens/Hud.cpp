#include "screens/Hud.h"

#include <iterator>
#include <utility>

// Compiled formats: the HUD is rewritten every turn, and a parsed format string cost it
// about a thousand instructions a turn.
#include <fmt/compile.h>
#include <fmt/format.h>

#include "rules/BossCheckPenalty.h"
#include "rules/DangerThresholds.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/WorkDay.h"

namespace deskfish {

namespace {

// Assigned into the old texts, so they keep their buffers from the last refresh.
void write_stat(HudStat& stat, std::string_view id, std::string_view label, int value, bool danger,
                bool fresh) {
    constexpr std::string_view colon = "：";
    if (fresh) {
        stat.id.assign(id);
        stat.text.assign(label);
        stat.text += colon;
    }
    if (fresh || stat.value != value) {
        // The label before the number never changes: only the number is written again.
        stat.text.resize(label.size() + colon.size());
        fmt::format_to(std::back_inserter(stat.text), FMT_COMPILE("{}"), value);
        stat.value = value;
    }
    if (fresh || stat.danger != danger) {
        stat.danger = danger;
        stat.colour.assign(danger ? hud_colour::DANGER : hud_colour::NORMAL);
    }
}

std::string_view mode_label_view(std::string_view mode) {
    const ModeRow& row = mode_row(mode);
    return row.mode == Mode::unknown ? mode : row.label;
}

// The evening's list: the timed buffs still to come, and tonight's purchases for tomorrow.
void upcoming_buffs(const GameState& state, std::vector<DayBuff>& buffs) {
    buffs.clear();
    for (const std::string& name : state.next_day_names) buffs.push_back({.name = name, .days_left = 1});
    for (const auto& entry : state.timed_buffs) {
        if (entry.second.days > 0) buffs.push_back({.name = entry.second.name, .days_left = entry.second.days});
    }
}

void write_buffs(std::vector<HudBuff>& shown, const std::vector<DayBuff>& buffs, bool evening) {
    shown.resize(buffs.size());
    for (std::size_t i = 0; i < buffs.size(); ++i) {
        shown[i].name = buffs[i].name;
        std::string& days = shown[i].days_text;
        days.clear();
        const int left = buffs[i].days_left;
        if (evening)
            days.assign(left <= 1 ? "明天" : fmt::format("明天起 {} 天", left));
        else
            days.assign(left <= 1 ? "今天" : fmt::format("还剩 {} 天", left));
    }
}

}  // namespace

std::string mode_label(std::string_view mode) {
    return std::string(mode_label_view(mode));
}

HudModel build_hud(const GameState& state, const std::string& states_label, bool evening) {
    HudWriter writer;
    return writer.update(state, states_label, evening);
}

const HudModel& HudWriter::update(const GameState& state, std::string_view states_label, bool evening) {
    const bool fresh = !_written;
    _written = true;
    HudModel& hud = _hud;
    if (fresh || state.mode != _mode) {
        _mode = state.mode;
        hud.mode_text.assign("▸ ");
        hud.mode_text += mode_label_view(state.mode);
    }
    // The counter moves on when a day closes; until the next one opens, the day shown is the
    // one whose evening it is, as the panels over the HUD say.
    const int day = evening && state.current_day > 1 ? state.current_day - 1 : state.current_day;
    if (fresh || day != _day || state.max_days != _max_days) {
        _day = day;
        _max_days = state.max_days;
        hud.day_text.clear();
        fmt::format_to(std::back_inserter(hud.day_text), FMT_COMPILE("第 {} / {} 天"), day, state.max_days);
    }
    if (fresh || state.current_hour != _hour) {
        _hour = state.current_hour;
        hud.clock_text.clear();
        fmt::format_to(std::back_inserter(hud.clock_text), FMT_COMPILE("{:02}:00"), state.current_hour);
    }
    // A stat's text and colour follow from its value alone: one whose value has not moved
    // is left as it is, without the call (most turns move two or three of the five).
    const auto stat = [fresh](HudStat& shown, StatId id, int value) {
        const StatRow& row = stat_row(id);
        if (fresh || shown.value != value)
            write_stat(shown, row.key, row.long_label, value, in_danger(id, value), fresh);
    };
    stat(hud.money, StatId::money, state.money);
    stat(hud.happiness, StatId::happiness, state.happiness);
    stat(hud.health, StatId::health, state.health);
    stat(hud.suspicion, StatId::suspicion, state.suspicion);
    stat(hud.stress, StatId::stress, state.stress);

    constexpr std::string_view states_prefix = "当前状态：";
    const bool highlighted = !state.states.empty();
    const std::string_view shown = highlighted ? states_label : "正常";
    if (fresh || std::string_view(hud.states_text).substr(states_prefix.size()) != shown) {
        hud.states_text.assign(states_prefix);
        hud.states_text += shown;
    }
    if (fresh || highlighted != hud.states_highlighted) {
        hud.states_highlighted = highlighted;
        hud.states_colour.assign(highlighted ? hud_colour::STATES_HIGHLIGHT_TEXT
                                             : hud_colour::STATES_MUTED_TEXT);
        hud.states_accent.assign(highlighted ? hud_colour::STATES_HIGHLIGHT_ACCENT
                                             : hud_colour::STATES_MUTED_ACCENT);
    }

    // What the next lost check would do. Only a few numbers feed it, so the texts are written
    // again only when one of them moved.
    const int catches = state.qte_fail_count;
    const int limit = qte_fail_limit(state.mode);
    const bool grace = first_day_grace_due(state);
    const int penalty = next_boss_check_money_penalty(state);
    const int penalty_short = penalty > state.money ? penalty : 0;
    if (fresh || catches != _catches || limit != _limit || grace != _grace || penalty_short != _penalty_short) {
        _catches = catches;
        _limit = limit;
        _grace = grace;
        _penalty_short = penalty_short;
        hud.catches_text.clear();
        fmt::format_to(std::back_inserter(hud.catches_text), FMT_COMPILE("被抓 {} / {} 次"), catches, limit);
        hud.catches_danger = catches + 1 >= limit;
        hud.catches_colour.assign(hud.catches_danger ? hud_colour::DANGER : hud_colour::NORMAL);
        hud.grace_text.assign(grace ? "新人保护：今天第一次被抓不罚钱" : "");
        hud.warning_text.clear();
        // The limit first: at the limit the money no longer matters.
        if (hud.catches_danger)
            hud.warning_text.assign("⚠ 再被抓一次就会被开除！");
        else if (penalty_short > 0)
            fmt::format_to(std::back_inserter(hud.warning_text),
                           FMT_COMPILE("⚠ 钱不够下次罚款（{}），再被抓就会被开除！"), penalty_short);
    }

    // During a work day the list is the one the day opened with; the evening's follows the
    // shop and the weekend, and is built afresh (an evening has few refreshes).
    if (evening) {
        std::vector<DayBuff> upcoming;
        upcoming_buffs(state, upcoming);
        if (fresh || !_evening || upcoming != _buffs) {
            _buffs = std::move(upcoming);
            write_buffs(hud.buffs, _buffs, true);
        }
    } else if (fresh || _evening || state.day_buffs != _buffs) {
        _buffs = state.day_buffs;
        write_buffs(hud.buffs, _buffs, false);
    }
    _evening = evening;
    return hud;
}

std::vector<StatPulse> HudPulseTracker::update(const StatSnapshot& now) {
    std::vector<StatPulse> pulses;
    update(now, pulses);
    return pulses;
}

void HudPulseTracker::update(const StatSnapshot& now, std::vector<StatPulse>& pulses) {
    // Written over the entries already there, then cut to the ones written.
    std::size_t count = 0;
    if (_last) {
        const auto check = [&pulses, &count](std::string_view id, int before, int after) {
            if (before == after) return;
            if (count == pulses.size()) pulses.emplace_back();
            pulses[count].stat.assign(id);
            pulses[count].rise = after > before;
            ++count;
        };
        check("money", _last->money, now.money);
        check("happiness", _last->happiness, now.happiness);
        check("health", _last->health, now.health);
        check("suspicion", _last->suspicion, now.suspicion);
        check("stress", _last->stress, now.stress);
    }
    pulses.resize(count);
    _last = now;
}

}  // namespace deskfish

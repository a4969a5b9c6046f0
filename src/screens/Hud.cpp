#include "screens/Hud.h"

#include "rules/GameState.h"
#include "rules/Log.h"

namespace deskfish {

namespace {

// Written in place: the HUD is refreshed every turn, and assigning into the old texts keeps
// their buffers where building fresh strings (or going through strfmt) allocated each time.
void set_stat(HudStat& stat, std::string_view id, std::string_view label, int value, bool danger) {
    stat.id.assign(id);
    stat.text.assign(label);
    stat.text += "：";
    append_int(stat.text, value);
    stat.value = value;
    stat.danger = danger;
    stat.colour.assign(danger ? hud_colour::DANGER : hud_colour::NORMAL);
}

std::string_view mode_label_view(std::string_view mode) {
    if (mode == "easy_7d") return "初级摸鱼侠";
    if (mode == "normal_15d") return "中级摸鱼佬";
    if (mode == "hard_30d") return "摸鱼大王";
    return mode;
}

}  // namespace

std::string mode_label(std::string_view mode) {
    return std::string(mode_label_view(mode));
}

HudModel build_hud(const GameState& state, const std::string& states_label) {
    HudModel hud;
    update_hud(hud, state, states_label);
    return hud;
}

void update_hud(HudModel& hud, const GameState& state, std::string_view states_label) {
    hud.mode_text.assign("▸ ");
    hud.mode_text += mode_label_view(state.mode);
    hud.day_text.assign("第 ");
    append_int(hud.day_text, state.current_day);
    hud.day_text += " / ";
    append_int(hud.day_text, state.max_days);
    hud.day_text += " 天";
    hud.clock_text.clear();
    if (state.current_hour >= 0 && state.current_hour < 10) hud.clock_text += '0';  // %02d
    append_int(hud.clock_text, state.current_hour);
    hud.clock_text += ":00";
    set_stat(hud.money, "money", "金钱", state.money, false);
    set_stat(hud.happiness, "happiness", "快乐", state.happiness, state.happiness <= 30);
    set_stat(hud.health, "health", "健康", state.health, state.health <= 30);
    set_stat(hud.suspicion, "suspicion", "警觉度", state.suspicion, state.suspicion >= 60);
    set_stat(hud.stress, "stress", "压力", state.stress, state.stress >= 70);

    hud.states_highlighted = !state.states.empty();
    hud.states_text.assign("当前状态：");
    hud.states_text += hud.states_highlighted ? states_label : "正常";
    hud.states_colour.assign(hud.states_highlighted ? hud_colour::STATES_HIGHLIGHT_TEXT
                                                    : hud_colour::STATES_MUTED_TEXT);
    hud.states_accent.assign(hud.states_highlighted ? hud_colour::STATES_HIGHLIGHT_ACCENT
                                                    : hud_colour::STATES_MUTED_ACCENT);
}

std::vector<StatPulse> HudPulseTracker::update(const StatSnapshot& now) {
    std::vector<StatPulse> pulses;
    update(now, pulses);
    return pulses;
}

void HudPulseTracker::update(const StatSnapshot& now, std::vector<StatPulse>& pulses) {
    pulses.clear();
    if (_last) {
        const auto check = [&pulses](const char* id, int before, int after) {
            if (before != after) pulses.push_back({id, after > before});
        };
        check("money", _last->money, now.money);
        check("happiness", _last->happiness, now.happiness);
        check("health", _last->health, now.health);
        check("suspicion", _last->suspicion, now.suspicion);
        check("stress", _last->stress, now.stress);
    }
    _last = now;
}

StatSnapshot snapshot_stats(const GameState& state) {
    return {state.money, state.happiness, state.health, state.suspicion, state.stress};
}

}  // namespace deskfish

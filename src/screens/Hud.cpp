#include "screens/Hud.h"

#include "rules/GameState.h"
#include "rules/Log.h"

namespace deskfish {

namespace {

HudStat make_stat(const char* id, std::string_view label, int value, bool danger) {
    HudStat stat;
    stat.id = id;
    stat.text += label;
    stat.text += "：";
    append_int(stat.text, value);
    stat.value = value;
    stat.danger = danger;
    stat.colour = std::string(danger ? hud_colour::DANGER : hud_colour::NORMAL);
    return stat;
}

}  // namespace

std::string mode_label(std::string_view mode) {
    if (mode == "easy_7d") return "初级摸鱼侠";
    if (mode == "normal_15d") return "中级摸鱼佬";
    if (mode == "hard_30d") return "摸鱼大王";
    return std::string(mode);
}

HudModel build_hud(const GameState& state, const std::string& states_label) {
    HudModel hud;
    // Built by hand rather than with strfmt: the HUD is rebuilt every turn.
    hud.mode_text = "▸ ";
    hud.mode_text += mode_label(state.mode);
    hud.day_text = "第 ";
    append_int(hud.day_text, state.current_day);
    hud.day_text += " / ";
    append_int(hud.day_text, state.max_days);
    hud.day_text += " 天";
    if (state.current_hour >= 0 && state.current_hour < 10) hud.clock_text = "0";  // %02d
    append_int(hud.clock_text, state.current_hour);
    hud.clock_text += ":00";
    hud.money = make_stat("money", "金钱", state.money, false);
    hud.happiness = make_stat("happiness", "快乐", state.happiness, state.happiness <= 30);
    hud.health = make_stat("health", "健康", state.health, state.health <= 30);
    hud.suspicion = make_stat("suspicion", "警觉度", state.suspicion, state.suspicion >= 60);
    hud.stress = make_stat("stress", "压力", state.stress, state.stress >= 70);

    hud.states_highlighted = !state.states.empty();
    hud.states_text = "当前状态：";
    hud.states_text += hud.states_highlighted ? std::string_view(states_label) : "正常";
    hud.states_colour = std::string(hud.states_highlighted ? hud_colour::STATES_HIGHLIGHT_TEXT
                                                           : hud_colour::STATES_MUTED_TEXT);
    hud.states_accent = std::string(hud.states_highlighted ? hud_colour::STATES_HIGHLIGHT_ACCENT
                                                           : hud_colour::STATES_MUTED_ACCENT);
    return hud;
}

std::vector<StatPulse> HudPulseTracker::update(const StatSnapshot& now) {
    std::vector<StatPulse> pulses;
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
    return pulses;
}

StatSnapshot snapshot_stats(const GameState& state) {
    return {state.money, state.happiness, state.health, state.suspicion, state.stress};
}

}  // namespace deskfish

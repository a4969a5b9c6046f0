#include "StylePolicies.h"

#include <algorithm>

#include "rules/GameState.h"

namespace deskfish::sim {

namespace {

bool has(const std::vector<std::string>& offered, const std::string& id) {
    return std::find(offered.begin(), offered.end(), id) != offered.end();
}

int total(const GameState& s) {
    int n = 0;
    for (const std::string& id : s.action_total_counts.keys()) n += s.action_total_counts.at(id);
    return n;
}

int count(const GameState& s, const char* id) { return s.action_total_counts.get(id, 0); }
int today(const GameState& s, const char* id) { return s.daily_action_counts.get(id, 0); }

bool is_fish(const std::string& id) {
    return id == "browse_phone" || id == "fake_work" || id == "chat_friend" ||
           id == "watch_video" || id == "play_game" || id == "toilet";
}

bool last_fish(const GameState& s) {
    return !s.recent_actions.empty() && is_fish(s.recent_actions.back());
}

const std::string& last(const GameState& s) {
    static const std::string none;
    return s.recent_actions.empty() ? none : s.recent_actions.back();
}

// Toilet breaks stop before they bring hemorrhoids: three a day, nine a run.
bool toilet_ok(const GameState& s) {
    return today(s, "toilet") < 3 && count(s, "toilet") < 9;
}

// Turns left in the run after this one.
int turns_left(const GameState& s) {
    const int per_day = s.actions_per_day();
    const int hours_done = (s.current_hour - 9) / s.hour_step();
    int work_days_after = 0;
    for (int d = s.current_day + 1; d <= s.max_days; ++d)
        if (s.mode != "normal_15d" || s.is_15d_work_day(d)) ++work_days_after;
    return per_day - hours_done - 1 + work_days_after * per_day;
}

// The first of `wanted` that is offered, else `work_hard` (always offered).
std::string first_of(const std::vector<std::string>& offered,
                     std::initializer_list<const char*> wanted) {
    for (const char* id : wanted)
        if (has(offered, id)) return id;
    return "work_hard";
}

std::string faker(const GameState& s, const std::vector<std::string>& o) {
    const int work = count(s, "work_hard"), fake = count(s, "fake_work");
    const bool work_room = work + 1 < fake;
    // Real work stays below fake work, so the record still reads as mostly "busy".
    if (s.suspicion >= 30 && work_room) return "work_hard";
    // Two slacking turns after a fake one would bring the neighbour's warning: break it.
    if (last(s) == "fake_work" && s.recent_actions.size() >= 2 &&
        is_fish(s.recent_actions[s.recent_actions.size() - 2]))
        return work_room ? "work_hard" : first_of(o, {"chat_coworker"});
    if (has(o, "fake_work")) return "fake_work";
    if (work_room) return "work_hard";
    return first_of(o, {"chat_coworker", toilet_ok(s) ? "toilet" : "chat_coworker"});
}

std::string streamer(const GameState& s, const std::vector<std::string>& o) {
    const int n = total(s) + 1;
    const bool work_room = (count(s, "work_hard") + 1.0) / n < 0.145;
    const int left = turns_left(s);
    const bool content_last = last(s) == "browse_phone" || last(s) == "watch_video";
    // Real work is rationed: saved for a boss who is close, and for the final count.
    if (work_room && (s.suspicion >= 50 || (left < 8 && s.suspicion > 10))) return "work_hard";
    if (left < 4 && s.suspicion > 10) return first_of(o, {"chat_coworker"});
    if (!content_last && s.suspicion < 60) {
        if (has(o, "watch_video") && s.suspicion < 30) return "watch_video";
        if (has(o, "browse_phone")) return "browse_phone";
    }
    // A card that is not slacking breaks the streak the boss looks for.
    if (has(o, "chat_coworker")) return "chat_coworker";
    return work_room ? "work_hard" : first_of(o, {"toilet", "fake_work"});
}

std::string wellness(const GameState& s, const std::vector<std::string>& o) {
    if (s.suspicion >= 30) return "work_hard";
    if (last_fish(s)) return first_of(o, {"chat_coworker"});
    if (toilet_ok(s) && has(o, "toilet")) return "toilet";
    if (turns_left(s) == 0 && has(o, "toilet") && today(s, "toilet") < 4) return "toilet";
    return first_of(o, {"chat_friend", "fake_work", "chat_coworker"});
}

std::string loo(const GameState& s, const std::vector<std::string>& o) {
    if (s.suspicion >= 40) return "work_hard";
    if (last(s) != "toilet" && has(o, "toilet")) return "toilet";
    return first_of(o, {"chat_coworker"});
}

std::string diligent(const GameState& s, const std::vector<std::string>& o) {
    // Slack only to recover, and only as often as a diligent record allows.
    const int slack = total(s) - count(s, "work_hard") - count(s, "sick_leave");
    const int limit = s.mode == "easy_7d" ? 9 : s.mode == "normal_15d" ? 23 : 49;
    const bool tired = s.stress >= 45 || s.happiness <= 55 || s.health < 95;
    const bool streak = s.recent_actions.size() >= 2 && last(s) == "work_hard" &&
                        s.recent_actions[s.recent_actions.size() - 2] == "work_hard";
    if (slack < limit && (tired || streak) && s.suspicion < 30) {
        if (toilet_ok(s) && has(o, "toilet")) return "toilet";
        return first_of(o, {"chat_coworker", "chat_friend", "fake_work"});
    }
    return "work_hard";
}

int get(const Effects& e, const char* key) { return e.get(key, 0); }

// How far each stat has gone toward the line where the HUD turns it red (suspicion 60, stress
// 70, health and happiness 30), 1 at the line.
struct Strain {
    double suspicion, stress, health, happiness;
};

Strain strain(const GameState& s) {
    return {s.suspicion / 60.0, s.stress / 70.0, (100 - s.health) / 70.0,
            (100 - s.happiness) / 70.0};
}

double balancer_score(const GameState& s, const Effects& e) {
    const Strain w = strain(s);
    // Gains toward each stat's good side.
    const double mend[] = {-1.0 * get(e, "suspicion"), -1.0 * get(e, "stress"),
                           1.0 * get(e, "health"), 1.0 * get(e, "happiness")};
    const double weight[] = {w.suspicion, w.stress, w.health, w.happiness};
    int worst = 0;
    for (int i = 1; i < 4; ++i)
        if (weight[i] > weight[worst]) worst = i;
    // The worst stat decides; the others only break ties between cards that mend it alike.
    double score = 10.0 * mend[worst];
    for (int i = 0; i < 4; ++i)
        if (i != worst) score += mend[i] * weight[i];
    return score + get(e, "money") * 0.01;
}

}  // namespace

bool is_style_policy(Policy policy) {
    return policy == Policy::faker || policy == Policy::streamer || policy == Policy::wellness ||
           policy == Policy::diligent || policy == Policy::loo;
}

std::string style_pick(Policy policy, const GameState& state,
                       const std::vector<std::string>& offered) {
    switch (policy) {
        case Policy::faker:
            return faker(state, offered);
        case Policy::streamer:
            return streamer(state, offered);
        case Policy::wellness:
            return wellness(state, offered);
        case Policy::diligent:
            return diligent(state, offered);
        case Policy::loo:
            return loo(state, offered);
        default:
            return offered.front();
    }
}

double style_score(Policy policy, const GameState& s, const Effects& e) {
    if (policy == Policy::balancer) return balancer_score(s, e);
    const double happiness = get(e, "happiness"), stress = get(e, "stress"),
                 suspicion = get(e, "suspicion"), health = get(e, "health"),
                 money = get(e, "money");
    if (policy == Policy::faker || policy == Policy::streamer)
        return -suspicion * 2.0 + health * (s.health <= 50 ? 3.0 : 0.5) - stress * 0.5 +
               happiness * 0.3 + money * 0.02;
    // wellness, diligent, loo: mood, body and calm first, the boss second.
    return health * (s.health < 100 ? 2.0 : 0.0) + happiness * (s.happiness < 95 ? 1.0 : 0.0) -
           stress * (s.stress > 0 ? 1.0 : 0.0) - suspicion * 0.5 + money * 0.01;
}

}  // namespace deskfish::sim

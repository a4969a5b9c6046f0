/*
 * Picks the ending of a run and the picture for it. A run that was fired or collapsed maps
 * straight to its ending; any other goes through a ranked chain of rules that compares its stats
 * and action counts with fixed limits and the thresholds of its mode. The chosen id is then looked
 * up in the catalogue and copied into a record. The order of the chain is part of the rules: later
 * ones rely on earlier ones having returned, so moving a line changes endings.
 */
#include "rules/EndingResolver.h"

#include <algorithm>

#include "rules/Actions.h"
#include "rules/EventTables.h"
#include "rules/Files.h"
#include "rules/GameState.h"
#include "rules/Log.h"

namespace deskfish {

constexpr std::array<EndingDef, ENDING_COUNT> EndingResolver::ALL_ENDINGS = ENDING_TABLE;

// The normal_15d row must stay second, as thresholds_for returns index 1 for an unknown mode.
constexpr std::array<EndingThresholds, 3> EndingResolver::THRESHOLDS_BY_MODE = {{
    {.mode = "easy_7d", .t_slack_legend = 10, .t_stress_legend = 25, .t_toilet_miss = 10, .t_stress_perfect = 25,
     .t_qte_flawless = 8, .t_money_paid = 650, .t_slack_paid = 12, .t_health_crisis = 5, .t_qte_adrenal = 5,
     .t_money_paying = 400},
    {.mode = "normal_15d", .t_slack_legend = 24, .t_stress_legend = 20, .t_toilet_miss = 25, .t_stress_perfect = 20,
     .t_qte_flawless = 9, .t_money_paid = 1750, .t_slack_paid = 30, .t_health_crisis = 8, .t_qte_adrenal = 8,
     .t_money_paying = 800},
    {.mode = "hard_30d", .t_slack_legend = 50, .t_stress_legend = 20, .t_toilet_miss = 60, .t_stress_perfect = 20,
     .t_qte_flawless = 16, .t_money_paid = 3600, .t_slack_paid = 50, .t_health_crisis = 10, .t_qte_adrenal = 14,
     .t_money_paying = 2200},
}};

namespace {

// Evaluated at compile time, so a bad catalogue row stops the build. The inner loop compares each
// row with those before it, which covers every pair once.
constexpr bool ending_rows_are_sound() {
    for (std::size_t i = 0; i < EndingResolver::ALL_ENDINGS.size(); ++i) {
        const EndingDef& e = EndingResolver::ALL_ENDINGS[i];
        if (e.id.empty() || e.title.empty() || e.short_text.empty() || e.description.empty()) return false;
        if (e.rarity != e.category) return false;
        if (e.rarity != "game_over" && e.rarity != "legendary" && e.rarity != "normal") return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (EndingResolver::ALL_ENDINGS[j].id == e.id || EndingResolver::ALL_ENDINGS[j].title == e.title) {
                return false;
            }
        }
    }
    return true;
}
static_assert(ending_rows_are_sound(), "every ending needs its texts, a known rarity and a unique id and title");
// record_for falls back to this id and uses the result without a null check, so its row must
// exist.
static_assert(EndingResolver::ALL_ENDINGS.back().id == "balanced_drone");

constexpr std::string_view DEFAULT_ENDING = "balanced_drone";

// Counts come from a save file too; sums are kept wide so that no crafted count overflows them.
long long count_of(const GameState& state, std::string_view action) {
    return state.action_total_counts.get(action, 0);
}

EndingRecord record_for(std::string_view id) {
    const EndingDef* def = EndingResolver::find_ending(id);
    if (def == nullptr) def = EndingResolver::find_ending(DEFAULT_ENDING);
    return EndingRecord{
        .id = std::string(def->id),
        .title = std::string(def->title),
        .description = std::string(def->description),
        .rarity = std::string(def->rarity),
        .art_id = def->id == "speedrun_fired" ? std::string("rare_4") : std::string(def->id),
    };
}

// Ranks the rules after the game-over ones; the first rule that holds wins.
std::string_view ending_of_finished_run(const GameState& s, const EndingThresholds& t) {
    long long total = 0;
    for (const auto& [action, n] : s.action_total_counts) total += n;
    // A run with no counted actions would divide by zero; with 1 instead, its shares come out as
    // 0.
    if (total <= 0) total = 1;
    const double work = count_of(s, "work_hard") / static_cast<double>(total);
    const double fake = count_of(s, "fake_work") / static_cast<double>(total);
    const double content = (count_of(s, "browse_phone") + count_of(s, "watch_video")) / static_cast<double>(total);
    const double social = (count_of(s, "chat_coworker") + count_of(s, "chat_friend")) / static_cast<double>(total);
    long long slack_total = 0;
    for (Action a : OFF_WORK_ACTIONS) slack_total += count_of(s, action_id(a));
    const long long toilet = count_of(s, "toilet");
    const long long work_hard = count_of(s, "work_hard");
    const long long checks_played = static_cast<long long>(s.qte_success_count) + s.qte_fail_count;

    // Ties are allowed here: with work and content both at 0.40, both flags hold and work wins
    // because its rule comes first below. Fake work must beat those two outright but may tie with
    // social.
    const bool work_dominant = work > 0.35 && work >= content && work >= social && work >= fake;
    const bool content_dominant = content > 0.35 && content >= work && content >= social && content >= fake;
    const bool fake_dominant = fake > 0.30 && fake > work && fake > content && fake >= social;

    if (s.health >= 95 && s.happiness >= 80 && s.stress <= t.t_stress_legend && slack_total >= t.t_slack_legend) {
        return "transcendent_fish";
    }
    if (s.suspicion <= 15 && content > 0.40 && work < 0.15) return "stealth_master";
    if (toilet >= t.t_toilet_miss) return "office_missing";
    // t_stress_perfect equals t_stress_legend in each row, so a run that matches here missed the
    // first rule only on its slack count.
    if (s.health >= 98 && s.happiness >= 80 && s.stress <= t.t_stress_perfect) return "perfect_condition";
    if (s.qte_fail_count == 0 && checks_played >= t.t_qte_flawless) return "flawless_record";
    if (s.money >= t.t_money_paid && slack_total >= t.t_slack_paid && slack_total > work_hard) return "paid_artist";
    // Health of 0 or less skips this rule and lands in the next. In normal_15d, 8 is a crisis and
    // 9 is fragile.
    if (s.health >= 1 && s.health <= t.t_health_crisis) return "crisis_finisher";
    if (s.health <= 30) return "fragile_survivor";
    if (s.happiness <= 20) return "empty_battery";
    if (s.stress >= 80) return "pressure_cooker";
    // The rules above have returned for health up to 30, happiness up to 20 and stress from 80, so
    // what decides here is stress 70 to 79, happiness 21 to 25 or health 31 to 35.
    if (work_dominant && (s.stress >= 70 || s.happiness <= 25 || s.health <= 35)) return "overworked_survivor";
    if (s.qte_success_count >= t.t_qte_adrenal && s.suspicion >= 60) return "adrenaline_runner";
    // From suspicion 60 with enough wins the rule above has already returned; between 50 and 59,
    // four wins are enough to avoid this one.
    if (s.suspicion >= 50 && s.qte_success_count < 4) return "watched_employee";
    if (work_dominant) return "steady_trusted";
    if (content_dominant) return s.suspicion <= 20 ? "fish_master_silent" : "fish_master_loud";
    if (fake_dominant && s.suspicion <= 25 && s.stress < 65) return "fake_busy_master";
    if (s.money < t.t_money_paying) return "paying_to_work";
    if (s.happiness >= 80 && s.stress < 60) return "happy_clockout";
    return DEFAULT_ENDING;
}

// An art key becomes part of a resource path; anything that could leave the art folder is refused.
bool is_safe_art_key(std::string_view key) {
    // Two dots are refused anywhere in the key, even in the middle of a name.
    return !key.empty() && key.find('/') == std::string_view::npos && key.find('\\') == std::string_view::npos &&
           key.find("..") == std::string_view::npos;
}

}  // namespace

EndingRecord EndingResolver::resolve_ending(const GameState& state) const {
    const std::string& ending_type = state.flags.ending_type;
    if (ending_type == "fired") return record_for(state.current_day == 1 ? "speedrun_fired" : "fired");
    if (ending_type == "collapsed") return record_for("collapsed");
    if (!ending_type.empty()) {
        _log->warnf("EndingResolver: 未知的 ending_type '%s'，按正常结束判定", ending_type.c_str());
    }
    return record_for(ending_of_finished_run(state, thresholds_for(state.mode)));
}

bool EndingResolver::is_game_over(std::string_view ending_id) {
    // These are the ids whose catalogue rows have the rarity game_over; a new one there needs
    // adding here.
    return ending_id == "fired" || ending_id == "collapsed" || ending_id == "speedrun_fired";
}

std::optional<std::string> EndingResolver::get_ending_art(const Files& resources, std::string_view art_key) const {
    if (is_safe_art_key(art_key)) {
        std::string own = "assets/ending_art/" + std::string(art_key) + ".webp";
        if (resources.exists(own)) return own;
    } else {
        _log->warnf("EndingResolver: 图片键 '%s' 无效，使用默认图片", std::string(art_key).c_str());
    }
    // Reached by a refused key and by a key whose file is absent; only the first logs a warning.
    // Candidates are tried in order, and nothing is returned when none exists.
    for (const char* fallback :
         {"assets/ending_art/default.webp", "assets/ui/background/darkmain.png", "assets/ui/background/main.png"}) {
        if (resources.exists(fallback)) return std::string(fallback);
    }
    return std::nullopt;
}

const EndingDef* EndingResolver::find_ending(std::string_view ending_id) {
    auto it = std::find_if(ALL_ENDINGS.begin(), ALL_ENDINGS.end(),
                           [ending_id](const EndingDef& e) { return e.id == ending_id; });
    // Points into the static table, so the pointer stays valid while the program runs.
    return it == ALL_ENDINGS.end() ? nullptr : &*it;
}

const EndingThresholds& EndingResolver::thresholds_for(std::string_view mode) {
    for (const EndingThresholds& row : THRESHOLDS_BY_MODE) {
        if (row.mode == mode) return row;
    }
    return THRESHOLDS_BY_MODE[1];
}

}  // namespace deskfish

/*
 * Holds the weekend cards, draws the ones put on the table and applies the one taken.
 * draw_weekend_choices() returns pointers into WEEKEND_CHOICES, and find_weekend_choice() leads
 * from an id to the same entry, so neither copies a card. Result art sits in a second table,
 * joined to the first by display name. Both tables are constants, so the pointers stay good while
 * the program runs.
 */
#include "rules/WeekendChoices.h"

#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Random.h"

namespace deskfish {

// display_effect is written by hand next to the numbers that count, so the two must change
// together: "健+10・压-20・乐+4" stands for health 10, stress -20 and happiness 4.
const std::vector<WeekendChoice> WEEKEND_CHOICES{
    {.id = "rest_at_home", .icon = "🛋", .name = "在家躺平", .group = "恢复型", .desc = "什么都不干也是治疗。",
     .display_effect = "健+10・压-20・乐+4\n缓解紧绷・心虚", .cost = 0, .cat = "recovery",
     .effects = {{"health", 10}, {"stress", -20}, {"happiness", 4}}, .clear_states = {"tense", "guilty"},
     .state_summary = "缓解紧绷・心虚", .always_first = true},
    {.id = "go_out", .icon = "🌤", .name = "出门放风", .group = "消费型", .desc = "出去走走，想起自己是人。",
     .display_effect = "乐+20・健+2・压-10\n缓解郁闷・上头", .cost = 80, .cat = "fun",
     .effects = {{"happiness", 20}, {"stress", -10}, {"health", 2}}, .clear_states = {"depressed", "overheated"},
     .state_summary = "缓解郁闷・上头"},
    {.id = "weekend_noise_cancel", .icon = "🎧", .name = "降噪耳机", .group = "投资型",
     .desc = "不是听歌，是隔绝职场。", .display_effect = "下周3天：压-3・警-2\nQTE+0.2秒", .cost = 150,
     .cat = "risk_control",
     .buff = {.id = "quiet_ears", .name = "耳根清净", .days = 3,
              .mods = {{"stress_gain_reduction", 3}, {"suspicion_gain_reduction", 2}, {"qte_time_bonus", 0.2}}}},
    {.id = "weekend_part_time", .icon = "💼", .name = "周末兼职", .group = "冒险型",
     .desc = "你赚到了钱，失去了周末。", .display_effect = "钱+260\n乐-6・健-8・压+12", .cost = 0, .cat = "risk",
     .effects = {{"money", 260}, {"stress", 12}, {"health", -8}, {"happiness", -6}}},
    {.id = "organize_desk", .icon = "📝", .name = "补工作记录", .group = "控风险",
     .desc = "把摸鱼痕迹补成工作量。", .display_effect = "警-18・压-4\n首次QTE+0.3秒", .cost = 60,
     .cat = "risk_control", .effects = {{"suspicion", -18}, {"stress", -4}},
     .buff = {.id = "organized_desk_1d", .name = "补完工作记录", .days = 1, .mods = {{"qte_time_bonus", 0.3}}}},
    {.id = "hospital_checkup", .icon = "🏥", .name = "医院检查", .group = "大修正", .desc = "有些问题，越拖越贵。",
     .display_effect = "健+15・压-8\n治疗痔疮/厕所后遗症", .cost = 100, .cat = "state_fix",
     .effects = {{"health", 15}, {"stress", -8}}, .clear_states = {"hemorrhoids", "toilet_slack"},
     .state_summary = "治疗痔疮/厕所后遗症", .offered_with_states = {"hemorrhoids", "toilet_slack"},
     .offered_at_health = 45},
};

// Each name must match a name in WEEKEND_CHOICES to the byte, or find_weekend_art() returns null
// for that choice. The six entries share four pictures.
const std::vector<WeekendResultArt> WEEKEND_RESULT_ART{
    {.name = "在家躺平", .picture = "assets/ui/cards/weekend/weekend_rest.png",
     .flavor = "你基本没出门，好好睡了两天，整个人终于缓过来一点。"},
    {.name = "出门放风", .picture = "assets/ui/cards/weekend/weekend_outing.png",
     .flavor = "离开屏幕，找了个地方走了走，脑子总算转过来了一点。"},
    {.name = "降噪耳机", .picture = "assets/ui/cards/weekend/weekend_headphones.png",
     .flavor = "这钱花得肉疼，但下周至少耳边能清净一点，值了。"},
    {.name = "周末兼职", .picture = "assets/ui/cards/weekend/weekend_parttime.png",
     .flavor = "你赚到了一点应急钱，但整个人也更疲惫了。下周还要继续撑。"},
    {.name = "补工作记录", .picture = "assets/ui/cards/weekend/weekend_rest.png",
     .flavor = "你把这段时间的空白都补上了，看起来总算像是干了点活。"},
    {.name = "医院检查", .picture = "assets/ui/cards/weekend/weekend_outing.png",
     .flavor = "医生说还好你来了。你决定至少这几天少拿身体硬扛。"},
};

const WeekendChoice* find_weekend_choice(std::string_view id) {
    for (const WeekendChoice& choice : WEEKEND_CHOICES) {
        if (choice.id == id) return &choice;
    }
    return nullptr;
}

const WeekendResultArt* find_weekend_art(std::string_view name) {
    for (const WeekendResultArt& art : WEEKEND_RESULT_ART) {
        if (art.name == name) return &art;
    }
    return nullptr;
}

std::vector<const WeekendChoice*> draw_weekend_choices(const GameState& state, Random& random) {
    std::vector<const WeekendChoice*> selected;
    std::vector<const WeekendChoice*> pool;
    for (const WeekendChoice& choice : WEEKEND_CHOICES) {
        // A card marked this way skips may_offer(), so it is on the table whatever the state.
        if (choice.always_first) {
            selected.push_back(&choice);
        } else if (may_offer(choice, state)) {
            pool.push_back(&choice);
        }
    }
    // Only the pool is shuffled, so the fixed card keeps its first place.
    random.shuffle(pool);
    for (const WeekendChoice* choice : pool) {
        // With all five other cards in the pool, three join the fixed one and two stay out; with
        // two in the pool the offer has just three cards.
        if (static_cast<int>(selected.size()) >= WEEKEND_OFFER_SIZE) break;
        selected.push_back(choice);
    }
    return selected;
}

void take_weekend_choice(GameState& state, EventResolver& events, const WeekendChoice& choice) {
    take_offer(state, events, choice, choice.name);
    // Only the week's count starts again; qte_fail_count, which end_run_if_over() tests, is not
    // touched on this line.
    state.week_qte_fail_count = 0;
}

}  // namespace deskfish

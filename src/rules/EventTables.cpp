/*
 * Holds the constant rows for events, routes and conditions, with the lookups over them and the
 * conversion of a row's fixed effects into an effects map. Callers come with an id from a save or
 * another table and get back a pointer to a row, an enum value, or an empty answer. Conditions are
 * found by position: the enum, the id list and the condition rows share one order, so an index
 * into one serves for the others. The static_asserts after the tables keep these agreements at
 * compile time, which lets the runtime code index and apply rows without checking them again.
 */
#include "rules/EventTables.h"

#include <algorithm>

namespace deskfish::event_tables {

namespace {

// The row of `id` in a constant table, or the table's size.
template <typename Row, std::size_t N, typename KeyOf>
std::size_t row_of(const std::array<Row, N>& rows, std::string_view id, KeyOf key) {
    // N is no valid row, so a caller must compare the result with the table's size before
    // indexing. With equal keys the first row wins.
    for (std::size_t row = 0; row < N; ++row)
        if (key(rows[row]) == id) return row;
    return N;
}

}  // namespace

// Starting from an empty map, a row with effects takes the rebuilding path of write_effects, and a
// row without any leaves the map empty.
Effects to_effects(const FixedEffects& fixed) {
    Effects out;
    write_effects(out, fixed);
    return out;
}

// Replaces the whole content of `out`; nothing is added to the old amounts. If the number of
// entries fits, the keys and values are overwritten where they stand, otherwise the map is cleared
// and filled again. Both ways give the same entries in slot order.
void write_effects(Effects& out, const FixedEffects& fixed) {
    std::size_t used = 0;
    for (const StatDelta& d : fixed) used += d.stat.empty() ? 0 : 1;
    // Written over in place only when no two slots share a stat, which the map would merge.
    const bool distinct = used < 2 || fixed[0].stat != fixed[1].stat;
    // Two slots that both name stress, with 3 and 4, would leave two stress entries here; the
    // rebuild below ends with one entry of 4. Old keys need not match the new ones: a map holding
    // only health becomes one holding only suspicion.
    if (out.size() == used && distinct) {
        auto entry = out.begin();
        for (const StatDelta& d : fixed) {
            // An unused slot must not advance `entry`, since `out` has only as many entries as
            // there are used slots.
            if (d.stat.empty()) continue;
            entry->first.assign(d.stat);
            entry->second = d.delta;
            ++entry;
        }
        return;
    }
    out.clear();
    for (const StatDelta& d : fixed)
        if (!d.stat.empty()) out[d.stat] = d.delta;
}

// clang-format off
namespace {

// Sized here only, so an event is added in this file alone.
constexpr auto EVENT_TABLE = std::to_array<EventDef>({
    {.id = "boss_patrol",          .text = "老板背着手从你工位旁踱过，你手一抖，手机瞬间滑进了抽屉。",       .effects = {{{"suspicion", 10}, {"happiness", -2}}}},
    {.id = "coworker_snack",       .text = "隔壁同事撕开一包薯片，顺手往你桌上倒了一小堆。",               .effects = {{{"happiness", 3}}}},
    {.id = "fish_warning",         .text = "邻座同事若有所思地朝你这边瞟了一眼，你隐约觉得哪里不太对劲。",           .effects = {{{"suspicion", 5}}}},
    {.id = "phone_notification",   .text = "手机突然一震，你心跳漏了半拍，结果只是一条快递取件通知。",     .effects = {{{"stress", 3}}}},
    {.id = "phone_deep_dive",      .text = "你在推荐流里越刷越深，回过神来已经忘了自己最初想看什么。",     .effects = {{{"happiness", 2}, {"fish_proficiency", 2}}}},
    {.id = "work_flow",            .text = "你难得进入了心流状态，手头的活一口气干得行云流水。",         .effects = {{{"stress", -3}, {"fish_proficiency", -1}}}},
    {.id = "work_praised",         .text = "老板路过瞄了一眼你的屏幕，不咸不淡地丢下一句“还行，继续”。", .effects = {{{"suspicion", -3}, {"happiness", 2}}}},
    {.id = "fake_work_close_call", .text = "同事突然凑过来看你的屏幕，你在最后一刻切回了表格，险之又险。", .effects = {{{"suspicion", 4}, {"stress", 4}}}},
    {.id = "fake_work_master",     .text = "你假装工作的架势太过逼真，连你自己都快信了。",                 .effects = {{{"fish_proficiency", 3}}}},
    {.id = "coworker_gossip",      .text = "同事压低嗓门跟你讲了部门里的最新八卦，你听得两眼放光。",   .effects = {{{"happiness", 3}, {"coworker_affinity", 3}}}},
    {.id = "coworker_complaint",   .text = "你和同事凑在一起小声吐槽老板，心里的火气消了一大半。",         .effects = {{{"stress", -4}, {"suspicion", 2}}}},
    {.id = "friend_meme",          .text = "网友发来一张离谱的表情包，你憋笑憋到肩膀直抖。",               .effects = {{{"happiness", 4}}}},
    {.id = "friend_bad_timing",    .text = "你回消息回到一半，忽然觉得椅子后面好像站了个人。",               .effects = {{{"suspicion", 6}, {"stress", 3}}}},
    {.id = "video_almost_sound",   .text = "你手一滑碰到了音量键，视频的声音差一秒就要响彻整个办公室。", .effects = {{{"suspicion", 6}, {"stress", 4}}}},
    {.id = "video_binge",          .text = "说好只看最后一个视频，结果你又连刷了三个。",                   .effects = {{{"happiness", 4}, {"fish_proficiency", 1}}}},
    {.id = "toilet_long",          .text = "你在厕所蹲得太久，同事已经注意到你的工位空了好一阵。",         .effects = {{{"suspicion", 4}}}},
    {.id = "toilet_refresh",       .text = "你用冷水拍了拍脸，整个人一下子清醒了过来。",                   .effects = {{{"health", 3}, {"stress", -3}}}},
});

}  // namespace

// A span keeps the number of events out of the header. The extern declaration there also gives
// this constexpr external linkage, which it would not have on its own.
constexpr std::span<const EventDef> EVENT_DEFS = EVENT_TABLE;

// This event stands outside EVENT_TABLE, so find_event gives nullptr for its id. Its stress amount
// is the constant in the header.
constexpr std::string_view COWORKER_PRESSURE_ID = "coworker_pressure_15d";
constexpr std::string_view COWORKER_PRESSURE_TEXT = "最近部门里气氛紧张，你跟同事才聊两句，就觉得四面八方都有人在看。";

// An action may have two routes, at thresholds 3 and 6, each with its own flag. `flag` and `done`
// must name the same flag, and they are paired by hand in each row. Where a text announces an
// unlocked action in brackets, it has to change together with `.unlock`.
constexpr std::array<RouteDef, 9> ROUTE_EVENTS{{
    {.flag = "route_browse_phone_done",   .done = &RunFlags::route_browse_phone_done,   .trigger = Action::browse_phone,  .threshold = 3, .text = "刷手机已经成了你的本能，你琢磨出了一种更高效的摸鱼方式——【看视频】已解锁",   .effects = {},                                             .unlock = Action::watch_video},
    {.flag = "route_work_hard_done",      .done = &RunFlags::route_work_hard_done,      .trigger = Action::work_hard,     .threshold = 3, .text = "你埋头干活的样子落进了老板眼里，他看你的眼神开始多了几分信任。",                                     .effects = {{{"suspicion", -5}}},                         .unlock = Action::unknown},
    {.flag = "route_chat_coworker_done",  .done = &RunFlags::route_chat_coworker_done,  .trigger = Action::chat_coworker, .threshold = 3, .text = "你已经混进了办公室的八卦圈，跟网友聊天也没那么扎眼了——【跟网友聊天】已解锁", .effects = {{{"happiness", 3}}},                         .unlock = Action::chat_friend},
    {.flag = "route_fake_work_rookie",    .done = &RunFlags::route_fake_work_rookie,    .trigger = Action::fake_work,     .threshold = 3, .text = "假装工作已成日常，你开始渴望来点更刺激的——【打游戏】已解锁",                 .effects = {{{"fish_proficiency", 5}}},                   .unlock = Action::play_game},
    {.flag = "route_fake_work_master",    .done = &RunFlags::route_fake_work_master,    .trigger = Action::fake_work,     .threshold = 6, .text = "老板经过时你从容切屏、面不改色，摸鱼在你手里已然成了一门手艺。",             .effects = {{{"fish_proficiency", 5}, {"suspicion", -3}}}, .unlock = Action::unknown},
    {.flag = "route_chat_friend_bond",    .done = &RunFlags::route_chat_friend_bond,    .trigger = Action::chat_friend,   .threshold = 3, .text = "群聊里的消息叮咚不停，有这帮网友陪着，上班也没那么孤单了。",                 .effects = {{{"happiness", 4}, {"friend_affinity", 5}}},   .unlock = Action::unknown},
    {.flag = "route_chat_friend_deep",    .done = &RunFlags::route_chat_friend_deep,    .trigger = Action::chat_friend,   .threshold = 6, .text = "你和网友约好了周末见面，这一周总算有了点盼头。",                             .effects = {{{"happiness", 5}, {"stress", -5}}},           .unlock = Action::unknown},
    {.flag = "route_browse_phone_addict", .done = &RunFlags::route_browse_phone_addict, .trigger = Action::browse_phone,  .threshold = 6, .text = "离开手机一分钟你就浑身不自在，可摸鱼的本事却突飞猛进。",                     .effects = {{{"fish_proficiency", 5}, {"suspicion", 3}}},  .unlock = Action::unknown},
    {.flag = "route_work_hard_trusted",   .done = &RunFlags::route_work_hard_trusted,   .trigger = Action::work_hard,     .threshold = 6, .text = "老板开始把关键任务交到你手上，这份信任，也是一副枷锁。",                     .effects = {{{"suspicion", -5}, {"stress", 5}}},           .unlock = Action::unknown},
}};

// The row's position is its Condition value, so a new condition goes into the enum, CONDITION_IDS
// and this table at the same place. The label is no key: reliable and reliable_plus show the same
// one.
constexpr std::array<StateDef, 13> STATE_DEFS{{
    {.id = "guilty",        .label = "心虚",     .gained = "你开始有点心虚了……",                                   .lost = "心虚的感觉消退了。"},
    {.id = "tired",         .label = "精神涣散", .gained = "你感到一阵倦意袭来。",                                 .lost = "你的精神恢复了一些。"},
    {.id = "reliable",      .label = "表面靠谱", .gained = "你看起来越来越靠谱了。",                               .lost = "靠谱光环逐渐散去了。"},
    {.id = "protected",     .label = "有庇护",   .gained = "同事们默默罩着你，你获得了【有庇护】。",               .lost = ""},
    {.id = "hemorrhoids",   .label = "痔疮",     .gained = "你最近跑厕所的频率有点不太正常……你获得了【痔疮】。",   .lost = ""},
    {.id = "overheated",    .label = "上头",     .gained = "你已经完全沉浸进去了……你获得了【上头】。",             .lost = "你总算冷静下来了。"},
    {.id = "reliable_plus", .label = "表面靠谱", .gained = "你看起来越来越像个正常员工了。你获得了【表面靠谱】。", .lost = "你终于不用那么卖力了。"},
    {.id = "toilet_slack",  .label = "厕所摸鱼", .gained = "你去厕所的频率已经引起注意了……你获得了【厕所摸鱼】。", .lost = "今天厕所摸鱼的次数还算正常。"},
    {.id = "tense",         .label = "紧绷",     .gained = "压力开始影响你的状态，你进入了【紧绷】。",             .lost = "压力稍微降下来了，你没那么紧绷了。"},
    {.id = "anxious",       .label = "焦虑",     .gained = "你越来越难以平静，你陷入了【焦虑】。",                 .lost = "焦虑感好了一点。"},
    {.id = "breakdown",     .label = "崩溃边缘", .gained = "你快撑不住了……进入了【崩溃边缘】，请病假已解锁。",     .lost = "你从崩溃边缘退了回来，状态稍微稳了。"},
    {.id = "depressed",     .label = "抑郁",     .gained = "你感觉快乐已经离你很远了……你陷入了【抑郁】。",         .lost = "你的心情稍微好了一点。"},
    {.id = "burnout",       .label = "崩溃",     .gained = "你的身体和精神同时发出了警报。你进入了【崩溃】状态。", .lost = "你感觉压力没那么大了。"},
}};

// clang-format on

namespace {

// Compares each pair of rows once, at compile time; the 17 events make 136 pairs. An empty key
// fails too, so a lookup with an empty id cannot hit a row.
template <typename Row, std::size_t N, typename KeyOf>
constexpr bool keys_distinct(const std::array<Row, N>& rows, KeyOf key) {
    for (std::size_t i = 0; i < N; ++i) {
        if (key(rows[i]).empty()) return false;
        for (std::size_t j = i + 1; j < N; ++j)
            if (key(rows[i]) == key(rows[j])) return false;
    }
    return true;
}

// Every stat of a fixed map is one the applier knows, and none comes twice, so applying the
// slots in order is applying the map.
constexpr bool stats_known(const FixedEffects& fixed) {
    // The StatDelta constructor has already resolved the id, so a stat key that stat_id does not
    // know stops the build here instead of being met during a turn.
    for (const StatDelta& d : fixed)
        if (!d.stat.empty() && d.id == StatId::unknown) return false;
    // An empty first slot passes because a route may have no effects, as route_browse_phone_done
    // does. A single effect passes because its stat differs from the empty second slot.
    return fixed[0].stat.empty() || fixed[0].stat != fixed[1].stat;
}

// Only the first slot is tested, so a single effect has to stand there. Routes are not held to
// this rule.
constexpr bool events_have_text_and_effects() {
    for (const EventDef& e : EVENT_TABLE)
        if (e.text.empty() || e.effects[0].stat.empty()) return false;
    return true;
}

// Does the work of find_event for the static_asserts, which cannot call it because neither it nor
// row_of is constexpr.
constexpr bool known_event(std::string_view id) {
    for (const EventDef& e : EVENT_TABLE)
        if (e.id == id) return true;
    return false;
}

// An action's events are in the event table, and its excuse answers are three distinct lines.
constexpr bool action_rows_fit_the_tables() {
    for (const ActionRow& row : ACTION_ROWS) {
        // An empty first event marks an action without events, and the second is then not looked
        // at. With a first event, both must exist.
        if (!row.events.first.empty() &&
            (!known_event(row.events.first) || !known_event(row.events.second)))
            return false;
        // The same test on the first option makes get_excuse_payload choose the default answers,
        // so a row that passes it must be complete. Distinct texts let the search after the
        // shuffle find the right answer and no other.
        if (!row.excuse.options[0].empty() &&
            (!all_filled(row.excuse.options) || !all_distinct(row.excuse.options)))
            return false;
    }
    // The default set has nothing to fall back on, so it is checked unconditionally.
    return all_filled(EXCUSE_DEFAULT_OPTIONS.options) &&
           all_distinct(EXCUSE_DEFAULT_OPTIONS.options);
}

constexpr bool conditions_in_enum_order() {
    for (std::size_t i = 0; i < STATE_DEFS.size(); ++i)
        if (STATE_DEFS[i].id != CONDITION_IDS[i]) return false;
    return true;
}

// Action::unknown is allowed as an unlock, where it means none, but a route needs a real action to
// count.
static_assert(std::none_of(ROUTE_EVENTS.begin(), ROUTE_EVENTS.end(),
                           [](const RouteDef& r) { return r.trigger == Action::unknown; }));
// The sizes are compared first, so the loop cannot read past the end of CONDITION_IDS.
static_assert(STATE_DEFS.size() == CONDITION_IDS.size() && conditions_in_enum_order());
// Burnout is value 12, and 12 + 1 matches the 13 ids. A condition added after it must take its
// place in this line.
static_assert(static_cast<std::size_t>(Condition::burnout) + 1 == CONDITION_IDS.size());
static_assert(keys_distinct(EVENT_TABLE, [](const EventDef& e) { return e.id; }));
static_assert(std::all_of(EVENT_TABLE.begin(), EVENT_TABLE.end(), [](const EventDef& e) { return stats_known(e.effects); }));
static_assert(std::all_of(ROUTE_EVENTS.begin(), ROUTE_EVENTS.end(), [](const RouteDef& r) { return stats_known(r.effects); }));
static_assert(events_have_text_and_effects());
static_assert(action_rows_fit_the_tables());
static_assert(keys_distinct(ROUTE_EVENTS, [](const RouteDef& r) { return r.flag; }));
static_assert(keys_distinct(STATE_DEFS, [](const StateDef& s) { return s.id; }));

}  // namespace

// Turns the row number straight into the enum: "tense" is row 8 and so Condition::tense. This
// holds only while CONDITION_IDS follows the enum's order.
std::optional<Condition> find_condition(std::string_view id) {
    const std::size_t row = row_of(CONDITION_IDS, id, [](std::string_view c) { return c; });
    if (row == CONDITION_IDS.size()) return std::nullopt;
    return static_cast<Condition>(row);
}

// Holding a condition means having its key in the map; the bool stored with it is not read.
ConditionSet held_conditions(const OrderedMap<bool>& states) {
    ConditionSet held;
    for (const auto& entry : states)
        if (const std::optional<Condition> c = find_condition(entry.first)) held.add(*c);
    return held;
}

// The pointer goes into a static table, so it stays valid for the whole run and is not the
// caller's to free.
const EventDef* find_event(std::string_view id) {
    const std::size_t row = row_of(EVENT_TABLE, id, [](const EventDef& e) { return e.id; });
    return row == EVENT_TABLE.size() ? nullptr : &EVENT_TABLE[row];
}

// Finds the index in CONDITION_IDS and uses it on STATE_DEFS, which the order check above makes
// valid.
const StateDef* find_state(std::string_view id) {
    const std::optional<Condition> c = find_condition(id);
    return c ? &STATE_DEFS[static_cast<std::size_t>(*c)] : nullptr;
}

// The result points into the caller's table, not into the span, so it lives as long as that table
// does.
const KeyedLines* find_lines(std::span<const KeyedLines> table, std::string_view key) {
    auto it = std::find_if(table.begin(), table.end(), [key](const KeyedLines& k) { return k.key == key; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace deskfish::event_tables

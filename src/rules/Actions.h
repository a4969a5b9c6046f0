#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace deskfish {

// The action cards. The data file, saves, the view and the logs name them by their id; the
// rules ask the action's row.
enum class Action : std::uint8_t {
    work_hard,
    fake_work,
    chat_coworker,
    chat_friend,
    browse_phone,
    toilet,
    watch_video,
    play_game,
    sick_leave,
    unknown,
};

using Lines = std::span<const std::string_view>;

// What an action counts as, as bits, so that one look-up of the id answers every such question
// of a turn. The rules count slacking two ways: FISH is the slacking the office notices (two in
// a row make the player guilty, draw the neighbour's warning and raise the boss's chance; a
// chat with a coworker passes for work talk), OFF_WORK is every action but work (and sick
// leave, which has no kind), the run's slack count for the achievements and the endings.
namespace kind {
inline constexpr unsigned FISH = 1u << 0;
inline constexpr unsigned CONTENT = 1u << 1;    // watching something (phone, video)
inline constexpr unsigned HIGH_RISK = 1u << 2;  // may draw the boss's patrol
inline constexpr unsigned WORK_HARD = 1u << 3;
inline constexpr unsigned TOILET = 1u << 4;
inline constexpr unsigned CHAT_COWORKER = 1u << 5;
inline constexpr unsigned OFF_WORK = 1u << 6;
}  // namespace kind

// The two events an action can draw, the second only when the first did not fire; an empty
// first id means the action draws none.
struct ActionEvents {
    std::string_view first;
    double first_chance = 0.0;
    std::string_view second;
    double second_chance = 0.0;
};

// The three answers of an excuse; `correct` indexes the right one.
struct ExcuseOptions {
    std::array<std::string_view, 3> options;
    int correct = 0;
};

// The line pools of the rows, in FeedbackPools.cpp.
namespace action_lines {
extern const std::array<std::string_view, 12> FEEDBACK_WORK_HARD;
extern const std::array<std::string_view, 12> FEEDBACK_FAKE_WORK;
extern const std::array<std::string_view, 12> FEEDBACK_CHAT_COWORKER;
extern const std::array<std::string_view, 12> FEEDBACK_CHAT_FRIEND;
extern const std::array<std::string_view, 12> FEEDBACK_BROWSE_PHONE;
extern const std::array<std::string_view, 12> FEEDBACK_TOILET;
extern const std::array<std::string_view, 12> FEEDBACK_WATCH_VIDEO;
extern const std::array<std::string_view, 12> FEEDBACK_PLAY_GAME;
extern const std::array<std::string_view, 6> EXCUSE_FAIL_FAKE_WORK;
extern const std::array<std::string_view, 6> EXCUSE_FAIL_CHAT_COWORKER;
extern const std::array<std::string_view, 6> EXCUSE_FAIL_CHAT_FRIEND;
extern const std::array<std::string_view, 6> EXCUSE_FAIL_BROWSE_PHONE;
extern const std::array<std::string_view, 6> EXCUSE_FAIL_TOILET;
extern const std::array<std::string_view, 7> EXCUSE_FAIL_WATCH_VIDEO;
extern const std::array<std::string_view, 6> EXCUSE_FAIL_PLAY_GAME;
}  // namespace action_lines

// Every fact the rules and the screens know of an action, one row per action. Its name,
// description and stat effects come from data/actions/action_config.json.
struct ActionRow {
    Action action;
    std::string_view id;
    unsigned kinds = 0;
    bool starts_unlocked = false;  // offered from the first turn; the others are unlocked in play
    ActionEvents events;
    double boss_check_mod = 0.0;   // added to the boss's chance after this action
    ExcuseOptions excuse;          // empty answers: the excuse game's default set
    Lines excuse_fail;             // the lost excuse game's lines; empty: the generic ones
    Lines feedback;                // the turn's line; empty: none
    std::array<std::string_view, 3> tiers;  // its three common achievements; empty: none
    Action streak_change = Action::unknown;  // offered after a streak of this action; unknown: none
    std::string_view hint;  // the card's subtitle when the data file has no record of it
    std::string_view icon;  // the card's badge
};

// clang-format off
// The last row answers for an action id we do not know: it counts as nothing and draws nothing.
inline constexpr std::array<ActionRow, 10> ACTION_ROWS{{
    {.action = Action::work_hard, .id = "work_hard", .kinds = kind::WORK_HARD, .starts_unlocked = true,
     .events = {.first = "work_flow", .first_chance = 0.2, .second = "work_praised", .second_chance = 0.15},
     .boss_check_mod = 0.0, .excuse = {}, .excuse_fail = {},
     .feedback = action_lines::FEEDBACK_WORK_HARD,
     .tiers = {"common_work_hard_t1", "common_work_hard_t2", "common_work_hard_t3"},
     .streak_change = Action::browse_phone, .hint = "少点快乐，多点安全。", .icon = "💼"},
    {.action = Action::fake_work, .id = "fake_work", .kinds = kind::OFF_WORK | kind::FISH, .starts_unlocked = true,
     .events = {.first = "fake_work_close_call", .first_chance = 0.2, .second = "fake_work_master", .second_chance = 0.2},
     .boss_check_mod = 0.03,
     .excuse = {.options = {"我在整理数据", "我在回工作消息", "我在核对事情"}, .correct = 0},
     .excuse_fail = action_lines::EXCUSE_FAIL_FAKE_WORK, .feedback = action_lines::FEEDBACK_FAKE_WORK,
     .tiers = {"common_fake_work_t1", "common_fake_work_t2", "common_fake_work_t3"},
     .streak_change = Action::chat_coworker, .hint = "看起来很忙就行。", .icon = "⌨️"},
    {.action = Action::chat_coworker, .id = "chat_coworker", .kinds = kind::OFF_WORK | kind::CHAT_COWORKER, .starts_unlocked = true,
     .events = {.first = "coworker_gossip", .first_chance = 0.2, .second = "coworker_complaint", .second_chance = 0.2},
     .boss_check_mod = 0.02,
     .excuse = {.options = {"同事刚找我对需求", "我在回朋友消息", "我在查资料"}, .correct = 0},
     .excuse_fail = action_lines::EXCUSE_FAIL_CHAT_COWORKER, .feedback = action_lines::FEEDBACK_CHAT_COWORKER,
     .tiers = {"common_chat_coworker_t1", "common_chat_coworker_t2", "common_chat_coworker_t3"},
     .streak_change = Action::chat_friend, .hint = "摸鱼，也是一种社交。", .icon = "🗣️"},
    {.action = Action::chat_friend, .id = "chat_friend", .kinds = kind::OFF_WORK | kind::FISH | kind::HIGH_RISK, .starts_unlocked = false,
     .events = {.first = "friend_meme", .first_chance = 0.25, .second = "friend_bad_timing", .second_chance = 0.2},
     .boss_check_mod = 0.05,
     .excuse = {.options = {"我在回客户消息", "我在看方案", "我在查资料"}, .correct = 0},
     .excuse_fail = action_lines::EXCUSE_FAIL_CHAT_FRIEND, .feedback = action_lines::FEEDBACK_CHAT_FRIEND,
     .tiers = {"common_chat_friend_t1", "common_chat_friend_t2", "common_chat_friend_t3"},
     .streak_change = Action::work_hard, .hint = "手机那头更懂你。", .icon = "💬"},
    {.action = Action::browse_phone, .id = "browse_phone", .kinds = kind::OFF_WORK | kind::FISH | kind::CONTENT | kind::HIGH_RISK, .starts_unlocked = true,
     .events = {.first = "phone_notification", .first_chance = 0.2, .second = "phone_deep_dive", .second_chance = 0.2},
     .boss_check_mod = 0.1,
     .excuse = {.options = {"我在查工作群消息", "我在看文档", "我在整理思路"}, .correct = 0},
     .excuse_fail = action_lines::EXCUSE_FAIL_BROWSE_PHONE, .feedback = action_lines::FEEDBACK_BROWSE_PHONE,
     .tiers = {"common_browse_phone_t1", "common_browse_phone_t2", "common_browse_phone_t3"},
     .streak_change = Action::fake_work, .hint = "标准摸鱼动作。", .icon = "📱"},
    {.action = Action::toilet, .id = "toilet", .kinds = kind::OFF_WORK | kind::FISH | kind::TOILET, .starts_unlocked = true,
     .events = {.first = "toilet_long", .first_chance = 0.2, .second = "toilet_refresh", .second_chance = 0.25},
     .boss_check_mod = -0.08,
     .excuse = {.options = {"我刚去上厕所了", "我刚出去拿了个东西", "我刚去打印东西了"}, .correct = 0},
     .excuse_fail = action_lines::EXCUSE_FAIL_TOILET, .feedback = action_lines::FEEDBACK_TOILET,
     .tiers = {"common_toilet_t1", "common_toilet_t2", "common_toilet_t3"},
     .streak_change = Action::fake_work, .hint = "短暂离开工位。", .icon = "🚽"},
    {.action = Action::watch_video, .id = "watch_video", .kinds = kind::OFF_WORK | kind::FISH | kind::CONTENT | kind::HIGH_RISK, .starts_unlocked = false,
     .events = {.first = "video_almost_sound", .first_chance = 0.2, .second = "video_binge", .second_chance = 0.25},
     .boss_check_mod = 0.07,
     .excuse = {.options = {"我在看演示视频", "我在查资料", "同事刚找我确认事情"}, .correct = 0},
     .excuse_fail = action_lines::EXCUSE_FAIL_WATCH_VIDEO, .feedback = action_lines::FEEDBACK_WATCH_VIDEO,
     .tiers = {"common_watch_video_t1", "common_watch_video_t2", "common_watch_video_t3"},
     .streak_change = Action::fake_work, .hint = "一看就容易停不下。", .icon = "📺"},
    // No streak change: a streak of games is left to the shuffle.
    {.action = Action::play_game, .id = "play_game", .kinds = kind::OFF_WORK | kind::FISH | kind::HIGH_RISK, .starts_unlocked = false,
     .events = {}, .boss_check_mod = 0.12,
     .excuse = {.options = {"我在测操作反馈", "我在查资料", "我在回工作消息"}, .correct = 0},
     .excuse_fail = action_lines::EXCUSE_FAIL_PLAY_GAME, .feedback = action_lines::FEEDBACK_PLAY_GAME,
     .tiers = {"common_play_game_t1", "common_play_game_t2", "common_play_game_t3"},
     .streak_change = Action::unknown, .hint = "快乐很大，风险也大。", .icon = "🎮"},
    // Offered only in a breakdown; it ends the day, so it counts as nothing and draws nothing.
    {.action = Action::sick_leave, .id = "sick_leave", .kinds = 0, .starts_unlocked = false, .events = {},
     .boss_check_mod = 0.0, .excuse = {}, .excuse_fail = {}, .feedback = {}, .tiers = {},
     .streak_change = Action::unknown, .hint = "撑不住就先撤。", .icon = "🤒"},
    {.action = Action::unknown, .id = "", .kinds = 0, .starts_unlocked = false, .events = {},
     .boss_check_mod = 0.0, .excuse = {}, .excuse_fail = {}, .feedback = {}, .tiers = {},
     .streak_change = Action::unknown, .hint = "", .icon = "🐟"},
}};
// clang-format on

// The excuse game's answers for an action without its own.
inline constexpr ExcuseOptions EXCUSE_DEFAULT_OPTIONS{.options = {"我在整理数据", "我在查资料", "同事刚找我确认事情"},
                                                      .correct = 1};

inline constexpr std::size_t ACTION_COUNT = ACTION_ROWS.size() - 1;  // the unknown row aside

constexpr std::size_t index_of(Action action) { return static_cast<std::size_t>(action); }
constexpr const ActionRow& action_row(Action action) { return ACTION_ROWS[index_of(action)]; }
constexpr std::string_view action_id(Action action) { return action_row(action).id; }

// The one place an action id becomes an Action; Action::unknown for an id we do not know.
constexpr Action action_of(std::string_view id) {
    for (std::size_t i = 0; i < ACTION_COUNT; ++i)
        if (ACTION_ROWS[i].id == id) return ACTION_ROWS[i].action;
    return Action::unknown;
}

constexpr const ActionRow& action_row(std::string_view id) { return action_row(action_of(id)); }
constexpr unsigned action_kinds(std::string_view id) { return action_row(id).kinds; }

constexpr std::size_t count_of_kind(unsigned kind_bit) {
    std::size_t n = 0;
    for (const ActionRow& a : ACTION_ROWS) n += (a.kinds & kind_bit) != 0;
    return n;
}

// The actions of a kind, in row order.
template <unsigned KindBit>
constexpr std::array<Action, count_of_kind(KindBit)> actions_of_kind() {
    std::array<Action, count_of_kind(KindBit)> out{};
    std::size_t i = 0;
    for (const ActionRow& a : ACTION_ROWS)
        if (a.kinds & KindBit) out[i++] = a.action;
    return out;
}

constexpr std::size_t count_starting() {
    std::size_t n = 0;
    for (const ActionRow& a : ACTION_ROWS) n += a.starts_unlocked;
    return n;
}

// The actions a new run offers, in row order (the order of a new save's unlocked list).
inline constexpr auto START_ACTIONS = [] {
    std::array<Action, count_starting()> out{};
    std::size_t i = 0;
    for (const ActionRow& a : ACTION_ROWS)
        if (a.starts_unlocked) out[i++] = a.action;
    return out;
}();

// Counted by the achievements and the endings as the run's slacking.
inline constexpr auto OFF_WORK_ACTIONS = actions_of_kind<kind::OFF_WORK>();
inline constexpr auto CONTENT_ACTIONS = actions_of_kind<kind::CONTENT>();

constexpr bool action_rows_are_sound() {
    for (std::size_t i = 0; i < ACTION_ROWS.size(); ++i) {
        const ActionRow& row = ACTION_ROWS[i];
        if (index_of(row.action) != i || row.icon.empty()) return false;
        if (i < ACTION_COUNT && (row.id.empty() || row.hint.empty() || action_of(row.id) != row.action)) return false;
        if (row.events.first.empty() != row.events.second.empty()) return false;
        // A kind the office can see, or none at all (sick leave, the unknown row).
        if (row.kinds != 0 && (row.kinds & (kind::OFF_WORK | kind::WORK_HARD)) == 0) return false;
    }
    return ACTION_ROWS.back().action == Action::unknown && ACTION_ROWS.back().kinds == 0;
}
static_assert(action_rows_are_sound());

}  // namespace deskfish

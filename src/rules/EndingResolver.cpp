#include "rules/EndingResolver.h"

#include <algorithm>

#include "rules/Actions.h"
#include "rules/EventTables.h"
#include "rules/Files.h"
#include "rules/GameState.h"
#include "rules/Log.h"

namespace deskfish {

constexpr std::array<EndingDef, ENDING_COUNT> EndingResolver::ALL_ENDINGS = {{
    {.id = "speedrun_fired", .title = "开局即终局", .short_text = "入职第一天就被开除",
     .description = "工牌还没捂热，就被请回了家。\n这段职业生涯，比试用期还短。",
     .rarity = "game_over", .category = "game_over"},
    {.id = "fired", .title = "社畜的终点", .short_text = "被老板开除",
     .description = "老板终于忍无可忍，递来了纸箱。\n工位上那盆绿萝，是你唯一的遗产。",
     .rarity = "game_over", .category = "game_over"},
    {.id = "collapsed", .title = "过劳倒下", .short_text = "健康耗尽，倒在工位",
     .description = "身体比合同先一步宣布了离职。\n醒来时，医院的天花板白得刺眼。",
     .rarity = "game_over", .category = "game_over"},
    {.id = "transcendent_fish", .title = "传奇摸鱼王", .short_text = "摸鱼无数，身心依旧满格",
     .description = "鱼摸得比谁都多，气色却比谁都好。\n你已参透带薪摸鱼的终极奥义。",
     .rarity = "legendary", .category = "legendary"},
    {.id = "paid_artist", .title = "带薪生活艺术家", .short_text = "钱包鼓鼓，摸鱼多过干活",
     .description = "工资一分没少，生活一样没落。\n上班不过是你行为艺术的一部分。",
     .rarity = "legendary", .category = "legendary"},
    {.id = "stealth_master", .title = "老板的幻觉", .short_text = "刷屏成瘾却毫无嫌疑",
     .description = "你几乎没干正事，老板却从未起疑。\n他眼里的勤奋员工，只是一道残影。",
     .rarity = "legendary", .category = "legendary"},
    {.id = "perfect_condition", .title = "打工圣体", .short_text = "下班时身心状态满分",
     .description = "班上到最后一天，你依旧神采奕奕。\n同事们怀疑你偷偷插过充电器。",
     .rarity = "legendary", .category = "legendary"},
    {.id = "office_missing", .title = "办公室失踪人口", .short_text = "厕所跑得比谁都勤",
     .description = "你在隔间里待的时间，快赶上在工位上了。\n同事已经拟好了寻人启事。",
     .rarity = "legendary", .category = "legendary"},
    {.id = "flawless_record", .title = "履历清白", .short_text = "查岗次次过关，从未失手",
     .description = "老板查了一次又一次，始终没抓到你。\n你的摸鱼履历，干净得像张白纸。",
     .rarity = "legendary", .category = "legendary"},
    {.id = "overworked_survivor", .title = "加班幽灵", .short_text = "拼命干活，把自己熬垮",
     .description = "你卷成了办公室里最勤快的背景板。\n活是干完了，人也快透明了。",
     .rarity = "normal", .category = "normal"},
    {.id = "crisis_finisher", .title = "命悬一线", .short_text = "只剩一口气撑到最后",
     .description = "最后一天，你拖着一丝残血打了卡。\n再多一小时，就得叫救护车了。",
     .rarity = "normal", .category = "normal"},
    {.id = "fragile_survivor", .title = "残血下班人", .short_text = "健康亮红灯，勉强撑完",
     .description = "你撑到了最后，身体的警报却响个不停。\n下班路上，每一步都像在爬坡。",
     .rarity = "normal", .category = "normal"},
    {.id = "empty_battery", .title = "电量耗尽", .short_text = "快乐值跌到谷底",
     .description = "班是上完了，快乐却一格不剩。\n你需要的不是假期，是重启。",
     .rarity = "normal", .category = "normal"},
    {.id = "pressure_cooker", .title = "压力锅打工人", .short_text = "压力爆表，硬撑到底",
     .description = "压力值一路飙红，你还在咕嘟冒气。\n再拧紧一圈，锅盖就要飞了。",
     .rarity = "normal", .category = "normal"},
    {.id = "adrenaline_runner", .title = "极限摸鱼侠", .short_text = "嫌疑高涨，查岗却屡屡过关",
     .description = "老板的目光如影随形，你多半有惊无险。\n心跳越快，这条鱼摸得越香。",
     .rarity = "normal", .category = "normal"},
    {.id = "watched_employee", .title = "被重点观察对象", .short_text = "嫌疑很高，过关很少",
     .description = "老板的小本本上，你的名字画了红圈。\n下个季度，你会受到格外的关照。",
     .rarity = "normal", .category = "normal"},
    {.id = "steady_trusted", .title = "模范员工", .short_text = "踏实干活占了大头",
     .description = "你干的活最多，老板也最放心你。\n下回评优，名单上多半有你。",
     .rarity = "normal", .category = "normal"},
    {.id = "fish_master_silent", .title = "低调摸鱼王", .short_text = "刷屏为主，几乎没被怀疑",
     .description = "刷了一路手机，却没人察觉异样。\n真正的高手，从不在朋友圈晒鱼。",
     .rarity = "normal", .category = "normal"},
    {.id = "fish_master_loud", .title = "摸鱼之神", .short_text = "刷屏为主，人尽皆知",
     .description = "你刷手机刷得光明正大，全组皆知。\n老板只是还没抓到实锤而已。",
     .rarity = "normal", .category = "normal"},
    {.id = "fake_busy_master", .title = "装忙大师", .short_text = "装忙为主，没露破绽",
     .description = "你每天都忙得脚不沾地，却没人说得清在忙什么。\n你的忙碌，是全公司最敬业的一场戏。",
     .rarity = "normal", .category = "normal"},
    {.id = "happy_clockout", .title = "开心下班人", .short_text = "开开心心，压力不大",
     .description = "没发财也没升职，但每天都挺开心。\n准点下班的快乐，谁也夺不走。",
     .rarity = "normal", .category = "normal"},
    {.id = "paying_to_work", .title = "付费上班", .short_text = "到最后也没攒下几个钱",
     .description = "一算账，工资全填进了奶茶和外卖。\n你这不是上班，是付费体验上班。",
     .rarity = "normal", .category = "normal"},
    {.id = "balanced_drone", .title = "普通打工人", .short_text = "平平淡淡上完了班",
     .description = "不卷也不躺，你就是最普通的打工人。\n明天的闹钟，照常七点响起。",
     .rarity = "normal", .category = "normal"},
}};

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

    const bool work_dominant = work > 0.35 && work >= content && work >= social && work >= fake;
    const bool content_dominant = content > 0.35 && content >= work && content >= social && content >= fake;
    const bool fake_dominant = fake > 0.30 && fake > work && fake > content && fake >= social;

    if (s.health >= 95 && s.happiness >= 80 && s.stress <= t.t_stress_legend && slack_total >= t.t_slack_legend) {
        return "transcendent_fish";
    }
    if (s.suspicion <= 15 && content > 0.40 && work < 0.15) return "stealth_master";
    if (toilet >= t.t_toilet_miss) return "office_missing";
    if (s.health >= 98 && s.happiness >= 80 && s.stress <= t.t_stress_perfect) return "perfect_condition";
    if (s.qte_fail_count == 0 && checks_played >= t.t_qte_flawless) return "flawless_record";
    if (s.money >= t.t_money_paid && slack_total >= t.t_slack_paid && slack_total > work_hard) return "paid_artist";
    if (s.health >= 1 && s.health <= t.t_health_crisis) return "crisis_finisher";
    if (s.health <= 30) return "fragile_survivor";
    if (s.happiness <= 20) return "empty_battery";
    if (s.stress >= 80) return "pressure_cooker";
    if (work_dominant && (s.stress >= 70 || s.happiness <= 25 || s.health <= 35)) return "overworked_survivor";
    if (s.qte_success_count >= t.t_qte_adrenal && s.suspicion >= 60) return "adrenaline_runner";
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
    return ending_id == "fired" || ending_id == "collapsed" || ending_id == "speedrun_fired";
}

std::optional<std::string> EndingResolver::get_ending_art(const Files& resources, std::string_view art_key) const {
    if (is_safe_art_key(art_key)) {
        std::string own = "assets/ending_art/" + std::string(art_key) + ".webp";
        if (resources.exists(own)) return own;
    } else {
        _log->warnf("EndingResolver: 图片键 '%s' 无效，使用默认图片", std::string(art_key).c_str());
    }
    for (const char* fallback :
         {"assets/ending_art/default.webp", "assets/ui/background/darkmain.png", "assets/ui/background/main.png"}) {
        if (resources.exists(fallback)) return std::string(fallback);
    }
    return std::nullopt;
}

const EndingDef* EndingResolver::find_ending(std::string_view ending_id) {
    auto it = std::find_if(ALL_ENDINGS.begin(), ALL_ENDINGS.end(),
                           [ending_id](const EndingDef& e) { return e.id == ending_id; });
    return it == ALL_ENDINGS.end() ? nullptr : &*it;
}

const EndingThresholds& EndingResolver::thresholds_for(std::string_view mode) {
    for (const EndingThresholds& row : THRESHOLDS_BY_MODE) {
        if (row.mode == mode) return row;
    }
    return THRESHOLDS_BY_MODE[1];
}

}  // namespace deskfish

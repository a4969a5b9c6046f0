#pragma once

#include <array>
#include <string_view>

namespace deskfish {

// One row of the ending catalogue. Every text is a UTF-8 literal that lives for the process.
struct EndingDef {
    std::string_view id;
    std::string_view title;
    // One-line tagline naming the ending's condition; the gallery's detail view shows it.
    std::string_view short_text;
    // Two lines joined by '\n'; the ending card shows only the first.
    std::string_view description;
    std::string_view rarity;    // "game_over", "legendary" or "normal"
    std::string_view category;  // same value as rarity in every row
};

// The catalogue in gallery order, one row per ending; its size is the count the gallery shows.
// clang-format off
inline constexpr auto ENDING_TABLE = std::to_array<EndingDef>({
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
});
// clang-format on

inline constexpr std::size_t ENDING_COUNT = ENDING_TABLE.size();

// Per-mode thresholds of the ending rules; unknown modes use the normal_15d row.
struct EndingThresholds {
    std::string_view mode;
    int t_slack_legend;    // slack count, at least
    int t_stress_legend;   // stress, at most
    int t_toilet_miss;     // toilet count, at least
    int t_stress_perfect;  // stress, at most
    int t_qte_flawless;    // boss checks played, at least
    int t_money_paid;      // money, at least
    int t_slack_paid;      // slack count, at least
    int t_health_crisis;   // health, at most
    int t_qte_adrenal;     // boss checks won, at least
    int t_money_paying;    // money, below
};

}  // namespace deskfish

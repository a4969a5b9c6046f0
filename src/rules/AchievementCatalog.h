/*
 * Supplies the fixed data that achievement detection works from: the catalogue with its texts and
 * rarities, and the shape of the per-mode thresholds for tiered achievements. The table is built
 * at compile time and its length is deduced, so ACHIEVEMENT_COUNT follows when a row is added or
 * removed. AchievementResolver exposes the table as its own array, looks rows up by id and copies
 * their texts into the records it returns. Thresholds take the other path: a row is picked by mode
 * name, then its three tiers are compared with the run's day, streak and total.
 */
#pragma once

#include <array>
#include <string_view>

#include "rules/Rarity.h"

namespace deskfish {

// One row of the achievement catalogue. Texts are UTF-8 literals that live for the process.
struct AchievementDef {
    // The key that ties a row to the rest of the program: the run's unlocked list and the pending
    // queue store it as text, and the popup art path is built from it. Renaming an id therefore
    // orphans stored copies; one still waiting in a queue is dropped with a warning when its turn
    // comes. It must be non-empty and unique, which is checked at compile time.
    std::string_view id;
    // Must also be non-empty and unique across the table, or the build stops.
    std::string_view title;
    // May repeat between rows but may not be empty. It is copied into the record when the
    // achievement unlocks.
    std::string_view desc;
    // For tiered rows this must agree with the tier's position: common, rare, then epic. A
    // compile-time check compares the two, so changing one such rarity alone breaks the build.
    // Special rows are free to use any value.
    Rarity rarity;
};

// The catalogue, one row per achievement; its size is the count the gallery shows.
// clang-format off
inline constexpr auto ACHIEVEMENT_TABLE = std::to_array<AchievementDef>({
    // Tiered: three per action, tier 1 common, tier 2 rare, tier 3 epic.
    {.id = "common_work_hard_t1", .title = "老板的充电宝", .desc = "你埋头苦干了好一阵，老板的电量因你而满格。", .rarity = Rarity::common},
    {.id = "common_work_hard_t2", .title = "卷王试用装", .desc = "你越卷越起劲，卷王体验卡已经发到你手上了。", .rarity = Rarity::rare},
    {.id = "common_work_hard_t3", .title = "老板换车进度条", .desc = "你的每一份努力，都在给老板的新车加油。", .rarity = Rarity::epic},
    {.id = "common_fake_work_t1", .title = "PPT 假动作", .desc = "你对着空白幻灯片皱眉沉思，看起来忙得不行。", .rarity = Rarity::common},
    {.id = "common_fake_work_t2", .title = "键盘演奏家", .desc = "你把键盘敲出了交响乐的气势，曲名叫《假装很忙》。", .rarity = Rarity::rare},
    {.id = "common_fake_work_t3", .title = "工位影帝", .desc = "你的装忙演技炉火纯青，评委都该给你颁个奖。", .rarity = Rarity::epic},
    {.id = "common_chat_coworker_t1", .title = "茶水间外交官", .desc = "你在茶水间混了个脸熟，咖啡都是同事请的。", .rarity = Rarity::common},
    {.id = "common_chat_coworker_t2", .title = "八卦情报站", .desc = "公司里的风吹草动，总是最先传到你的耳朵里。", .rarity = Rarity::rare},
    {.id = "common_chat_coworker_t3", .title = "部门话事人", .desc = "你和全组都聊成了朋友，新来的实习生都找你打听消息。", .rarity = Rarity::epic},
    {.id = "common_chat_friend_t1", .title = "消息秒回选手", .desc = "网友的消息你秒回，工作群的消息你已读不回。", .rarity = Rarity::common},
    {.id = "common_chat_friend_t2", .title = "人在工位心在群", .desc = "你的聊天框比工作群还热闹，手指就没停下过。", .rarity = Rarity::rare},
    {.id = "common_chat_friend_t3", .title = "友谊巨轮", .desc = "你把上班时间全献给了网友，友谊的小船已成巨轮。", .rarity = Rarity::epic},
    {.id = "common_browse_phone_t1", .title = "低头族新人", .desc = "你低头刷了一会儿手机，颈椎发来第一声问候。", .rarity = Rarity::common},
    {.id = "common_browse_phone_t2", .title = "信息流冲浪", .desc = "热搜刷完刷推荐，你在信息流里越冲越远。", .rarity = Rarity::rare},
    {.id = "common_browse_phone_t3", .title = "拇指马拉松", .desc = "你的拇指这些天滑过的距离，够跑完一场马拉松了。", .rarity = Rarity::epic},
    {.id = "common_toilet_t1", .title = "带薪蹲坑", .desc = "你悟出了一个真理：蹲在厕所里也在挣工资。", .rarity = Rarity::common},
    {.id = "common_toilet_t2", .title = "隔间常驻嘉宾", .desc = "隔间的门已经记住了你的脚步声，欢迎回来。", .rarity = Rarity::rare},
    {.id = "common_toilet_t3", .title = "马桶上的哲人", .desc = "你在隔间里思考人生，顺便把工位让给了空气。", .rarity = Rarity::epic},
    {.id = "common_watch_video_t1", .title = "倍速人生", .desc = "你偷偷看了几集视频，进度条比工作进度还快。", .rarity = Rarity::common},
    {.id = "common_watch_video_t2", .title = "追更不等人", .desc = "片尾曲刚响，你已经点开了下一集，待办原地不动。", .rarity = Rarity::rare},
    {.id = "common_watch_video_t3", .title = "工位电影院", .desc = "你把工位改成了私人影院，就差一桶爆米花。", .rarity = Rarity::epic},
    {.id = "common_play_game_t1", .title = "工位开黑", .desc = "你摸出手机打了几局，队友都夸你操作很稳。", .rarity = Rarity::common},
    {.id = "common_play_game_t2", .title = "排位冲分中", .desc = "工作毫无进展，你的段位倒是连升了三级。", .rarity = Rarity::rare},
    {.id = "common_play_game_t3", .title = "电竞打工人", .desc = "你在工位打出了职业水准，老板还当你在加班。", .rarity = Rarity::epic},
    // Special, detected after turns.
    {.id = "rare_unlock_chat_friend", .title = "摸鱼有搭子", .desc = "和同事聊熟了，你终于敢在上班时找网友唠嗑。", .rarity = Rarity::rare},
    {.id = "rare_unlock_video", .title = "追剧解禁", .desc = "手机刷得够多了，你开始在工位上偷偷追剧。", .rarity = Rarity::rare},
    {.id = "rare_unlock_play_game", .title = "装忙毕业生", .desc = "装忙装得够熟练了，你决定顺手再开一局游戏。", .rarity = Rarity::rare},
    {.id = "rare_unlock_sick_leave", .title = "请假按钮亮了", .desc = "身体快撑不住了，请假这条退路终于向你敞开。", .rarity = Rarity::rare},
    {.id = "rare_hemorrhoids", .title = "蹲坑后遗症", .desc = "你厕所跑得太勤，屁股终于递上了一份病假条。", .rarity = Rarity::rare},
    {.id = "rare_high_stress_qte_win", .title = "心慌手不抖", .desc = "压力都快爆表了，你还是在老板面前稳住了。", .rarity = Rarity::rare},
    {.id = "rare_day1_fail_saved", .title = "新手保护到账", .desc = "你上班第一天就被抓了现行，好在新人有一次免死金牌。", .rarity = Rarity::rare},
    {.id = "epic_four_slack_one_day", .title = "今日业务：全鱼", .desc = "一整天你换着花样摸鱼，正经活几乎一件没碰。", .rarity = Rarity::epic},
    {.id = "epic_swing_route", .title = "卷摸两开花", .desc = "你既卷得动也摸得狠，老板和鱼塘都离不开你。", .rarity = Rarity::epic},
    {.id = "epic_overheated_trigger", .title = "刷屏过载", .desc = "你刷手机、看视频连轴转，大脑已经开始发烫。", .rarity = Rarity::epic},
    {.id = "legend_overheated_content", .title = "最后一个循环", .desc = "你上头后刷个没完，连老板查岗都没能让你停下。", .rarity = Rarity::legendary},
    {.id = "legend_hemorrhoids_toilet", .title = "痔在必得", .desc = "痔疮都找上门了，你照样雷打不动去蹲坑。", .rarity = Rarity::legendary},
    {.id = "legend_breakdown_sick_leave", .title = "请假键救我", .desc = "在崩溃的边缘，你按下请假键，救了自己一命。", .rarity = Rarity::legendary},
    {.id = "legend_reliable_sneaky_slack", .title = "阳奉阴违大师", .desc = "你先老老实实干足正事，赢得信任后转身就摸。", .rarity = Rarity::legendary},
    {.id = "legend_overheated_qte_fail", .title = "上头翻车实录", .desc = "刷上头的你正面撞上老板查岗，当场翻了车。", .rarity = Rarity::legendary},
    {.id = "legend_high_sus_survivor", .title = "刀尖摸鱼", .desc = "老板早已疑心重重，你却一次次全身而退。", .rarity = Rarity::legendary},
    // Special, detected after night-shop purchases.
    {.id = "rare_shop_snack_addict", .title = "零食续命", .desc = "你买了三次小零食，抽屉快成了公司小卖部。", .rarity = Rarity::rare},
    {.id = "rare_shop_noise_cancel_fan", .title = "降噪信徒", .desc = "你买下两副降噪耳机，同事的键盘声终于消失了。", .rarity = Rarity::rare},
    {.id = "rare_shop_stress_toy_fan", .title = "解压捏捏乐", .desc = "三个解压玩具都捏变了形，老板的脸还是原样。", .rarity = Rarity::rare},
    {.id = "rare_shop_bubble_tea_fan", .title = "奶茶本命", .desc = "第三杯奶茶下肚，你的血管里流的都是珍珠。", .rarity = Rarity::rare},
    {.id = "rare_shop_offline_habit", .title = "断网早睡党", .desc = "你三次睡前断网，连手机都学会了早睡早起。", .rarity = Rarity::rare},
    {.id = "rare_shop_late_dinner_regular", .title = "便利店熟客", .desc = "你买了三回便利店晚饭，店员一见你就去热饭。", .rarity = Rarity::rare},
    {.id = "rare_shop_fake_overtime", .title = "伪加班专家", .desc = "你两次买下假加班记录，勤奋人设稳稳立住了。", .rarity = Rarity::rare},
    {.id = "epic_shop_recovery_all", .title = "回血全家桶", .desc = "奶茶、零食、解压玩具和晚饭，你一样不落全买齐了。", .rarity = Rarity::epic},
    {.id = "epic_shop_big_spender", .title = "夜市大户", .desc = "你在夜市撒出了两百块，工资到账当晚就花光了。", .rarity = Rarity::epic},
    {.id = "epic_shop_daily_buyer", .title = "天天来报到", .desc = "你连着三晚下班都来买东西，打卡比上班还准时。", .rarity = Rarity::epic},
    {.id = "legend_shop_completionist", .title = "夜市全勤奖", .desc = "夜市的货架被你逛了个遍，几乎每样都买过。", .rarity = Rarity::legendary},
});
// clang-format on

inline constexpr std::size_t ACHIEVEMENT_COUNT = ACHIEVEMENT_TABLE.size();

// When a common tier holds: from `min_day` on, by `streak` in a row or by `total` in the run.
struct TierThreshold {
    // Length of the unbroken run that ends with the newest action. Zero or less turns this route
    // off, leaving the total as the one way to the tier.
    int streak;
    // Uses over the whole run, in any order. This route has no off value: a zero here would be met
    // by an action that was never taken.
    int total;
    // Inclusive, so a value of 5 opens the tier on day 5. Before that, neither streak nor total
    // counts towards it, but totals gathered earlier do count once it opens.
    int min_day;
};

// Thresholds depend on the mode alone; the actions with tiers all share the same three within a
// mode.
struct ModeTiers {
    // Compared as exact text with the run's mode string, so the spelling must match it.
    std::string_view mode;
    // Ordered lowest first. The index is also the index into an action row's tier ids, so entry 0
    // decides the common achievement and entry 2 the epic one. Reordering the entries would hand
    // out the wrong ids.
    std::array<TierThreshold, 3> tiers;
};

}  // namespace deskfish

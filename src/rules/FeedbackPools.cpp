/*
 * Supplies the text pools for a turn: feedback for each action, lines for a lost excuse game, and
 * asides for the conditions the player holds. The action pools stand alone and are tied to their
 * actions elsewhere by name. The asides go through two steps here: STATE_FLAVOR ties each pool to
 * a condition id, then flavor_by_priority joins those rows with a ranking into FLAVOR_BY_PRIORITY,
 * so that a reader can stop at the first condition held. All of it is built and checked at compile
 * time, and a gap or a repeated line in a pool stops the build.
 */
#include "rules/EventTables.h"

// The lines of each action, named by its row in Actions.h: the turn's feedback, and the lost
// excuse game's.
namespace deskfish::action_lines {

using event_tables::all_distinct;
using event_tables::all_filled;

using Pool12 = std::array<std::string_view, 12>;

// Each line is a complete sentence with its own closing punctuation, because an aside may follow
// it directly. The type fixes the length: a thirteenth line does not compile, and a missing one
// leaves an empty entry for the checks below to catch.
constexpr Pool12 FEEDBACK_BROWSE_PHONE{
    "你拇指一划，又刷到一条“打工人必看”的短视频。",
    "你把手机藏在键盘后面，低头假装在看文件。",
    "你点开购物车看了三遍，最后还是没舍得下单。",
    "你在朋友圈给前同事的旅游照点了个赞。",
    "你刷到一篇长文，只看了标题就默默点了收藏。",
    "你把热搜从第一条一路翻到了第五十条。",
    "你在外卖软件上对比了十分钟，决定中午还是吃老三样。",
    "你点开天气预报，发现周末又要下雨。",
    "你在评论区看网友吵架，看得比正文还起劲。",
    "你在二手平台上蹲一台降价的咖啡机，十分钟里刷新了十几次。",
    "你刷到一只会自己开门的猫，偷偷截图存进了相册。",
    "你打开炒股软件看了一眼，又面无表情地关掉了。",
};

constexpr Pool12 FEEDBACK_WORK_HARD{
    "你终于把那张拖了三天的表格填完了。",
    "你一口气回完了邮箱里所有标红的邮件。",
    "你对着需求文档逐条核对，连标点都没放过。",
    "你把乱糟糟的文件夹按日期重新整理了一遍。",
    "你写完一段代码，一次就跑通了，心里暗爽。",
    "你认认真真写完周报，还顺手配了三张图表。",
    "你把会议纪要整理得条理分明，比会议本身还有条理。",
    "你埋头改完了方案的第五版，脖子都僵了。",
    "你主动把积压的工单清掉了一大半。",
    "你盯着屏幕敲了整整一个小时，手边的咖啡早就凉透了。",
    "你给客户回了一封措辞得体的长邮件。",
    "你把明天开会要用的材料提前打印好，还装订得整整齐齐。",
};

// The lines must suit any moment of the run, as nothing here ties one to a day, a condition or an
// earlier line.
constexpr Pool12 FEEDBACK_CHAT_COWORKER{
    "你和同事头挨着头，小声猜谁又在偷偷面试。",
    "同事凑到你耳边说，行政的小王下个月要辞职了。",
    "你和对桌交换了一个眼神，彼此心照不宣地叹了口气。",
    "你借着递文件的工夫，跟同事聊起了昨晚的球赛。",
    "你和同事在茶水间边泡茶边数，今天例会上老板说了几次“对齐”。",
    "同事神秘兮兮地问你，知不知道楼下新开了家奶茶店。",
    "你跟同事研究了半天，到底是谁偷吃了冰箱里的蛋糕。",
    "你假装请教问题，其实是跟同事商量周末去哪儿玩。",
    "同事给你看她家猫的新照片，你真心实意地夸了好几句。",
    "你和同事互相安利了几部最近在追的剧。",
    "你从同事那儿打听到了下季度调薪的小道消息。",
    "你和隔壁工位一起打赌，今天老板会不会又留下来加班。",
};

// The player only looks busy in these lines; finished work belongs in the work_hard pool.
constexpr Pool12 FEEDBACK_FAKE_WORK{
    "你在键盘上噼里啪啦乱敲一通，屏幕上全是看不懂的字符。",
    "你把同一份文档上下滚动了二十遍。",
    "你皱着眉盯着一张早就做完的表格，看起来无比投入。",
    "你打开了八个窗口，把任务栏挤得满满当当。",
    "你拿起笔在本子上画满了圈圈，远远看去像在列计划。",
    "你对着屏幕频频点头，仿佛在思考什么重大决策。",
    "你把鼠标在两个单元格之间来回点了半个小时。",
    "你开着一封空白邮件，光标在那儿一闪一闪了很久。",
    "你托着下巴凝视着报表，其实在想晚饭吃什么。",
    "你把文件另存为“最终版”“最终版2”和“真·最终版”。",
    "你戴上耳机、眉头紧锁，摆出一副谁也别来打扰的架势。",
    "你把一段话删了又打、打了又删，进度始终为零。",
};

constexpr Pool12 FEEDBACK_CHAT_FRIEND{
    "你在群里发了一句“上班好累”，瞬间收到十几个同款表情。",
    "你和网友吐槽老板，对方回了你一长串“哈哈哈”。",
    "你跟网友约好下班一起开黑，打字的手都轻快了起来。",
    "你一边打字一边憋笑，脸上还得保持开会时的严肃。",
    "网友给你发了一张他工位的照片，比你的还乱。",
    "你和网友争了半天甜粽子和咸粽子哪个好吃。",
    "你在聊天框里打了一大段，又全删了，只回了个“嗯”。",
    "你给网友分享了一首歌，对方秒回说已经单曲循环了。",
    "网友问你今天摸鱼了没，你回了个意味深长的微笑。",
    "你跟网友交换了各自公司最离谱的规定。",
    "你把网友的备注改成了“财务部张姐”，聊起来心安理得。",
    "你和网友约好互相监督喝水，结果谁都没去接水。",
};

constexpr Pool12 FEEDBACK_WATCH_VIDEO{
    "你看完了一集五分钟的美食探店，离午饭还早就饿了。",
    "你把视频窗口缩成邮票大小，藏在了表格后面。",
    "你看到一个搞笑片段，咬着嘴唇才没笑出声。",
    "你把倍速调到两倍，想赶在老板回来前看完这一集。",
    "你看了一段收纳教程，觉得自己的桌子也该收拾了。",
    "你刷到一期科普视频，突然知道了章鱼有三颗心脏。",
    "你看着视频里别人在海边度假，默默叹了口气。",
    "你跳过片头、跳过广告，直奔最精彩的部分。",
    "你看了一段猫咪打翻水杯的合集，嘴角怎么都压不住。",
    "你把弹幕关了又开、开了又关，最后还是留着看热闹。",
    "你追的剧刚好更新，忍不住先看了开头十分钟。",
    "你看了一段手工视频，心想哪天自己也要试试。",
};

constexpr Pool12 FEEDBACK_PLAY_GAME{
    "你把游戏音效全关了，在一片静音里打完了一局。",
    "你的手指在屏幕上飞快滑动，终于过了卡了三天的那一关。",
    "你抽卡抽到一张稀有角色，差点拍桌子叫好。",
    "你趁着加载画面，抬头瞄了一眼老板的办公室。",
    "你在消消乐里打出一个五连消，心情大好。",
    "你把游戏窗口调成了灰扑扑的配色，远看像一张表格。",
    "队友在消息里疯狂催你，你只能在桌子底下飞快地回。",
    "你差一点就赢了，气得在心里默默复盘了三遍。",
    "你收完了农场里的菜，又顺手种上了新的一茬。",
    "你领完每日签到奖励，顺手把体力也清空了。",
    "你在排行榜上超过了前同事，得意地截了个图。",
    "你操作失误掉了一条命，硬生生把叹气咽了回去。",
};

constexpr Pool12 FEEDBACK_TOILET{
    "你坐在马桶上刷了十分钟手机，起身时腿都麻了。",
    "你在洗手台前慢悠悠地洗了三遍手。",
    "隔壁隔间也有人在外放短视频，你们隔着挡板达成了某种默契。",
    "你对着镜子理了理头发，顺便发了会儿呆。",
    "你把攒了一上午的私人消息挨个回完，才慢吞吞地走出来。",
    "你特意绕远路去了另一层楼的洗手间，顺便散了个步。",
    "你在厕所里深呼吸了几次，感觉自己又能撑一会儿了。",
    "隔板那头有两个同事在聊你们组的八卦，你屏住呼吸听完了全程。",
    "你对外宣称厕所要排队，其实在走廊窗边看了好一会儿风景。",
    "你在厕所门口撞见了老板，尴尬地点了点头。",
    "你打完一局小游戏才按下冲水键，权当是胜利的音效。",
    "你对着烘手机吹了半天手，迟迟不想回工位。",
};

// The all_filled half also catches a forgotten comma. The compiler joins two neighbouring literals
// into one, so twelve texts become eleven and the last entry is left empty. The all_distinct half
// catches a line pasted twice into one pool, but not one shared by two pools.
static_assert(all_filled(FEEDBACK_BROWSE_PHONE) && all_distinct(FEEDBACK_BROWSE_PHONE));
static_assert(all_filled(FEEDBACK_WORK_HARD) && all_distinct(FEEDBACK_WORK_HARD));
static_assert(all_filled(FEEDBACK_CHAT_COWORKER) && all_distinct(FEEDBACK_CHAT_COWORKER));
static_assert(all_filled(FEEDBACK_FAKE_WORK) && all_distinct(FEEDBACK_FAKE_WORK));
static_assert(all_filled(FEEDBACK_CHAT_FRIEND) && all_distinct(FEEDBACK_CHAT_FRIEND));
static_assert(all_filled(FEEDBACK_WATCH_VIDEO) && all_distinct(FEEDBACK_WATCH_VIDEO));
static_assert(all_filled(FEEDBACK_PLAY_GAME) && all_distinct(FEEDBACK_PLAY_GAME));
static_assert(all_filled(FEEDBACK_TOILET) && all_distinct(FEEDBACK_TOILET));

// The first line of the first five pools turns the right excuse back on the player as a question.
constexpr std::array<std::string_view, 7> EXCUSE_FAIL_WATCH_VIDEO{
    "“你在看演示视频？”老板指着满屏飘过的弹幕冷笑了一声。",
    "屏幕上恰好跳出一行“下集更精彩”，老板一个字都没再听你解释。",
    "老板听见你耳机里漏出来的综艺笑声，根本不信你的话。",
    "你的播放器旁边还挂着一排“猜你喜欢”，老板一眼就看穿了。",
    "你的耳机线一路连到手机上，老板顺着线就找到了正在播放的剧。",
    "屏幕角落的主播还在挥手喊大家点关注，你的解释不攻自破。",
    "老板瞥见视频标题里的“名场面”三个字，脸当场就黑了。",
};

// The quoted question in the first line repeats the action's right excuse, so it has to be
// reworded together with that option in the action's row.
constexpr std::array<std::string_view, 6> EXCUSE_FAIL_PLAY_GAME{
    "“你在测操作反馈？”老板看着你屏幕上“胜利”两个大字反问道。",
    "你的手机还在震，游戏里的队友正催你赶紧复活。",
    "老板听见你桌下传来一声“五杀”，脸色顿时变了。",
    "屏幕上的血条和技能栏出卖了你，老板一个字都不信。",
    "你的拇指还按在虚拟摇杆的位置，老板一眼就看明白了。",
    "游戏的结算界面还亮着，你说什么都显得苍白。",
};

// get_excuse_reason takes a line from such a pool after a lost excuse game, so each one must show
// why the boss does not believe the player.
constexpr std::array<std::string_view, 6> EXCUSE_FAIL_CHAT_COWORKER{
    "“同事刚找你对需求？”老板扭头看向那位正在嗑瓜子的同事。",
    "你们俩的笑声半个办公室都听见了，怎么看都不像在谈正事。",
    "同事一看老板过来就溜回了工位，把你一个人晾在原地。",
    "老板听到的最后一句是“那家火锅真的绝了”，你的解释毫无说服力。",
    "你手里还攥着同事塞给你的半块饼干，说什么都没人信。",
    "老板刚刚亲眼看见你俩凑在一起，比比划划地聊八卦。",
};

constexpr std::array<std::string_view, 6> EXCUSE_FAIL_CHAT_FRIEND{
    "“你在回客户消息？”老板盯着你聊天窗口里那一串表情包反问。",
    "你的聊天框里刷满了“哈哈哈哈哈哈”，老板的眉毛挑得老高。",
    "聊天框顶上的备注写着“饭搭子”，你的说法瞬间露馅。",
    "对话框里那只柴犬头像还在不停冒新消息，老板根本不用再问。",
    "老板看见你嘴角还挂着没收住的笑，哪像在干正事。",
    "你刚发出去的那句“老板又在转悠了”，正好被老板看了个正着。",
};

constexpr std::array<std::string_view, 6> EXCUSE_FAIL_BROWSE_PHONE{
    "“你在查工作群消息？”老板看着你手机上正在播放的短视频挑了挑眉。",
    "你的手机屏幕上还挂着直播间的小黄车，这借口怎么听都不对劲。",
    "老板看到你的手机屏幕还停在购物软件的结算页上。",
    "你的拇指还停在往上划的姿势，熟练得一看就是老手。",
    "手机里突然传出一句“家人们下单立减”，你的理由当场破产。",
    "老板瞥见你的屏幕使用时间，今天刷手机已经超过三小时。",
};

// This pool and the next one quote no excuse, so their lines do not depend on how the answers are
// worded.
constexpr std::array<std::string_view, 6> EXCUSE_FAIL_FAKE_WORK{
    "老板凑近一看，你的文档从早上到现在只写了一个标题。",
    "你的表格里全是乱敲出来的字母，老板的眉头拧成了疙瘩。",
    "老板发现你的鼠标已经五分钟没动过了。",
    "你说得头头是道，可屏幕上那份报表的日期是去年的。",
    "老板翻了翻你的文件，发现“最终版”和“初稿”一字不差。",
    "老板随手点开你的进度表，上面的数字和昨天一模一样。",
};

constexpr std::array<std::string_view, 6> EXCUSE_FAIL_TOILET{
    "老板刚在厕所门口亲眼看着你进去，你的说法当场露馅。",
    "你离开工位快半小时了，回来却两手空空，什么也没带。",
    "打印机旁边的同事说，今天压根没见过你。",
    "保洁阿姨刚跟老板说过，你在隔间里待了整整一刻钟。",
    "你袖口还湿着一片洗手池溅上的水，这个借口实在站不住脚。",
    "你的椅子都凉透了，老板根本不信你只是出去了一下。",
};

// The excuse pools state their lengths one by one, so the number in the type has to grow with the
// lines. Set too high, it leaves empty entries that fail here; set too low, it does not compile.
static_assert(all_filled(EXCUSE_FAIL_WATCH_VIDEO) && all_distinct(EXCUSE_FAIL_WATCH_VIDEO));
static_assert(all_filled(EXCUSE_FAIL_PLAY_GAME) && all_distinct(EXCUSE_FAIL_PLAY_GAME));
static_assert(all_filled(EXCUSE_FAIL_CHAT_COWORKER) && all_distinct(EXCUSE_FAIL_CHAT_COWORKER));
static_assert(all_filled(EXCUSE_FAIL_CHAT_FRIEND) && all_distinct(EXCUSE_FAIL_CHAT_FRIEND));
static_assert(all_filled(EXCUSE_FAIL_BROWSE_PHONE) && all_distinct(EXCUSE_FAIL_BROWSE_PHONE));
static_assert(all_filled(EXCUSE_FAIL_FAKE_WORK) && all_distinct(EXCUSE_FAIL_FAKE_WORK));
static_assert(all_filled(EXCUSE_FAIL_TOILET) && all_distinct(EXCUSE_FAIL_TOILET));

}  // namespace deskfish::action_lines

namespace deskfish::event_tables {

namespace {

// Asides: one full sentence in full-width parentheses, appended straight after a feedback line.
constexpr std::array<std::string_view, 4> FLAVOR_GUILTY{
    "（你总觉得背后有一双眼睛在盯着你。）",
    "（每次有人走过，你的心都会提到嗓子眼。）",
    "（你下意识地把身子往隔板后面缩了缩。）",
    "（你连呼吸都放轻了，生怕引起别人注意。）",
};

// An aside can land behind the feedback of any action, so it speaks of the player's state and not
// of what was just done.
constexpr std::array<std::string_view, 4> FLAVOR_TIRED{
    "（你的眼皮沉得像挂了两块砖。）",
    "（屏幕上的字开始在你眼前打转。）",
    "（你悄悄打了个哈欠，眼泪都挤出来了。）",
    "（你感觉脑子像一团泡过水的棉花。）",
};

// Three lines are enough here: a pool may have its own length, as long as the array's size matches
// it.
constexpr std::array<std::string_view, 3> FLAVOR_RELIABLE{
    "（路过的同事向你投来了赞许的目光。）",
    "（你的背挺得笔直，浑身散发着“交给我吧”的气场。）",
    "（同事有事都先来问你，你成了组里的定心丸。）",
};

constexpr std::array<std::string_view, 4> FLAVOR_HEMORRHOIDS{
    "（你换了个坐姿，屁股还是隐隐作痛。）",
    "（椅子仿佛长满了钉子，你坐立难安。）",
    "（你悄悄往椅子上垫了件外套。）",
    "（每次起身，你都忍不住倒吸一口凉气。）",
};

constexpr std::array<std::string_view, 4> FLAVOR_OVERHEATED{
    "（你的手指根本停不下来。）",
    "（你的脑子里只剩下“再来一个”。）",
    "（你的脸被屏幕映得发烫。）",
    "（时间在你这里仿佛失去了意义。）",
};

// This condition ranks last, so these asides come up only when no other condition with a pool is
// held.
constexpr std::array<std::string_view, 4> FLAVOR_RELIABLE_PLUS{
    "（你已经想不起上一次摸鱼是什么时候了。）",
    "（老板看你的眼神多了几分期待，你的肩膀却更沉了。）",
    "（你的键盘声整齐得像一台节拍器。）",
    "（你隐隐觉得自己正在变成一台工作机器。）",
};

constexpr std::array<std::string_view, 4> FLAVOR_DEPRESSED{
    "（你看什么都提不起兴趣。）",
    "（窗外阳光正好，你的心里却一直在下雨。）",
    "（你盯着屏幕发呆，连叹气都觉得累。）",
    "（你试着挤出一个笑，嘴角却怎么也提不起来。）",
};

// Burnout ranks first, so while it is held these lines displace the asides of all other
// conditions.
constexpr std::array<std::string_view, 4> FLAVOR_BURNOUT{
    "（你的脑袋嗡嗡作响，身体像被掏空了一样。）",
    "（你的心跳快得不正常，手脚却一片冰凉。）",
    "（你感觉自己随时都会从椅子上滑下去。）",
    "（你的身体在尖叫，可你已经没力气回应了。）",
};

constexpr std::array<std::string_view, 4> FLAVOR_TENSE{
    "（你的肩膀绷得像一根拉满的弦。）",
    "（你不自觉地咬紧了牙关。）",
    "（一点风吹草动都能让你心里一紧。）",
    "（你的手指一直在桌面上轻轻敲个不停。）",
};

// Anxious ranks just above tense; a player who holds both gets a line from this pool.
constexpr std::array<std::string_view, 4> FLAVOR_ANXIOUS{
    "（你的手心一直在冒汗。）",
    "（你每隔几秒就忍不住往门口瞟一眼。）",
    "（你的心怦怦直跳，像在胸口打鼓。）",
    "（你脑子里不停预演着被抓包的一百种场景。）",
};

constexpr std::array<std::string_view, 4> FLAVOR_BREAKDOWN{
    "（你握着鼠标的手在微微发抖。）",
    "（鼻子一酸，眼眶已经悄悄红了。）",
    "（你的视线时不时模糊成一片。）",
    "（你在心里默念“再坚持一下”，已经念到第九十九遍了。）",
};

constexpr std::array<std::string_view, 4> FLAVOR_TOILET_SLACK{
    "（你的腿已经不由自主地朝厕所的方向迈了。）",
    "（保洁阿姨看你的眼神越来越熟悉了。）",
    "（你已经摸清了哪个隔间的门锁不好使。）",
    "（你在心里盘算着下一次去厕所的最佳时机。）",
};

// Checks that each line is wrapped in full-width parentheses with something between them, and that
// no line comes twice. It needs no all_filled, since an empty line is already too short.
template <std::size_t N>
constexpr bool is_aside_pool(const std::array<std::string_view, N>& lines) {
    constexpr std::string_view open = "（";
    constexpr std::string_view close = "）";
    for (std::string_view line : lines)
        if (line.size() <= open.size() + close.size() || line.substr(0, open.size()) != open ||
            line.substr(line.size() - close.size()) != close)
            return false;
    return all_distinct(lines);
}

// The five asserts name all twelve pools by hand, so a new pool has to be added to one of them.
static_assert(is_aside_pool(FLAVOR_GUILTY) && is_aside_pool(FLAVOR_TIRED) && is_aside_pool(FLAVOR_RELIABLE));
static_assert(is_aside_pool(FLAVOR_HEMORRHOIDS) && is_aside_pool(FLAVOR_OVERHEATED));
static_assert(is_aside_pool(FLAVOR_RELIABLE_PLUS) && is_aside_pool(FLAVOR_DEPRESSED));
static_assert(is_aside_pool(FLAVOR_BURNOUT) && is_aside_pool(FLAVOR_TENSE) && is_aside_pool(FLAVOR_ANXIOUS));
static_assert(is_aside_pool(FLAVOR_BREAKDOWN) && is_aside_pool(FLAVOR_TOILET_SLACK));

}  // namespace

// The order of these rows does not matter, because they are matched by key. Each key must be
// spelled as in CONDITION_IDS, or its condition ends up without lines and the last check fails. Of
// the 13 conditions only "protected" has no row.
constexpr std::array<KeyedLines, 12> STATE_FLAVOR{{
    {"guilty", FLAVOR_GUILTY},
    {"tired", FLAVOR_TIRED},
    {"reliable", FLAVOR_RELIABLE},
    {"hemorrhoids", FLAVOR_HEMORRHOIDS},
    {"overheated", FLAVOR_OVERHEATED},
    {"reliable_plus", FLAVOR_RELIABLE_PLUS},
    {"depressed", FLAVOR_DEPRESSED},
    {"burnout", FLAVOR_BURNOUT},
    {"tense", FLAVOR_TENSE},
    {"anxious", FLAVOR_ANXIOUS},
    {"breakdown", FLAVOR_BREAKDOWN},
    {"toilet_slack", FLAVOR_TOILET_SLACK},
}};

namespace {

// Highest first. Being protected has no asides.
constexpr std::array<Condition, 12> FLAVOR_PRIORITY{
    Condition::burnout,      Condition::breakdown, Condition::depressed,   Condition::anxious,
    Condition::tense,        Condition::overheated, Condition::toilet_slack, Condition::guilty,
    Condition::hemorrhoids,  Condition::tired,     Condition::reliable,    Condition::reliable_plus,
};

// Joins the ranking with the pools by id. For i = 0 the condition is burnout, its id is "burnout",
// and the eighth row of STATE_FLAVOR supplies the lines. Doing this at compile time spares the
// lookup by string during a turn.
constexpr std::array<ConditionFlavor, 12> flavor_by_priority() {
    // The braces leave each pool empty at first, so a condition that finds no row stays empty, and
    // that is what every_priority_has_asides looks for.
    std::array<ConditionFlavor, 12> out{};
    for (std::size_t i = 0; i < FLAVOR_PRIORITY.size(); ++i) {
        out[i].condition = FLAVOR_PRIORITY[i];
        // The loop runs on after a match, so a later row with the same key would win. That cannot
        // pass the check: twelve different conditions need twelve different keys, and there are
        // just twelve rows.
        for (const KeyedLines& pool : STATE_FLAVOR)
            if (pool.key == condition_id(FLAVOR_PRIORITY[i])) out[i].lines = pool.lines;
    }
    return out;
}

// Each condition once, each with its pool: the first one held always has an aside to give.
constexpr bool every_priority_has_asides(const std::array<ConditionFlavor, 12>& flavors) {
    for (std::size_t i = 0; i < flavors.size(); ++i) {
        // An empty pool would be chosen as soon as its condition was the first one held, and would
        // leave nothing to pick from.
        if (flavors[i].lines.empty()) return false;
        // A condition listed twice would take the place of another one, since the ranking has
        // exactly twelve places.
        for (std::size_t j = i + 1; j < flavors.size(); ++j)
            if (flavors[i].condition == flavors[j].condition) return false;
    }
    return true;
}

}  // namespace

// Has to stay below STATE_FLAVOR and FLAVOR_PRIORITY, whose values the compiler needs at this
// point. To change which aside wins, reorder FLAVOR_PRIORITY; this table follows.
constexpr std::array<ConditionFlavor, 12> FLAVOR_BY_PRIORITY = flavor_by_priority();
static_assert(every_priority_has_asides(FLAVOR_BY_PRIORITY));

}  // namespace deskfish::event_tables

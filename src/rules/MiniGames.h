#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace deskfish {

// The boss-check mini-games. The view and the logs name them by their id; the per-mode
// numbers of each (weight, extra time) sit in the mode rows in this order.
enum class MiniGame : std::uint8_t { tap, choice, excuse, drag_hide, rhythm };

inline constexpr std::size_t MINI_GAME_COUNT = 5;

// The turn result's line after a mini-game, one drawn from the pool of the outcome.
namespace mini_game_lines {

inline constexpr std::array<std::string_view, 10> TAP_WIN{
    "你一阵狂点，赶在老板走到身后前切回了工作界面。",
    "鼠标都快被你点冒烟了，屏幕总算在最后一刻回到了文档上。",
    "你的手指快出了残影，老板走近时只看到一份正经的报告。",
    "一通连击过后，屏幕恢复了工作的模样，老板什么也没发现。",
    "你疯狂点击关闭按钮，赶在老板转过拐角前收拾得干干净净。",
    "咔嗒咔嗒一阵急响，等老板站定时你已经在认真打字了。",
    "你的手速救了你一命，最后一个窗口在老板抬眼前关上了。",
    "你像弹钢琴一样连点鼠标，工作界面及时铺满了屏幕。",
    "连点十几下之后，屏幕上只剩下一封写了一半的邮件。",
    "老板走到你身边时，你刚好点下最后一下，屏幕上一片正经。",
};

inline constexpr std::array<std::string_view, 10> TAP_LOSE{
    "你还没点完，老板已经站在了你的椅子后面。",
    "手指跟不上心跳，老板的影子已经投在了你的屏幕上。",
    "你刚点到一半，就听见身后传来一声咳嗽。",
    "窗口还没关完，老板的手已经搭上了你的椅背。",
    "你拼命点击，可老板早就在背后看了好一会儿。",
    "有个弹窗死活关不掉，老板在你身后轻轻“嗯？”了一声。",
    "你慢了半拍，一回头正好对上老板的目光。",
    "鼠标卡了一下，老板已经把屏幕上的内容看得一清二楚。",
    "你点得手都酸了，转身却发现老板一直站在那儿。",
    "还差两下就切回去了，可老板已经俯身凑到了屏幕前。",
};

inline constexpr std::array<std::string_view, 13> CHOICE_WIN{
    "你一键切出Excel，满屏的数字让老板满意地走开了。",
    "表格窗口弹出的一瞬间，老板的目光刚好落到屏幕上，点点头就走了。",
    "你切到Excel的速度比老板的脚步还快，他什么也没看出来。",
    "密密麻麻的报表及时盖住了一切，老板扫了一眼便转身离开。",
    "老板看见你对着Excel皱眉沉思，欣慰地拍了拍你的椅背。",
    "Excel稳稳地占满了整个屏幕，老板“嗯”了一声，继续巡视去了。",
    "你调出一张满是公式的表格，老板看得一头雾水，只好走开。",
    "千钧一发之际表格弹了出来，老板只看见一排排整齐的数据。",
    "你熟练地切到Excel，还顺手选中了一列数字，演得滴水不漏。",
    "屏幕上的柱状图让老板以为你在做季度分析，他满意地离开了。",
    "你切窗口的动作干净利落，老板只瞥见一片表格的绿色。",
    "老板凑近看了看那张Excel，没找出任何破绽，背着手走了。",
    "表格准时登场，老板示意你继续，脚步声渐渐远去。",
};

inline constexpr std::array<std::string_view, 13> CHOICE_LOSE{
    "你慌乱中切出了购物车页面，老板盯着那双打折球鞋沉默了。",
    "弹出来的不是表格，而是你和网友的聊天记录，老板的脸色沉了下来。",
    "你点错了窗口，屏幕上赫然是一局刚开的游戏。",
    "切出来的竟然是招聘网站，老板意味深长地看了你一眼。",
    "你想切表格，结果切出了一段正在播放的综艺。",
    "屏幕上跳出一张猫咪表情包，老板的眉头越皱越紧。",
    "你手忙脚乱地切到了外卖页面，订单上写着“奶茶两杯”。",
    "老板看着屏幕上的小说章节，问你这是哪个项目的文档。",
    "窗口切错了，满屏都是吐槽老板的帖子。",
    "你切出了一篇旅游攻略，老板问你是不是打算请假。",
    "本该是报表的位置，出现了一张你的游戏战绩截图。",
    "你切出了一个空空如也的桌面，老板问你刚才那个窗口去哪了。",
    "你点开的居然是相亲网站，老板愣了三秒，默默记下了什么。",
};

inline constexpr std::array<std::string_view, 11> EXCUSE_WIN{
    "老板想了想，觉得你说得挺有道理，就没再追问。",
    "你的解释合情合理，老板点点头走开了。",
    "老板“哦”了一声，似乎被你说服了。",
    "你说得面不改色，老板找不出破绽，只好作罢。",
    "老板半信半疑地看了你一眼，最后还是放过了你。",
    "你的理由无懈可击，老板甚至叮嘱你别太累。",
    "老板听完若有所思，转身去问别人了。",
    "你的语气诚恳又自然，老板完全没起疑心。",
    "老板挥挥手说了句“那你忙”，你暗暗松了口气。",
    "这个说法听起来太像真的了，老板连你的屏幕都没再看。",
    "老板被你一本正经的样子唬住了，只嘱咐你抓紧时间。",
};

inline constexpr std::array<std::string_view, 3> EXCUSE_LOSE{
    "老板刚才看到的可不是这么回事，你的解释根本对不上号。",
    "你说的和屏幕上的画面完全是两码事，老板冷冷地看着你。",
    "这个理由跟老板亲眼所见的一幕压根不沾边。",
};

inline constexpr std::array<std::string_view, 5> DRAG_HIDE_WIN{
    "你一把将东西藏好，老板到跟前时桌面干干净净。",
    "那件不该出现的东西，在老板走近之前就从桌上消失得无影无踪。",
    "你手一挥就把它藏了起来，老板什么也没看见。",
    "桌面瞬间恢复整洁，老板只看到一摞正经的文件。",
    "你不动声色地把罪证藏妥，老板路过时一切如常。",
};

inline constexpr std::array<std::string_view, 5> DRAG_HIDE_LOSE{
    "你藏得太慢，老板已经看见了桌上的东西。",
    "东西只塞进去一半，剩下一半明晃晃地露在外面。",
    "你藏得不够深，露出来的那一角正好被老板看见。",
    "你手忙脚乱地把东西碰掉在地上，它正好滚到老板脚边。",
    "你刚伸手去藏，老板的手已经搭在了你的椅背上。",
};

inline constexpr std::array<std::string_view, 5> RHYTHM_WIN{
    "你的键盘声节奏均匀，听起来就像在赶一份重要的报告。",
    "嗒嗒嗒的敲击声有板有眼，老板满意地走开了。",
    "你打字的节奏稳得像个资深员工，老板毫无怀疑。",
    "键盘声起落有致、张弛有度，完美复刻了认真工作的样子。",
    "你敲出了一段一气呵成的节奏，老板还以为你灵感爆发了。",
};

inline constexpr std::array<std::string_view, 5> RHYTHM_LOSE{
    "你的打字节奏乱成一团，听起来就像在乱按键盘。",
    "键盘声时快时慢、毫无章法，老板一听就知道你在装。",
    "你敲着敲着突然停住了，老板盯着你一动不动的手指。",
    "节奏一乱，你连着敲出一长串空格，场面十分尴尬。",
    "你的键盘声和屏幕上的内容完全对不上，演技彻底穿帮。",
};

}  // namespace mini_game_lines

// Every fact of a mini-game the rules and the check's flow ask about.
struct MiniGameRow {
    MiniGame game;
    std::string_view id;
    bool timed;       // the conditions that shorten or lengthen the countdown show on it
    bool pressed;     // the conditions that change the number of presses show on it
    bool excuse;      // asks the three excuses of the last action; a lost one may use its lines
    std::span<const std::string_view> win_lines;
    std::span<const std::string_view> lose_lines;
};

// clang-format off
inline constexpr std::array<MiniGameRow, MINI_GAME_COUNT> MINI_GAME_ROWS{{
    {.game = MiniGame::tap, .id = "tap", .timed = true, .pressed = true, .excuse = false,
     .win_lines = mini_game_lines::TAP_WIN, .lose_lines = mini_game_lines::TAP_LOSE},
    {.game = MiniGame::choice, .id = "choice", .timed = true, .pressed = false, .excuse = false,
     .win_lines = mini_game_lines::CHOICE_WIN, .lose_lines = mini_game_lines::CHOICE_LOSE},
    {.game = MiniGame::excuse, .id = "excuse", .timed = true, .pressed = false, .excuse = true,
     .win_lines = mini_game_lines::EXCUSE_WIN, .lose_lines = mini_game_lines::EXCUSE_LOSE},
    {.game = MiniGame::drag_hide, .id = "drag_hide", .timed = true, .pressed = false, .excuse = false,
     .win_lines = mini_game_lines::DRAG_HIDE_WIN, .lose_lines = mini_game_lines::DRAG_HIDE_LOSE},
    // The rhythm keeps its own beat: no condition changes its time.
    {.game = MiniGame::rhythm, .id = "rhythm", .timed = false, .pressed = false, .excuse = false,
     .win_lines = mini_game_lines::RHYTHM_WIN, .lose_lines = mini_game_lines::RHYTHM_LOSE},
}};
// clang-format on

constexpr bool mini_games_in_enum_order() {
    for (std::size_t i = 0; i < MINI_GAME_ROWS.size(); ++i)
        if (static_cast<std::size_t>(MINI_GAME_ROWS[i].game) != i) return false;
    return true;
}
static_assert(mini_games_in_enum_order());

// Every pool has lines, none of them empty or twice in it.
constexpr bool lines_filled_and_distinct(std::span<const std::string_view> lines) {
    if (lines.empty()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) return false;
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (lines[i] == lines[j]) return false;
    }
    return true;
}
constexpr bool mini_game_lines_filled() {
    for (const MiniGameRow& row : MINI_GAME_ROWS)
        if (!lines_filled_and_distinct(row.win_lines) || !lines_filled_and_distinct(row.lose_lines)) return false;
    return true;
}
static_assert(mini_game_lines_filled());

constexpr std::size_t index_of(MiniGame game) { return static_cast<std::size_t>(game); }
constexpr const MiniGameRow& mini_game_row(MiniGame game) { return MINI_GAME_ROWS[index_of(game)]; }
constexpr std::string_view mini_game_id(MiniGame game) { return mini_game_row(game).id; }

// The one place a mini-game id becomes a MiniGame; nothing for an id we do not know.
constexpr std::optional<MiniGame> mini_game_of(std::string_view id) {
    for (const MiniGameRow& row : MINI_GAME_ROWS)
        if (row.id == id) return row.game;
    return std::nullopt;
}

}  // namespace deskfish

#include "screens/StartProblem.h"

#include <gtest/gtest.h>

namespace deskfish {
namespace {

// The console's sentence is shown as it is, path and all; without one the player still reads
// what went wrong. Every case says what to do and that the saves are safe.
TEST(StartProblemTest, SaysWhatWentWrongAndWhatToDo) {
    struct Case {
        StartProblem problem;
        std::string detail;
        std::string shown;
        std::string advice_starts;
    };
    const Case cases[] = {
        {StartProblem::resources_missing, "资源目录不存在：/opt/摸鱼 <旧>", "资源目录不存在：/opt/摸鱼 <旧>",
         "游戏的文件不完整"},
        {StartProblem::resources_missing, "", "找不到游戏的资源目录", "游戏的文件不完整"},
        {StartProblem::resources_broken, "行动表缺失或损坏（缺少 toilet）", "行动表缺失或损坏（缺少 toilet）",
         "游戏的数据文件缺失或损坏"},
        {StartProblem::window_failed, "", "游戏窗口无法加载", "请重新安装游戏后再试；从终端运行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const StartProblemTexts t = start_problem_texts(c.problem, c.detail);
        EXPECT_EQ(t.heading, "游戏无法启动");
        EXPECT_EQ(t.detail, c.shown);
        EXPECT_EQ(t.advice.rfind(c.advice_starts, 0), 0u) << t.advice;
        EXPECT_NE(t.advice.find("存档与成就不受影响"), std::string::npos) << t.advice;
        EXPECT_EQ(t.button, "退出");
    }
}

}  // namespace
}  // namespace deskfish

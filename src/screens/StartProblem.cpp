#include "screens/StartProblem.h"

namespace deskfish {

StartProblemTexts start_problem_texts(StartProblem problem, const std::string& detail) {
    StartProblemTexts t;
    t.window_title = "工位摸鱼记";
    t.heading = "游戏无法启动";
    t.button = "退出";
    switch (problem) {
    case StartProblem::resources_missing:
        t.detail = detail.empty() ? "找不到游戏的资源目录" : detail;
        t.advice = "游戏的文件不完整，请重新安装游戏后再试。";
        break;
    case StartProblem::resources_broken:
        t.detail = detail.empty() ? "游戏数据缺失或损坏" : detail;
        t.advice = "游戏的数据文件缺失或损坏，请重新安装游戏后再试。";
        break;
    case StartProblem::window_failed:
        t.detail = detail.empty() ? "游戏窗口无法加载" : detail;
        t.advice = "请重新安装游戏后再试；从终端运行 deskfish 可以看到详细原因。";
        break;
    }
    // Saves live elsewhere, and a player about to reinstall wants to know they are safe.
    t.advice += "存档与成就不受影响。";
    return t;
}

}  // namespace deskfish

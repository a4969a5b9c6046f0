#pragma once

#include <array>
#include <string_view>

#include "screens/QteGame.h"

namespace deskfish {

// The games that are only presses: mash the button, pick the work window, pick the excuse.

class QteTap final : public QteGame {
public:
    using QteGame::QteGame;
    void start(const QteStart& start) override;
    void press() override;
    void finish(bool success) override;
    std::vector<QteMove> moves(bool win) const override;

private:
    int _target = 0;
};

// The overlay's own short lines after a pick; the turn result has longer ones.
inline constexpr std::array<std::string_view, 3> PICK_WIN_LINES{
    "应对自如，暂时稳住了。",
    "回答得滴水不漏，局面先稳了。",
    "一气呵成，老板没再追问。",
};
inline constexpr std::array<std::string_view, 3> PICK_LOSE_LINES{
    "支支吾吾，老板眯起了眼睛。",
    "话说得太虚，老板起了疑心。",
    "犹豫了半拍，老板的眉头皱了起来。",
};

class QteChoice final : public QteGame {
public:
    static constexpr std::array<std::string_view, 4> KEYS{"Excel", "外卖", "视频", "游戏"};

    using QteGame::QteGame;
    void start(const QteStart& start) override;
    void pick(int index) override;
    void finish(bool success) override;
    int correct_index() const override { return _correct; }
    std::vector<QteMove> moves(bool win) const override;

private:
    int _correct = -1;
};

class QteExcuse final : public QteGame {
public:
    using QteGame::QteGame;
    void start(const QteStart& start) override;
    void pick(int index) override;
    void finish(bool success) override;
    int correct_index() const override { return _correct; }
    std::vector<QteMove> moves(bool win) const override;

private:
    int _correct = -1;
};

}  // namespace deskfish

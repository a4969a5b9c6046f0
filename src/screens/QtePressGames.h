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

// A game won by picking the right one of `options` controls.
class QtePick : public QteGame {
public:
    QtePick(QteHost& host, int options) : QteGame(host), _options(options) {}
    void pick(int index) override;
    void finish(bool success) override;
    int correct_index() const override { return _correct; }
    // Without a right answer there is nothing to pick: the player waits it out.
    std::vector<QteMove> moves(bool win) const override;

protected:
    // The pressed control and, on a wrong pick, the right one, marked on the screen.
    virtual void mark(int pressed, bool success) = 0;
    // Its controls off at the end.
    virtual void disable() = 0;

    int _correct = -1;

private:
    int _options;
};

class QteChoice final : public QtePick {
public:
    static constexpr std::array<std::string_view, 4> KEYS{"Excel", "外卖", "视频", "游戏"};

    explicit QteChoice(QteHost& host) : QtePick(host, 4) {}
    void start(const QteStart& start) override;

private:
    void mark(int pressed, bool success) override;
    void disable() override;
};

class QteExcuse final : public QtePick {
public:
    explicit QteExcuse(QteHost& host) : QtePick(host, 3) {}
    void start(const QteStart& start) override;

private:
    void mark(int pressed, bool success) override;
    void disable() override;
};

}  // namespace deskfish

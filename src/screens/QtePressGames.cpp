/*
 * Plays three games: tapping up to a target count, finding one picture among four, and choosing
 * one of three answers. start() fills the host's canvas, input updates it and reports the result
 * through the host's end(), and finish() turns the controls off and writes the verdict. The two
 * choosing games share pick(), finish() and moves(), and bring their own marking and disabling.
 * The shared code judges by _correct, so each start() must set it for the new round.
 */
#include "screens/QtePressGames.h"

#include <algorithm>

#include <fmt/format.h>

#include "rules/Files.h"
#include "rules/Log.h"
#include "rules/Random.h"

namespace deskfish {
namespace {

// Entry 0 is the winning picture, and the order must match KEYS, because one index picks both.
const std::string_view CHOICE_IMAGES[4] = {
    "assets/ui/qte/choice_excel.png",
    "assets/ui/qte/choice_delivery.png",
    "assets/ui/qte/choice_video.png",
    "assets/ui/qte/choice_game.png",
};

}  // namespace

// --- tap ---

void QteTap::start(const QteStart& start) {
    int target = start.presses;
    // press() divides by the target, so it must be at least 1.
    if (target < 1) {
        if (Log* log = _host.services().log) log->warnf("BossCheckQTE: 连点目标 %d 无效，按 1 处理", target);
        target = 1;
    }
    QteScreenView& screen = _host.canvas();
    screen.title = "快切回工作界面";
    screen.how_to_play = "连按空格或回车";
    screen.interaction_visible = true;
    screen.tap.button_text = "猛点这里切回工作";
    screen.tap.enabled = true;
    screen.tap.target = target;
    screen.tap.count = 0;
    _target = target;
    screen.feedback_title = fmt::format("连点进度 0 / {}", target);
    screen.feedback_title_visible = true;
    screen.result_line = "持续点击，进度满了就安全";
}

void QteTap::press() {
    QteScreenView& screen = _host.canvas();
    QteTapView& tap = screen.tap;
    ++tap.count;
    _host.play_tap();
    // The count shown stops at the target even if more presses arrive. With a target of 8, the
    // third press gives 3 / 8 = 0.375 of the way from the empty to the full colour.
    const int shown = std::min(tap.count, tap.target);
    tap.progress_color = mix(QteTapView::PROGRESS_EMPTY, QteTapView::PROGRESS_FULL, static_cast<double>(shown) / tap.target);
    screen.feedback_title = fmt::format("连点进度 {} / {}", shown, tap.target);
    _host.view().flash_mash_button();
    // The winning press hands over to end() and skips the render below.
    if (tap.count >= tap.target) {
        _host.end(true, -1);
        return;
    }
    _host.render();
}

void QteTap::finish(bool success) {
    QteScreenView& screen = _host.canvas();
    screen.tap.enabled = false;
    screen.feedback_title = success ? "切屏完成" : "切屏失败";
    screen.result_line = success ? "切回工作界面！" : "没来得及切屏……";
    screen.tap.button_text = success ? "切回去了！" : "被看见了";
    screen.tap.result = success ? QteOutcomeLook::success : QteOutcomeLook::fail;
}

std::vector<QteMove> QteTap::moves(bool win) const {
    if (!win) return {};
    // One press for each count of the target, enough to win from a fresh start.
    return std::vector<QteMove>(static_cast<std::size_t>(_target), QteMove::pressing());
}

// --- choice ---

void QteChoice::start(const QteStart&) {
    const Services& services = _host.services();
    QteScreenView& screen = _host.canvas();
    _correct = -1;
    std::vector<std::size_t> order{0, 1, 2, 3};
    // Shuffles which picture goes in which slot. An order of {2, 0, 3, 1} puts key 0 in slot 1, so
    // _correct becomes 1. Without a random source the order stays as listed and slot 0 wins.
    if (services.random) services.random->shuffle(order);
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
        const std::size_t key = order[slot] < 4 ? order[slot] : slot;
        QteChoiceButtonView& button = screen.choices[slot];
        // Starting from a blank button drops the marks and dimming of an earlier round.
        button = QteChoiceButtonView{};
        button.key = std::string(KEYS[key]);
        const std::string path(CHOICE_IMAGES[key]);
        if (services.resources && services.resources->exists(path)) button.image = path;
        button.enabled = true;
        if (key == 0) _correct = static_cast<int>(slot);
    }
    screen.title = "选出工作界面";
    screen.how_to_play = "按 1 到 4 选出工作界面";
    screen.result_line = "选出真正的工作界面";
    screen.interaction_visible = true;
}

// Uses `pressed` as an index without checking it; pick() has already rejected anything out of
// range.
void QteChoice::mark(int pressed, bool success) {
    QteScreenView& screen = _host.canvas();
    for (QteChoiceButtonView& button : screen.choices) {
        button.enabled = false;
        button.dimmed = true;
    }
    QteChoiceButtonView& button = screen.choices[static_cast<std::size_t>(pressed)];
    button.pressed = true;
    button.mark = success ? QteChoiceMark::right : QteChoiceMark::wrong;
    if (!success && _correct >= 0) screen.choices[static_cast<std::size_t>(_correct)].mark = QteChoiceMark::right;
}

void QteChoice::disable() {
    for (QteChoiceButtonView& button : _host.canvas().choices) button.enabled = false;
}

// --- excuse ---

void QteExcuse::start(const QteStart& start) {
    Log* log = _host.services().log;
    QteScreenView& screen = _host.canvas();
    if (start.answers.size() != 3 && log)
        log->warnf("BossCheckQTE: 借口应有 3 个，收到 %d 个", static_cast<int>(start.answers.size()));
    // Fills every answer slot: missing answers become empty texts and extra ones are dropped.
    for (std::size_t i = 0; i < screen.answers.size(); ++i)
        screen.answers[i] = i < start.answers.size() ? start.answers[i] : std::string();
    int correct = start.correct;
    if (correct < 0 || correct > 2) {
        // No right answer to find; the game still plays and reports what was pressed.
        if (log) log->warnf("BossCheckQTE: 正确答案下标 %d 超出范围", correct);
        // No valid pick equals -1, so every answer loses, mark() points out no right one, and
        // moves() returns nothing.
        correct = -1;
    }
    _correct = correct;
    screen.title = "老板问你刚在干什么";
    screen.how_to_play = "按 1 到 3 选一个回答";
    // The right answer is the one that fits what the player was really doing.
    screen.result_line = "老板看见了：说法得和你刚才干的事对得上";
    screen.interaction_visible = true;
    screen.answers_enabled = true;
}

void QteExcuse::mark(int pressed, bool success) {
    QteScreenView& screen = _host.canvas();
    screen.answers_enabled = false;
    screen.answer_pressed = pressed;
    screen.answer_marks[static_cast<std::size_t>(pressed)] = success ? QteChoiceMark::right : QteChoiceMark::wrong;
    // As in the choice game, a wrong pick shows which answer would have worked.
    if (!success && _correct >= 0) screen.answer_marks[static_cast<std::size_t>(_correct)] = QteChoiceMark::right;
}

void QteExcuse::disable() { _host.canvas().answers_enabled = false; }

// --- both ---

void QtePick::pick(int index) {
    // An index out of range is ignored and the round goes on.
    if (index < 0 || index >= _options) return;
    const bool success = index == _correct;
    // Marks go onto the canvas before end(), so they are in place when the host takes over.
    mark(index, success);
    _host.end(success, index);
}

void QtePick::finish(bool success) {
    // Needed for a round that ends without a pick, where mark() has not turned the controls off.
    disable();
    QteScreenView& screen = _host.canvas();
    screen.feedback_title = success ? "应对成功" : "应对失败";
    screen.result_line = _host.pick_line(success ? PICK_WIN_LINES : PICK_LOSE_LINES);
}

std::vector<QteMove> QtePick::moves(bool win) const {
    if (_correct < 0) return {};
    // The losing pick is the option after the right one, wrapping round: with three options and 2
    // correct, it picks 0.
    return {QteMove::picking(win ? _correct : (_correct + 1) % _options)};
}

}  // namespace deskfish

// The boss check on the real game screen: the alert and each mini-game played through real
// clicks, drags and keys, with a picture of each game mid-play and at its end.
#include "support/QteFixture.h"

#include "screens/QteDragHide.h"

#include <QTest>

namespace deskfish::test {
namespace {

using namespace qte_roll;

class BossCheckUiTest : public QteFixture {
protected:
    const QteScreenView& shown() const { return model->qte()->screen(); }
    void shot(const QString& name, int settle_ms = 150) {
        settle(std::chrono::milliseconds(settle_ms));
        EXPECT_FALSE(save_screenshot(shell->window(), name).isEmpty());
    }
    QPoint centre_of(const QString& name) const {
        QQuickItem* found = item(name);
        if (!found) return {};
        return found->mapToScene(QPointF(found->width() / 2, found->height() / 2)).toPoint();
    }
};

// A real turn: an option card is clicked, the boss checks, the alert plays, the mash button
// is clicked to the target, and the turn's result panel carries the check's lines.
TEST_F(BossCheckUiTest, TapGameInARealTurn) {
    services.random.default_uniform = 0.0;  // the boss always checks; the game is tap
    ASSERT_TRUE(wait_until([&] { return item(QStringLiteral("optionSlot1")) && item(QStringLiteral("optionSlot1"))->isVisible(); }));
    click(item(QStringLiteral("optionSlot1")));
    settle(std::chrono::milliseconds(250));
    EXPECT_TRUE(overlay()->isVisible()) << "the alert is up";
    EXPECT_FALSE(model->shown());
    shot(QStringLiteral("boss_alert"), 0);

    ASSERT_TRUE(wait_until([&] { return model->active(); }));
    ASSERT_EQ(model->mode(), QStringLiteral("tap"));
    settle();
    const int target = shown().tap.target;
    ASSERT_GE(target, 2);
    for (int i = 0; i < target - 1; ++i) click(item(QStringLiteral("qteMashButton")));
    EXPECT_EQ(shown().tap.count, target - 1);
    shot(QStringLiteral("qte_tap_mid"));

    click(item(QStringLiteral("qteMashButton")));
    EXPECT_FALSE(model->active());
    EXPECT_EQ(shown().feedback_title, "切屏完成");
    shot(QStringLiteral("qte_tap_end"));

    // Achievements the turn unlocked pop up first; each is dismissed like a player would.
    const auto visible = [&](const QString& name) {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    };
    for (int popups = 0; popups < 5 && !visible(QStringLiteral("turnResultPanel")); ++popups) {
        ASSERT_TRUE(wait_until([&] {
            return visible(QStringLiteral("turnResultPanel")) || visible(QStringLiteral("achievementPopup"));
        }));
        if (visible(QStringLiteral("achievementPopup"))) {
            settle();
            wait_accepting(shell->router().screen());
            click(item(QStringLiteral("popupButton")));
            wait_until([&] { return !visible(QStringLiteral("achievementPopup")); });
        }
    }
    ASSERT_TRUE(visible(QStringLiteral("turnResultPanel")));
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_EQ(state().qte_success_count, 1);
    shot(QStringLiteral("qte_tap_turn_result"), 300);
}

TEST_F(BossCheckUiTest, ChoiceGameWrongPickByClick) {
    services.random.then_permutation({1, 3, 0, 2});  // 外卖, 游戏 / Excel, 视频
    begin(CHOICE);
    EXPECT_EQ(model->qte()->correct_index(), 2);
    shot(QStringLiteral("qte_choice_mid"));

    click(item(QStringLiteral("qteChoice0")));
    EXPECT_FALSE(model->active());
    EXPECT_EQ(shown().choices[0].mark, QteChoiceMark::wrong);
    EXPECT_EQ(shown().choices[2].mark, QteChoiceMark::right);
    shot(QStringLiteral("qte_choice_end"));

    ASSERT_TRUE(wait_report());
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_EQ(state().qte_fail_count, 1);
    EXPECT_EQ(outcome->outcome.back().text, "你被扣了 30 元工资。剩余：470 元");

    // The keys are the game screen's again: 1 plays a turn.
    QTest::keyClick(shell->window(), Qt::Key_1);
    EXPECT_TRUE(wait_until([&] { return item(QStringLiteral("turnResultPanel"))->isVisible(); }));
}

TEST_F(BossCheckUiTest, ExcuseGameAnsweredByKeyboard) {
    state().push_recent_action("toilet");
    services.random.then_permutation({2, 0, 1});  // the right answer lands second
    begin(EXCUSE);
    EXPECT_EQ(shown().answers[1], "我刚去上厕所了");

    // Escape does not get the player out of it; the arrows go between the answers.
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(model->active());
    EXPECT_EQ(shell->router().current(), QStringLiteral("GameScreen"));
    EXPECT_TRUE(item(QStringLiteral("qteAnswer0"))->hasActiveFocus());
    QTest::keyClick(shell->window(), Qt::Key_Down);
    EXPECT_TRUE(item(QStringLiteral("qteAnswer1"))->hasActiveFocus());
    QTest::keyClick(shell->window(), Qt::Key_Up);
    EXPECT_TRUE(item(QStringLiteral("qteAnswer0"))->hasActiveFocus());
    EXPECT_TRUE(model->active());
    shot(QStringLiteral("qte_excuse_mid"));

    QTest::keyClick(shell->window(), Qt::Key_2);
    EXPECT_FALSE(model->active());
    EXPECT_EQ(shown().feedback_title, "应对成功");
    shot(QStringLiteral("qte_excuse_end"));
    ASSERT_TRUE(wait_report());
    EXPECT_EQ(state().qte_success_count, 1);
}

TEST_F(BossCheckUiTest, DragHideGamePlayedWithTheMouse) {
    begin(DRAG_HIDE, 0);  // the phone and the drawer
    EXPECT_EQ(shown().title, "把手机拖进抽屉！");
    QWindow* window = shell->window();

    // A drop short of the drawer sends the phone back.
    const QPoint start = centre_of(QStringLiteral("qteDragItem"));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(window, start + QPoint(30, 10));
    QTest::mouseMove(window, start + QPoint(60, 20));
    EXPECT_TRUE(shown().desk.dragging);
    EXPECT_GT(shown().desk.item_x, 20);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, 20));
    EXPECT_EQ(shown().desk.item_x, 20);
    EXPECT_TRUE(model->active());

    // Then all the way in.
    const QPoint target = centre_of(QStringLiteral("qteDragTarget"));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 8; ++step) QTest::mouseMove(window, start + (target - start) * step / 8);
    EXPECT_TRUE(shown().desk.over_target);
    shot(QStringLiteral("qte_drag_hide_mid"));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_FALSE(model->active());
    EXPECT_EQ(shown().feedback_title, "藏好了");
    shot(QStringLiteral("qte_drag_hide_end"));
    ASSERT_TRUE(wait_report());
    EXPECT_EQ(state().qte_success_count, 1);
}

// The same desk by keyboard alone: Down taps a step, Right is held until the phone is over
// the drawer, and Space drops it there.
TEST_F(BossCheckUiTest, DragHideGameWonByKeyboard) {
    begin(DRAG_HIDE, 0);
    QWindow* window = shell->window();
    EXPECT_EQ(item(QStringLiteral("qteDeskHint"))->property("text").toString(),
              QString::fromUtf8(QteDragHide::KEYBOARD_HINT.data(), QteDragHide::KEYBOARD_HINT.size()));
    for (int tap = 0; tap < 3; ++tap) QTest::keyClick(window, Qt::Key_Down);
    EXPECT_TRUE(shown().desk.dragging) << "an arrow picks the phone up";
    // Three steps at least: a frame may land between a tap's press and release.
    EXPECT_GE(shown().desk.item_y, 40 + 3 * QteDragHide::KEY_STEP);
    QTest::keyPress(window, Qt::Key_Right);
    ASSERT_TRUE(wait_until([&] { return shown().desk.over_target; }, std::chrono::seconds(2)));
    QTest::keyRelease(window, Qt::Key_Right);
    const double x = shown().desk.item_x;
    settle(std::chrono::milliseconds(100));
    EXPECT_EQ(shown().desk.item_x, x) << "it stops when the key is let go";
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_FALSE(model->active());
    EXPECT_EQ(shown().feedback_title, "藏好了");
    ASSERT_TRUE(wait_report());
    EXPECT_EQ(state().qte_success_count, 1);
}

TEST_F(BossCheckUiTest, RhythmGameTappedOnTheBeat) {
    begin(RHYTHM);
    EXPECT_EQ(shown().rhythm.progress, "稳住 0 / 3");
    // Easy beats at 1.4, 2.55 and 3.7 s: a tap on the ring, the space bar, a tap on the scrim.
    services.clock.now_ms = start_ms + 1400;
    click(item(QStringLiteral("qteRhythmArea")));
    EXPECT_EQ(shown().rhythm.status, "刚好");
    services.clock.now_ms = start_ms + 2500;
    QTest::keyClick(shell->window(), Qt::Key_Space);
    EXPECT_EQ(shown().rhythm.progress, "稳住 2 / 3");
    shot(QStringLiteral("qte_rhythm_mid"));

    services.clock.now_ms = start_ms + 3700;
    QTest::mouseClick(shell->window(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 1240));
    EXPECT_FALSE(model->active());
    EXPECT_EQ(shown().feedback_title, "稳住了");
    shot(QStringLiteral("qte_rhythm_end"));
    ASSERT_TRUE(wait_report());
    EXPECT_EQ(state().qte_success_count, 1);
}

// A touch is one press: the mash count and the rhythm beats go up by one per finger down, and
// a finger drags the item like the mouse does.
TEST_F(BossCheckUiTest, TouchPressesCountOnceAndDragTheItem) {
    QPointingDevice* touch = QTest::createTouchDevice();
    QWindow* window = shell->window();
    const auto tap_at = [&](QPoint p) {
        QTest::touchEvent(window, touch).press(0, p, window);
        QTest::touchEvent(window, touch).release(0, p, window);
        settle(std::chrono::milliseconds(20));
    };

    begin(TAP);
    const QPoint mash = centre_of(QStringLiteral("qteMashButton"));
    const int target = shown().tap.target;
    for (int i = 1; i < target; ++i) {
        tap_at(mash);
        EXPECT_EQ(shown().tap.count, i);
    }
    tap_at(mash);
    EXPECT_EQ(shown().feedback_title, "切屏完成");
    ASSERT_TRUE(wait_report());

    begin(RHYTHM);
    services.clock.now_ms = start_ms + 1400;
    tap_at(centre_of(QStringLiteral("qteRhythmArea")));
    EXPECT_EQ(shown().rhythm.progress, "稳住 1 / 3");
    EXPECT_TRUE(model->active());
    services.clock.now_ms = start_ms + 1420;
    tap_at(QPoint(360, 1200));  // a second finger-down far too early for beat two
    EXPECT_FALSE(model->active());
    EXPECT_EQ(shown().rhythm.status, "早了");
    ASSERT_TRUE(wait_report());

    begin(DRAG_HIDE, 2);  // the snack and the briefcase
    const QPoint from = centre_of(QStringLiteral("qteDragItem"));
    const QPoint to = centre_of(QStringLiteral("qteDragTarget"));
    QTest::touchEvent(window, touch).press(0, from, window);
    // Touch moves are delivered with the next frame, so each one gets a moment.
    for (int step = 1; step <= 6; ++step) {
        QTest::touchEvent(window, touch).move(0, from + (to - from) * step / 6, window);
        settle(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(shown().desk.over_target);
    QTest::touchEvent(window, touch).release(0, to, window);
    settle(std::chrono::milliseconds(20));
    EXPECT_EQ(shown().feedback_title, "藏好了");
    ASSERT_TRUE(wait_report());
    EXPECT_EQ(state().qte_success_count, 2) << "the mash and the drag";
    EXPECT_EQ(state().qte_fail_count, 1) << "the early tap";
}

// Left alone, the countdown deepens to red, pulses, and the game is lost by time-out.
TEST_F(BossCheckUiTest, TapGameRunsOutOfTime) {
    begin(TAP);
    QTest::keyClick(shell->window(), Qt::Key_Space);  // one press of the space bar mashes once
    EXPECT_EQ(shown().tap.count, 1);
    ASSERT_TRUE(wait_until([&] { return shown().time_left < 0.6; }));
    EXPECT_NE(shown().alert_color, (Rgba{0.89, 0.29, 0.31, 1})) << "deepened towards dark red";
    shot(QStringLiteral("qte_tap_urgent"), 0);
    ASSERT_TRUE(wait_until([&] { return !model->active(); }));
    EXPECT_EQ(shown().feedback_title, "切屏失败");
    EXPECT_EQ(shown().tap.button_text, "被看见了");
    shot(QStringLiteral("qte_tap_timeout"));
    ASSERT_TRUE(wait_report());
    EXPECT_EQ(state().qte_fail_count, 1);
    EXPECT_EQ(outcome->outcome.back().text, "你被扣了 30 元工资。剩余：470 元");
}

TEST_F(BossCheckUiTest, RhythmTapTooEarlyFails) {
    begin(RHYTHM);
    services.clock.now_ms = start_ms + 300;
    click(item(QStringLiteral("qteRhythmArea")));
    EXPECT_FALSE(model->active());
    EXPECT_EQ(shown().rhythm.status, "早了");
    shot(QStringLiteral("qte_rhythm_fail"));
    ASSERT_TRUE(wait_report());
    EXPECT_EQ(state().qte_fail_count, 1);
}

}  // namespace
}  // namespace deskfish::test

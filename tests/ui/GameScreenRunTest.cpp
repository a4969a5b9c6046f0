// The game screen in the real QML: a whole easy run played by clicking, the keyboard, and
// screenshots of every state the screen has.
#include "support/UiHarness.h"

#include "rules/GameState.h"
#include "rules/SaveManager.h"

#include <QTest>

namespace deskfish::test {
namespace {

class GameScreenRunTest : public ShellFixture {
protected:
    GameState& state() { return *services.services().state; }

    void open_game(const std::string& mode, int width = 720, int height = 1280) {
        state().reset_for_new_game(mode);
        open(width, height, QStringLiteral("GameScreen"));
        ASSERT_EQ(shell->router().current(), QStringLiteral("GameScreen"));
    }

    QQuickItem* item(const QString& name) const { return find_item(screen(), name); }
    bool shown(const QString& name) const {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    bool wait_shown(const QString& name) {
        return wait_until([&] { return shown(name); });
    }
    // Lets the fades finish, then saves the picture.
    void shot(const QString& name) {
        settle(std::chrono::milliseconds(300));
        save_screenshot(shell->window(), name);
    }
    bool on_game_screen() const { return shell->router().current() == QStringLiteral("GameScreen"); }
};

// Every turn of a five-day run, clicked like a player: an option card, Continue on the
// result panel, the day-end button between days, until the run hands over to its ending.
TEST_F(GameScreenRunTest, PlaysAWholeEasyRunByClicking) {
    open_game("easy_7d");
    ASSERT_TRUE(wait_shown(QStringLiteral("optionSlot0")));
    shot(QStringLiteral("game_screen_start"));

    int turns = 0;
    int day_ends = 0;
    while (on_game_screen() && turns < 60) {
        if (shown(QStringLiteral("dayEndPanel"))) {
            if (day_ends == 0) shot(QStringLiteral("game_day_end"));
            ++day_ends;
            click(item(QStringLiteral("dayEndButton")));
            ASSERT_TRUE(wait_shown(QStringLiteral("optionArea")));
            continue;
        }
        // Work and fake work by turns, so the run lives to its last day.
        const QString slot = turns % 2 == 0 ? QStringLiteral("optionSlot0") : QStringLiteral("optionSlot1");
        ASSERT_TRUE(wait_shown(slot)) << "turn " << turns;
        click(item(slot));
        ASSERT_TRUE(wait_shown(QStringLiteral("turnResultPanel"))) << "turn " << turns;
        ++turns;
        if (turns == 1) shot(QStringLiteral("game_turn_result"));
        if (turns == 8) shot(QStringLiteral("game_turn_result_payday"));
        click(item(QStringLiteral("continueButton")));
        ASSERT_TRUE(wait_until([&] { return !on_game_screen() || !shown(QStringLiteral("turnResultPanel")); }));
    }
    ASSERT_TRUE(wait_until([&] { return shell->router().current() == QStringLiteral("EndingShareScreen"); }));
    EXPECT_EQ(turns, 40);
    EXPECT_EQ(day_ends, 4);
    EXPECT_FALSE(services.services().saves->has_run()) << "the run end deletes the save";
    shot(QStringLiteral("game_run_end"));
}

// Number keys press the cards, Enter continues, Escape closes the panel and then leaves.
TEST_F(GameScreenRunTest, KeyboardPlaysATurnAndEscapeLeaves) {
    open_game("easy_7d");
    QTest::keyClick(shell->window(), Qt::Key_1);
    ASSERT_TRUE(wait_shown(QStringLiteral("turnResultPanel")));
    EXPECT_EQ(state().current_hour, 10);
    QTest::keyClick(shell->window(), Qt::Key_2);
    settle();
    EXPECT_EQ(state().current_hour, 10) << "keys do not press cards under the panel";

    QTest::keyClick(shell->window(), Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return !shown(QStringLiteral("turnResultPanel")); }));
    QTest::keyClick(shell->window(), Qt::Key_2);
    ASSERT_TRUE(wait_shown(QStringLiteral("turnResultPanel")));
    EXPECT_EQ(state().current_hour, 11);

    QTest::keyClick(shell->window(), Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return !shown(QStringLiteral("turnResultPanel")); }));
    EXPECT_TRUE(on_game_screen());
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    EXPECT_TRUE(wait_until([&] { return shell->router().current() == QStringLiteral("MainMenu"); }));
}

// A run in trouble: red stat labels, the risk header, conditions highlighted. Shot at full
// size and at half size, where the texts must still fit.
TEST_F(GameScreenRunTest, DangerLooksAtFullAndHalfSize) {
    for (const auto& [width, height, name] : {std::tuple{720, 1280, "game_danger"}, std::tuple{360, 640, "game_danger_half"}}) {
        SCOPED_TRACE(name);
        open_game("normal_15d", width, height);
        state().health = 25;
        state().stress = 85;
        state().happiness = 12;
        state().suspicion = 70;
        state().money = 260;
        state().current_day = 9;
        QTest::keyClick(shell->window(), Qt::Key_3);
        ASSERT_TRUE(wait_shown(QStringLiteral("turnResultPanel")));
        QQuickItem* header = item(QStringLiteral("resultHeader"));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->property("text").toString(), QStringLiteral("风险结算"));
        shot(QString::fromUtf8(name));
        QTest::keyClick(shell->window(), Qt::Key_Return);
        ASSERT_TRUE(wait_until([&] { return !shown(QStringLiteral("turnResultPanel")); }));
        shot(QString::fromUtf8(name) + QStringLiteral("_hud"));
        shell.reset();
    }
}

}  // namespace
}  // namespace deskfish::test

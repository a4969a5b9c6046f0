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

    // Lets the fades finish, then saves the picture.
    void shot(const QString& name) {
        settle(std::chrono::milliseconds(300));
        save_screenshot(shell->window(), name);
    }
    bool on_game_screen() const {
        return shell->router().current() == QStringLiteral("GameScreen");
    }
    bool wait_screen(const QString& name) {
        return wait_until([&] { return shell->router().current() == name && screen() != nullptr; });
    }
    // Clicks a button once it is on screen and the menus' fades have finished.
    void press_button(const QString& name) {
        ASSERT_TRUE(wait_until([&] {
            QQuickItem* button = item(name);
            return button && button->isVisible() && button->isEnabled();
        })) << name.toStdString();
        settle(std::chrono::milliseconds(600));
        click(item(name));
    }

    // Waits for the turn's result panel, dismissing achievement popups on the way.
    bool wait_result(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        for (int popups = 0; popups < 5; ++popups) {
            if (!wait_until(
                    [&] {
                        return shown(QStringLiteral("turnResultPanel")) ||
                               shown(QStringLiteral("achievementPopup"));
                    },
                    timeout))
                return false;
            if (shown(QStringLiteral("turnResultPanel"))) return true;
            if (!popup_shot) {
                popup_shot = true;
                shot(QStringLiteral("game_achievement_popup"));
            }
            settle();
            wait_accepting(screen());
            click(item(QStringLiteral("popupButton")));
            wait_until([&] { return !shown(QStringLiteral("achievementPopup")); });
        }
        return shown(QStringLiteral("turnResultPanel"));
    }
    bool popup_shot = false;

    // Plays turns by clicking (work and fake work by turns, so the run lives to its end),
    // continuing every panel, until the screen switches away or the day-end panel of the
    // `days`-th day played is up. Returns the turns played.
    int play(int days = 1000) {
        settle();  // a screen just shown lays its cards out on the next frame
        int turns = 0;
        int day_ends = 0;
        while (on_game_screen() && turns < 200) {
            if (shown(QStringLiteral("dayEndPanel"))) {
                if (day_ends == 0 && days == 1000) shot(QStringLiteral("game_day_end"));
                if (++day_ends >= days) break;
                wait_accepting(screen());
                click(item(QStringLiteral("dayEndButton")));
                if (!wait_shown(QStringLiteral("optionArea"))) break;
                continue;
            }
            const QString slot =
                turns % 2 == 0 ? QStringLiteral("optionSlot0") : QStringLiteral("optionSlot1");
            if (!wait_shown(slot)) break;
            click(item(slot));
            if (!wait_result()) break;
            ++turns;
            if (turns == 1 && days == 1000) shot(QStringLiteral("game_turn_result"));
            if (turns == 8 && days == 1000) shot(QStringLiteral("game_turn_result_payday"));
            wait_accepting(screen());
            click(item(QStringLiteral("continueButton")));
            if (!wait_until(
                    [&] { return !on_game_screen() || !shown(QStringLiteral("turnResultPanel")); }))
                break;
        }
        return turns;
    }
};

// A new player's whole run: the menu, the easy mode, every turn and day clicked, the ending.
TEST_F(GameScreenRunTest, PlaysAWholeEasyRunFromTheMenu) {
    open(720, 1280, QStringLiteral("MainMenu"));
    press_button(QStringLiteral("newGameButton"));
    ASSERT_TRUE(wait_screen(QStringLiteral("ModeSelect")));
    press_button(QStringLiteral("easyButton"));
    ASSERT_TRUE(wait_screen(QStringLiteral("GameScreen")));
    ASSERT_TRUE(wait_shown(QStringLiteral("optionSlot0")));
    shot(QStringLiteral("game_screen_start"));

    EXPECT_EQ(play(), 40);
    ASSERT_TRUE(wait_screen(QStringLiteral("EndingShareScreen")));
    EXPECT_FALSE(services.services().saves->has_run()) << "the run end deletes the save";
    shot(QStringLiteral("game_run_end"));
}

// Two days played, back to the menu, Continue: the run goes on from the start of day 3.
TEST_F(GameScreenRunTest, QuitToTheMenuAndContinue) {
    open_game("easy_7d");
    EXPECT_EQ(play(2), 16);
    ASSERT_TRUE(shown(QStringLiteral("dayEndPanel")));
    wait_accepting(screen());
    click(item(QStringLiteral("dayEndButton")));
    ASSERT_TRUE(wait_shown(QStringLiteral("optionArea")));
    ASSERT_EQ(state().current_day, 3);
    // Two turns into day 3; they are lost on leaving.
    for (int turn = 0; turn < 2; ++turn) {
        click(item(QStringLiteral("optionSlot0")));
        ASSERT_TRUE(wait_result());
        wait_accepting(screen());
        click(item(QStringLiteral("continueButton")));
        ASSERT_TRUE(wait_until([&] { return !shown(QStringLiteral("turnResultPanel")); }));
    }
    ASSERT_EQ(state().current_hour, 11);
    click(item(QStringLiteral("backButton")));
    ASSERT_TRUE(wait_shown(QStringLiteral("leaveDialog")));
    EXPECT_EQ(shown_text(item(QStringLiteral("leaveText"))),
              QStringLiteral("存档停在第 3 天 09:00。现在离开，之后这 2 个小时都不算数，下次从第 3 天 09:00 重来。"));
    ASSERT_TRUE(wait_until([&] { return item(QStringLiteral("leaveDialog"))->property("accepting").toBool(); }));
    click(item(QStringLiteral("leaveButton")));
    ASSERT_TRUE(wait_screen(QStringLiteral("MainMenu")));

    wait_accepting(screen());
    press_button(QStringLiteral("continueButton"));
    ASSERT_TRUE(wait_screen(QStringLiteral("GameScreen")));
    ASSERT_TRUE(wait_shown(QStringLiteral("optionSlot0")));
    EXPECT_EQ(state().current_day, 3);
    EXPECT_EQ(state().current_hour, 9);
    QQuickItem* day = item(QStringLiteral("hudDay"));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->property("text").toString(), QStringLiteral("第 3 / 5 天"));
    EXPECT_EQ(play(), 24) << "days 3 to 5";
    EXPECT_TRUE(wait_screen(QStringLiteral("EndingShareScreen")));
}

// With every chance firing, the boss checks after fake work: the game screen hands the turn
// to its boss-check overlay and shows the result only once the mini-game is over.
TEST_F(GameScreenRunTest, ABossCheckHoldsTheResultUntilTheMiniGameEnds) {
    services.random.default_uniform = 0.0;
    open_game("easy_7d");
    settle();
    click(item(QStringLiteral("optionSlot1")));
    ASSERT_TRUE(wait_shown(QStringLiteral("bossCheckQTE"))) << "no boss-check overlay";
    EXPECT_FALSE(shown(QStringLiteral("turnResultPanel")));
    // Nobody mashes: the game runs out and reports the loss.
    ASSERT_TRUE(wait_result(std::chrono::seconds(20)));
    QQuickItem* heading = item(QStringLiteral("resultOutcomeText0"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(shown_text(heading), QStringLiteral("—— 老板检查 ——"));
    EXPECT_EQ(state().qte_fail_count, 1);
    shot(QStringLiteral("game_turn_result_boss"));

    // The keys are the game screen's again once the overlay has gone.
    services.random.default_uniform = 0.999;
    wait_accepting(screen());
    QTest::keyClick(shell->window(), Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return !shown(QStringLiteral("turnResultPanel")); }));
    QTest::keyClick(shell->window(), Qt::Key_1);
    ASSERT_TRUE(wait_result());
    EXPECT_EQ(state().current_hour, 11);
}

// Number keys press the cards, Enter continues, Escape closes the panel and then leaves.
TEST_F(GameScreenRunTest, KeyboardPlaysATurnAndEscapeLeaves) {
    open_game("easy_7d");
    QTest::keyClick(shell->window(), Qt::Key_1);
    ASSERT_TRUE(wait_result());
    EXPECT_EQ(state().current_hour, 10);
    QTest::keyClick(shell->window(), Qt::Key_2);
    settle();
    EXPECT_EQ(state().current_hour, 10) << "keys do not press cards under the panel";

    wait_accepting(screen());
    QTest::keyClick(shell->window(), Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return !shown(QStringLiteral("turnResultPanel")); }));
    QTest::keyClick(shell->window(), Qt::Key_2);
    ASSERT_TRUE(wait_result());
    EXPECT_EQ(state().current_hour, 11);

    wait_accepting(screen());
    // Escape closes the panel only; the next asks before leaving, and Escape stays.
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return !shown(QStringLiteral("turnResultPanel")); }));
    EXPECT_TRUE(on_game_screen());
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    ASSERT_TRUE(wait_shown(QStringLiteral("leaveDialog")));
    shot(QStringLiteral("game_leave_dialog"));
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return !shown(QStringLiteral("leaveDialog")); }));
    EXPECT_TRUE(on_game_screen());
    // Enter, once the dialog takes it, leaves.
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    ASSERT_TRUE(wait_shown(QStringLiteral("leaveDialog")));
    QTest::keyClick(shell->window(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(on_game_screen()) << "an Enter at once is ignored";
    ASSERT_TRUE(wait_until([&] { return item(QStringLiteral("leaveDialog"))->property("accepting").toBool(); }));
    QTest::keyClick(shell->window(), Qt::Key_Return);
    EXPECT_TRUE(
        wait_until([&] { return shell->router().current() == QStringLiteral("MainMenu"); }));
}

// A card lights up under a pointer in use only: once a key takes over, the card the pointer
// rests on looks like the others, so the lit card is never one the keyboard is not on; the
// next real move lights it again.
TEST_F(GameScreenRunTest, ACardLooksHoveredOnlyWhileThePointerIsInUse) {
    open_game("easy_7d");
    settle();
    QQuickItem* second = item(QStringLiteral("optionSlot1"));
    ASSERT_NE(second, nullptr);
    const QPoint over = second->mapToScene(QPointF(second->width() / 2, second->height() / 2)).toPoint();
    QTest::mouseMove(shell->window(), QPoint(2, 2));
    QTest::mouseMove(shell->window(), over);
    ASSERT_TRUE(wait_until([&] { return second->property("hovered").toBool(); }));

    QTest::keyClick(shell->window(), Qt::Key_Down);
    settle();
    EXPECT_FALSE(second->property("hovered").toBool()) << "the keyboard took over";
    EXPECT_FALSE(item(QStringLiteral("optionSlot0"))->property("hovered").toBool());

    QTest::mouseMove(shell->window(), over + QPoint(3, 1));
    EXPECT_TRUE(wait_until([&] { return second->property("hovered").toBool(); }));
}

// A run in trouble: red stat labels, the risk header, conditions highlighted. Shot at full
// size and at half size, where the texts must still fit.
TEST_F(GameScreenRunTest, DangerLooksAtFullAndHalfSize) {
    for (const auto& [width, height, name] :
         {std::tuple{720, 1280, "game_danger"}, std::tuple{360, 640, "game_danger_half"}}) {
        SCOPED_TRACE(name);
        open_game("normal_15d", width, height);
        state().health = 25;
        state().stress = 85;
        state().happiness = 12;
        state().suspicion = 70;
        state().money = 260;
        state().current_day = 9;
        QTest::keyClick(shell->window(), Qt::Key_3);
        ASSERT_TRUE(wait_result());
        QQuickItem* header = item(QStringLiteral("resultHeader"));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->property("text").toString(), QStringLiteral("风险结算"));
        shot(QString::fromUtf8(name));
        wait_accepting(screen());
        QTest::keyClick(shell->window(), Qt::Key_Return);
        ASSERT_TRUE(wait_until([&] { return !shown(QStringLiteral("turnResultPanel")); }));
        shot(QString::fromUtf8(name) + QStringLiteral("_hud"));
        shell.reset();
    }
}

// The mode label's pill holds the whole label: the label arrives after the HUD's first
// layout, and a pill sized at that layout stayed a circle over its first characters.
TEST_F(GameScreenRunTest, ModePillHoldsItsLabel) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{360, 640}}) {
        SCOPED_TRACE(width);
        open_game("easy_7d", width, height);
        settle(std::chrono::milliseconds(300));
        QQuickItem* label = item(QStringLiteral("hudMode"));
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->property("text").toString().isEmpty());
        QQuickItem* pill = label->parentItem();
        const qreal natural = label->implicitWidth();
        EXPECT_GT(natural, 0.0);
        EXPECT_GE(pill->width(), natural) << "pill " << pill->width() << " label " << natural;
        EXPECT_FALSE(label->property("truncated").toBool());
        shell.reset();
    }
}

// Payday and the day-end panel at half size; Enter goes on from both.
TEST_F(GameScreenRunTest, DayEndAtHalfSizeAndEnterStartsTheNextDay) {
    open_game("easy_7d", 360, 640);
    state().current_hour = 16;
    QTest::keyClick(shell->window(), Qt::Key_1);
    ASSERT_TRUE(wait_result());
    shot(QStringLiteral("game_payday_half"));
    wait_accepting(screen());
    QTest::keyClick(shell->window(), Qt::Key_Return);
    ASSERT_TRUE(wait_shown(QStringLiteral("dayEndPanel")));
    shot(QStringLiteral("game_day_end_half"));
    wait_accepting(screen());
    QTest::keyClick(shell->window(), Qt::Key_Return);
    ASSERT_TRUE(wait_shown(QStringLiteral("optionArea")));
    EXPECT_EQ(state().current_day, 2);
    EXPECT_EQ(state().current_hour, 9);
    EXPECT_TRUE(services.services().saves->has_run());
}

}  // namespace
}  // namespace deskfish::test

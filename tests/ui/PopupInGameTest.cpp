#include "support/UiHarness.h"

#include "rules/AchievementResolver.h"
#include "rules/GameState.h"
#include "rules/Json.h"

#include <QTest>

#include <fstream>

namespace deskfish::test {
namespace {

// The achievement popup over the real game screen: a turn that unlocks an achievement shows
// its popup first and the turn's result after it.
class PopupInGameTest : public ShellFixture {
protected:
    GameState& state() { return *services.services().state; }
    QQuickItem* item(const char* name) const {
        return find_item(screen(), QString::fromUtf8(name));
    }
    bool shown(const char* name) const {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    QString text_of(const char* name) const {
        QQuickItem* found = item(name);
        return shown_text(found);
    }

    // A new easy run whose next turn unlocks 蹲坑后遗症 (it waits in the run's queue).
    void open_with_an_unlock_queued() {
        state().reset_for_new_game("easy_7d");
        state().flags.pending_achievements = Json::array({"rare_hemorrhoids"});
        open(720, 1280, QStringLiteral("GameScreen"));
        ASSERT_TRUE(wait_until(
            [&] { return shown("optionSlot0") && item("achievementPopup") != nullptr; }));
        settle(std::chrono::milliseconds(300));
        click(item("optionSlot0"));
        ASSERT_TRUE(wait_until([&] { return shown("achievementPopup"); }))
            << "the popup comes first";
        EXPECT_FALSE(shown("turnResultPanel"));
        settle(std::chrono::milliseconds(500));
    }
};

TEST_F(PopupInGameTest, CompactCardThenTheResult) {
    open_with_an_unlock_queued();
    EXPECT_EQ(text_of("popupTitle"), QStringLiteral("★ 蹲坑后遗症"));
    EXPECT_EQ(
        find_item(item("popupCard"), QStringLiteral("popupButton"))->property("text").toString(),
        QStringLiteral("查看结算"));
    save_screenshot(shell->window(), QStringLiteral("popup_compact"));
    // A screen reader hears the card as it reads, without the joiners that keep a label's last
    // characters together.
    const QString heard =
        find_item(shell->window()->contentItem(), QStringLiteral("liveRegion"))->property("text").toString();
    EXPECT_TRUE(heard.contains(text_of("popupTitle"))) << heard.toStdString();
    EXPECT_FALSE(heard.contains(QChar(0x2060))) << heard.toStdString();

    // Escape does not dismiss the compact card, nor leave the game behind it.
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(shown("achievementPopup"));
    EXPECT_EQ(shell->router().current(), QStringLiteral("GameScreen"));

    // Enter presses its button, as a click would.
    wait_accepting(screen());
    QTest::keyClick(shell->window(), Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return shown("turnResultPanel"); }));
    EXPECT_FALSE(shown("achievementPopup"));
    wait_accepting(screen());
    click(item("continueButton"));
    EXPECT_TRUE(wait_until([&] { return !shown("turnResultPanel") && shown("optionSlot0"); }));
}

TEST_F(PopupInGameTest, ShowcaseChosenInTheDisplaySettingsGoesOnEnter) {
    {
        std::ofstream settings(services.data_dir.path() / "display.cfg");
        settings << "[popup]\nstyle=showcase\n";
    }
    open_with_an_unlock_queued();
    EXPECT_EQ(text_of("showcaseRarity"), QStringLiteral("稀有成就"));
    EXPECT_EQ(text_of("showcaseTitle"), QStringLiteral("蹲坑后遗症"));
    QQuickItem* stage = item("showcaseStage");
    ASSERT_NE(stage, nullptr);
    EXPECT_NEAR(stage->width(), 680.0, 0.5) << "a 720 x 1280 picture scaled by 680/720";
    EXPECT_NEAR(stage->x(), 20.0, 0.5);
    save_screenshot(shell->window(), QStringLiteral("popup_showcase"));

    wait_accepting(screen());
    QTest::keyClick(shell->window(), Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return shown("turnResultPanel"); }));
    EXPECT_FALSE(shown("achievementPopup"));
}

}  // namespace
}  // namespace deskfish::test

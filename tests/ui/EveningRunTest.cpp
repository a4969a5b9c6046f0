// The 15-day mode's evenings in the real QML: a run played by clicking from day 1 into day 7,
// through five night shops and the first weekend, with screenshots of each.
#include "support/UiHarness.h"

#include "rules/GameState.h"
#include "screens/NightShopScreen.h"

#include <QTest>
#include <QVariantMap>

namespace deskfish::test {
namespace {

class EveningRunTest : public ShellFixture {
protected:
    GameState& state() { return *services.services().state; }

    bool wait_hidden(const QString& name) {
        return wait_until([&] { return !shown(name); });
    }
    void shot(const QString& name) {
        settle(std::chrono::milliseconds(450));
        save_screenshot(shell->window(), name);
    }
    QString text_of(const QString& name) const {
        QQuickItem* found = item(name);
        return shown_text(found);
    }

    // Plays the work day by clicking until an evening overlay opens. `before_evening` runs
    // on the last result panel of the day, before its Continue.
    int play_day(const std::function<void()>& before_evening = {}) {
        int turns = 0;
        for (int guard = 0; guard < 10; ++guard) {
            if (shown(QStringLiteral("nightShop"))) return turns;
            const QString slot =
                state().recent_actions.empty() || state().recent_actions.back() != "work_hard"
                    ? QStringLiteral("optionSlot0")
                    : QStringLiteral("optionSlot1");
            EXPECT_TRUE(wait_shown(slot));
            click(item(slot));
            EXPECT_TRUE(wait_result());
            ++turns;
            if (state().current_hour > 16 && before_evening) before_evening();
            wait_accepting(screen());
            click(item(QStringLiteral("continueButton")));
            wait_until([&] { return !shown(QStringLiteral("turnResultPanel")); });
        }
        ADD_FAILURE() << "no shop after the day";
        return turns;
    }
    // Waits for the turn's result, dismissing the achievement popups that come before it.
    bool wait_result() {
        for (int popups = 0; popups < 20; ++popups) {
            if (!wait_until([&] { return shown(QStringLiteral("turnResultPanel")) || popup_up(); }))
                return false;
            if (!popup_up()) return true;
            wait_accepting(screen());
            click(item(QStringLiteral("popupButton")));
            wait_until([&] { return !popup_up(); });
        }
        return false;
    }
    bool popup_up() const {
        return shown(QStringLiteral("achievementPopup")) && shown(QStringLiteral("popupButton"));
    }
    // How many of the shop cards show their number key.
    int number_badges_shown() const {
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            QQuickItem* card = item(QStringLiteral("shopCard") + QString::number(i));
            QQuickItem* badge = card ? find_item(card, QStringLiteral("cardNumber")) : nullptr;
            if (badge && badge->isVisible()) ++shown;
        }
        return shown;
    }
    // The card of `prefix` + index whose title is `title`.
    QQuickItem* card_titled(const QString& prefix, const QString& title, int count) const {
        for (int i = 0; i < count; ++i) {
            QQuickItem* card = item(prefix + QString::number(i));
            if (card && card->property("card").toMap().value("title").toString().remove(QChar(0x2060)) == title)
                return card;
        }
        return nullptr;
    }
    void next_day_from_panel() {
        ASSERT_TRUE(wait_shown(QStringLiteral("dayEndPanel")));
        wait_accepting(screen());
        click(item(QStringLiteral("dayEndButton")));
        ASSERT_TRUE(wait_shown(QStringLiteral("optionArea")));
    }
};

TEST_F(EveningRunTest, PlaysTheFifteenDayModeIntoDaySeven) {
    state().reset_for_new_game("normal_15d");
    open(720, 1280, QStringLiteral("GameScreen"));
    ASSERT_TRUE(wait_shown(QStringLiteral("optionSlot0")));

    // Day 1: nothing shown yet and the top draws, so the offer is late dinner, going offline
    // and the overtime record. Buy dinner.
    EXPECT_EQ(play_day(), 4);
    ASSERT_TRUE(wait_shown(QStringLiteral("nightShop")));
    ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
    EXPECT_EQ(text_of(QStringLiteral("shopStatus")), QStringLiteral("第 1 天  ·  余额 150 元"));
    shot(QStringLiteral("evening_shop"));
    EXPECT_EQ(number_badges_shown(), 3);
    QQuickItem* dinner = card_titled(QStringLiteral("shopCard"), QStringLiteral("便利店晚饭"), 3);
    ASSERT_NE(dinner, nullptr);
    const int health_before = state().health;
    click(dinner);
    ASSERT_TRUE(wait_shown(QStringLiteral("shopModalLayer")));
    ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
    EXPECT_EQ(state().money, 120);
    EXPECT_EQ(state().health, std::min(100, health_before + 6));
    EXPECT_TRUE(text_of(QStringLiteral("modalSummary")).startsWith(QStringLiteral("金钱 -30")));
    shot(QStringLiteral("evening_shop_modal"));
    EXPECT_EQ(number_badges_shown(), 0) << "the badges reach past the purchase card's edge";
    // A second card under the dim does nothing.
    click(card_titled(QStringLiteral("shopCard"), QStringLiteral("加班记录"), 3));
    EXPECT_EQ(state().money, 120);
    click(item(QStringLiteral("modalButton")));
    ASSERT_TRUE(wait_hidden(QStringLiteral("nightShop")));
    next_day_from_panel();
    EXPECT_EQ(state().current_day, 2);

    // Day 2: short of money at the shop, so the priced cards are dimmed; Escape goes home.
    play_day([&] { state().money = 25; });
    ASSERT_TRUE(wait_shown(QStringLiteral("nightShop")));
    ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
    shot(QStringLiteral("evening_shop_dimmed"));
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    ASSERT_TRUE(wait_hidden(QStringLiteral("nightShop")));
    EXPECT_EQ(state().money, 25);
    next_day_from_panel();

    // Days 3 and 4: the skip button.
    for (int day = 3; day <= 4; ++day) {
        play_day();
        ASSERT_TRUE(wait_shown(QStringLiteral("nightShop")));
        ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
        const int hour = state().current_hour;
        const int money = state().money;
        QTest::keyClick(shell->window(), Qt::Key_5);  // a card key of the game screen, not of the shop
        settle();
        EXPECT_EQ(state().current_hour, hour) << "no turn starts under the shop";
        EXPECT_EQ(state().money, money);
        click(item(QStringLiteral("shopSkipButton")));
        ASSERT_TRUE(wait_hidden(QStringLiteral("nightShop")));
        next_day_from_panel();
    }

    // Day 5: with the offer history cleared every item weighs the same, and a draw of 0
    // takes the headphones as the risk-control pick.
    play_day([&] {
        state().flags.shop_last_shown_day = nullptr;
        services.random.then_uniform(0.999).then_uniform(0.0).then_uniform(0.999);
    });
    ASSERT_TRUE(wait_shown(QStringLiteral("nightShop")));
    ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
    QQuickItem* headphones = card_titled(QStringLiteral("shopCard"), QStringLiteral("降噪耳机"), 3);
    ASSERT_NE(headphones, nullptr);
    click(headphones);
    ASSERT_TRUE(wait_shown(QStringLiteral("shopModalLayer")));
    ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
    QTest::keyClick(shell->window(), Qt::Key_Escape);  // the modal's button
    ASSERT_TRUE(wait_hidden(QStringLiteral("nightShop")));

    // Day 6, the weekend: no day-end panel, Escape does nothing.
    ASSERT_TRUE(wait_shown(QStringLiteral("weekendScreen")));
    ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
    EXPECT_FALSE(shown(QStringLiteral("dayEndPanel")));
    EXPECT_EQ(text_of(QStringLiteral("weekendTitle")), QStringLiteral("🎉 第 1 周・周末复盘"));
    shot(QStringLiteral("evening_weekend"));
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(shown(QStringLiteral("weekendScreen")));
    const int money = state().money;
    QQuickItem* weekend_headphones =
        card_titled(QStringLiteral("weekendCard"), QStringLiteral("降噪耳机"), 4);
    ASSERT_NE(weekend_headphones, nullptr);
    click(weekend_headphones);
    ASSERT_TRUE(wait_shown(QStringLiteral("weekendResult")));
    ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
    EXPECT_EQ(state().money, money - 150);
    EXPECT_EQ(text_of(QStringLiteral("weekendStatsLine")), QStringLiteral("金钱 -150"));
    EXPECT_EQ(text_of(QStringLiteral("weekendLastingLine")), QStringLiteral("✦ QTE+0.2秒"));
    ASSERT_TRUE(wait_until([&] {
        QQuickItem* picture = item(QStringLiteral("weekendPicture"));
        return picture && picture->property("status").toInt() == 1;  // Image.Ready
    })) << "the headphones picture is in the resource directory";
    shot(QStringLiteral("evening_weekend_result"));
    click(item(QStringLiteral("weekendNextButton")));

    // Day 7 starts at once, with both headphones in force.
    ASSERT_TRUE(wait_hidden(QStringLiteral("weekendScreen")));
    ASSERT_TRUE(wait_shown(QStringLiteral("optionArea")));
    EXPECT_EQ(state().current_day, 7);
    EXPECT_EQ(state().current_hour, 9);
    EXPECT_DOUBLE_EQ(state().get_day_mod("stress_gain_reduction"), 6.0);
    EXPECT_DOUBLE_EQ(state().get_day_mod("suspicion_gain_reduction"), 4.0);
    EXPECT_EQ(state().week_qte_fail_count, 0);
    shot(QStringLiteral("evening_day7"));
    // The keys are the game screen's again once the overlays are gone.
    QTest::keyClick(shell->window(), Qt::Key_1);
    EXPECT_TRUE(wait_result());
    EXPECT_EQ(state().current_hour, 11);
}

// The second weekend on a run in trouble: red pills, the checkup on offer for low health,
// the priced choices out of reach; a right click or a dimmed card takes nothing.
TEST_F(EveningRunTest, SecondWeekendInTroubleHandsBackDayTwelve) {
    state().reset_for_new_game("normal_15d");
    state().current_day = 10;
    open(720, 1280, QStringLiteral("GameScreen"));
    ASSERT_TRUE(wait_shown(QStringLiteral("optionSlot0")));

    play_day([&] {
        state().money = 40;
        state().health = 34;
        state().stress = 78;
        state().suspicion = 64;
        state().week_qte_fail_count = 3;
        services.random.then_permutation({4, 3, 2, 1, 0});  // the checkup, last in the pool, first
    });
    ASSERT_TRUE(wait_shown(QStringLiteral("nightShop")));
    ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
    click(item(QStringLiteral("shopSkipButton")));
    ASSERT_TRUE(wait_shown(QStringLiteral("weekendScreen")));
    ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
    EXPECT_EQ(text_of(QStringLiteral("weekendTitle")), QStringLiteral("🎉 第 2 周・周末复盘"));
    for (int i = 0; i < 5; ++i) {
        QQuickItem* pill = item(QStringLiteral("weekendPill") + QString::number(i));
        ASSERT_NE(pill, nullptr);
        EXPECT_TRUE(pill->property("modelData").toMap().value("danger").toBool()) << "pill " << i;
    }
    ASSERT_NE(card_titled(QStringLiteral("weekendCard"), QStringLiteral("医院检查"), 4), nullptr)
        << "health 45 or less brings the checkup";
    shot(QStringLiteral("evening_weekend_trouble"));

    QQuickItem* rest = card_titled(QStringLiteral("weekendCard"), QStringLiteral("在家躺平"), 4);
    ASSERT_NE(rest, nullptr);
    const QPointF centre = rest->mapToScene(QPointF(rest->width() / 2, rest->height() / 2));
    QTest::mouseClick(shell->window(), Qt::RightButton, Qt::NoModifier, centre.toPoint());
    settle();
    EXPECT_FALSE(shown(QStringLiteral("weekendResult"))) << "only the left button takes a choice";
    click(card_titled(QStringLiteral("weekendCard"), QStringLiteral("医院检查"), 4));
    settle();
    EXPECT_FALSE(shown(QStringLiteral("weekendResult"))) << "the checkup is out of reach at 40";
    EXPECT_EQ(state().money, 40);

    click(rest);
    ASSERT_TRUE(wait_shown(QStringLiteral("weekendResult")));
    ASSERT_TRUE(wait_accepting(screen()));  // the page takes input a moment after it shows
    EXPECT_EQ(state().week_qte_fail_count, 0);
    shot(QStringLiteral("evening_weekend_trouble_result"));
    wait_accepting(screen());
    QTest::keyClick(shell->window(), Qt::Key_Return);
    ASSERT_TRUE(wait_shown(QStringLiteral("optionArea")));
    EXPECT_EQ(state().current_day, 12);
}

}  // namespace
}  // namespace deskfish::test

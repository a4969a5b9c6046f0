// The result panel of a lost boss check: what decides the run is on screen without scrolling,
// in every mode, at the full stage and at the smallest window.
#include "support/UiHarness.h"

#include "ScreenReader.h"
#include "rules/GameState.h"

#include <QElapsedTimer>
#include <QRectF>
#include <QTest>
#include <QtQml/qqml.h>
#include <QQmlEngine>

namespace deskfish::test {
namespace {

class TurnOutcomeTest : public ShellFixture {
protected:
    GameState& state() { return *services.services().state; }

    ScreenReader* screen_reader() const {
        return qmlEngine(screen())->singletonInstance<ScreenReader*>(qmlTypeId("Deskfish", 1, 0, "ScreenReader"));
    }
    // The outcome texts, top to bottom, as the panel shows them.
    QStringList outcome_texts() const {
        QStringList texts;
        for (int i = 0;; ++i) {
            QQuickItem* text = item(QStringLiteral("resultOutcomeText%1").arg(i));
            if (!text) break;
            texts << shown_text(text);
        }
        return texts;
    }
    // Outcome lines that are not wholly inside the panel's visible viewport, one per line.
    QStringList outcome_lines_out_of_view() const {
        QStringList out;
        QQuickItem* scroller = item(QStringLiteral("resultScroller"));
        if (!scroller) return {QStringLiteral("no scroller")};
        if (scroller->property("contentY").toDouble() != 0.0) out << QStringLiteral("the panel opened scrolled");
        const QRectF view = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        for (int i = 0;; ++i) {
            QQuickItem* text = item(QStringLiteral("resultOutcomeText%1").arg(i));
            if (!text) break;
            const QRectF painted = text->mapRectToScene(
                QRectF(0, 0, text->width(), text->property("contentHeight").toDouble()));
            if (!text->isVisible() || !view.contains(painted))
                out << QStringLiteral("%1 at y %2..%3, view %4..%5")
                           .arg(shown_text(text))
                           .arg(painted.top())
                           .arg(painted.bottom())
                           .arg(view.top())
                           .arg(view.bottom());
        }
        return out;
    }
};

struct LossCase {
    const char* name;
    const char* mode;
    int day;
    int hour;
    int money;
    int fails;  // lost checks before this one
    const char* header;  // when the run ends with the turn
    QStringList lines;   // the beginnings of the lines after the heading and the verdict
};

// Every chance fires, so the turn's body is as long as a turn gets; the boss checks and the
// game is the tap game, left to run out.
TEST_F(TurnOutcomeTest, ALostCheckShowsItsOutcomeWithoutScrolling) {
    const LossCase cases[] = {
        {"easy_penalty_at_payday", "easy_7d", 2, 16, 500, 1, nullptr,
         {QStringLiteral("你被扣了 50 元工资（第 2 次被抓·叠加 +20）。剩余："),
          QStringLiteral("被抓 2 / 5 次（满 5 次开除）"), QStringLiteral("今日工资到账：+150  （余额：")}},
        {"easy_day1_grace", "easy_7d", 1, 9, 0, 0, nullptr,
         {QStringLiteral("老板瞪了你一眼，但念在第一天上班，放了你一马。"),
          QStringLiteral("被抓 1 / 5 次（满 5 次开除）")}},
        {"normal_fired_for_money", "normal_15d", 3, 9, 20, 2, "本局结束 · 你被开除了",
         {QStringLiteral("你被扣了 75 元工资（第 3 次被抓·叠加 +40）。剩余：-"),
          QStringLiteral("你被老板请去喝茶——这个月工资没了。")}},
        {"normal_one_from_the_limit", "normal_15d", 4, 11, 900, 8, nullptr,
         {QStringLiteral("你被扣了 195 元工资（第 9 次被抓·叠加 +160）。剩余："),
          QStringLiteral("被抓 9 / 10 次：再被抓一次就会被开除！")}},
        {"hard_fired_at_the_limit", "hard_30d", 12, 13, 900, 19, "本局结束 · 你被开除了",
         {QStringLiteral("你被扣了 410 元工资（第 20 次被抓·叠加 +380）。剩余："),
          QStringLiteral("老板已经第 20 次抓到你摸鱼，他从抽屉里抽出一份解雇通知，递给了你。")}},
    };
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{180, 320}}) {
        for (const LossCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(c.name).arg(width).arg(height).toStdString());
            services.random.default_uniform = 0.0;
            state().reset_for_new_game(c.mode);
            state().current_day = c.day;
            state().current_hour = c.hour;
            state().money = c.money;
            state().qte_fail_count = c.fails;
            state().flags.qte_money_penalty_count = c.day == 1 ? 0 : c.fails;
            state().health = 60;
            open(width, height, QStringLiteral("GameScreen"));
            settle();
            QString heard_when_the_panel_showed;
            QObject::connect(screen_reader(), &ScreenReader::announced, shell.get(), [&](const QString& line) {
                if (shown(QStringLiteral("turnResultPanel")) && heard_when_the_panel_showed.isEmpty())
                    heard_when_the_panel_showed = line;
            });
            click(item(QStringLiteral("optionSlot2")));
            ASSERT_TRUE(wait_until([&] { return shown(QStringLiteral("bossCheckQTE")); }));
            // Nobody mashes: the game runs out (popups of what the loss unlocked go first).
            ASSERT_TRUE(wait_until(
                [&] {
                    QQuickItem* popup = item(QStringLiteral("achievementPopup"));
                    if (popup && popup->isVisible() && popup->property("accepting").toBool())
                        click(item(QStringLiteral("popupButton")));
                    return shown(QStringLiteral("turnResultPanel"));
                },
                std::chrono::seconds(20)));
            settle(std::chrono::milliseconds(400));

            const QString header = shown_text(item(QStringLiteral("resultHeader")));
            if (c.header) EXPECT_EQ(header, QString::fromUtf8(c.header));
            else EXPECT_FALSE(header.startsWith(QStringLiteral("本局结束"))) << header.toStdString();
            const QStringList texts = outcome_texts();
            ASSERT_EQ(texts.size(), c.lines.size() + 2) << texts.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(texts.front(), QStringLiteral("—— 老板检查 ——"));
            for (int i = 0; i < c.lines.size(); ++i)
                EXPECT_TRUE(texts[i + 2].startsWith(c.lines[i])) << texts[i + 2].toStdString();
            EXPECT_EQ(outcome_lines_out_of_view(), QStringList{});
            // A screen reader hears the header, every outcome line and the changes as shown,
            // without the markup and the line-break joiners the labels carry.
            const QString heard = heard_when_the_panel_showed;
            EXPECT_TRUE(heard.startsWith(header + QStringLiteral("。 "))) << heard.toStdString();
            for (const QString& text : texts) EXPECT_TRUE(heard.contains(text)) << text.toStdString();
            EXPECT_TRUE(heard.contains(shown_text(item(QStringLiteral("deltaRow"))))) << heard.toStdString();
            EXPECT_FALSE(heard.contains(QLatin1Char('<')) || heard.contains(QChar(0x2060))) << heard.toStdString();
            EXPECT_FALSE(heard.contains(QStringLiteral("。。"))) << "a line's own full stop, then the joint's";
            save_screenshot(shell->window(), QStringLiteral("outcome_%1_%2").arg(c.name).arg(width));
            // A result that goes on below fades out at the foot of its view until it is
            // scrolled to the end.
            QQuickItem* scroller = item(QStringLiteral("resultScroller"));
            const bool more = scroller->property("contentHeight").toDouble() > scroller->height() + 1;
            EXPECT_EQ(shown(QStringLiteral("resultMoreBelow")), more);
            if (more) {
                QTest::keyClick(shell->window(), Qt::Key_End);
                EXPECT_TRUE(wait_until([&] { return !shown(QStringLiteral("resultMoreBelow")); }));
            }
            shell.reset();
        }
    }
}

// Space plays the tap game and is an accept key: mashed on through the end of the game, it
// must not throw away the popups and the result that follow. Once the player stops, a double
// Enter continues once.
TEST_F(TurnOutcomeTest, MashedSpaceThroughATapGameLeavesItsResultUp) {
    services.random.default_uniform = 0.0;
    state().reset_for_new_game("easy_7d");
    state().current_day = 2;
    state().money = 500;
    open(720, 1280, QStringLiteral("GameScreen"));
    settle();
    QTest::keyClick(shell->window(), Qt::Key_3);
    ASSERT_TRUE(wait_until([&] { return shown(QStringLiteral("bossCheckQTE")); }));
    const int hour = state().current_hour;

    // A press every 40 ms until what follows the game (a popup or the result) has been up
    // for a second.
    const auto after_game_up = [&] {
        return shown(QStringLiteral("turnResultPanel")) || shown(QStringLiteral("achievementPopup"));
    };
    QElapsedTimer up;
    for (int presses = 0; presses < 400; ++presses) {
        QTest::keyClick(shell->window(), Qt::Key_Space);
        settle(std::chrono::milliseconds(40));
        if (!after_game_up()) continue;
        if (!up.isValid()) up.start();
        if (up.elapsed() > 1000) break;
    }
    ASSERT_TRUE(up.isValid()) << "the game never ended";
    EXPECT_TRUE(after_game_up());
    save_screenshot(shell->window(), QStringLiteral("outcome_after_mash"));
    // Each popup read and closed, then the result is there.
    for (int popups = 0; popups < 10 && shown(QStringLiteral("achievementPopup")); ++popups) {
        ASSERT_TRUE(wait_accepting(screen()));
        click(item(QStringLiteral("popupButton")));
        settle(std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(wait_until([&] { return shown(QStringLiteral("turnResultPanel")); }));
    EXPECT_EQ(state().current_hour, hour) << "no turn after the mash";

    ASSERT_TRUE(wait_accepting(screen()));
    QTest::keyClick(shell->window(), Qt::Key_Return);
    QTest::keyClick(shell->window(), Qt::Key_Return);
    settle(std::chrono::milliseconds(300));
    EXPECT_FALSE(shown(QStringLiteral("turnResultPanel")));
    EXPECT_TRUE(shown(QStringLiteral("optionArea")));
    EXPECT_EQ(state().current_hour, hour) << "the second Enter plays no turn";
}

}  // namespace
}  // namespace deskfish::test

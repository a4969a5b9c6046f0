/*
 * Plays finished runs through the real shell window with clicks and keys, and checks the texts on
 * screen, the save records and the route between screens. Each test fills the game state and the
 * saves first and then opens the ending card, because the screens draw on both. From there every
 * step builds on the one before: showing the card records the ending, and the gallery's count
 * later relies on that record. Moving on replaces the screen object, so items are looked up again
 * by name after each move and pointers from an earlier screen must not be used.
 */
#include "support/UiHarness.h"

#include "rules/AudioManager.h"
#include "rules/AchievementCatalog.h"
#include "rules/EndingCatalog.h"
#include "rules/GameState.h"
#include "rules/SaveManager.h"

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace deskfish::test {
namespace {

// From a finished run through the ending card, the summary, back, home and the gallery, the
// way a player clicks.
class EndingGalleryFlowTest : public ShellFixture {
protected:
    const Services& svc() const { return services.services(); }
    QQuickItem* item(const char* name) const {
        return find_item(screen(), QString::fromUtf8(name));
    }
    QString text_of(const char* name) const {
        QQuickItem* found = item(name);
        return shown_text(found);
    }

    // A finished easy run that reaches the legendary 传奇摸鱼王: mostly honest work, calm and
    // healthy, with its stats drifting over the 30 actions so the chart has a shape.
    void finish_legendary_run() {
        // Writes a run of 30 actions into the state and then the records of earlier runs into the
        // saves. It has to run before the shell opens on the ending card.
        GameState& s = *svc().state;
        s.reset_for_new_game("easy_7d");
        std::vector<std::string> plan;
        // 18 of the 30 actions are work_hard, which is 60 percent; the three others get 4 each.
        for (int i = 0; i < 18; ++i) plan.emplace_back("work_hard");
        for (const char* extra : {"fake_work", "chat_coworker", "toilet"})
            for (int i = 0; i < 4; ++i) plan.emplace_back(extra);
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const int t = static_cast<int>(i);
            // Six actions a day: t from 0 to 5 is day 1, and t from 24 to 29 is day 5.
            s.current_day = 1 + t / 6;
            s.money = 10 * t + (t / 6) * 60;
            s.happiness = 50 + t;
            s.health = 80 + t / 2;
            // Climbs from 0 to 18 in steps of 3 and falls back every seventh action, which gives
            // the line its teeth.
            s.suspicion = t % 7 * 3;
            s.stress = 40 - t / 2;
            // 7 and 30 have no common factor, so the index reaches every entry once: 0, 7, 14, 21,
            // 28, 5 and so on. The order is mixed while the totals stay 18, 4, 4 and 4.
            s.push_recent_action(plan[(i * 7) % plan.size()]);
        }
        // The closing values replace those the loop ended on, such as happiness 79 and health 94.
        // The summary checks read them, so health 96 here is the 96 / 100 there.
        s.current_day = 5;
        s.money = 500;
        s.happiness = 85;
        s.health = 96;
        s.stress = 25;
        s.suspicion = 12;
        s.qte_success_count = 2;
        // Two common, one rare and one legend: the split that the summary's count line is checked
        // for.
        s.achievements = {"common_work_hard_t1", "rare_unlock_chat_friend",
                          "legend_reliable_sneaky_slack", "common_toilet_t1"};
        for (const std::string& id : s.achievements) svc().saves->meta_unlock_achievement(id);
        // From earlier runs.
        svc().saves->meta_unlock_achievement("epic_swing_route");
        // One ending in two modes. The gallery counts it once and puts both modes on its badge.
        svc().saves->meta_record_ending("easy_7d", "collapsed");
        svc().saves->meta_record_ending("hard_30d", "collapsed");
    }

    // Clicks a button and returns once the next screen has fully taken over. A failed ASSERT
    // leaves only this helper, not the test.
    void click_to(const char* button, const QString& name) {
        QQuickItem* b = item(button);
        ASSERT_NE(b, nullptr) << button;
        // A QPointer turns null when its object is destroyed, which is how the wait below knows
        // that the old screen is gone. The route's name alone could change while the old screen is
        // still there.
        QPointer<QQuickItem> old = screen();
        ASSERT_TRUE(wait_accepting(screen()));  // the ending screens take input a moment after they show
        click(b);
        ASSERT_TRUE(wait_until([&] {
            return old.isNull() && screen() && shell->router().current() == name;
        })) << "still on "
            << shell->router().current().toStdString();
        settle();
    }
    void shot(const char* name) {
        settle(std::chrono::milliseconds(700));  // the stamp lands, pictures decode
        EXPECT_FALSE(save_screenshot(shell->window(), QString::fromUtf8(name)).isEmpty());
    }
};

TEST_F(EndingGalleryFlowTest, FinishedRunToSummaryBackHomeAndGallery) {
    finish_legendary_run();
    open(720, 1280, QStringLiteral("EndingShareScreen"));

    EXPECT_EQ(text_of("endingTitle"), QStringLiteral("【传奇摸鱼王】"));
    EXPECT_EQ(text_of("endingStampText"), QStringLiteral("通关"));
    EXPECT_FALSE(text_of("endingDescription").contains(QLatin1Char('\n')));
    QQuickItem* art = item("endingArt");
    ASSERT_NE(art, nullptr);
    EXPECT_TRUE(art->isVisible()) << "the generated ending art is in the build's resources";
    EXPECT_EQ(svc().audio->current_bgm(), "ending");
    // The setup recorded only a collapse for this mode, so the clear comes from showing the card.
    EXPECT_TRUE(svc().saves->meta_has_cleared_mode("easy_7d"));
    shot("ending_share_legendary");

    click_to("detailsButton", QStringLiteral("EndingScreen"));
    EXPECT_EQ(text_of("summaryTitle"), QStringLiteral("【 传奇摸鱼王 】"));
    EXPECT_EQ(text_of("daysLine"), QStringLiteral("初级摸鱼侠（5天） · 共 5 天"));
    EXPECT_EQ(text_of("statText1"), QStringLiteral("健康：96 / 100"));
    EXPECT_TRUE(text_of("highlightText0").startsWith(QStringLiteral("阳奉阴违大师【传奇】")));
    EXPECT_EQ(text_of("countLine"),
              QStringLiteral("本局解锁成就：4（普通 2 / 稀有 1 / 史诗 0 / 传奇 1）"));
    shot("ending_summary");
    QQuickItem* scroller = item("summaryScroller");
    ASSERT_NE(scroller, nullptr);
    scroller->setProperty("contentY",
                          scroller->property("contentHeight").toDouble() - scroller->height());
    shot("ending_summary_highlights");

    click_to("backButton", QStringLiteral("EndingShareScreen"));
    EXPECT_EQ(text_of("endingTitle"), QStringLiteral("【传奇摸鱼王】"));
    const auto& seen = svc().saves->meta().endings_seen;
    // The card has been shown twice by now, before and after the summary, and must not add a
    // second entry. The key is the mode, a colon and the ending.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "easy_7d:transcendent_fish"), 1)
        << "recorded once";

    click_to("mainMenuButton", QStringLiteral("MainMenu"));
    settle(std::chrono::milliseconds(900));  // the menu's intro
    click_to("galleryButton", QStringLiteral("Gallery"));
    ASSERT_TRUE(wait_until([&] {
        return screen()->property("objectName") == "gallery" &&
               find_item(screen(), QStringLiteral("galleryGroup6")) != nullptr;
    })) << "every group arrives within a few frames";
    // Five achievements are the four of this run and the epic one from earlier. Two endings are
    // the collapse, counted once for its two modes, and the one just reached.
    EXPECT_EQ(text_of("progressLine"), QStringLiteral("成就 5/%1 · 结局 2/%2").arg(ACHIEVEMENT_COUNT).arg(ENDING_COUNT));
    shot("gallery_top");

    // An earned card opens the detail; a locked one does not.
    QQuickItem* locked = item("card_legend_overheated_content");
    // Makes sure the locked card exists, so that the closed detail below is the answer to a real
    // click.
    ASSERT_NE(locked, nullptr);
    click(locked);
    settle();
    EXPECT_FALSE(item("galleryDetail")->isVisible());
    click(item("card_legend_reliable_sneaky_slack"));
    ASSERT_TRUE(wait_until([&] { return item("galleryDetail")->isVisible(); }));
    EXPECT_EQ(text_of("detailPlaque"), QStringLiteral("[传奇]"));
    shot("gallery_detail_legendary");

    // Escape closes only the detail; again, it leads home.
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return !item("galleryDetail")->isVisible(); }));
    EXPECT_EQ(shell->router().current(), QStringLiteral("Gallery"));

    // Scroll down to the endings and open the collapsed one (two mode tags).
    // (Its card is made as the list scrolls near it.)
    scroller = item("galleryScroller");
    // The variable last held the summary's scroller, which went away with its screen, so it is set
    // again here.
    ASSERT_NE(scroller, nullptr);
    const double end = scroller->property("contentHeight").toDouble() - scroller->height();
    QQuickItem* collapsed = nullptr;
    // The bound is one view past end, so that the clamped last position is reached. With a view of
    // 1000 and end at 2000, the stops are 0, 900, 1800 and 2000, unless the card turns up earlier.
    for (double y = 0; !collapsed && y < end + scroller->height(); y += 0.9 * scroller->height()) {
        scroller->setProperty("contentY", std::min(y, end));
        settle();
        collapsed = item("card_collapsed");
    }
    ASSERT_NE(collapsed, nullptr);
    // Measured against the content and not the window, so the value does not depend on how far the
    // list is scrolled.
    const QPointF at =
        collapsed->mapToItem(scroller->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
    // Leaves the card 300 below the top of the view; the max keeps a card near the start from
    // giving a negative position.
    scroller->setProperty("contentY", std::max(0.0, at.y() - 300.0));
    settle(std::chrono::milliseconds(300));
    EXPECT_EQ(find_item(collapsed, QStringLiteral("modeBadge"))->property("text").toString(),
              QStringLiteral("初·王"));
    shot("gallery_endings");
    click(collapsed);
    ASSERT_TRUE(wait_until([&] { return item("galleryDetail")->isVisible(); }));
    EXPECT_EQ(text_of("detailPlaque"), QStringLiteral("[Game Over]"));
    shot("gallery_detail_game_over");
    click(item("detailCard"));  // a press on the card itself closes the layer too
    ASSERT_TRUE(wait_until([&] { return !item("galleryDetail")->isVisible(); }));

    QPointer<QQuickItem> old = screen();
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    EXPECT_TRUE(wait_until(
        [&] { return old.isNull() && shell->router().current() == QStringLiteral("MainMenu"); }));
}

// A run fired on its first day: the red card with its 解雇 stamp and the days it lasted.
TEST_F(EndingGalleryFlowTest, FiredOnTheFirstDay) {
    // The day is never moved on, so the run is still on its first day when the firing is set.
    // That, with the fired flag, gives the ending checked here.
    GameState& s = *svc().state;
    s.reset_for_new_game("easy_7d");
    // Five actions; the last has i = 4, which leaves suspicion at 80 and stress at 80. The
    // summary's warning line is checked against that 80.
    for (int i = 0; i < 5; ++i) {
        s.suspicion = 20 * i;
        s.stress = 40 + 10 * i;
        s.push_recent_action(i % 2 ? "browse_phone" : "toilet");
    }
    s.qte_fail_count = 3;
    s.flags.ending_type = "fired";
    open(720, 1280, QStringLiteral("EndingShareScreen"));
    EXPECT_EQ(text_of("endingTitle"), QStringLiteral("【开局即终局】"));
    EXPECT_EQ(text_of("endingStampText"), QStringLiteral("解雇"));
    // The ending is shown, but being fired must not count as clearing the mode.
    EXPECT_FALSE(svc().saves->meta_has_cleared_mode("easy_7d"));
    shot("ending_share_fired");

    // The key changes the screen without a button, so click_to does not fit and the route is
    // waited for directly.
    QTest::keyClick(shell->window(), Qt::Key_Return);  // Enter opens the details
    ASSERT_TRUE(wait_until(
        [&] { return shell->router().current() == QStringLiteral("EndingScreen") && screen(); }));
    settle();
    EXPECT_EQ(text_of("daysLine"), QStringLiteral("初级摸鱼侠（5天） · 撑到第 1 天"));
    EXPECT_EQ(text_of("statText2"), QStringLiteral("警觉度：80 / 100 ⚠"));
    EXPECT_EQ(text_of("countLine"), QStringLiteral("本局解锁成就：0"));
    // With no achievements in the run there is nothing to list, so the heading has to go as well.
    EXPECT_FALSE(item("highlightsHeading")->isVisible());
    shot("ending_summary_fired");

    // Held before the key is sent, so that the wait can tell the summary is gone and not just that
    // the route has changed.
    QPointer<QQuickItem> old = screen();
    QTest::keyClick(shell->window(), Qt::Key_Escape);  // Escape goes back to the card
    EXPECT_TRUE(wait_until([&] {
        return old.isNull() && shell->router().current() == QStringLiteral("EndingShareScreen");
    }));
}

}  // namespace
}  // namespace deskfish::test

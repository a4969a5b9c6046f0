// The HUD in the real QML: the rules that end a run, the first day's grace and the buffs are
// legible inside the band at the full stage and the smallest window, and the change pulse
// plays where it can be seen, when the result panel closes.
#include "support/LayoutCheck.h"
#include "support/UiHarness.h"

#include "rules/GameState.h"
#include "rules/StatSnapshot.h"
#include "screens/Hud.h"

#include <QColor>
#include <QFont>
#include <QTest>

namespace deskfish::test {
namespace {

class GameHudTest : public ShellFixture {
protected:
    GameState& state() { return *services.services().state; }

    // The label of a HUD item as shown, or "" when it is hidden.
    QString shown_label(const QString& name) const {
        QQuickItem* chip = item(name);
        if (!chip || !chip->isVisible()) return {};
        for (QQuickItem* child : chip->childItems())
            if (child->property("text").isValid()) return shown_text(child);
        return {};
    }
    // Names of the HUD's shown items that are not wholly inside its band.
    QStringList outside_the_band(const QStringList& names) const {
        QQuickItem* band = item(QStringLiteral("gameHud"));
        const QRectF area = band->mapRectToScene(QRectF(0, 0, band->width(), band->height()));
        QStringList out;
        for (const QString& name : names) {
            QQuickItem* part = item(name);
            if (!part || !part->isVisible()) continue;
            const QRectF rect = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
            if (!area.contains(rect)) out << name;
        }
        return out;
    }
};

struct HudCase {
    const char* name;
    const char* mode;
    int day;
    int catches;
    int money;
    std::vector<DayBuff> buffs;
    const char* catches_text;
    const char* warning;  // "" for none
    bool grace;
    int cards;  // the turn offers this many
    std::vector<const char*> states = {};
};

TEST_F(GameHudTest, TheRulesAndTheBuffsAreInsideTheBand) {
    const HudCase cases[] = {
        {"day1_grace", "easy_7d", 1, 0, 0, {}, "被抓 0 / 5 次", "", true, 4},
        {"one_from_the_limit", "normal_15d", 4, 9, 900, {{"降噪耳机", 1}, {"工位整理包", 2}}, "被抓 9 / 10 次",
         "⚠ 再被抓一次就会被开除！", false, 5},
        {"broke_with_every_buff", "hard_30d", 12, 6, 20,
         {{"工位整理包", 2}, {"耳根清净", 3}, {"护眼屏", 1}, {"靠垫", 1}, {"降噪耳机", 1}}, "被抓 6 / 20 次",
         "⚠ 钱不够下次罚款（150），再被抓就会被开除！", false, 5},
        {"every_buff_and_condition", "normal_15d", 6, 3, 900,
         {{"工位整理包", 2}, {"耳根清净", 3}, {"护眼屏", 1}, {"靠垫", 1}, {"降噪耳机", 1}}, "被抓 3 / 10 次", "", false, 5,
         {"guilty", "tired", "reliable", "protected", "hemorrhoids", "overheated", "toilet_slack", "tense", "anxious",
          "breakdown"}},
    };
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{180, 320}}) {
        for (const HudCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(c.name).arg(width).arg(height).toStdString());
            state().reset_for_new_game(c.mode);
            state().current_day = c.day;
            state().qte_fail_count = c.catches;
            state().flags.qte_money_penalty_count = c.catches;
            state().flags.day1_fail_used = c.catches > 0;
            state().money = c.money;
            state().day_buffs = c.buffs;
            for (const char* id : c.states) state().set_state(id);
            open(width, height, QStringLiteral("GameScreen"));
            settle(std::chrono::milliseconds(200));

            EXPECT_EQ(shown_label(QStringLiteral("hudCatches")), QStringLiteral("👀 ") + QString::fromUtf8(c.catches_text));
            EXPECT_EQ(shown_label(QStringLiteral("hudWarning")), QString::fromUtf8(c.warning));
            EXPECT_EQ(!shown_label(QStringLiteral("hudGrace")).isEmpty(), c.grace);
            // The catches stay legible on their pill, the danger fill included (bold at this
            // size counts as large text, which needs 3:1 instead of 4.5:1).
            QQuickItem* catches = item(QStringLiteral("hudCatchesText"));
            const QColor ink = catches->property("color").value<QColor>();
            const QColor pill = item(QStringLiteral("hudCatches"))->property("color").value<QColor>();
            const bool large = catches->property("font").value<QFont>().bold();
            EXPECT_GE(contrast_ratio(ink, pill), large ? 3.0 : 4.5)
                << ink.name().toStdString() << " on " << pill.name().toStdString();
            QStringList parts = {QStringLiteral("hudCatches"), QStringLiteral("hudWarning"), QStringLiteral("hudGrace"),
                                 QStringLiteral("hudMoney"), QStringLiteral("hudStates"), QStringLiteral("hudBuffMore")};
            // Each buff has its chip, in order, until the row is full; the last chip counts
            // the rest and names them for a screen reader.
            std::size_t shown_buffs = 0;
            while (shown_buffs < c.buffs.size() && !shown_label(QStringLiteral("hudBuff%1").arg(shown_buffs)).isEmpty()) {
                parts << QStringLiteral("hudBuff%1").arg(shown_buffs);
                EXPECT_TRUE(shown_label(QStringLiteral("hudBuff%1").arg(shown_buffs))
                                .contains(QString::fromStdString(c.buffs[shown_buffs].name)));
                ++shown_buffs;
            }
            if (!c.buffs.empty()) {
                EXPECT_GE(shown_buffs, 1u) << "the first buff has room";
            }
            const QString more = shown_label(QStringLiteral("hudBuffMore"));
            if (shown_buffs == c.buffs.size()) {
                EXPECT_EQ(more, QString());
            } else {
                EXPECT_EQ(more, QStringLiteral("+%1").arg(c.buffs.size() - shown_buffs));
                const QString spoken = item(QStringLiteral("hudBuffMore"))->property("spokenBuffs").toString();
                for (std::size_t i = 0; i < c.buffs.size(); ++i)
                    EXPECT_EQ(spoken.contains(QString::fromStdString(c.buffs[i].name)), i >= shown_buffs) << i;
                for (std::size_t i = shown_buffs; i < c.buffs.size(); ++i)
                    EXPECT_EQ(shown_label(QStringLiteral("hudBuff%1").arg(i)), QString()) << i;
            }
            EXPECT_EQ(outside_the_band(parts), QStringList{});
            EXPECT_EQ(overlapping_labels(item(QStringLiteral("gameHud"))), QStringList{});
            // Every card is under the band and wholly on screen, however full the band is.
            QQuickItem* band = item(QStringLiteral("gameHud"));
            const double band_bottom = band->mapRectToScene(QRectF(0, 0, band->width(), band->height())).bottom();
            int cards = 0;
            for (int i = 0; i < 5; ++i) {
                QQuickItem* card = item(QStringLiteral("optionSlot%1").arg(i));
                if (!card || !card->isVisible()) continue;
                ++cards;
                const QRectF card_rect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
                EXPECT_GE(card_rect.top(), band_bottom) << i;
                EXPECT_LE(card_rect.bottom(), stage()->height()) << i;
            }
            EXPECT_EQ(cards, c.cards);
            save_screenshot(shell->window(), QStringLiteral("hud_%1_%2").arg(c.name).arg(width));
            shell.reset();
        }
    }
}

// Nothing pulses under the result panel; once it closes, the stats the turn moved pulse, a
// rise in its own tint (not the white it already is) and a fall in the fall tint.
TEST_F(GameHudTest, ThePulsePlaysWhenTheResultPanelClosesOnTheStatsThatMoved) {
    state().reset_for_new_game("easy_7d");
    state().current_day = 2;
    open(720, 1280, QStringLiteral("GameScreen"));
    settle(std::chrono::milliseconds(200));
    const StatSnapshot before = snapshot_stats(state());
    QTest::keyClick(shell->window(), Qt::Key_1);
    ASSERT_TRUE(wait_shown(QStringLiteral("turnResultPanel")));
    const StatSnapshot after = snapshot_stats(state());
    const struct {
        const char* bar;
        int change;
    } stats[] = {{"hudMoney", after.money - before.money},
                 {"hudStat_happiness", after.happiness - before.happiness},
                 {"hudStat_health", after.health - before.health},
                 {"hudStat_suspicion", after.suspicion - before.suspicion},
                 {"hudStat_stress", after.stress - before.stress}};
    const auto tint = [&](const char* bar) { return item(QString::fromUtf8(bar))->property("lastPulseTint").value<QColor>(); };
    int moved = 0;
    for (const auto& s : stats) {
        EXPECT_EQ(tint(s.bar).alpha(), 0) << s.bar << " pulsed under the panel";
        moved += s.change != 0 ? 1 : 0;
    }
    ASSERT_GT(moved, 0) << "the turn should move a stat";

    wait_accepting(screen());
    QTest::keyClick(shell->window(), Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return !shown(QStringLiteral("turnResultPanel")); }));
    settle();
    const auto colour = [](std::string_view hex) { return QColor(QString::fromUtf8(hex.data(), static_cast<qsizetype>(hex.size()))); };
    for (const auto& s : stats) {
        const QColor shown = tint(s.bar);
        if (s.change == 0) {
            EXPECT_EQ(shown.alpha(), 0) << s.bar << " did not move";
        } else {
            EXPECT_EQ(shown, colour(s.change > 0 ? hud_colour::PULSE_RISE_TINT : hud_colour::PULSE_FALL_TINT)) << s.bar;
            EXPECT_NE(shown, QColor(Qt::white)) << s.bar;
        }
    }
}

}  // namespace
}  // namespace deskfish::test

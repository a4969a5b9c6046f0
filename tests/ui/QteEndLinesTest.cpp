// The mini-game card keeps still when a game ends: the space of its end lines (the verdict
// and the line under it) is there from the start, so neither the card nor the game in it
// moves when they appear. Every game type, and every drag-hide desk.
#include "support/LayoutCheck.h"
#include "support/QteFixture.h"

#include <QTest>

#include <functional>
#include <optional>

namespace deskfish::test {
namespace {

using namespace qte_roll;

class QteEndLinesTest : public QteFixture {
protected:
    void prepare(GameState& run) override { run.push_recent_action("toilet"); }

    QRectF rect_of(const QString& name) const {
        QQuickItem* found = item(name);
        return found ? found->mapRectToScene(QRectF(0, 0, found->width(), found->height())) : QRectF();
    }
    // "x, y  w x h", for a readable failure.
    static std::string place(const QRectF& r) {
        return QStringLiteral("%1, %2  %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }
};

TEST_F(QteEndLinesTest, TheCardKeepsStillWhenTheEndLinesAppear) {
    const auto key = [this](Qt::Key k) { return [this, k] { QTest::keyClick(shell->window(), k); }; };
    const auto run_out = [this] { wait_until([&] { return !model->active(); }, std::chrono::seconds(12)); };
    const struct {
        const char* name;
        int type;
        std::optional<int> layout;
        std::function<void()> finish;
        const char* moving_part;  // the game's own area, which must not move either
    } cases[] = {
        {"tap", TAP, {}, run_out, "qteMashButton"},
        {"choice", CHOICE, {}, key(Qt::Key_1), "qteChoice3"},
        {"excuse", EXCUSE, {}, key(Qt::Key_1), "qteAnswer2"},
        {"drag_hide desk 0", DRAG_HIDE, 0, run_out, "qteDragTarget"},
        {"drag_hide desk 1", DRAG_HIDE, 1, run_out, "qteDragTarget"},
        {"drag_hide desk 2", DRAG_HIDE, 2, run_out, "qteDragTarget"},
        {"rhythm", RHYTHM, {}, [this] {
             services.clock.now_ms = start_ms + 300;  // far too early: the game ends at once
             QTest::keyClick(shell->window(), Qt::Key_Space);
         }, "qteRhythmFrame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        begin(c.type, c.layout);
        settle(std::chrono::milliseconds(100));  // the card fully laid out before it is measured
        const QRectF card = rect_of(QStringLiteral("qteCard"));
        const QRectF part = rect_of(QString::fromUtf8(c.moving_part));
        ASSERT_FALSE(card.isEmpty());
        c.finish();
        ASSERT_TRUE(wait_until([&] { return !model->active(); })) << "the game did not end";
        settle(std::chrono::milliseconds(150));
        EXPECT_TRUE(item(QStringLiteral("qteFeedbackTitle"))->isVisible());
        EXPECT_EQ(place(rect_of(QStringLiteral("qteCard"))), place(card)) << "the card moved or changed size";
        EXPECT_EQ(place(rect_of(QString::fromUtf8(c.moving_part))), place(part)) << "the game moved in the card";
        // The end lines are inside the card and over nothing else.
        for (const QString& line : {QStringLiteral("qteFeedbackTitle"), QStringLiteral("qteResultLine")})
            EXPECT_TRUE(card.contains(rect_of(line))) << line.toStdString();
        EXPECT_EQ(overlapping_labels(item(QStringLiteral("qteCard"))->parentItem()), QStringList{});
        save_screenshot(shell->window(), QStringLiteral("qte_still_%1").arg(QString::fromUtf8(c.name).replace(' ', '_')));
        ASSERT_TRUE(wait_report());
        settle(std::chrono::milliseconds(100));
    }
}

}  // namespace
}  // namespace deskfish::test

// The mini-game card keeps still when a game ends: the space of its end lines (the verdict
// and the line under it) is there from the start, so neither the card nor the game in it
// moves when they appear. Every game type, and every drag-hide desk.
#include "support/LayoutCheck.h"
#include "support/UiHarness.h"

#include "AppShell.h"
#include "BossCheckQTEModel.h"
#include "rules/GameState.h"
#include "screens/ServiceSet.h"

#include <QTest>

#include <filesystem>
#include <functional>
#include <optional>

namespace deskfish::test {
namespace {

// pick_qte_type walks tap, choice, excuse, drag_hide, rhythm in steps of 20.
constexpr int TAP = 0, CHOICE = 20, EXCUSE = 40, DRAG_HIDE = 60, RHYTHM = 80;

// The generated art when it has been built, so the pictures show it.
std::filesystem::path resource_root() {
    const std::filesystem::path built = DESKFISH_BUILD_RESOURCES;
    std::error_code ec;
    if (std::filesystem::exists(built / "assets/ui/qte/choice_excel.png", ec)) return built;
    return source_dir();
}

class QteEndLinesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        set = std::make_unique<ServiceSet>(log, random, clock, resources, user_data, audio);
        state().reset_for_new_game("easy_7d");
        state().current_day = 2;
        state().money = 500;
        state().push_recent_action("toilet");
        shell = std::make_unique<AppShell>(set->services());
        ShellOptions options;
        options.window_width = 720;
        options.window_height = 1280;
        options.start_screen = QStringLiteral("GameScreen");
        ASSERT_TRUE(shell->load(options));
        ASSERT_TRUE(wait_until([&] { return overlay() != nullptr && shell->window()->isExposed(); }));
        model = qobject_cast<BossCheckQTEModel*>(overlay()->property("logic").value<QObject*>());
        ASSERT_NE(model, nullptr);
        settle();
    }
    void TearDown() override {
        shell.reset();
        UiTest::TearDown();
    }

    GameState& state() { return *set->services().state; }
    QQuickItem* overlay() const {
        return shell && shell->router().screen() ? find_item(shell->router().screen(), QStringLiteral("bossCheckQTE"))
                                                 : nullptr;
    }
    QQuickItem* item(const QString& name) const { return find_item(shell->router().screen(), name); }
    QRectF rect_of(const QString& name) const {
        QQuickItem* found = item(name);
        return found ? found->mapRectToScene(QRectF(0, 0, found->width(), found->height())) : QRectF();
    }
    // "x, y  w x h", for a readable failure.
    static std::string place(const QRectF& r) {
        return QStringLiteral("%1, %2  %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }

    void begin(int type, std::optional<int> layout) {
        random.then_range(type);
        if (layout) random.then_range(*layout);
        reported = false;
        model->begin_boss_check({.action_id = "toilet", .probability = 0.3, .body_lines = {"你摸了一会儿鱼。"}, .state_lines = {}},
                                [this](BossCheckOutcome) { reported = true; });
        ASSERT_TRUE(wait_until([&] { return model->active(); })) << "the game never started";
        start_ms = clock.now_ms;
        settle(std::chrono::milliseconds(150));
    }

    MemoryLog log;
    ScriptedRandom random;
    ManualClock clock;
    DiskFiles resources{resource_root()};
    TempDir data;
    DiskFiles user_data{data.path()};
    SilentAudioBackend audio;
    std::unique_ptr<ServiceSet> set;
    std::unique_ptr<AppShell> shell;
    BossCheckQTEModel* model = nullptr;
    bool reported = false;
    std::int64_t start_ms = 0;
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
             clock.now_ms = start_ms + 300;  // far too early: the game ends at once
             QTest::keyClick(shell->window(), Qt::Key_Space);
         }, "qteRhythmFrame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        begin(c.type, c.layout);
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
        ASSERT_TRUE(wait_until([&] { return reported; }, std::chrono::seconds(4)));
        settle(std::chrono::milliseconds(100));
    }
}

}  // namespace
}  // namespace deskfish::test

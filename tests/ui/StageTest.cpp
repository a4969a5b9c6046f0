#include "support/UiHarness.h"

#include "rules/GameState.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace deskfish::test {
namespace {

struct StageCase {
    int width;
    int height;
    double scale;
    int x;
    int y;
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class StageTest : public ShellFixture, public ::testing::WithParamInterface<StageCase> {};

// The stage keeps its 9:16 shape at any window size: scaled to the tighter side, centred on
// the other, with whole-pixel offsets.
TEST_P(StageTest, ScalesUniformlyAndCentres) {
    const StageCase c = GetParam();
    open(c.width, c.height);
    ASSERT_NE(stage(), nullptr);
    EXPECT_EQ(shell->window()->width(), c.width);
    EXPECT_EQ(shell->window()->height(), c.height);
    EXPECT_DOUBLE_EQ(stage()->scale(), c.scale);
    EXPECT_EQ(stage()->x(), c.x);
    EXPECT_EQ(stage()->y(), c.y);
    EXPECT_EQ(stage()->width(), 720);
    EXPECT_EQ(stage()->height(), 1280);
    EXPECT_EQ(shell->router().current(), QStringLiteral("MainMenu"));
    EXPECT_EQ(screen()->size(), QSizeF(720, 1280));
    settle(std::chrono::milliseconds(800));  // past the screen's intro
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("stage_%1x%2").arg(c.width).arg(c.height))
                     .isEmpty());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, StageTest,
                         ::testing::Values(StageCase{720, 1280, 1.0, 0, 0},
                                           StageCase{540, 960, 0.75, 0, 0},
                                           StageCase{1000, 1280, 1.0, 140, 0},   // wide: side bars
                                           StageCase{720, 1000, 0.78125, 79, 0},  // short
                                           StageCase{360, 1000, 0.5, 0, 180}),    // tall
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

class StageResizeTest : public ShellFixture {};

// A player dragging the window edge gets the stage refitted at once.
TEST_F(StageResizeTest, RefitsWhenTheWindowIsResized) {
    open(720, 1280);
    shell->window()->resize(540, 960);
    ASSERT_TRUE(wait_until([&] { return stage()->scale() == 0.75; }));
    EXPECT_EQ(stage()->x(), 0);
    shell->window()->resize(900, 960);
    ASSERT_TRUE(wait_until([&] { return stage()->x() == 180; }));
    EXPECT_DOUBLE_EQ(stage()->scale(), 0.75);
}

class StageDefaultSizeTest : public ShellFixture {};

// Without a size of our own the window is 9:16, as tall as the screen comfortably allows and
// never taller than the stage itself.
TEST(FittedWindowSize, NineBySixteenInsideTheRoom) {
    struct Case {
        QSize available;
        QSize expected;
    };
    for (const Case& c : {Case{{1920, 1080}, {559, 993}},    // a landscape monitor: height decides
                          Case{{2560, 1600}, {720, 1280}},   // plenty of room: the stage's own size
                          Case{{600, 1400}, {552, 981}},     // a narrow portrait screen: width decides
                          Case{{0, 0}, {720, 1280}}}) {      // no screen known
        EXPECT_EQ(AppShell::fitted_window_size(c.available), c.expected)
            << c.available.width() << "x" << c.available.height();
    }
}

TEST_F(StageDefaultSizeTest, OpensAtNineBySixteenFittingTheScreen) {
    open(0, 0);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const int expected_height = static_cast<int>(std::floor(std::min(
        {1280.0, available.height() * 0.92, available.width() * 0.92 * 1280.0 / 720.0})));
    QQuickWindow* window = shell->window();
    EXPECT_EQ(window->height(), expected_height);
    EXPECT_NEAR(window->width(), expected_height * 720.0 / 1280.0, 1.0);
    EXPECT_NEAR(stage()->scale(), expected_height / 1280.0, 0.002);
    EXPECT_GE(window->x(), available.x());
    EXPECT_GE(window->y(), available.y());
}

class EveryScreenTest : public ShellFixture {};

// Each of the game's screens that exists builds on the stage of a fresh easy run without a
// single QML warning, and leaves again: what a player reaching it for the first time sees.
TEST_F(EveryScreenTest, BuildsOnAFreshRunWithoutWarnings) {
    services.services().state->reset_for_new_game("easy_7d");
    open();
    for (const QString& name : ScreenRouter::screen_names()) {
        if (ScreenRouter::screen_url(name).isEmpty()) continue;  // not built yet
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(show(name));
        settle(std::chrono::milliseconds(100));
        save_screenshot(shell->window(), QStringLiteral("screen_") + name);
    }
}

class StageFontTest : public ShellFixture {};

// Titles name Theme.titleFamily; the shell makes the resource directory's font known first.
TEST_F(StageFontTest, DisplayFontFromTheResourcesIsRegistered) {
    if (!services.services().resources->exists("assets/fonts/SmileySans-Oblique.ttf"))
        GTEST_SKIP() << "no generated title font in this build";
    open();
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Smiley Sans")));
    EXPECT_TRUE(services.log.contains(LogLevel::Info, "Deskfish: 字体 Smiley Sans, Smiley Sans Oblique"));
}

class StageIconTest : public ShellFixture {};

// The window carries the generated icon in every size, so a desktop without our icon theme
// entry still shows it in the task bar and the window switcher.
TEST_F(StageIconTest, WindowCarriesTheGeneratedIcons) {
    if (!services.services().resources->exists("assets/icons/deskfish_512.png"))
        GTEST_SKIP() << "no generated icons in this build";
    open();
    // Set once the first frame is out.
    ASSERT_TRUE(wait_until([&] { return !shell->window()->icon().isNull(); }));
    const QList<QSize> sizes = shell->window()->icon().availableSizes();
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_FALSE(shell->window()->icon().pixmap(QSize(48, 48)).isNull());
}


class GalleryWarmupTest : public ShellFixture {};

// The gallery's fonts and a card of each kind are made while the menu is up: only after its
// first frame, which must not pay for them, once the intro has played, whose frames must not
// share the GUI thread with them, and out of sight.
TEST_F(GalleryWarmupTest, WaitsForTheMenusIntroAndStaysOutOfSight) {
    shell = std::make_unique<AppShell>(services.services(), screen_base);
    ASSERT_TRUE(shell->load(ShellOptions{}));
    QQuickItem* root = shell->window()->contentItem();
    bool drawn = false;
    int intro_frames = 0;
    QObject::connect(shell->window(), &QQuickWindow::frameSwapped, shell.get(), [&] {
        const bool intro = screen() && screen()->property("introPlaying").toBool();
        if (!drawn || intro) {
            EXPECT_EQ(find_item(root, QStringLiteral("galleryWarmup")), nullptr)
                << (drawn ? "made during the intro" : "made before the first frame");
        }
        intro_frames += intro ? 1 : 0;
        drawn = true;
    }, Qt::DirectConnection);
    ASSERT_TRUE(wait_until([&] { return drawn; })) << "no frame";
    QQuickItem* cards = nullptr;
    ASSERT_TRUE(wait_until([&] {
        QQuickItem* loader = find_item(root, QStringLiteral("warmupCards"));
        cards = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
        return cards != nullptr;
    })) << "the warm-up never reached its cards";
    QQuickItem* warmup = find_item(root, QStringLiteral("galleryWarmup"));
    ASSERT_NE(warmup, nullptr);
    EXPECT_TRUE(warmup->property("done").toBool());
    EXPECT_FALSE(warmup->isVisible());
    ASSERT_EQ(cards->childItems().size(), 2);
    for (QQuickItem* card : cards->childItems()) EXPECT_FALSE(card->isVisible());
    EXPECT_GT(intro_frames, 1) << "the intro was never seen playing";
}

}  // namespace
}  // namespace deskfish::test

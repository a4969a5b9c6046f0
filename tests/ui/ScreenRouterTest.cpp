#include "support/UiHarness.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace deskfish::test {
namespace {

// The router and the stage's keys on fixture screens: MainMenu counts cancel/accept,
// ModeSelect has neither, Gallery does not compile, the rest do not exist.
class ScreenRouterTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        screen_base = fixture_screens();
        open();
    }
    int count(const char* name) const { return screen()->property(name).toInt(); }
};

TEST_F(ScreenRouterTest, ScreenGetsItsRouterBeforeItsBindingsRun) {
    EXPECT_EQ(screen()->objectName(), QStringLiteral("probeScreen"));
    EXPECT_EQ(screen()->property("builtAs").toString(), QStringLiteral("MainMenu"));
    EXPECT_EQ(screen()->size(), QSizeF(720, 1280));
    EXPECT_TRUE(services.log.contains(LogLevel::Info, "ScreenRouter: 切换到 MainMenu"));
}

TEST_F(ScreenRouterTest, NamesWithoutAScreenWarnAndKeepTheCurrentOne) {
    QQuickItem* before = screen();
    struct Case {
        const char* name;
        const char* warning;
    };
    for (const Case& c : {Case{"Spreadsheet", "ScreenRouter: 未知界面 Spreadsheet"},
                          Case{"mainmenu", "ScreenRouter: 未知界面 mainmenu"},
                          Case{"EndingScreen", "ScreenRouter: 界面 EndingScreen 还没有做好"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(shell->router().switch_to(QString::fromUtf8(c.name)));
        settle();
        EXPECT_EQ(screen(), before);
        EXPECT_EQ(shell->router().current(), QStringLiteral("MainMenu"));
        EXPECT_TRUE(services.log.contains(LogLevel::Warning, c.warning));
    }
}

TEST_F(ScreenRouterTest, ScreenThatDoesNotCompileLeavesTheOldOneInPlace) {
    QPointer<QQuickItem> before = screen();
    ASSERT_TRUE(shell->router().switch_to(QStringLiteral("Gallery")));
    settle();
    EXPECT_EQ(screen(), before.data());
    EXPECT_EQ(shell->router().current(), QStringLiteral("MainMenu"));
    const std::vector<std::string> errors = services.log.lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("ScreenRouter: 界面 Gallery 加载失败：", 0), 0u) << errors[0];
    // Qt's own complaint about the broken file is expected here, not a fault of the test.
    QtMessages::take();
}

// Switching to the screen already shown still builds a new one: screens carry nothing over.
TEST_F(ScreenRouterTest, SameNameBuildsTheScreenAfresh) {
    QPointer<QQuickItem> first = screen();
    first->setProperty("cancels", 5);
    ASSERT_TRUE(show(QStringLiteral("MainMenu")));
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(count("cancels"), 0);
}

// The switch waits for the event loop, so the screen that asked is not torn down under its
// own handler; of several requests in one go the last one wins, applied once.
TEST_F(ScreenRouterTest, SwitchIsDeferredAndTheLastRequestWins) {
    QSignalSpy changes(&shell->router(), &ScreenRouter::screenChanged);
    QPointer<QQuickItem> before = screen();
    ASSERT_TRUE(shell->router().switch_to(QStringLiteral("ModeSelect")));
    EXPECT_FALSE(before.isNull()) << "switched before the event loop ran";
    EXPECT_EQ(shell->router().current(), QStringLiteral("MainMenu"));
    ASSERT_TRUE(shell->router().switch_to(QStringLiteral("MainMenu")));
    ASSERT_TRUE(shell->router().switch_to(QStringLiteral("ModeSelect")));
    ASSERT_TRUE(wait_until([&] { return before.isNull() && screen() != nullptr; }));
    settle();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(shell->router().current(), QStringLiteral("ModeSelect"));
    EXPECT_EQ(screen()->objectName(), QStringLiteral("plainScreen"));
}

// The first screen goes up before switch_to returns, so the window's first frame already
// shows it; the switches after it wait for the event loop (see the test above).
class ScreenRouterStartTest : public UiTest {};

TEST_F(ScreenRouterStartTest, FirstScreenIsBuiltBeforeSwitchToReturns) {
    TestServices services;
    AppShell shell(services.services(), fixture_screens());
    ShellOptions options;
    options.window_width = 720;
    options.window_height = 1280;
    ASSERT_TRUE(shell.load(options));
    ASSERT_NE(shell.router().screen(), nullptr);
    EXPECT_EQ(shell.router().current(), QStringLiteral("MainMenu"));
    EXPECT_EQ(shell.router().screen()->objectName(), QStringLiteral("probeScreen"));
    EXPECT_EQ(shell.router().screen()->parentItem()->objectName(), QStringLiteral("screenHost"));
}

// Escape and back reach cancel(), Enter and Space accept(), once per physical press.
TEST_F(ScreenRouterTest, KeysReachTheScreenOncePerPress) {
    QQuickWindow* window = shell->window();
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_Back);
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Enter);
    QTest::keyClick(window, Qt::Key_Space);
    QTest::keyClick(window, Qt::Key_A);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(window, &repeat);
    settle();
    EXPECT_EQ(count("cancels"), 2);
    EXPECT_EQ(count("accepts"), 3);
}

TEST_F(ScreenRouterTest, KeysPassAScreenWithoutHandlersQuietly) {
    ASSERT_TRUE(show(QStringLiteral("ModeSelect")));
    QTest::keyClick(shell->window(), Qt::Key_Escape);
    QTest::keyClick(shell->window(), Qt::Key_Space);
    settle();
    EXPECT_EQ(shell->router().current(), QStringLiteral("ModeSelect"));
}

TEST_F(ScreenRouterTest, F11TogglesFullScreen) {
    QQuickWindow* window = shell->window();
    ASSERT_NE(window->visibility(), QWindow::FullScreen);
    QTest::keyClick(window, Qt::Key_F11);
    EXPECT_TRUE(wait_until([&] { return window->visibility() == QWindow::FullScreen; }));
    QTest::keyClick(window, Qt::Key_F11);
    EXPECT_TRUE(wait_until([&] { return window->visibility() == QWindow::Windowed; }));
    EXPECT_EQ(count("cancels") + count("accepts"), 0);
}

TEST(ScreenRouterUrl, OnlyKnownNamesWithAFileHaveAUrl) {
    TestServices services;
    ScreenRouter router(services.services(), fixture_screens());
    EXPECT_TRUE(router.url_for(QStringLiteral("MainMenu")).isLocalFile());
    EXPECT_TRUE(router.url_for(QStringLiteral("EndingScreen")).isEmpty());  // no file
    EXPECT_TRUE(router.url_for(QStringLiteral("Theme")).isEmpty());         // not a screen
    EXPECT_TRUE(router.url_for(QString()).isEmpty());
    EXPECT_EQ(ScreenRouter::screen_url(QStringLiteral("MainMenu")),
              QUrl(QStringLiteral("qrc:/Deskfish/MainMenu.qml")));
}

TEST(ScreenRouterResources, ResourceUrlPointsAtExistingFilesOnly) {
    TestServices services;
    ScreenRouter router(services.services());
    const QUrl present = router.resource_url(QStringLiteral("data/actions/action_config.json"));
    ASSERT_TRUE(present.isLocalFile());
    EXPECT_TRUE(QFile::exists(present.toLocalFile()));
    EXPECT_TRUE(router.resource_url(QStringLiteral("assets/none/such.png")).isEmpty());
    EXPECT_TRUE(router.resource_url(QString()).isEmpty());
}

TEST(ScreenRouterQuit, QuitOnlyAsksTheApp) {
    TestServices services;
    ScreenRouter router(services.services());
    QSignalSpy quits(&router, &ScreenRouter::quitRequested);
    router.quit();
    EXPECT_EQ(quits.count(), 1);
}


// Every addition of a font makes Qt re-lay out every text, so a font file is added once per
// process, however it is spelled.
TEST(ScreenRouterFontTest, AFontFileIsAddedOnce) {
    const QString path = QStringLiteral(DESKFISH_BUILD_RESOURCES "/assets/fonts/SmileySans-Oblique.ttf");
    if (!QFileInfo::exists(path)) GTEST_SKIP() << "no generated title font in this build";
    QSignalSpy changed(qGuiApp, &QGuiApplication::fontDatabaseChanged);
    const QStringList first = ScreenRouter::add_font_once(path);
    ASSERT_FALSE(first.isEmpty());
    const int after_first = changed.count();
    EXPECT_LE(after_first, 1);

    const QString other_spelling = QFileInfo(path).absolutePath() + QStringLiteral("/./SmileySans-Oblique.ttf");
    EXPECT_EQ(ScreenRouter::add_font_once(other_spelling), first);
    EXPECT_EQ(ScreenRouter::add_font_once(path), first);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), after_first) << "asking again must not add the font again";
}

}  // namespace
}  // namespace deskfish::test

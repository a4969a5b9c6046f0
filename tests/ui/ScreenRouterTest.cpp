#include "support/UiHarness.h"

#include <QPointer>
#include <QSignalSpy>

namespace deskfish::test {
namespace {

class ScreenRouterTest : public ShellFixture {};

TEST_F(ScreenRouterTest, UnknownNameWarnsAndKeepsTheScreen) {
    open();
    QQuickItem* before = screen();
    EXPECT_FALSE(shell->router().switch_to(QStringLiteral("Spreadsheet")));
    settle();
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(shell->router().current(), QStringLiteral("MainMenu"));
    EXPECT_TRUE(services.log.contains(LogLevel::Warning, "ScreenRouter: 未知界面 Spreadsheet"));
}

// Switching to the screen already shown still builds a new one: screens carry nothing over.
TEST_F(ScreenRouterTest, SameNameBuildsTheScreenAfresh) {
    open();
    QPointer<QQuickItem> first = screen();
    first->setProperty("objectName", QStringLiteral("marked"));
    ASSERT_TRUE(show(QStringLiteral("MainMenu")));
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen()->objectName(), QStringLiteral("marked"));
}

// The switch waits for the event loop, so the screen that asked is not torn down under its
// own handler; of several requests in one go the last one wins, applied once.
TEST_F(ScreenRouterTest, SwitchIsDeferredAndTheLastRequestWins) {
    open();
    QSignalSpy changes(&shell->router(), &ScreenRouter::screenChanged);
    QPointer<QQuickItem> before = screen();
    ASSERT_TRUE(shell->router().switch_to(QStringLiteral("MainMenu")));
    EXPECT_FALSE(before.isNull()) << "switched before the event loop ran";
    EXPECT_FALSE(shell->router().switch_to(QStringLiteral("Nowhere")));
    ASSERT_TRUE(shell->router().switch_to(QStringLiteral("MainMenu")));
    ASSERT_TRUE(wait_until([&] { return before.isNull() && screen() != nullptr; }));
    settle();
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ScreenRouterTest, EveryNamedScreenLoadsWithoutWarnings) {
    open();
    for (const QString& name : ScreenRouter::screen_names()) {
        if (ScreenRouter::screen_url(name).isEmpty()) continue;  // not built yet
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(show(name));
    }
}

TEST(ScreenRouterUrl, MainMenuHasAStandInAndUnknownNamesHaveNone) {
    EXPECT_FALSE(ScreenRouter::screen_url(QStringLiteral("MainMenu")).isEmpty());
    EXPECT_TRUE(ScreenRouter::screen_url(QStringLiteral("Theme")).isEmpty());
    EXPECT_TRUE(ScreenRouter::screen_url(QStringLiteral("")).isEmpty());
}

TEST(ScreenRouterResources, ResourceUrlPointsAtExistingFilesOnly) {
    TestServices services;
    ScreenRouter router(services.services());
    const QUrl present = router.resource_url(QStringLiteral("CMakeLists.txt"));
    ASSERT_TRUE(present.isLocalFile());
    EXPECT_TRUE(QFile::exists(present.toLocalFile()));
    EXPECT_TRUE(router.resource_url(QStringLiteral("assets/none/such.png")).isEmpty());
    EXPECT_TRUE(router.resource_url(QString()).isEmpty());
}

}  // namespace
}  // namespace deskfish::test

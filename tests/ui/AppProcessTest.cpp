#include "support/UiHarness.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>


namespace deskfish::test {
namespace {

// The real game executable, started the way a player (or CI) starts it: headless, with the
// real Qt sound backend and a data dir of its own.
class AppProcessTest : public ::testing::Test {
protected:
    void start(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("QT_MEDIA_BACKEND"));  // the game must pick it itself
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.path().string()));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(DESKFISH_APP_PATH), args);
        ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    }
    // Waits for the exit and returns the exit code (-1 when it hung or crashed).
    int finish(int timeout_ms = 20000) {
        if (!process.waitForFinished(timeout_ms)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        out = QString::fromUtf8(process.readAllStandardOutput());
        err = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    QString data_arg() const { return QString::fromStdString(data.path().string()); }

    TempDir data;
    TempDir runtime;
    QProcess process;
    QString out;
    QString err;
};

TEST_F(AppProcessTest, HelpListsTheOptions) {
    start({QStringLiteral("--help")});
    EXPECT_EQ(finish(), 0);
    for (const char* option : {"--resources", "--data-dir", "--fullscreen", "--verbose",
                               "--screenshot", "--quit-after"})
        EXPECT_TRUE(out.contains(QLatin1String(option))) << option;
}

TEST_F(AppProcessTest, VersionPrintsTheVersion) {
    start({QStringLiteral("--version")});
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(out.trimmed(), QStringLiteral("deskfish " DESKFISH_VERSION));
}

TEST_F(AppProcessTest, UnknownOptionExitsWithCodeTwo) {
    start({QStringLiteral("--turbo")});
    EXPECT_EQ(finish(), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("--turbo"))) << err.toStdString();
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(AppProcessTest, MissingResourceDirExitsWithCodeTwo) {
    start({QStringLiteral("--resources"), data_arg() + QStringLiteral("/nope")});
    EXPECT_EQ(finish(), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("/nope"))) << err.toStdString();
}

// Headless with sound on: it must neither crash nor hang, and a terminate is a clean exit.
TEST_F(AppProcessTest, KeepsRunningHeadlessThenStopsCleanly) {
    const QString data_dir = data_arg() + QStringLiteral("/fresh/saves");
    start({QStringLiteral("--data-dir"), data_dir});
    EXPECT_FALSE(process.waitForFinished(3000)) << "exited early: "
                                                << process.readAllStandardError().toStdString();
    ASSERT_EQ(process.state(), QProcess::Running);
    EXPECT_TRUE(QFileInfo(data_dir).isDir()) << "data dir not created";
    process.terminate();
    EXPECT_EQ(finish(), 0) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("qrc:/"))) << "QML complained:\n" << err.toStdString();
}

TEST_F(AppProcessTest, ScreenshotThenQuit) {
    const QString shot = data_arg() + QStringLiteral("/shot.png");
    start({QStringLiteral("--data-dir"), data_arg(), QStringLiteral("--window-size"),
           QStringLiteral("540x960"), QStringLiteral("--screenshot"), shot,
           QStringLiteral("--quit-after"), QStringLiteral("800")});
    EXPECT_EQ(finish(), 0) << err.toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(540, 960));
}

// Full screen takes the whole screen (the offscreen platform's, the same one this test sees).
TEST_F(AppProcessTest, FullscreenFillsTheScreen) {
    const QString shot = data_arg() + QStringLiteral("/full.png");
    start({QStringLiteral("--data-dir"), data_arg(), QStringLiteral("--fullscreen"),
           QStringLiteral("--screenshot"), shot, QStringLiteral("--quit-after"), QStringLiteral("800")});
    EXPECT_EQ(finish(), 0) << err.toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QGuiApplication::primaryScreen()->size());
}

}  // namespace
}  // namespace deskfish::test

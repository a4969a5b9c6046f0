#include "support/UiHarness.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <filesystem>


namespace deskfish::test {
namespace {

// The real game executable, started the way a player (or CI) starts it: headless, with the
// real Qt sound backend and a data dir of its own.
class AppProcessTest : public ::testing::Test {
protected:
    void start(const QStringList& args, const QStringList& extra_env = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : extra_env)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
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

TEST_F(AppProcessTest, VersionPrintsTheVersion) {
    start({QStringLiteral("--version")});
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(out.trimmed(), QStringLiteral("deskfish " DESKFISH_VERSION));
}

struct ConsoleCase {
    const char* name;
    QStringList args;
    const char* lang;
    int exit_code;
    QStringList out;  // lines the output holds
    QStringList err;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }

// What a terminal shows for --help and for a wrong command line, in the locale's language.
class ConsoleTextTest : public AppProcessTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(ConsoleTextTest, SpeaksTheLocalesLanguage) {
    const ConsoleCase& c = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(DESKFISH_APP_PATH), c.args);
    ASSERT_TRUE(process.waitForStarted(10000));
    EXPECT_EQ(finish(), c.exit_code) << err.toStdString();
    const QStringList out_lines = out.split(QLatin1Char('\n'));
    const QStringList err_lines = err.split(QLatin1Char('\n'));
    for (const QString& line : c.out) EXPECT_TRUE(out_lines.contains(line)) << line.toStdString() << "\n--- in:\n" << out.toStdString();
    for (const QString& line : c.err) EXPECT_TRUE(err_lines.contains(line)) << line.toStdString() << "\n--- in:\n" << err.toStdString();
    if (c.out.isEmpty()) {
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ConsoleTextTest,
    ::testing::Values(
        ConsoleCase{"HelpC", {"--help"}, "C", 0,
                    {"Usage: deskfish [options]",
                     "  --data-dir DIR          per-user data directory (created when missing)",
                     "  --screen NAME           start on another screen (MainMenu by default; names below)",
                     "Screens for --screen: MainMenu, ModeSelect, GameScreen, EndingShareScreen, EndingScreen, Gallery"},
                    {}},
        ConsoleCase{"HelpChinese", {"-h"}, "zh_CN.UTF-8", 0,
                    {"用法：deskfish [选项]",
                     "  --data-dir 目录         存档与设置目录（不存在时自动创建）",
                     "--screen 可选的界面：MainMenu、ModeSelect、GameScreen、EndingShareScreen、EndingScreen、Gallery"},
                    {}},
        ConsoleCase{"BadScreenC", {"--screen", "Office"}, "C", 2, {},
                    {"deskfish: unknown screen: Office (screens: MainMenu, ModeSelect, GameScreen, "
                     "EndingShareScreen, EndingScreen, Gallery)",
                     "Run 'deskfish --help' to see all options."}},
        ConsoleCase{"BadScreenChinese", {"--screen=Office"}, "zh_CN.UTF-8", 2, {},
                    {"deskfish: 未知界面：Office（可选：MainMenu、ModeSelect、GameScreen、EndingShareScreen、"
                     "EndingScreen、Gallery）",
                     "用 deskfish --help 查看全部选项。"}},
        ConsoleCase{"UnknownOptionC", {"--turbo"}, "C", 2, {}, {"deskfish: unknown option: --turbo"}},
        ConsoleCase{"UnknownOptionChinese", {"--turbo"}, "zh_CN.UTF-8", 2, {}, {"deskfish: 未知选项：--turbo"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppProcessTest, MissingResourceDirExitsWithCodeTwo) {
    start({QStringLiteral("--resources"), data_arg() + QStringLiteral("/nope")});
    EXPECT_EQ(finish(), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("/nope"))) << err.toStdString();
}

// A folder that is not the game's, or a game whose action table is broken: no window opens
// on a game that cannot be played.
TEST_F(AppProcessTest, WrongOrBrokenResourcesExitWithCodeTwo) {
    TempDir broken;
    broken.write("data/actions/action_config.json", "{ not json");
    for (const QString& dir : {data_arg(), QString::fromStdString(broken.path().string())}) {
        SCOPED_TRACE(dir.toStdString());
        start({QStringLiteral("--resources"), dir, QStringLiteral("--data-dir"), data_arg(),
               QStringLiteral("--quit-after=3000")});
        EXPECT_EQ(finish(), 2);
        EXPECT_TRUE(err.contains(QStringLiteral("游戏无法开始"))) << err.toStdString();
    }
}

// Started from the desktop menu there is no console to read: the same refusal, with the same
// exit code, is shown in a window (here until --quit-after, with a picture of it).
TEST_F(AppProcessTest, FromTheDesktopARefusedStartIsShownInAWindow) {
    TempDir broken;
    broken.write("data/actions/action_config.json", "{ not json");
    const std::filesystem::path games = data.path() / "prefix" / "games";
    std::filesystem::create_directories(games);
    std::filesystem::copy_file(DESKFISH_APP_PATH, games / "deskfish");
    struct Case {
        const char* name;
        QString program;
        QStringList args;
        QString console;  // part of the console's line, still printed
    };
    const Case cases[] = {
        {"no such resource directory", QStringLiteral(DESKFISH_APP_PATH),
         {QStringLiteral("--resources"), data_arg() + QStringLiteral("/nope")}, QStringLiteral("/nope")},
        {"broken action table", QStringLiteral(DESKFISH_APP_PATH),
         {QStringLiteral("--resources"), QString::fromStdString(broken.path().string())},
         QStringLiteral("游戏无法开始")},
        {"installed without resources", QString::fromStdString((games / "deskfish").string()), {},
         QString::fromStdString((data.path() / "prefix" / "share" / "deskfish").string())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shot = data_arg() + QStringLiteral("/refused.png");
        QFile::remove(shot);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(c.program, c.args + QStringList{QStringLiteral("--error-window"),
                                                      QStringLiteral("--data-dir"), data_arg(),
                                                      QStringLiteral("--screenshot"), shot,
                                                      QStringLiteral("--quit-after"), QStringLiteral("1500")});
        ASSERT_TRUE(process.waitForStarted(10000));
        EXPECT_EQ(finish(), 2) << err.toStdString();
        EXPECT_TRUE(err.contains(c.console)) << err.toStdString();
        const QImage image(shot);
        ASSERT_FALSE(image.isNull()) << "no window was shown";
        // The heading and the button are drawn in the game's warning red.
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor px = image.pixelColor(x, y);
                red += px.red() > 200 && px.green() < 100 && px.blue() < 100;
            }
        EXPECT_GT(red, image.width() * 10) << "the window shows no warning";
    }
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

// The player's first sight is the menu: the first frame already draws its scene, and the sound
// stack, which costs more than that frame, comes up only once the intro has played (its music
// then plays): bringing it up during the intro cost the intro frames.
TEST_F(AppProcessTest, FirstFrameShowsTheMenuAndSoundStartsAfterTheIntro) {
    const std::string log_path = (data.path() / "frames.log").string();
    // Time enough for sound to come up on a slow machine too.
    start({QStringLiteral("--data-dir"), data_arg(), QStringLiteral("--quit-after"),
           QStringLiteral("3000")},
          {QStringLiteral("DESKFISH_FRAME_LOG=") + QString::fromStdString(log_path)});
    ASSERT_EQ(finish(), 0) << err.toStdString();
    std::ifstream log(log_path);
    std::vector<std::string> kinds;
    std::vector<double> opacities;  // of the frames so far, in order
    double opacity_before_sound = -1;
    for (std::string line; std::getline(log, line);) {
        std::istringstream fields(line);
        std::string kind, name;
        long long at = 0;
        fields >> kind >> at >> name;
        if (kind == "frame") opacities.push_back(std::stod(name));
        if (name == "audio" && !opacities.empty()) opacity_before_sound = opacities.back();
        kinds.push_back(kind == "mark" ? name : kind);
    }
    const auto first_frame = std::find(kinds.begin(), kinds.end(), "frame");
    const auto sound = std::find(kinds.begin(), kinds.end(), "audio");
    ASSERT_NE(first_frame, kinds.end()) << "no frame in the log";
    EXPECT_GT(opacities.front(), 0.0) << "the first frame drew the menu fully transparent";
    ASSERT_NE(sound, kinds.end()) << "sound never started";
    EXPECT_GT(sound - first_frame, 0) << "sound started before the first frame";
    EXPECT_EQ(opacity_before_sound, 1.0) << "sound started while the menu was still fading in";
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "audio"), 1) << "sound started once";
}

// A copy of the game away from the build tree behaves as installed: it looks beside itself
// only, and says so when nothing is there, instead of reaching back into the build tree.
TEST_F(AppProcessTest, CopyOutsideTheBuildTreeLooksOnlyBesideItself) {
    const std::filesystem::path games = data.path() / "prefix" / "games";
    std::filesystem::create_directories(games);
    std::filesystem::copy_file(DESKFISH_APP_PATH, games / "deskfish");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString((games / "deskfish").string()), {QStringLiteral("--data-dir"), data_arg()});
    ASSERT_TRUE(process.waitForStarted(10000));
    EXPECT_EQ(finish(), 2);
    const QString expected = QStringLiteral("deskfish: no resource directory found (looked in %1)")
                                 .arg(QString::fromStdString((data.path() / "prefix" / "share" / "deskfish").string()));
    EXPECT_TRUE(err.split(QLatin1Char('\n')).contains(expected)) << err.toStdString();
}

// The game screen on the command line opens on a run, as if the first mode had been picked.
TEST_F(AppProcessTest, GameScreenFromTheCommandLineStartsARun) {
    const QString shot = data_arg() + QStringLiteral("/game.png");
    start({QStringLiteral("--data-dir"), data_arg(), QStringLiteral("--verbose"), QStringLiteral("--screen"),
           QStringLiteral("GameScreen"), QStringLiteral("--screenshot"), shot, QStringLiteral("--quit-after"),
           QStringLiteral("800")});
    EXPECT_EQ(finish(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("GameState: 新游戏开始，模式=easy_7d"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("OptionGenerator"))) << err.toStdString();
    EXPECT_FALSE(QImage(shot).isNull());
}

}  // namespace
}  // namespace deskfish::test

#include "AppServices.h"
#include "AppShell.h"
#include "CommandLine.h"
#include "FrameProbe.h"
#include "ResourceDir.h"
#include "SignalQuit.h"
#include "StartProblemWindow.h"

#include "rules/GameState.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(DeskfishPlugin)

using namespace deskfish;

int main(int argc, char* argv[]) {
    // Parsed before Qt starts, so --help and --version work without a display.
    std::vector<std::string> args(argv + 1, argv + argc);
    const CliLanguage language = cli_language_from_environment();
    const CommandLineResult parsed = parse_command_line(args, language);
    switch (parsed.action) {
    case CommandLineAction::Help:
        std::fputs(help_text("deskfish", language).c_str(), stdout);
        return 0;
    case CommandLineAction::Version:
        std::fputs(version_text().c_str(), stdout);
        return 0;
    case CommandLineAction::Error:
        std::fprintf(stderr, "deskfish: %s\n%s\n", parsed.error.c_str(), help_hint(language).c_str());
        return 2;
    case CommandLineAction::Run:
        break;
    }
    const AppOptions& options = parsed.options;

    // QGuiApplication keeps references to argc and argv, so they live for the whole run.
    std::vector<std::string> qt_args = {argv[0]};
    qt_args.insert(qt_args.end(), options.qt_args.begin(), options.qt_args.end());
    std::vector<char*> qt_argv;
    for (std::string& a : qt_args) qt_argv.push_back(a.data());
    qt_argv.push_back(nullptr);
    int qt_argc = static_cast<int>(qt_args.size());
    std::optional<QGuiApplication> qt;
    const auto start_qt = [&]() -> QGuiApplication& {
        if (qt) return *qt;
        // The level in front, the game's own line untouched (QT_MESSAGE_PATTERN still wins).
        qSetMessagePattern(QStringLiteral("[%{type}] %{message}"));
        qt.emplace(qt_argc, qt_argv.data());
        QGuiApplication::setApplicationName(QStringLiteral("deskfish"));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("工位摸鱼记"));
        QGuiApplication::setApplicationVersion(QStringLiteral(DESKFISH_VERSION));
        // Lets a Wayland desktop match the window to its entry and icon.
        QGuiApplication::setDesktopFileName(QStringLiteral(DESKFISH_APP_ID));
        AppShell::configure_application();
        return *qt;
    };
    // What stops the game goes to the console (unless the log has said it: `console` empty),
    // and from the desktop menu into a window too; the exit code is the same either way.
    const auto refuse_start = [&](StartProblem problem, const std::string& console,
                                  const std::string& chinese, int exit_code) {
        if (!console.empty()) std::fprintf(stderr, "deskfish: %s\n", console.c_str());
        if (options.error_window) {
            QGuiApplication& app = start_qt();
            SignalQuit signal_quit;
            QObject::connect(&signal_quit, &SignalQuit::quitRequested, &app, &QCoreApplication::quit);
            StartProblemWindow::run(start_problem_texts(problem, chinese), options.quit_after_ms,
                                    QString::fromStdString(options.screenshot.string()));
        }
        return exit_code;
    };

    std::error_code ec;
    if (!options.resources.empty() && !std::filesystem::is_directory(options.resources, ec))
        return refuse_start(StartProblem::resources_missing,
                            missing_resources_text(options.resources, language),
                            missing_resources_text(options.resources, CliLanguage::Chinese), 2);

    // Other Qt 6.4 media backends crash at start on a machine without an audio device.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // The popup adapter reads this switch; an explicit environment value still wins.
    if (options.achievement_showcase && qEnvironmentVariableIsEmpty("DESKFISH_ACHIEVEMENT_POPUP"))
        qputenv("DESKFISH_ACHIEVEMENT_POPUP", "showcase");

    QGuiApplication& app = start_qt();
    FrameProbe::mark("qt");

    AppPaths paths;
    paths.verbose = options.verbose;
    paths.resources = options.resources;
    if (paths.resources.empty()) {
        const auto exe_dir = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
        const auto candidates = default_resource_candidates(exe_dir);
        paths.resources = choose_resource_dir(candidates);
        if (paths.resources.empty())
            return refuse_start(StartProblem::resources_missing,
                                no_resources_text(candidates, language),
                                no_resources_text(candidates, CliLanguage::Chinese), 2);
    }
    paths.data_dir = options.data_dir;
    if (paths.data_dir.empty())
        paths.data_dir =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();

    AppServices services(paths);
    // Broken resources stop here, before a window opens, rather than start a game that
    // cannot be played.
    if (const std::string problem = services.resource_problem(); !problem.empty())
        return refuse_start(StartProblem::resources_broken, problem, problem, 2);
    FrameProbe::mark("services");
    services.log().infof("Deskfish: 资源目录 %s", paths.resources.string().c_str());
    services.log().infof("Deskfish: 存档目录 %s", paths.data_dir.string().c_str());

    // The game screen plays a run that the mode select would have started: start the first mode.
    if (options.start_screen == "GameScreen") services.services().state->reset_for_new_game("easy_7d");

    AppShell shell(services.services());
    ShellOptions shell_options;
    shell_options.fullscreen = options.fullscreen;
    shell_options.window_width = options.window_width;
    shell_options.window_height = options.window_height;
    shell_options.start_screen = QString::fromStdString(options.start_screen);
    if (!shell.load(shell_options))
        return refuse_start(StartProblem::window_failed, {}, {}, 1);
    // The sound stack comes up once the window is at rest (the first frame out, the menu's
    // intro played); the menu's music waits for it. Brought up during the intro, even with its
    // libraries loaded on a worker, it cost the intro frames.
    QObject::connect(&shell.router(), &ScreenRouter::settled, &app,
                     [&services] { services.start_audio(); });

    QObject::connect(&shell.router(), &ScreenRouter::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    SignalQuit signal_quit;
    QObject::connect(&signal_quit, &SignalQuit::quitRequested, &app, &QCoreApplication::quit);

    if (options.quit_after_ms >= 0) {
        const QString screenshot = QString::fromStdString(options.screenshot.string());
        QTimer::singleShot(options.quit_after_ms, &app, [&shell, &app, screenshot] {
            if (!screenshot.isEmpty() && !shell.save_screenshot(screenshot)) {
                app.exit(1);
                return;
            }
            app.quit();
        });
    }
    return app.exec();
}

// deskfish app probe: frame times while the gallery builds and while each mini-game runs, peak
// memory, CPU at rest, and the phases of the menu's start inside the shell. It measures; it
// never fails a build. The start-up figures against the toolkit's floor come from
// bench_startup, which times the game binary itself next to the bare program bench_bare.
//
//   bench_app [--runs N] [--resources DIR] [scenario ...]
//
// Scenarios: menu, gallery, qte_tap, qte_choice, qte_excuse, qte_drag_hide,
// qte_rhythm, idle (CPU at rest on the menu, mode select, gallery and game screen), and run (a
// whole normal_15d run played through the window, for peak memory, then CPU at rest on the
// ending screens; not in the default list, it takes a minute or two). Each run is a fresh process (the probe starts
// itself with --child), so the start time covers loading the binary, Qt and the QML. The platform
// is whatever QT_QPA_PLATFORM says (offscreen, or xcb under xvfb-run). A child that fails is
// reported on stderr with its exit code or signal and the end of its own stderr; one that hangs
// is killed after two minutes. DESKFISH_PROBE_VERBOSE=1 passes the children's stderr through.

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AchievementPopupModel.h"
#include "AppServices.h"
#include "AppShell.h"
#include "QtAudioBackend.h"
#include "BossCheckQTEModel.h"
#include "GameScreenModel.h"
#include "NightShopScreenModel.h"
#include "WeekendScreenModel.h"
#include "rules/AudioBackend.h"
#include "rules/Clock.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "screens/BossCheckQTE.h"
#include "screens/ServiceSet.h"

Q_IMPORT_QML_PLUGIN(DeskfishPlugin)

namespace {

using namespace deskfish;
using Clock = std::chrono::steady_clock;

std::int64_t now_ns() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

double peak_rss_mb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// ---- child side ------------------------------------------------------------------------

// Frame timestamps from frameSwapped, which the threaded render loop emits off the GUI thread.
// The render thread keeps swapping frames already asked for after the event loop has ended,
// until the window is destroyed, so a recorder must outlive its window: destroyed first, it was
// written to from the render thread after its death, and now and then that corrupted the heap
// and the child died.
class FrameRecorder {
public:
    explicit FrameRecorder(QQuickWindow* window) : _window(window) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                const std::lock_guard lock(_mutex);
                _frames.push_back(now_ns());
                // Keep frames coming while we record, so a stall shows as a long frame.
                if (_continuous) QMetaObject::invokeMethod(_window, "update", Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }
    void continuous(bool on) {
        {
            const std::lock_guard lock(_mutex);
            _continuous = on;
        }
        if (on) QMetaObject::invokeMethod(_window, "update", Qt::QueuedConnection);
    }
    std::vector<std::int64_t> frames() const {
        const std::lock_guard lock(_mutex);
        return _frames;
    }
    std::int64_t last() const {
        const std::lock_guard lock(_mutex);
        return _frames.empty() ? 0 : _frames.back();
    }
    std::optional<std::int64_t> first_after(std::int64_t t) const {
        const std::lock_guard lock(_mutex);
        for (std::int64_t f : _frames)
            if (f >= t) return f;
        return std::nullopt;
    }

private:
    QQuickWindow* _window;
    mutable std::mutex _mutex;
    std::vector<std::int64_t> _frames;
    bool _continuous = false;
};

void print_frame_stats(const std::vector<std::int64_t>& frames, std::int64_t from,
                       std::int64_t to) {
    // DESKFISH_PROBE_FRAMES=1 also lists every frame on stderr: when it ended (ms after `from`)
    // and how long it took, to find the slow ones.
    const bool list = qEnvironmentVariableIntValue("DESKFISH_PROBE_FRAMES") == 1;
    std::vector<double> gaps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i - 1] >= from && frames[i] <= to) {
            gaps.push_back((frames[i] - frames[i - 1]) / 1e6);
            if (list)
                std::fprintf(stderr, "frame %.2f %.2f\n", (frames[i] - from) / 1e6, gaps.back());
        }
    if (gaps.empty()) return;
    std::sort(gaps.begin(), gaps.end());
    const auto at = [&](double q) {
        return gaps[std::min(gaps.size() - 1, static_cast<std::size_t>(q * gaps.size()))];
    };
    const long over = std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 33.0; });
    std::printf(
        "frames=%zu\nframe_median_ms=%.2f\nframe_p99_ms=%.2f\nframe_max_ms=%.2f\nframes_over_33ms=%"
        "ld\n",
        gaps.size(), at(0.5), at(0.99), gaps.back(), over);
}

QQuickItem* find_item(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = find_item(child, name)) return found;
    return nullptr;
}

// Calls `check` every millisecond until it holds or `ms` pass.
void poll(QObject* owner, int ms, std::function<bool()> check, std::function<void(bool)> then) {
    auto* timer = new QTimer(owner);
    const std::int64_t deadline = now_ns() + static_cast<std::int64_t>(ms) * 1000000;
    QObject::connect(timer, &QTimer::timeout, owner, [timer, deadline, check, then] {
        const bool ok = check();
        if (!ok && now_ns() < deadline) return;
        timer->stop();
        timer->deleteLater();
        then(ok);
    });
    timer->start(1);
}

double cpu_seconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Shows each screen in turn, lets its entrance and loading settle, then takes the process's CPU
// time (every thread, the render thread too) over two idle seconds. A screen at rest must cost
// nothing: anything above zero is an animation or a timer that never stops.
void measure_idle(QObject* owner, AppShell& shell, const FrameRecorder& frames,
                  std::vector<QString> screens, double worst, std::function<void(double)> then) {
    if (screens.empty()) return then(worst);
    const QString name = screens.front();
    screens.erase(screens.begin());
    if (shell.router().current() != name) shell.router().switch_to(name);
    const auto measure = [=, &shell, &frames] {
        const double cpu = cpu_seconds();
        const std::int64_t from = now_ns();
        QTimer::singleShot(2000, owner, [=, &shell, &frames] {
            const double percent = 100.0 * (cpu_seconds() - cpu) / ((now_ns() - from) / 1e9);
            std::printf("idle_%s_percent=%.2f\n", name.toUtf8().constData(), percent);
            measure_idle(owner, shell, frames, screens, std::max(worst, percent), then);
        });
    };
    QTimer::singleShot(2500, owner, [=, &shell, &frames] {
        if (shell.router().current() != name) {
            std::printf("error=the idle check could not open %s\n", name.toUtf8().constData());
            return measure_idle(owner, shell, frames, screens, worst, then);
        }
        // On a loaded machine a screen may still be filling in after 2.5 s (the gallery adds a
        // row a frame): wait, up to 10 s more, for half a second without a frame. A screen that
        // never stops drawing is measured all the same, and shows as CPU at rest.
        poll(
            owner, 10000, [&frames] { return now_ns() - frames.last() > 500'000'000; },
            [measure](bool) { measure(); });
    });
}

class SilentBackend final : public AudioBackend {
public:
    bool has_bus(const std::string&) const override { return false; }
    std::unique_ptr<AudioPlayer> create_player(const std::string&, bool) override {
        return nullptr;
    }
};

// DESKFISH_PROBE_SEED=N makes a run play the same turns every time, so two builds can be
// compared on the same run; otherwise each run is new.
StdRandom probe_random(std::uint64_t salt) {
    const QByteArray seed = qgetenv("DESKFISH_PROBE_SEED");
    return seed.isEmpty() ? StdRandom::from_entropy() : StdRandom(seed.toULongLong() * 2 + salt);
}

// The game's random source, with the next whole numbers forced (to pick a mini-game).
class ForcedRandom final : public Random {
public:
    double uniform() override { return _source.uniform(); }
    int range(int lo, int hi) override {
        if (forced.empty()) return _source.range(lo, hi);
        const int v = forced.front();
        forced.pop_front();
        return std::clamp(v, lo, hi);
    }
    std::deque<int> forced;

private:
    StdRandom _source = probe_random(0);
};

// Plays a whole run through the window's own models, one press per tick, the way the views
// forward a player's input: mostly safe work, some slacking, the shop and weekend taken as
// offered, mini-games won or lost by a coin.
class WindowPlayer {
public:
    WindowPlayer(AppShell& shell, StdRandom& dice) : _shell(shell), _dice(dice) {}

    // One press; false once the run has left the game screen.
    bool step() {
        QQuickItem* screen = _shell.router().screen();
        if (_shell.router().current() != QStringLiteral("GameScreen")) return false;
        auto* game =
            screen ? qobject_cast<GameScreenModel*>(screen->property("model").value<QObject*>())
                   : nullptr;
        if (!game) return true;
        auto* boss =
            qobject_cast<BossCheckQTEModel*>(game->property("bossCheck").value<QObject*>());
        auto* popups = qobject_cast<AchievementPopupModel*>(
            game->property("achievementPopups").value<QObject*>());
        auto* shop =
            qobject_cast<NightShopScreenModel*>(game->property("nightShop").value<QObject*>());
        auto* weekend =
            qobject_cast<WeekendScreenModel*>(game->property("weekend").value<QObject*>());
        if (boss && boss->active()) return play_qte(*boss), true;
        if (boss && boss->shown()) return true;  // the alert or the end pause runs on its own
        if (popups && popups->shown()) return popups->dismiss(), true;
        if (shop && shop->property("shown").toBool()) {
            if (shop->property("modalShown").toBool())
                shop->dismissModal();
            else if (_dice.uniform() < 0.5)
                shop->pressCard(_dice.range(0, 2));
            else
                shop->skip();
            return true;
        }
        if (weekend && weekend->property("shown").toBool()) {
            if (weekend->property("resultShown").toBool())
                weekend->nextWeek();
            else
                weekend->pressCard(_dice.range(0, 3));
            return true;
        }
        if (game->property("resultVisible").toBool()) return game->continuePressed(), true;
        if (game->property("dayEndVisible").toBool()) return game->dayEndPressed(), true;
        if (game->property("optionsEnabled").toBool()) {
            ++turns;
            const QVariantList options = game->property("options").toList();
            int slot = _dice.range(0, std::max(0, static_cast<int>(options.size()) - 1));
            // Half the turns are plain work, so the boss does not end the run on day two.
            for (int i = 0; i < options.size() && _dice.uniform() < 0.5; ++i) {
                if (options[i].toMap().value(QStringLiteral("actionId")).toString() ==
                    QStringLiteral("work_hard"))
                    slot = i;
            }
            game->pressOption(slot);
        }
        return true;
    }
    int turns = 0;
    int mini_games = 0;

private:
    void play_qte(BossCheckQTEModel& boss) {
        BossCheckQTE* qte = boss.qte();
        if (!qte || _playing == qte->screen().time_limit + qte->screen().tap.target) return;
        _playing = qte->screen().time_limit + qte->screen().tap.target;
        ++mini_games;
        const QteScreenView& screen = qte->screen();
        const bool win = _dice.uniform() < 0.6;
        if (screen.mode == "tap" && win) {
            for (int i = 0; i < screen.tap.target; ++i) boss.press();
        } else if (screen.mode == "choice") {
            boss.pick(win ? qte->correct_index() : (qte->correct_index() + 1) % 4);
        } else if (screen.mode == "excuse" && qte->correct_index() >= 0) {
            boss.pick(win ? qte->correct_index() : (qte->correct_index() + 1) % 3);
        } else if (screen.mode == "drag_hide" && win) {
            const QteDeskView& d = screen.desk;
            boss.pointerPress(d.item_x + d.item_w / 2, d.item_y + d.item_h / 2);
            boss.pointerMove(d.target_x + d.target_w / 2, d.target_y + d.target_h / 2);
            boss.pointerRelease();
        }
        // Anything else runs out of time by itself.
    }

    AppShell& _shell;
    StdRandom& _dice;
    double _playing = -1;
};

int child_app(const std::string& scenario, std::int64_t t0,
              const std::filesystem::path& resources) {
    int argc = 1;
    char name[] = "bench_app";
    char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QGuiApplication app(argc, argv);
    AppShell::configure_application();
    std::printf("qt_ready_ms=%.2f\n", (now_ns() - t0) / 1e6);
    char data_template[] = "/tmp/deskfish-probe-XXXXXX";
    const std::filesystem::path data_dir = ::mkdtemp(data_template);

    // The menu is measured on the app's own services; the mini-games on services whose
    // random source picks the game.
    std::unique_ptr<AppServices> app_services;
    NullLog log;
    ForcedRandom random;
    SystemClock clock;
    DiskFiles resource_files(resources);
    DiskFiles user_files(data_dir);
    const bool qte = scenario.rfind("qte_", 0) == 0;
    const bool run = scenario == "run";
    const bool idle = scenario == "idle";
    SilentBackend silent;
    // A whole run plays with the game's own sound, so its stack is in the peak as it is in play.
    QtAudioBackend sound(log);
    AudioBackend& audio = run ? static_cast<AudioBackend&>(sound) : silent;
    std::unique_ptr<ServiceSet> set;
    const Services* services = nullptr;
    if (qte || run || idle) {
        set = std::make_unique<ServiceSet>(log, random, clock, resource_files, user_files, audio);
        services = &set->services();
        services->state->reset_for_new_game(run ? "normal_15d" : "easy_7d");
        if (qte) {
            services->state->current_day = 2;
            services->state->money = 500;
        }
    } else {
        app_services =
            std::make_unique<AppServices>(AppPaths{.resources = resources,
                                                   .data_dir = data_dir,
                                                   .sound_modules = {DESKFISH_SOUND_MODULE_BUILT}});
        services = &app_services->services();
    }
    std::printf("services_ready_ms=%.2f\n", (now_ns() - t0) / 1e6);
    // Declared before the shell so it outlives the window: see FrameRecorder.
    std::unique_ptr<FrameRecorder> recorder;
    AppShell shell(*services);
    ShellOptions options;
    options.window_width = 720;
    options.window_height = 1280;
    options.start_screen = qte || run ? QStringLiteral("GameScreen") : QStringLiteral("MainMenu");
    if (!shell.load(options)) return 1;
    std::printf("qml_loaded_ms=%.2f\n", (now_ns() - t0) / 1e6);
    recorder = std::make_unique<FrameRecorder>(shell.window());
    // As the game does: sound comes up once the first frame is out.
    QObject::connect(
        shell.window(), &QQuickWindow::frameSwapped, &app, [&sound] { sound.start(); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    FrameRecorder& frames = *recorder;
    int code = 0;
    const auto finish = [&] {
        std::printf("peak_rss_mb=%.1f\n", peak_rss_mb());
        std::error_code ec;
        std::filesystem::remove_all(data_dir, ec);
        app.exit(code);
    };

    // The first frame with the start screen on the stage. The router builds the first screen
    // inside load(), so it is there before the event loop runs; taking the time only at the
    // first poll tick would skip the frame the loop swaps before that tick and count the next.
    std::int64_t screen_at = 0;
    if (shell.router().screen() && shell.router().current() == options.start_screen)
        screen_at = now_ns();
    poll(
        &app, 10000,
        [&] {
            if (!shell.router().screen() || shell.router().current() != options.start_screen)
                return false;
            if (!screen_at) screen_at = now_ns();
            return frames.first_after(screen_at).has_value();
        },
        [&](bool ok) {
            if (!ok) {
                std::printf("error=the start screen never showed\n");
                code = 1;
                return finish();
            }
            std::printf("screen_built_ms=%.2f\n", (screen_at - t0) / 1e6);
            const std::int64_t first = *frames.first_after(screen_at);
            std::printf("first_frame_ms=%.2f\n", (first - t0) / 1e6);
            if (scenario == "menu") {
                // The menu's intro fades the whole screen in from fully transparent, so its
                // first frame starts the fade with nothing drawn yet; the figure a player
                // feels is the first frame after the scene's opacity leaves zero.
                auto* scene = find_item(shell.router().screen(), QStringLiteral("menuScene"));
                if (!scene) {
                    std::printf("error=the menu has no scene item\n");
                    code = 1;
                    return finish();
                }
                auto visible_at = std::make_shared<std::int64_t>(0);
                if (scene->opacity() > 0) *visible_at = first;
                QObject::connect(scene, &QQuickItem::opacityChanged, scene, [scene, visible_at] {
                    if (!*visible_at && scene->opacity() > 0) *visible_at = now_ns();
                });
                return poll(
                    &app, 2000,
                    [&frames, visible_at] {
                        return *visible_at && frames.first_after(*visible_at).has_value();
                    },
                    [&, visible_at](bool shown) {
                        if (shown)
                            std::printf("visible_frame_ms=%.2f\n",
                                        (*frames.first_after(*visible_at) - t0) / 1e6);
                        finish();
                    });
            }

            if (run) {
                auto* dice = new StdRandom(probe_random(1));
                auto* player = new WindowPlayer(shell, *dice);
                const std::int64_t started = now_ns();
                auto* ticker = new QTimer(&app);
                QObject::connect(
                    ticker, &QTimer::timeout, &app, [&, ticker, player, dice, started] {
                        if (player->step() && now_ns() - started < 600LL * 1000000000) return;
                        ticker->stop();
                        std::printf("run_ms=%.0f\nturns=%d\nmini_games=%d\n",
                                    (now_ns() - started) / 1e6, player->turns, player->mini_games);
                        if (shell.router().current() == QStringLiteral("GameScreen")) {
                            std::printf("error=the run did not end in ten minutes\n");
                            code = 1;
                        }
                        delete player;
                        delete dice;
                        // The ending screens at rest, which also puts their art in the peak.
                        measure_idle(&app, shell, frames,
                                     {QStringLiteral("EndingShareScreen"),
                                      QStringLiteral("EndingScreen")},
                                     0, [&](double worst) {
                                         std::printf("idle_cpu_max_percent=%.2f\n", worst);
                                         finish();
                                     });
                    });
                ticker->start(5);
                return;
            }

            if (scenario == "idle") {
                return measure_idle(&app, shell, frames,
                                    {QStringLiteral("MainMenu"), QStringLiteral("ModeSelect"),
                                     QStringLiteral("Gallery"), QStringLiteral("GameScreen")},
                                    0, [&](double worst) {
                                        std::printf("idle_cpu_max_percent=%.2f\n", worst);
                                        finish();
                                    });
            }

            if (scenario == "gallery") {
                // A second on the menu first, as a player takes at least that to press its
                // button; the game uses it to compile the other screens.
                QTimer::singleShot(1000, &app, [&] {
                    const std::int64_t asked = now_ns();
                    frames.continuous(true);
                    shell.router().switch_to(QStringLiteral("Gallery"));
                    std::int64_t* built = new std::int64_t(0);
                    poll(
                        &app, 10000,
                        [&, built] {
                            if (shell.router().current() != QStringLiteral("Gallery") ||
                                !shell.router().screen())
                                return false;
                            if (!*built) *built = now_ns();
                            return frames.first_after(*built).has_value();
                        },
                        [&, asked, built](bool shown) {
                            if (shown) {
                                std::printf("gallery_built_ms=%.2f\n", (*built - asked) / 1e6);
                                std::printf("gallery_first_frame_ms=%.2f\n",
                                            (*frames.first_after(*built) - asked) / 1e6);
                            }
                            delete built;
                            // Its groups arrive over the next moments; record two seconds of frames.
                            QTimer::singleShot(2000, &app, [&, asked] {
                                frames.continuous(false);
                                print_frame_stats(frames.frames(), asked, now_ns());
                                finish();
                            });
                        });
                });
                return;
            }

            // A mini-game: started at the game screen's boss-check overlay as a turn would, then
            // left to run out of time; frames are recorded from the alert to the report.
            const std::map<std::string, int> picks = {{"qte_tap", 0},
                                                      {"qte_choice", 20},
                                                      {"qte_excuse", 40},
                                                      {"qte_drag_hide", 60},
                                                      {"qte_rhythm", 80}};
            const auto pick = picks.find(scenario);
            QQuickItem* overlay =
                find_item(shell.router().screen(), QStringLiteral("bossCheckQTE"));
            auto* model =
                overlay
                    ? qobject_cast<BossCheckQTEModel*>(overlay->property("logic").value<QObject*>())
                    : nullptr;
            if (pick == picks.end() || !model) {
                std::printf("error=no boss-check overlay or unknown game\n");
                code = 1;
                return finish();
            }
            random.forced.push_back(pick->second);
            auto* reported = new bool(false);
            const std::int64_t started = now_ns();
            frames.continuous(true);
            model->begin_boss_check({.action_id = "browse_phone",
                                     .probability = 0.3,
                                     .body_lines = {"摸鱼中"},
                                     .state_lines = {}},
                                    [reported](BossCheckOutcome) { *reported = true; });
            poll(
                &app, 15000, [reported] { return *reported; },
                [&, reported, started](bool ok) {
                    delete reported;
                    frames.continuous(false);
                    std::printf("game_ms=%.0f\n", (now_ns() - started) / 1e6);
                    if (!ok) {
                        std::printf("error=the mini-game never reported\n");
                        code = 1;
                    }
                    print_frame_stats(frames.frames(), started, now_ns());
                    finish();
                });
        });
    return app.exec();
}

// ---- driver side -----------------------------------------------------------------------

// How a child ended, for the report: "exit code 1", "signal 11 (Segmentation fault)".
std::string describe_status(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const char* name = ::strsignal(sig);
        return "signal " + std::to_string(sig) + " (" + (name ? name : "?") + ")" +
               (WCOREDUMP(status) ? ", core dumped" : "");
    }
    return "status " + std::to_string(status);
}

// The last `count` lines of a text, each indented, for a failure report.
std::string tail_lines(const std::string& text, std::size_t count) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::string out;
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        out += "    | " + lines[i] + "\n";
    return out;
}

constexpr int CHILD_TIMEOUT_S = 120;

std::map<std::string, double> run_child(const char* self, const std::string& scenario,
                                        const std::string& resources, int run) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return {{"failed", 1}};
    // The child's stderr goes to an unnamed file, shown only when the child fails: Qt's
    // chatter about the machine (no audio server, no runtime dir) stays out of the table.
    const bool verbose = std::getenv("DESKFISH_PROBE_VERBOSE") != nullptr;
    std::FILE* err_file = verbose ? nullptr : std::tmpfile();
    const std::string t0 = std::to_string(now_ns());
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        if (err_file) ::dup2(::fileno(err_file), STDERR_FILENO);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        ::execl(self, self, "--child", scenario.c_str(), t0.c_str(), resources.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    std::string out;
    bool timed_out = false;
    if (pid > 0) {
        // A child that hangs is killed, so one bad run cannot stall the whole table.
        const std::int64_t deadline = now_ns() + CHILD_TIMEOUT_S * 1000000000LL;
        char buffer[4096];
        for (;;) {
            pollfd pfd{.fd = pipe_fds[0], .events = POLLIN, .revents = 0};
            const int left_ms =
                static_cast<int>(std::max<std::int64_t>(0, deadline - now_ns()) / 1000000);
            const int ready = ::poll(&pfd, 1, left_ms);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) {
                timed_out = true;
                ::kill(pid, SIGKILL);
                break;
            }
            const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(pipe_fds[0]);
    int status = 0;
    if (pid > 0)
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    std::string err;
    if (err_file) {
        std::rewind(err_file);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, err_file)) > 0;)
            err.append(buffer, n);
        std::fclose(err_file);
    }
    std::map<std::string, double> values;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        const std::string line =
            out.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? out.size() : end + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (line.compare(0, eq, "error") == 0) {
            std::fprintf(stderr, "%s run %d: %s\n", scenario.c_str(), run + 1,
                         line.c_str() + eq + 1);
            continue;
        }
        values[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
    }
    const bool failed = pid < 0 || timed_out || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    if (failed) {
        values["failed"] = 1;
        const std::string how =
            pid < 0     ? std::string("could not be started")
            : timed_out ? "timed out after " + std::to_string(CHILD_TIMEOUT_S) + " s and was killed"
                        : "ended with " + describe_status(status);
        std::fprintf(
            stderr, "%s run %d: the child %s%s\n%s", scenario.c_str(), run + 1, how.c_str(),
            err.empty() ? ", no stderr" : "; the end of its stderr:", tail_lines(err, 15).c_str());
    }
    return values;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::filesystem::path default_resources() {
    const std::filesystem::path built = DESKFISH_BUILD_RESOURCES;
    std::error_code ec;
    if (std::filesystem::exists(built / "assets", ec)) return built;
    return DESKFISH_SOURCE_RESOURCES;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--child") {
        const std::int64_t t0 = std::atoll(args[2].c_str());
        return child_app(args[1], t0, args[3]);
    }
    int runs = 7;
    std::string resources = default_resources().string();
    std::vector<std::string> scenarios;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, std::atoi(args[++i].c_str()));
        else if (args[i] == "--resources" && i + 1 < args.size())
            resources = args[++i];
        else
            scenarios.push_back(args[i]);
    }
    if (scenarios.empty())
        scenarios = {"menu",       "gallery",       "qte_tap",   "qte_choice",
                     "qte_excuse", "qte_drag_hide", "qte_rhythm", "idle"};

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform %s  runs %d  resources %s\n", platform ? platform : "(default)", runs,
                resources.c_str());
    std::printf("%-14s %10s %8s %8s %8s %8s %9s %6s %7s\n", "scenario", "first(ms)", "min",
                "rss(MB)", "med(ms)", "p99(ms)", "max(ms)", ">33ms", "extra");
    for (const std::string& scenario : scenarios) {
        std::map<std::string, std::vector<double>> all;
        int failed = 0;
        for (int r = 0; r < runs; ++r) {
            const auto values = run_child(argv[0], scenario, resources, r);
            if (values.count("failed")) ++failed;
            for (const auto& [key, value] : values) all[key].push_back(value);
        }
        const auto med = [&](const char* key) { return median(all[key]); };
        const auto low = [&](const char* key) {
            return all[key].empty() ? 0.0 : *std::min_element(all[key].begin(), all[key].end());
        };
        const double extra = all.count("gallery_first_frame_ms") ? med("gallery_first_frame_ms")
                             : all.count("run_ms")               ? med("turns")
                                                                 : med("game_ms");
        std::printf("%-14s %10.1f %8.1f %8.1f %8.2f %8.2f %9.2f %6.0f %7.1f%s\n", scenario.c_str(),
                    med("first_frame_ms"), low("first_frame_ms"), med("peak_rss_mb"),
                    med("frame_median_ms"), med("frame_p99_ms"), med("frame_max_ms"),
                    med("frames_over_33ms"), extra,
                    failed ? (" (" + std::to_string(failed) + " runs failed)").c_str() : "");
        if (all.count("gallery_built_ms"))
            std::printf(
                "  gallery phases (median ms from the switch): built %.1f, first frame %.1f "
                "(min %.1f)\n",
                med("gallery_built_ms"), med("gallery_first_frame_ms"),
                low("gallery_first_frame_ms"));
    }
    // Where the menu's start time goes.
    for (const std::string& scenario : scenarios) {
        if (scenario != "menu") continue;
        std::map<std::string, std::vector<double>> all;
        for (int r = 0; r < runs; ++r)
            for (const auto& [key, value] : run_child(argv[0], scenario, resources, r))
                all[key].push_back(value);
        std::printf(
            "menu phases (median ms from process start): Qt ready %.1f, services %.1f, stage QML "
            "loaded %.1f, "
            "menu built %.1f, first frame %.1f, first visible frame %.1f\n",
            median(all["qt_ready_ms"]), median(all["services_ready_ms"]),
            median(all["qml_loaded_ms"]), median(all["screen_built_ms"]),
            median(all["first_frame_ms"]), median(all["visible_frame_ms"]));
    }
    std::printf(
        "first: process start to the first frame of the start screen (median; min beside it)\n"
        "med/p99/max: frame intervals with frames requested back to back (median over runs)\n"
        "extra: gallery - switch to its first frame (ms); qte_* - alert to report (ms); run - "
        "turns played\n");
    return 0;
}

// deskfish start-up probe: the real game binary against a bare Qt Quick program built beside it,
// in interleaved rounds on three paths (offscreen, Xvfb with the software renderer, Xvfb with
// OpenGL), then the gallery, a whole run's peak memory and idle CPU through the app probe. It
// prints every figure next to its goal; it measures and never fails.
//
//   bench_startup [--rounds N] [--paths offscreen,software,opengl] [--no-run] [--no-gallery]
//                 [--no-idle] [--game PATH] [--bare PATH] [--app-probe PATH] [--resources DIR]
//
// Each start is timed from just before fork to the first frame the child swaps, and to the first
// frame whose menu scene is drawn above zero opacity, both from the child's own frame log
// (DESKFISH_FRAME_LOG). Under Xvfb the probe also watches the window's pixels from outside,
// which needs no help from the child: first frame is the first time the window shows anything
// but the black root, visible the first time its sampled rows hold more than one colour (the
// menu's scene at opacity zero leaves only the plain stage). The probe starts its own Xvfb.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Control runs from main, which turns each requested path into a set of environment variables and
// passes it to run_start for the game and the bare window in turn. run_start forks a child, reads
// its frame log through a pipe and, on X11 paths, lets a PixelWatcher look at the window between
// reads; the result comes back as one StartFigures. main gathers these per path in a Series and
// reduces them with median, then collects the remaining scenarios through run_app_probe. Children
// run one at a time and are reaped before the next starts, so they don't compete with each other.
extern char** environ;

namespace {

// Monotonic time doesn't jump when the wall clock is set. The stamps in the child's frame log are
// subtracted from values taken here, so both sides have to use this same clock.
std::int64_t now_ns() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Takes a copy so that sorting leaves the caller's round order alone. An even count averages the
// two middle values: {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5. An empty series gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One way of putting frames on a screen. The name is also the key of the result maps in main, and
// x11 decides whether a start gets the pixel watcher.
struct Path {
    std::string name;
    std::vector<std::string> env;  // NAME=value, over the probe's own environment
    bool x11 = false;
};

// ---- Xvfb and the pixel watcher -------------------------------------------------------------

int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// A virtual X server of our own, so the display is quiet and its root is plain black.
class OwnXvfb {
public:
    // Returns true only once the server has reported its display number. After a failure display
    // stays empty, which main uses as the sign that no X path can run.
    bool start() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        _pid = ::fork();
        if (_pid == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            // The server gets the pipe's write end as a number on its command line; the descriptor
            // survives exec because it isn't marked close-on-exec. With -displayfd Xvfb picks a
            // free display itself and writes its number there, so no number has to be guessed. The
            // 1400-pixel-high screen leaves room for the 1280-pixel window.
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1400x24",
                     "-br", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The number arrives as digits and a newline, so "99\n" becomes ":99". If exec fails, the
        // child's exit closes the last write end, the read returns 0 and the number stays empty.
        // The parent has to close its own copy first, or that end of file would never come. Each
        // byte may take up to 10 seconds.
        std::string number;
        char c;
        pollfd pfd{.fd = fds[0], .events = POLLIN, .revents = 0};
        while (::poll(&pfd, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return false;
        display = ":" + number;
        return true;
    }
    // Waits after the signal so the server is reaped and doesn't stay behind as a zombie.
    ~OwnXvfb() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    std::string display;

private:
    pid_t _pid = -1;
};

// Finds the child's top-level window by its _NET_WM_PID and samples three rows of it.
class PixelWatcher {
public:
    // The atom is looked up once here because find_window needs it for each window it checks, and
    // each lookup may cost a round trip to the server.
    explicit PixelWatcher(const std::string& display) {
        _display = XOpenDisplay(display.c_str());
        if (_display) _pid_atom = XInternAtom(_display, "_NET_WM_PID", False);
    }
    ~PixelWatcher() {
        if (_display) XCloseDisplay(_display);
    }
    bool ok() const { return _display != nullptr; }

    // Has to run for each new child before sampling. Otherwise the window id and times of the
    // previous start would be taken for this one, and sample would return at once because visible
    // was already set.
    void reset(pid_t pid) {
        _pid = pid;
        _window = 0;
        first = visible = std::nullopt;
    }

    // Records `at`, which the caller reads before the call, so the cost of the X requests isn't
    // added to the figure. Once visible is set, later calls do nothing, and both times keep the
    // first moment they were seen.
    void sample(std::int64_t at) {
        if (!_display || visible) return;
        if (!_window && !find_window()) return;
        // A window that exists but isn't mapped yet has no pixels to read, so it is left for the
        // next sample.
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(_display, _window, &attributes) ||
            attributes.map_state != IsViewable)
            return;
        // The rows share one set, so two different plain rows also count as two colours. For a
        // 1280-pixel window the rows are y = 256, 640 and 960; the middle one crosses the bare
        // window's centred text.
        std::set<unsigned long> colours;
        for (const double row : {0.2, 0.5, 0.75}) {
            const int y = static_cast<int>(attributes.height * row);
            XImage* image =
                XGetImage(_display, _window, 0, y, static_cast<unsigned>(attributes.width), 1,
                          AllPlanes, ZPixmap);
            // A failed read drops the whole sample without touching first or visible; the caller's
            // loop tries again shortly.
            if (!image) return;
            for (int x = 0; x < attributes.width; ++x)
                colours.insert(XGetPixel(image, x, 0) & 0xFFFFFF);
            XDestroyImage(image);
        }
        colours.erase(0);  // the root shows through until the first frame
        // With the black root removed, one remaining colour sets only first, while two or more set
        // visible too. A window that appears with its content already drawn therefore gets the
        // same time for both.
        if (!colours.empty() && !first) first = at;
        if (colours.size() > 1) visible = at;
    }

    std::optional<std::int64_t> first;
    std::optional<std::int64_t> visible;

private:
    // Looks only at direct children of the root. That is enough here because no window manager
    // runs on this server to wrap top-level windows in frames of its own. Until the child has
    // created its window and set the property, this returns false and the next sample searches
    // again.
    bool find_window() {
        Window root_return = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(_display, DefaultRootWindow(_display), &root_return, &parent, &children,
                        &count))
            return false;
        for (unsigned i = 0; i < count && !_window; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            // Xlib hands back 32-bit properties as an array of longs, whatever the size of long,
            // hence the cast to unsigned long before narrowing to pid_t. Type, count and format
            // are checked so that a missing or odd property is never read as a process id.
            if (XGetWindowProperty(_display, children[i], _pid_atom, 0, 1, False, XA_CARDINAL,
                                   &type, &format, &items, &after, &data) == Success &&
                data && items == 1 && format == 32 &&
                static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == _pid)
                _window = children[i];
            if (data) XFree(data);
        }
        if (children) XFree(children);
        return _window != 0;
    }

    Display* _display = nullptr;
    Atom _pid_atom = 0;
    Window _window = 0;
    pid_t _pid = -1;
};

// ---- one start ------------------------------------------------------------------------------

struct StartFigures {
    // True only when the log gave both a first and a visible frame. Otherwise the two times stay 0
    // and error says why.
    bool ok = false;
    double first_ms = 0;
    double visible_ms = 0;
    // Empty on paths without a watcher, and when the watcher didn't see that stage before the
    // start was stopped. An empty value doesn't make the start a failure.
    std::optional<double> pixel_first_ms;
    std::optional<double> pixel_visible_ms;
    std::map<std::string, double> marks;  // mark name -> ms from start
    double peak_rss_mb = 0;
    std::vector<double> frame_gaps_ms;  // with continuous frames
    std::string error;
};

// Builds an envp array in which `extra` replaces inherited entries of the same name: an inherited
// QT_QPA_PLATFORM=xcb is dropped when extra holds QT_QPA_PLATFORM=offscreen. The pointers lead
// into `keep`, so the caller must keep it alive and unchanged until the child has called execve.
std::vector<char*> make_env(const std::vector<std::string>& extra, std::vector<std::string>& keep) {
    keep.clear();
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
            return x.substr(0, x.find('=')) == name;
        });
        if (!replaced) keep.push_back(entry);
    }
    keep.insert(keep.end(), extra.begin(), extra.end());
    // Pointers are taken only after the last insertion, since growing `keep` could move its
    // strings.
    std::vector<char*> out;
    for (std::string& s : keep) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Starts `argv` with the path's environment and a frame log on a pipe, and stops it once its
// menu has been seen (or after `record_ms` of frames, when asked for frame times).
StartFigures run_start(const std::vector<std::string>& argv, const Path& path,
                       PixelWatcher* watcher, int record_ms = 0) {
    StartFigures figures;
    int log_pipe[2];
    if (::pipe(log_pipe) != 0) return figures.error = "no pipe", figures;
    // Environment and arguments are prepared before t0 is read, so this work isn't counted as
    // start-up time.
    std::vector<std::string> extra = path.env;
    extra.push_back("DESKFISH_FRAME_LOG=/dev/fd/3");
    if (record_ms > 0) extra.push_back("DESKFISH_FRAME_LOG_CONTINUOUS=1");
    std::vector<std::string> env_store;
    std::vector<char*> envp = make_env(extra, env_store);
    std::vector<std::string> args = argv;
    std::vector<char*> cargs;
    for (std::string& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    const std::int64_t t0 = now_ns();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(log_pipe[1], 3);
        // After dup2 the log is on descriptor 3. The original ends are closed unless one of them
        // was 3 itself: closing it then would shut the log the child is about to write.
        if (log_pipe[0] != 3) ::close(log_pipe[0]);
        if (log_pipe[1] != 3) ::close(log_pipe[1]);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        // Setting DESKFISH_PROBE_VERBOSE leaves the child's error output on the terminal, which
        // helps when a start fails without a frame.
        if (!std::getenv("DESKFISH_PROBE_VERBOSE")) ::dup2(null, STDERR_FILENO);
        ::execve(cargs[0], cargs.data(), envp.data());
        ::_exit(127);
    }
    ::close(log_pipe[1]);
    // The parent's write end is already closed here; while it stayed open, the read below would
    // never report that the child had gone.
    if (pid < 0) return ::close(log_pipe[0]), figures.error = "fork failed", figures;
    if (watcher) watcher->reset(pid);

    // Holds bytes that don't yet form a full line. A read ending in "frame 12" waits here until
    // the rest and its newline arrive, so a cut number is never parsed.
    std::string pending;
    std::optional<std::int64_t> first, visible;
    std::vector<std::int64_t> frames;
    const std::int64_t deadline = t0 + 20'000'000'000LL;
    bool open = true;
    for (;;) {
        pollfd pfd{.fd = log_pipe[0], .events = POLLIN, .revents = 0};
        // Under X the pixels are sampled between reads, about every half millisecond.
        const int ready = ::poll(&pfd, 1, watcher ? 0 : 1);
        if (ready > 0) {
            char buffer[4096];
            const ssize_t n = ::read(log_pipe[0], buffer, sizeof buffer);
            // End of file only clears the flag. Lines already received are still parsed below
            // before the loop stops, so the last frames of a child that exits early are counted.
            if (n <= 0) open = false;
            else pending.append(buffer, static_cast<std::size_t>(n));
        }
        for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            std::istringstream line(pending.substr(0, eol));
            pending.erase(0, eol + 1);
            std::string kind;
            long long ns = 0;
            line >> kind >> ns;
            // Expected lines are "frame <ns> <opacity>" and "mark <ns> <name>"; other kinds are
            // ignored. A missing opacity reads as 0, so such a frame can set first but not
            // visible.
            if (kind == "frame") {
                double opacity = 0;
                line >> opacity;
                frames.push_back(ns);
                if (!first) first = ns;
                if (!visible && opacity > 0) visible = ns;
            } else if (kind == "mark") {
                std::string name;
                line >> name;
                // emplace keeps the first time when a mark name is repeated.
                figures.marks.emplace(name, (ns - t0) / 1e6);
            }
        }
        const std::int64_t now = now_ns();
        if (watcher) {
            watcher->sample(now);
            ::usleep(400);
        }
        // Under a watcher both the log and the pixels must have shown the menu. If the log has but
        // the pixels never do, the loop runs to the 20-second deadline, and the start still
        // succeeds with an empty pixel figure.
        const bool seen = visible && (!watcher || watcher->visible);
        // Recording time counts from the first frame, not from the fork, so a slow start doesn't
        // shorten the sample.
        const bool recorded = record_ms <= 0 || (first && now - *first > record_ms * 1000000LL);
        if ((seen && recorded) || !open || now > deadline) break;
    }
    ::close(log_pipe[0]);
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    const std::int64_t kill_at = now_ns() + 5'000'000'000LL;
    // Polls instead of blocking, so a child that ignores SIGTERM is killed after 5 seconds and
    // can't hang the run. wait4 is used because it returns the resource usage of this one child,
    // where getrusage would mix in the earlier ones.
    while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (now_ns() > kill_at) ::kill(pid, SIGKILL);
        ::usleep(2000);
    }
    // Linux reports ru_maxrss in kilobytes.
    figures.peak_rss_mb = usage.ru_maxrss / 1024.0;
    if (!first || !visible) {
        figures.error = !open ? "the child ended before its menu showed" : "no menu in 20 s";
        return figures;
    }
    figures.ok = true;
    figures.first_ms = (*first - t0) / 1e6;
    figures.visible_ms = (*visible - t0) / 1e6;
    if (watcher && watcher->first) figures.pixel_first_ms = (*watcher->first - t0) / 1e6;
    if (watcher && watcher->visible) figures.pixel_visible_ms = (*watcher->visible - t0) / 1e6;
    // The gap that begins at the first frame is left out, since it may still contain start-up
    // work. Frames at 100, 120, 136 and 152 ms give gaps of 16 and 16, not 20.
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i - 1] > *first) figures.frame_gaps_ms.push_back((frames[i] - frames[i - 1]) / 1e6);
    return figures;
}

// ---- the app probe's scenarios --------------------------------------------------------------

// Runs one of the app probe's children (gallery, run, idle) on the path; its key=value lines.
std::map<std::string, double> run_app_probe(const std::string& probe, const std::string& scenario,
                                            const std::string& resources, const Path& path) {
    int out_pipe[2];
    if (::pipe(out_pipe) != 0) return {};
    std::vector<std::string> env_store;
    std::vector<char*> envp = make_env(path.env, env_store);
    // The parent's clock just before the fork is passed to the child as an argument.
    const std::string t0 = std::to_string(now_ns());
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out_pipe[1], STDOUT_FILENO);
        ::close(out_pipe[0]);
        ::close(out_pipe[1]);
        if (!std::getenv("DESKFISH_PROBE_VERBOSE")) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDERR_FILENO);
        }
        const char* args[] = {probe.c_str(), "--child", scenario.c_str(), t0.c_str(),
                              resources.c_str(), nullptr};
        ::execve(args[0], const_cast<char**>(args), envp.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    std::string out;
    char buffer[4096];
    // Reads to end of file before waiting for the child; waiting first could deadlock once its
    // output filled the pipe. A read interrupted by a signal is retried. There is no time limit,
    // so this lasts as long as the child holds its output open.
    for (ssize_t n; (n = ::read(out_pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out_pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::map<std::string, double> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // An error line is shown to the user but doesn't by itself mark the run as failed; only
        // the exit status below does that.
        if (line.compare(0, eq, "error") == 0) {
            std::fprintf(stderr, "%s on %s: %s\n", scenario.c_str(), path.name.c_str(),
                         line.c_str() + eq + 1);
            continue;
        }
        values[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s on %s: the child failed (status %d)\n", scenario.c_str(),
                     path.name.c_str(), status);
        // Added beside whatever values were read, so callers must look for this key before using
        // the others.
        values["failed"] = 1;
    }
    return values;
}

const char* verdict(bool met) { return met ? "met" : "NOT MET"; }

// The helper programs are expected next to this one: build/bench_startup leads to
// build/bench_bare.
std::string sibling(const char* self, const char* name) {
    return (std::filesystem::path(self).parent_path() / name).string();
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 9;
    std::string paths_arg = "offscreen,software,opengl";
    std::string game = DESKFISH_GAME_BINARY;
    std::string bare = sibling(argv[0], "bench_bare");
    std::string app_probe = sibling(argv[0], "bench_app");
    std::string resources = DESKFISH_BUILD_RESOURCES;
    bool want_run = true, want_gallery = true, want_idle = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches no branch and is reported as
        // unknown. A --rounds value that isn't a number reads as 0 and is raised to 1.
        const bool has_value = i + 1 < argc;
        if (a == "--rounds" && has_value) rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--paths" && has_value) paths_arg = argv[++i];
        else if (a == "--game" && has_value) game = argv[++i];
        else if (a == "--bare" && has_value) bare = argv[++i];
        else if (a == "--app-probe" && has_value) app_probe = argv[++i];
        else if (a == "--resources" && has_value) resources = argv[++i];
        else if (a == "--no-run") want_run = false;
        else if (a == "--no-gallery") want_gallery = false;
        else if (a == "--no-idle") want_idle = false;
        else {
            std::fprintf(stderr, "bench_startup: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::error_code ec;
    // This check also covers a directory given with --resources: without an assets entry in it,
    // the source resources are used instead.
    if (!std::filesystem::exists(std::filesystem::path(resources) / "assets", ec))
        resources = DESKFISH_SOURCE_RESOURCES;

    std::vector<Path> paths;
    std::unique_ptr<OwnXvfb> xvfb;
    // Takes one name per pass: "software,opengl" yields "software" and leaves "opengl". A trailing
    // comma is harmless, but an empty name between two commas is refused as unknown.
    for (std::string rest = paths_arg; !rest.empty();) {
        const std::string name = rest.substr(0, rest.find(','));
        rest = rest.find(',') == std::string::npos ? "" : rest.substr(rest.find(',') + 1);
        if (name == "offscreen") {
            paths.push_back({name, {"QT_QPA_PLATFORM=offscreen"}, false});
            continue;
        }
        if (name != "software" && name != "opengl") {
            std::fprintf(stderr, "bench_startup: unknown path %s\n", name.c_str());
            return 2;
        }
        // The server is started for the first X path and shared by the next. If it fails, the
        // object stays, so a second X path doesn't try again but is skipped by the empty display
        // below.
        if (!xvfb) {
            xvfb = std::make_unique<OwnXvfb>();
            if (!xvfb->start()) {
                std::fprintf(stderr, "bench_startup: Xvfb did not start; only offscreen\n");
                continue;
            }
        }
        if (xvfb->display.empty()) continue;
        Path path{name, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + xvfb->display}, true};
        path.env.push_back(name == "software" ? "QT_QUICK_BACKEND=software"
                                              : "QSG_RHI_BACKEND=opengl");
        paths.push_back(path);
    }
    // Declared after xvfb so that it is destroyed first and closes its connection while the server
    // is still running.
    std::unique_ptr<PixelWatcher> watcher;
    if (xvfb && !xvfb->display.empty()) {
        // Xlib's default handler ends the process on an error. A child's window can vanish between
        // finding it and reading it, and that must only cost one sample.
        XSetErrorHandler(ignore_x_error);
        watcher = std::make_unique<PixelWatcher>(xvfb->display);
        if (!watcher->ok()) watcher.reset();
    }

    // mkdtemp writes the final name into this array, so it can't be a string literal. The game
    // starts below share the directory, which keeps their player files away from the user's own.
    char data_template[] = "/tmp/deskfish-bench-XXXXXX";
    const std::string data_dir = ::mkdtemp(data_template);
    const std::vector<std::string> game_argv = {game, "--data-dir", data_dir, "--resources",
                                                resources, "--window-size", "720x1280"};
    const std::vector<std::string> bare_argv = {bare};

    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf("start-up: %d interleaved rounds, game %s, bare %s, load average %.2f %.2f %.2f\n",
                rounds, game.c_str(), bare.c_str(), load[0], load[1], load[2]);

    // The figures of one path over its rounds. Ratios are taken within a round and then reduced to
    // a median, so slow spells that hit both programs largely cancel. With game 300, 330, 260 and
    // bare 200, 300, 200 the ratios are 1.5, 1.1 and 1.3, so the median is 1.3, while dividing the
    // medians would give 1.5.
    struct Series {
        std::vector<double> game_first, game_visible, bare_first, bare_visible;
        std::vector<double> first_ratio, visible_ratio, pixel_first_ratio, pixel_visible_ratio;
        std::vector<double> game_pixel_first, game_pixel_visible, bare_pixel_first;
        std::vector<double> game_rss, bare_rss, audio_after_first;
        std::map<std::string, std::vector<double>> marks;
        int failed = 0;
    };
    std::map<std::string, Series> series;
    for (int r = 0; r < rounds; ++r) {
        for (const Path& path : paths) {
            PixelWatcher* w = path.x11 ? watcher.get() : nullptr;
            // Alternate which goes first, so neither always meets a warmer machine.
            StartFigures g, b;
            if (r % 2 == 0) {
                g = run_start(game_argv, path, w);
                b = run_start(bare_argv, path, w);
            } else {
                b = run_start(bare_argv, path, w);
                g = run_start(game_argv, path, w);
            }
            Series& s = series[path.name];
            // A round counts only if both programs started, which keeps the game and bare series
            // the same length and paired.
            if (!g.ok || !b.ok) {
                ++s.failed;
                std::fprintf(stderr, "%s round %d: %s\n", path.name.c_str(), r + 1,
                             (!g.ok ? "game: " + g.error : "bare: " + b.error).c_str());
                continue;
            }
            s.game_first.push_back(g.first_ms);
            s.game_visible.push_back(g.visible_ms);
            s.bare_first.push_back(b.first_ms);
            s.bare_visible.push_back(b.visible_ms);
            s.first_ratio.push_back(g.first_ms / b.first_ms);
            s.visible_ratio.push_back(g.visible_ms / b.visible_ms);
            s.game_rss.push_back(g.peak_rss_mb);
            s.bare_rss.push_back(b.peak_rss_mb);
            // Negative when the sound backend started before the first frame.
            if (g.marks.count("audio")) s.audio_after_first.push_back(g.marks["audio"] - g.first_ms);
            for (const auto& [name, ms] : g.marks) s.marks[name].push_back(ms);
            // Pixel figures need a value from both sides, so these series can be shorter than the
            // ones from the log.
            if (g.pixel_first_ms && b.pixel_first_ms) {
                s.game_pixel_first.push_back(*g.pixel_first_ms);
                s.bare_pixel_first.push_back(*b.pixel_first_ms);
                s.pixel_first_ratio.push_back(*g.pixel_first_ms / *b.pixel_first_ms);
            }
            if (g.pixel_visible_ms && b.pixel_visible_ms) {
                s.game_pixel_visible.push_back(*g.pixel_visible_ms);
                s.pixel_visible_ratio.push_back(*g.pixel_visible_ms / *b.pixel_visible_ms);
            }
        }
    }

    std::printf("\n%-10s %9s %9s %7s %11s %11s %7s %9s %9s\n", "path", "bare(ms)", "game(ms)",
                "ratio", "bare vis", "game vis", "ratio", "bare MB", "game MB");
    for (const Path& path : paths) {
        const Series& s = series[path.name];
        std::printf("%-10s %9.1f %9.1f %6.2fx %11.1f %11.1f %6.2fx %9.1f %9.1f%s\n",
                    path.name.c_str(), median(s.bare_first), median(s.game_first),
                    median(s.first_ratio), median(s.bare_visible), median(s.game_visible),
                    median(s.visible_ratio), median(s.bare_rss), median(s.game_rss),
                    s.failed ? (" (" + std::to_string(s.failed) + " rounds failed)").c_str() : "");
        if (!s.pixel_first_ratio.empty())
            std::printf("%-10s pixels: first %.1f vs %.1f ms (%.2fx), menu visible %.1f ms (%.2fx "
                        "the bare window's first)\n",
                        "", median(s.bare_pixel_first), median(s.game_pixel_first),
                        median(s.pixel_first_ratio), median(s.game_pixel_visible),
                        median(s.pixel_visible_ratio));
        if (!s.marks.empty()) {
            std::string phases;
            // The map holds the marks by name; pairs with the median first sort them into the
            // order in which they happened.
            std::vector<std::pair<double, std::string>> ordered;
            for (const auto& [name, values] : s.marks) ordered.emplace_back(median(values), name);
            std::sort(ordered.begin(), ordered.end());
            // The number is cut after one decimal, not rounded: 12.380000 becomes 12.3. The audio
            // mark has its own line below.
            for (const auto& [ms, name] : ordered)
                if (name != "audio") phases += " " + name + " " + std::to_string(ms).substr(0, std::to_string(ms).find('.') + 2);
            std::printf("%-10s game phases (median ms from start):%s, first frame %.1f\n", "",
                        phases.c_str(), median(s.game_first));
        }
        if (!s.audio_after_first.empty())
            std::printf("%-10s sound backend started %.1f ms after the first frame\n", "",
                        median(s.audio_after_first));
    }

    // The frame budget on each path: a bare window's frames drawn back to back.
    std::map<std::string, double> bare_frame;
    for (const Path& path : paths) {
        std::vector<double> gaps;
        // Three runs of one second each go into a single median. No watcher is passed, so pixel
        // reads don't disturb the frame times.
        for (int r = 0; r < 3; ++r) {
            const StartFigures b = run_start(bare_argv, path, nullptr, 1000);
            gaps.insert(gaps.end(), b.frame_gaps_ms.begin(), b.frame_gaps_ms.end());
        }
        bare_frame[path.name] = median(gaps);
    }

    struct AppFigures {
        std::vector<double> gallery_first, gallery_worst, run_peak, idle_cpu;
    };
    std::map<std::string, AppFigures> app;
    const bool have_probe = std::filesystem::exists(app_probe, ec);
    if (!have_probe) std::printf("\n(no %s: gallery, run and idle figures skipped)\n", app_probe.c_str());
    // Nine rounds give four gallery runs, and fewer than eight still give three. Idle and the
    // whole run are measured once per path.
    for (int r = 0; have_probe && want_gallery && r < std::max(3, rounds / 2); ++r)
        for (const Path& path : paths) {
            auto v = run_app_probe(app_probe, "gallery", resources, path);
            if (v.count("failed") || !v.count("gallery_first_frame_ms")) continue;
            app[path.name].gallery_first.push_back(v["gallery_first_frame_ms"]);
            app[path.name].gallery_worst.push_back(v["frame_max_ms"]);
        }
    for (const Path& path : paths) {
        if (!have_probe) break;
        if (want_idle) {
            auto v = run_app_probe(app_probe, "idle", resources, path);
            if (!v.count("failed")) app[path.name].idle_cpu.push_back(v["idle_cpu_max_percent"]);
        }
        if (want_run) {
            auto v = run_app_probe(app_probe, "run", resources, path);
            if (!v.count("failed")) app[path.name].run_peak.push_back(v["peak_rss_mb"]);
        }
    }

    ::getloadavg(load, 3);
    std::printf("\ngoals (load average now %.2f %.2f %.2f)\n", load[0], load[1], load[2]);
    for (const Path& path : paths) {
        const Series& s = series[path.name];
        const AppFigures& a = app[path.name];
        const double frame = bare_frame[path.name];
        const double fr = median(s.first_ratio), vr = median(s.visible_ratio);
        std::printf("[%s] bare frame %.2f ms\n", path.name.c_str(), frame);
        std::printf("  first frame <= 1.2x bare:               %5.2fx  %s\n", fr, verdict(fr <= 1.2));
        std::printf("  first visible menu frame <= 1.3x bare:  %5.2fx  %s\n", vr, verdict(vr <= 1.3));
        if (!a.gallery_first.empty()) {
            // Expressed in bare frames of the same path: with a 16.7 ms bare frame, 30 ms is 1.80
            // and meets the goal, while 40 ms is 2.40 and doesn't.
            const double gf = median(a.gallery_first) / frame;
            const double gw = median(a.gallery_worst) / frame;
            std::printf("  gallery first frame <= 2 bare frames:   %5.2f   %s (%.1f ms)\n", gf,
                        verdict(gf <= 2), median(a.gallery_first));
            std::printf("  gallery worst frame <= 2 bare frames:   %5.2f   %s (%.1f ms)\n", gw,
                        verdict(gw <= 2), median(a.gallery_worst));
        }
        if (!a.run_peak.empty()) {
            // Only the memory above a bare window counts: a peak of 150 MB against a bare 95 MB is
            // +55 MB and meets the goal.
            const double over = median(a.run_peak) - median(s.bare_rss);
            std::printf("  run peak <= bare + 60 MB:             %+6.1f MB %s (%.1f MB)\n", over,
                        verdict(over <= 60), median(a.run_peak));
        }
        // Anything under 0.5 % passes as zero, which leaves room for measuring noise.
        if (!a.idle_cpu.empty())
            std::printf("  idle CPU 0 %% on every screen:           %5.1f%%  %s\n",
                        median(a.idle_cpu), verdict(median(a.idle_cpu) < 0.5));
    }
    std::filesystem::remove_all(data_dir, ec);
    return 0;
}

#include "FrameProbe.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace deskfish {

namespace {

// Opened once, on first use; -1 when the variable is unset or the path cannot be opened.
int log_fd() {
    static const int fd = [] {
        const char* path = std::getenv("DESKFISH_FRAME_LOG");
        if (!path || !*path) return -1;
        return ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }();
    return fd;
}

long long now_ns() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void write_line(const char* line, int length) {
    if (length <= 0) return;
    // One write per line, so lines from the render and the GUI thread never interleave.
    [[maybe_unused]] const ssize_t written = ::write(log_fd(), line, static_cast<size_t>(length));
}

QQuickItem* find_named(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name) return item;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = find_named(child, name)) return found;
    return nullptr;
}

double effective_opacity(const QQuickItem* item) {
    double opacity = 1.0;
    for (; item; item = item->parentItem()) {
        if (!item->isVisible()) return 0.0;
        opacity *= item->opacity();
    }
    return opacity;
}

}  // namespace

bool FrameProbe::enabled() { return log_fd() >= 0; }

void FrameProbe::mark(const char* name) {
    if (!enabled()) return;
    char line[160];
    write_line(line, std::snprintf(line, sizeof line, "mark %lld %s\n", now_ns(), name));
}

void FrameProbe::attach(QQuickWindow* window, const QString& watched) {
    if (!window || !enabled()) return;
    const bool continuous = qEnvironmentVariableIntValue("DESKFISH_FRAME_LOG_CONTINUOUS") == 1;
    const bool exit_when_shown = qEnvironmentVariableIntValue("DESKFISH_FRAME_LOG_EXIT") == 1;
    // Kept for the whole process: the render thread may still swap a frame while the window
    // goes away, and a probe run is short.
    auto* synced_opacity = new std::atomic<double>(1.0);
    // Sync runs with the GUI thread blocked, so reading the item tree here is safe.
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [window, watched, synced_opacity] {
            if (watched.isEmpty()) return;
            const QQuickItem* item = find_named(window->contentItem(), watched);
            synced_opacity->store(item ? effective_opacity(item) : 1.0);
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, synced_opacity, continuous, exit_when_shown] {
            char line[96];
            const double opacity = synced_opacity->load();
            write_line(line, std::snprintf(line, sizeof line, "frame %lld %.3f\n", now_ns(), opacity));
            // For timing whole processes: out at once, no teardown, once the menu is in view.
            if (exit_when_shown && opacity > 0) std::_Exit(0);
            if (continuous) QMetaObject::invokeMethod(window, "update", Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

}  // namespace deskfish

/*
 * Carries a signal from its handler into the Qt event loop over a socket pair: the handler writes
 * one byte to the first end, and a notifier watching the second emits quitRequested().
 */
#include "SignalQuit.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace deskfish {

namespace {

int g_signal_fds[2] = {-1, -1};

// Only async-signal-safe work here: one byte down the pipe, read on the GUI thread.
void on_signal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signal_fds[0], &byte, 1);
}

}  // namespace

SignalQuit::SignalQuit(QObject* parent) : QObject(parent) {
    // The pair is shared by the process, so a later instance reuses it. If it cannot be made, no
    // handler is installed and the signals keep their earlier action.
    if (g_signal_fds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_fds) != 0)
        return;
    ::fcntl(g_signal_fds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(g_signal_fds[1], F_SETFL, O_NONBLOCK);
    _notifier = new QSocketNotifier(g_signal_fds[1], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        // Reads until the non-blocking socket is empty, so several signals waiting together give
        // one quitRequested().
        while (::read(g_signal_fds[1], buffer, sizeof buffer) > 0) {
        }
        emit quitRequested();
    });
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

SignalQuit::~SignalQuit() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace deskfish

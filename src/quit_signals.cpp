/*
 * Turns SIGTERM and SIGINT into an orderly exit of the Qt event loop. The handler merely writes
 * the signal number to a socket pair, because Qt calls are not allowed there; a notifier reads it
 * in the event loop and calls exit. The pair is created before the handlers are set, so they have
 * a descriptor to write to.
 */
#include "quit_signals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signal_pipe[2] = {-1, -1}; // written by the handler, read by the event loop

void on_quit_signal(int sig)
{
    // write may change errno while the interrupted code is about to read it.
    const int saved = errno;
    const char byte = char(sig);
    if (write(signal_pipe[1], &byte, 1) < 0) {
        // Full or closed: a quit is already on its way.
    }
    errno = saved;
}

void set_handler(int sig, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

} // namespace

void install_quit_signals(QCoreApplication* application)
{
    signal(SIGXFSZ, SIG_IGN);
    if (signal_pipe[0] < 0
        && socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signal_pipe) != 0) {
        qWarning("quit signals: no socket pair, errno %d", errno);
        return;
    }
    auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, application, [notifier] {
        char sig = 0;
        // Empties the non-blocking socket; sig keeps the last number read.
        while (read(signal_pipe[0], &sig, 1) > 0) {
        }
        notifier->setEnabled(false);
        set_handler(SIGTERM, SIG_DFL);
        set_handler(SIGINT, SIG_DFL);
        qInfo("signal %d: quitting", int(sig));
        QCoreApplication::exit(0);
    });
    set_handler(SIGTERM, on_quit_signal);
    set_handler(SIGINT, on_quit_signal);
}

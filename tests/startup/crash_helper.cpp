// Faults on purpose after installing the crash handler.
// crash_helper main|thread|deleted-cwd
#include "platform.h"

#include <QDir>
#include <QThread>

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

void fault()
{
    volatile int* volatile p = nullptr;
    *p = 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    install_crash_handler();
    if (!std::strcmp(argv[1], "main")) {
        fault();
    } else if (!std::strcmp(argv[1], "thread")) {
        QThread* t = QThread::create([] { fault(); });
        t->start();
        t->wait();
    } else if (!std::strcmp(argv[1], "deleted-cwd")) {
        const QString here = QDir::currentPath();
        QDir().mkdir("gone");
        QDir::setCurrent("gone");
        QDir(here).rmdir("gone");
        fault();
    } else if (!std::strcmp(argv[1], "abort")) {
        std::abort();
    }
    return 3;
}

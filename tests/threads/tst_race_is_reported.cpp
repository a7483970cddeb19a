// Negative control for the ThreadSanitizer run: two QThreads increment one
// counter without any lock. The sanitizer must report the race and fail the
// program, so the test is registered as expected to fail. Should it pass,
// the run (or its suppressions) hides races on threads Qt starts.
#include <QCoreApplication>
#include <QThread>

#include <memory>

namespace {

int unguarded_count = 0;

void count_up()
{
    for (int i = 0; i < 1000; ++i)
        ++unguarded_count;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<QThread> first(QThread::create(count_up));
    std::unique_ptr<QThread> second(QThread::create(count_up));
    first->start();
    second->start();
    first->wait();
    second->wait();
    return 0;  // only the sanitizer's report fails the program
}

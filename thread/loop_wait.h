#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <atomic>

// A nested event loop that ends when quit() is called or after a time-out.
// quit() may come from another thread and even before exec_for() starts the
// loop: the request is kept and ends the next wait at once.
class LoopWait : public QObject
{
    Q_OBJECT
public:
    LoopWait();

    // Runs the event loop (all events processed) until quit() or ms elapsed.
    void exec_for(int ms);
    // Ends the current or the next wait; callable from any thread.
    void quit();
    bool is_running() const;
    bool timed_out() const;
    // Quits a running loop, stops the timer, clears the timed-out flag and
    // forgets a quit request that no wait has taken yet.
    void reset();

private slots:
    void time_out();

private:
    void take_quit_request();

    QEventLoop loop;
    QTimer timer;
    int last_timeout_ms = 0;
    bool was_timed_out = false;
    std::atomic<bool> quit_requested{false};
};

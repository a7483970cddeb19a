/*
 * Checks that a wait ends by a quit or by its time limit, and that the two can be told apart
 * afterwards. A quit made before the wait is remembered for one wait unless a reset discards it,
 * and events keep running meanwhile.
 */
#include "loop_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

TEST(LoopWait, QuitBeforeTheLoopStartsEndsTheWaitAtOnce)
{
    LoopWait wait;
    wait.quit();
    QElapsedTimer t;
    t.start();
    wait.exec_for(60000);
    // Half the limit is far above any normal delay, yet still proves that the full minute was not
    // waited.
    EXPECT_LT(t.elapsed(), 30000);
    EXPECT_FALSE(wait.timed_out());
    EXPECT_FALSE(wait.is_running());
}

TEST(LoopWait, QuitFromAnotherThreadEndsARunningWait)
{
    LoopWait wait;
    bool running_seen = false;
    std::thread quitter;
    // The zero timer fires only once the loop runs, so the quitter thread exists before the join.
    QTimer::singleShot(0, [&] {
        running_seen = wait.is_running();
        quitter = std::thread([&] { wait.quit(); });
    });
    wait.exec_for(60000);
    quitter.join();
    EXPECT_TRUE(running_seen);
    EXPECT_FALSE(wait.timed_out());
    EXPECT_FALSE(wait.is_running());
}

TEST(LoopWait, TimeOutEndsTheWaitAndIsReported)
{
    LoopWait wait;
    QElapsedTimer t;
    t.start();
    wait.exec_for(50);
    // Qt's coarse timers may fire up to 5 percent early, 2.5 ms here.
    EXPECT_GE(t.elapsed(), 45);
    EXPECT_TRUE(wait.timed_out());
    // The next wait starts with the flag cleared.
    wait.quit();
    wait.exec_for(60000);
    EXPECT_FALSE(wait.timed_out());
}

TEST(LoopWait, EventsAreProcessedDuringTheWait)
{
    LoopWait wait;
    int ran = 0;
    QTimer::singleShot(5, [&] { ++ran; });
    QTimer::singleShot(10, [&] { ++ran; wait.quit(); });
    wait.exec_for(60000);
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(wait.timed_out());
}

TEST(LoopWait, ATakenQuitDoesNotEndTheFollowingWait)
{
    LoopWait wait;
    wait.quit();
    wait.exec_for(60000); // takes the request without running the loop
    // The queued part of that quit arrives during this wait and is ignored.
    wait.exec_for(50);
    EXPECT_TRUE(wait.timed_out());
}

TEST(LoopWait, ResetForgetsAnUntakenQuit)
{
    LoopWait wait;
    wait.quit();
    wait.reset();
    wait.exec_for(50);
    EXPECT_TRUE(wait.timed_out());
}

// Results of the adjustments handed to another thread, which checks and
// drops them while new results are written.
#include "image_processor.h"

#include <gtest/gtest.h>

#include <QImage>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct handed_t
{
    QImage image;
    uint8_t value;   // every channel byte of the image
};

// First in, first out between one producer and one consumer. Each push and the close wake a single
// waiter, so with several consumers close would leave the others asleep.
class Queue
{
public:
    void push(handed_t item)
    {
        std::lock_guard<std::mutex> guard(lock);
        items.push_back(std::move(item));
        ready.notify_one();
    }
    // Blocks while the queue is open and empty. After close it still hands out what is left and
    // returns false once drained, so no pushed frame goes unchecked.
    bool pop(handed_t& item)
    {
        std::unique_lock<std::mutex> guard(lock);
        ready.wait(guard, [this] { return !items.empty() || closed; });
        if (items.empty())
            return false;
        item = std::move(items.front());
        items.pop_front();
        return true;
    }
    void close()
    {
        std::lock_guard<std::mutex> guard(lock);
        closed = true;
        ready.notify_one();
    }

private:
    std::mutex lock;
    std::condition_variable ready;
    std::deque<handed_t> items;
    bool closed = false;
};

} // namespace

TEST(ImagePoolThreads, HeldResultsAreNotRewrittenWhileAnotherThreadReadsThem)
{
    ImageProcessor processor;
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(QColor(100, 100, 100));

    Queue queue;
    // Plain integers are enough: the consumer alone writes them, and they are read after join.
    int checked = 0, wrong = 0;
    std::thread consumer([&] {
        handed_t item;
        while (queue.pop(item)) {
            for (int y = 0; y < item.image.height(); ++y) {
                // constScanLine does not detach, so this reads the very buffer that was handed
                // over, not a copy.
                const uint8_t* row = item.image.constScanLine(y);
                for (int i = 0; i < item.image.width() * 3; ++i)
                    wrong += row[i] != item.value;
            }
            ++checked;
            item.image = QImage();   // dropped here, on this thread
        }
    });
    const int frames = 400;
    for (int f = 0; f < frames; ++f) {
        // The contrast alternates, so neighbouring results differ and a buffer rewritten too early
        // shows the wrong value.
        const unsigned contrast = unsigned(f % 2 ? 255 : 1);
        ASSERT_TRUE(processor.set_contrast(contrast));
        // (100 - 128) * c / 128 + 128 truncated: 72 for 255, 127 for 1.
        queue.push({processor.adjust_contrast(image), uint8_t(contrast == 255 ? 72 : 127)});
    }
    // Must come before join, or the consumer would wait in pop forever.
    queue.close();
    consumer.join();
    EXPECT_EQ(checked, frames);
    EXPECT_EQ(wrong, 0);
}

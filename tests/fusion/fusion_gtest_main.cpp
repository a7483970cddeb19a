// GoogleTest entry point of the fusion tests. ThreadSanitizer cannot see the
// synchronisation inside OpenCV's uninstrumented worker pool, so under it the
// pool is switched off and OpenCV's parallel loops run on the calling thread.
#include <opencv2/core.hpp>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
#if defined(__SANITIZE_THREAD__)
    cv::setNumThreads(0);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

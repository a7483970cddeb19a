#include <QApplication>
#include <gtest/gtest.h>

// The window tests run inside an application object like the one of the
// start-up.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

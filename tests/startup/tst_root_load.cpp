// The start-up ends with -1 when the root document fails to load.
#include "app_main.h"
#include "test_workdir.h"

#include <gtest/gtest.h>

TEST(Startup, RootLoadFailureExitsMinusOne)
{
    TestWorkdir wd;
    char name[] = "zentiq";
    char* argv[] = {name, nullptr};
    int argc = 1;
    EXPECT_EQ(run_app(argc, argv, QUrl("qrc:/no_such_document.qml")), -1);
}

/*
 * Hands control to run_app with the QML page from the resources.
 */
#include "app_main.h"

int main(int argc, char* argv[])
{
    return run_app(argc, argv, QUrl(QStringLiteral("qrc:/main.qml")));
}

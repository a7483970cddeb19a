// Writes the built-in user manual (PDF) to the given file.
#include "manual_text.h"
#include "manual_writer.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.pdf>\n", argv[0]);
        return 2;
    }
    if (!write_manual(QString::fromLocal8Bit(argv[1]), QStringLiteral("Zentiq user manual"), manual_sections())) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

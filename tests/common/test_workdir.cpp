/*
 * Switches the process to a temporary directory and back, linking libraries and .bin files from
 * those build folders that exist.
 */
#include "test_workdir.h"

#include <QDir>
#include <QFile>

QString TestWorkdir::build_workdir() { return QStringLiteral(ZENTIQ_WORKDIR); }

TestWorkdir::TestWorkdir(bool with_runtime_folders) : previous(QDir::currentPath())
{
    if (with_runtime_folders) {
        for (const char* name : {"kt552_basic", "kt552_asic_384_640", "tau_bin"}) {
            QDir source(build_workdir() + "/" + name);
            if (!source.exists())
                continue;
            QDir(dir.path()).mkdir(name);
            for (const QString& entry : source.entryList({"*.so", "*.so.*", "*.bin"}, QDir::Files))
                QFile::link(source.filePath(entry), dir.path() + "/" + name + "/" + entry);
        }
    }
    QDir::setCurrent(dir.path());
}

// Runs before the members are destroyed, so the process has left the directory when QTemporaryDir
// removes it.
TestWorkdir::~TestWorkdir() { QDir::setCurrent(previous); }

#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh temporary directory made the current directory for the lifetime
// of the object, optionally holding links to the run-time folders of the
// build ("kt552_basic", "kt552_asic_384_640", "tau_bin").
class TestWorkdir
{
public:
    explicit TestWorkdir(bool with_runtime_folders = false);
    ~TestWorkdir();
    QString path() const { return dir.path(); }
    QString file(const QString& relative) const { return dir.filePath(relative); }
    static QString build_workdir();

private:
    QTemporaryDir dir;
    QString previous;
};

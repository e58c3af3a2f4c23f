#pragma once

#include <QProcess>
#include <QStringList>

// Runs the administration tool built with the tests (TILTAK_ADMIN_EXE is set
// per test target) and collects its exit code and output.
struct AdminRun
{
    int exitCode = -1;
    QString out;
    QString err;

    static AdminRun of(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(TILTAK_ADMIN_EXE), args);
        AdminRun r;
        if (!p.waitForFinished(120000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
};

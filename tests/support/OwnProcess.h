#pragma once

#include "support/Wait.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <cstring>

namespace kerav::test {

// A figure of this process's /proc/self/status in KiB ("VmRSS:", "VmHWM:");
// -1 when there is none.
inline qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Runs this program's test `name` again in a process of its own, with the
// variables given added, for what only a whole process shows (its peak
// resident memory); its output, once it has ended. Under the address
// sanitizer freed memory is given back at once, as it is without it. One
// that has not ended when the wait gives up is killed, and fails the test
// with what it printed: nothing then.
inline QString runAlone(const QString &name, const QList<QPair<QString, QString>> &variables)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[variable, value] : variables)
        env.insert(variable, value);
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                   QStringLiteral(":quarantine_size_mb=0:detect_leaks=0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
    if (!child.waitForStarted()) {
        ADD_FAILURE() << name.toStdString() << " did not start: " << child.errorString().toStdString();
        return QString();
    }
    if (!waitUntil([&] { return child.state() == QProcess::NotRunning; })) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << name.toStdString() << " did not end within " << kWaitCapMs / 1000
                      << " s and was killed; it printed:\n"
                      << QString::fromLocal8Bit(child.readAll()).toStdString();
        return QString();
    }
    return QString::fromLocal8Bit(child.readAll());
}

} // namespace kerav::test

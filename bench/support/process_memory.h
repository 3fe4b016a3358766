#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// This process's resident memory now and at its peak (VmRSS, VmHWM of /proc/self/status), in MB; -1 when
// unknown.
struct ProcessMemory {
    double residentMb = -1;
    double peakMb = -1;

    static ProcessMemory now()
    {
        ProcessMemory memory;
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return memory;
        for (const QByteArray &line : status.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts[0] == "VmRSS:")
                memory.residentMb = parts[1].toDouble() / 1024;
            if (parts.size() >= 2 && parts[0] == "VmHWM:")
                memory.peakMb = parts[1].toDouble() / 1024;
        }
        return memory;
    }
};

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "PrintSpool_p.h"
#include "Printer.h"

#include <QDir>
#include <QFile>

// A spool file name without ".pdf" keeps the Qt printer's own page layout when it becomes the output.
PrintSpool::PrintSpool(const QString &device) : m_file(QDir::tempPath() + QStringLiteral("/tintora-print-XXXXXX"))
{
    if (!device.isEmpty()) {
        m_device = std::make_unique<QFile>(device);
        if (!m_device->open(QIODevice::WriteOnly))
            throw EPrinter(QStringLiteral("In „%1“ kann nicht geschrieben werden.").arg(device).toStdString());
    }
    if (!m_file.open())
        throw EPrinter("Der Druckauftrag konnte nicht angelegt werden.");
}

PrintSpool::~PrintSpool() = default;

QString PrintSpool::device() const
{
    return m_device ? m_device->fileName() : QString();
}

bool PrintSpool::forwardToDevice()
{
    QFile spool(m_file.fileName());
    if (!spool.open(QIODevice::ReadOnly) || !spool.seek(m_forwarded))
        return false;
    while (!spool.atEnd()) {
        const QByteArray chunk = spool.read(qint64(64) * 1024);
        if (chunk.isEmpty() || m_device->write(chunk) != chunk.size())
            return false;
        m_forwarded += chunk.size();
    }
    return m_device->flush();
}

QString PrintSpool::deviceRefusedMessage() const
{
    return QStringLiteral("Das Dokument konnte nicht nach „%1“ geschrieben werden: das Gerät oder der Datenträger "
                          "hat die Daten nicht angenommen.")
        .arg(device());
}

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTemporaryFile>
#include <memory>

class QFile;

// The document on its way out: Qt's PDF writer writes it into a temporary file of its own, which goes to the
// print queue when the document ends, or, when the output is a device (/dev/full, a printer port), on to the
// device through checked writes as the pages are done.
class PrintSpool
{
public:
    // `device` is the device the document goes on to, empty for the print queue. Raises EPrinter when the
    // device or the spool file cannot be opened.
    explicit PrintSpool(const QString &device);
    ~PrintSpool();
    PrintSpool(const PrintSpool &) = delete;
    PrintSpool &operator=(const PrintSpool &) = delete;

    QString fileName() const { return m_file.fileName(); }
    // The device as it was given; empty for the print queue.
    QString device() const;
    bool toDevice() const { return m_device != nullptr; }
    // Writes what the PDF writer has put into the spool file since the last call on to the device; false when
    // the device did not take all of it.
    bool forwardToDevice();
    QString deviceRefusedMessage() const;

private:
    QTemporaryFile m_file;
    std::unique_ptr<QFile> m_device;
    qint64 m_forwarded = 0;
};

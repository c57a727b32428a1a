// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "PrintQueue_p.h"
#include "Printer.h"

#include <QFile>
#include <QPrinter>
#include <cups/cups.h>

namespace {

// cups_option_t arrays are built and released by libcups; this keeps the release next to the build.
class CupsOptions
{
public:
    CupsOptions() = default;
    ~CupsOptions() { cupsFreeOptions(m_count, m_options); }
    CupsOptions(const CupsOptions &) = delete;
    CupsOptions &operator=(const CupsOptions &) = delete;

    void add(const char *name, const QByteArray &value)
    {
        m_count = cupsAddOption(name, value.constData(), m_count, &m_options);
    }
    int count() const { return m_count; }
    cups_option_t *options() const { return m_options; }

private:
    int m_count = 0;
    cups_option_t *m_options = nullptr;
};

QByteArray sides(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation)
{
    switch (duplex) {
    case QPrinter::DuplexNone:
        break;
    case QPrinter::DuplexAuto:
        return orientation == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    }
    return "one-sided";
}

// The settings of the Qt printer that the print queue must know to print the spooled PDF as laid out.
void addJobOptions(CupsOptions &options, const QPrinter &device)
{
    const QPageLayout layout = device.pageLayout();
    options.add("media", layout.pageSize().key().toUtf8());
    if (layout.orientation() == QPageLayout::Landscape)
        options.add("landscape", "true");
    if (device.copyCount() > 1)
        options.add("copies", QByteArray::number(device.copyCount()));
    options.add("sides", sides(device.duplex(), layout.orientation()));
}

} // namespace

void submitToPrintQueue(const QPrinter &device, const QString &pdfFileName)
{
    // The queue is the printer's name without a user's instance ("queue/instance").
    const QString queue = device.printerName().section(QLatin1Char('/'), 0, 0);
    CupsOptions options;
    addJobOptions(options, device);
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toLocal8Bit().constData(), QFile::encodeName(pdfFileName).constData(),
                       device.docName().toUtf8().constData(), options.count(), options.options());
    if (job == 0)
        throw EPrinter(QStringLiteral("Der Druckauftrag konnte nicht an den Drucker „%1“ übergeben werden: %2")
                           .arg(queue, QString::fromUtf8(cupsLastErrorString()))
                           .toStdString());
}

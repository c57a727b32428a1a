// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Printer.h"

#include "PdfCheck_p.h"
#include "PrintQueue_p.h"
#include "PrintSpool_p.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw EPrinter(message.toStdString());
}

// Only a plain file is removed: an output "file" may also be a device.
void removeIfPlainFile(const QString &fileName)
{
    const QFileInfo output(fileName);
    if (output.isFile())
        QFile::remove(output.filePath());
}

TPrinter *printerInstance = nullptr;

void releasePrinter()
{
    delete printerInstance;
    printerInstance = nullptr;
}

} // namespace

TFontStyles FontStyles(const QFont &font)
{
    TFontStyles styles;
    styles.setFlag(TFontStyle::fsBold, font.bold());
    styles.setFlag(TFontStyle::fsItalic, font.italic());
    styles.setFlag(TFontStyle::fsUnderline, font.underline());
    styles.setFlag(TFontStyle::fsStrikeOut, font.strikeOut());
    return styles;
}

void TPrinterFont::SetName(const QString &name)
{
    m_font.setFamily(name);
}

// Qt knows no empty or negative font sizes; such a value leaves the size as it was.
void TPrinterFont::SetHeight(int pixels)
{
    if (pixels > 0)
        m_font.setPixelSize(pixels);
}

void TPrinterFont::SetSize(int points)
{
    if (points > 0)
        m_font.setPointSize(points);
}

void TPrinterFont::SetStyle(TFontStyles style)
{
    m_font.setBold(style.testFlag(TFontStyle::fsBold));
    m_font.setItalic(style.testFlag(TFontStyle::fsItalic));
    m_font.setUnderline(style.testFlag(TFontStyle::fsUnderline));
    m_font.setStrikeOut(style.testFlag(TFontStyle::fsStrikeOut));
}

// A line is as high as the font, whichever text it holds.
int TPrinterCanvas::TextHeight(const QString &) const
{
    return QFontMetrics(m_font.font(), &m_device).height();
}

void TPrinterCanvas::TextOut(int x, int y, const QString &text)
{
    if (!m_painter)
        fail(QStringLiteral("Es wird gerade kein Dokument gedruckt."));
    m_painter->setFont(m_font.font());
    m_painter->drawText(QPoint(x, y + m_painter->fontMetrics().ascent()), text);
}

TPrinter::TPrinter() : m_device(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

TPrinter::~TPrinter()
{
    if (Printing())
        discardDocument();
}

int TPrinter::PageHeight()
{
    requireTarget();
    return m_device->height();
}

void TPrinter::BeginDoc()
{
    if (Printing())
        fail(QStringLiteral("Es wird bereits ein Dokument gedruckt."));
    requireTarget();
    const QString output = m_device->outputFileName();
    const QFileInfo outputInfo(output);
    if (output.isEmpty() || (outputInfo.exists() && !outputInfo.isFile())) {
        // The print queue gets the spooled document at EndDoc, a device (/dev/full, a printer port) through
        // checked writes as it is spooled.
        m_spool = std::make_unique<PrintSpool>(output);
        m_device->setOutputFileName(m_spool->fileName());
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_device.get())) {
        m_painter.reset();
        dropSpool();
        fail(QStringLiteral("Der Druckauftrag konnte nicht gestartet werden."));
    }
    m_canvas.m_painter = m_painter.get();
}

void TPrinter::NewPage()
{
    requirePrinting();
    if (!m_device->newPage())
        fail(QStringLiteral("Eine neue Seite konnte nicht begonnen werden."));
    if (m_spool && m_spool->toDevice() && !m_spool->forwardToDevice())
        fail(m_spool->deviceRefusedMessage());
}

void TPrinter::EndDoc()
{
    requirePrinting();
    endPainting();
    if (!m_spool) {
        const QString output = m_device->outputFileName();
        if (!isCompletePdf(output)) {
            removeIfPlainFile(output);
            renewEngine();
            fail(QStringLiteral("Das Dokument konnte nicht vollständig in die Datei „%1“ geschrieben werden "
                                "(ist der Datenträger voll?). Die unvollständige Datei wurde gelöscht.")
                     .arg(output));
        }
        return;
    }
    if (!isCompletePdf(m_spool->fileName())) {
        dropSpool();
        renewEngine();
        fail(QStringLiteral("Der Druckauftrag konnte nicht vollständig zwischengespeichert werden (ist der "
                            "Datenträger für temporäre Dateien voll?). Es wurde nichts gedruckt."));
    }
    if (m_spool->toDevice()) {
        const bool written = m_spool->forwardToDevice();
        const QString message = m_spool->deviceRefusedMessage();
        dropSpool();
        if (!written)
            fail(message);
        return;
    }
    submitSpooledDocument();
}

void TPrinter::Abort()
{
    requirePrinting();
    discardDocument();
}

void TPrinter::discardDocument() noexcept
{
    endPainting();
    if (m_spool)
        dropSpool();
    else
        removeIfPlainFile(m_device->outputFileName());
    renewEngine();
}

// Gives the Qt printer back the output the user chose (a device, or none for the printer) and removes the
// spool file.
void TPrinter::dropSpool()
{
    if (!m_spool)
        return;
    m_device->setOutputFileName(m_spool->device());
    m_spool.reset();
}

bool TPrinter::Printing() const
{
    return m_painter != nullptr;
}

void TPrinter::requirePrinting() const
{
    if (!Printing())
        fail(QStringLiteral("Es wird gerade kein Dokument gedruckt."));
}

// Qt falls back to PDF output when no printer is installed and fails only when the document starts; the
// program must learn it before that.
void TPrinter::requireTarget()
{
    if (!m_device->outputFileName().isEmpty())
        return;
    if (m_device->outputFormat() != QPrinter::NativeFormat) {
        // A printer installed since the last look becomes the one to print on.
        const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
        if (!defaultPrinter.isEmpty())
            m_device->setPrinterName(defaultPrinter);
    }
    if (m_device->outputFormat() != QPrinter::NativeFormat || m_device->printerName().isEmpty())
        fail(QStringLiteral("Es ist kein Drucker installiert oder ausgewählt."));
}

// Once a write has failed (a full disk), Qt's PDF writer drops all further output, also of later documents.
// Switching the output format away and back builds a fresh writer with the same settings.
void TPrinter::renewEngine()
{
    if (m_device->outputFormat() == QPrinter::NativeFormat) {
        const QString printerName = m_device->printerName();
        m_device->setOutputFormat(QPrinter::PdfFormat);
        m_device->setPrinterName(printerName);
    } else {
        const QPrinter::PdfVersion version = m_device->pdfVersion();
        m_device->setPdfVersion(version == QPrinter::PdfVersion_1_4 ? QPrinter::PdfVersion_1_6
                                                                    : QPrinter::PdfVersion_1_4);
        m_device->setPdfVersion(version);
    }
}

void TPrinter::endPainting()
{
    m_canvas.m_painter = nullptr;
    m_painter->end();
    m_painter.reset();
}

void TPrinter::submitSpooledDocument()
{
    m_device->setOutputFileName(QString());
    const std::unique_ptr<PrintSpool> spool = std::move(m_spool);
    submitToPrintQueue(*m_device, spool->fileName());
}

TPrinter &Printer()
{
    if (!printerInstance) {
        printerInstance = new TPrinter;
        qAddPostRoutine(releasePrinter);
    }
    return *printerInstance;
}

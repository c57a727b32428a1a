// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "PdfCheck_p.h"

#include <QFile>
#include <algorithm>

// A PDF that Qt wrote in full ends with the offset of its cross-reference table ("startxref", the offset,
// "%%EOF"), and that table stands at that offset: any lost write leaves the tail missing or the table elsewhere.
bool isCompletePdf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 32)
        return false;
    const qint64 tailSize = std::min<qint64>(file.size(), 256);
    if (!file.seek(file.size() - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize).trimmed();
    if (!tail.endsWith("%%EOF"))
        return false;
    const qsizetype keyword = tail.lastIndexOf("startxref");
    if (keyword < 0)
        return false;
    bool ok = false;
    const qint64 offset = tail.mid(keyword + 9, tail.size() - 5 - keyword - 9).trimmed().toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= file.size() || !file.seek(offset))
        return false;
    return file.read(4) == "xref";
}

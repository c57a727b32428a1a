// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

class QPrinter;
class QString;

// Hands a finished PDF to the print queue of the Qt printer's printer, with the page size, orientation, copies
// and sides chosen on it. Raises EPrinter when the queue refuses the job.
void submitToPrintQueue(const QPrinter &device, const QString &pdfFileName);

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

class QString;

// Whether the file holds a PDF that was written to its end: Qt's PDF writer notices a failed write only when a
// page begins, and reports nothing when the document ends, so a full disk leaves a truncated file behind a
// document that seems printed.
bool isCompletePdf(const QString &fileName);

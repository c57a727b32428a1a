// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

// Lets the program go on in the background once it knows its exit status, as xclip does: whoever started it
// gets the status at once, while the program stays, for example as the owner of the clipboard.
namespace Background {

// Splits the program in two before anything else starts (no threads yet): the caller goes on in the child;
// the parent only waits for ReportStatus() and exits with that status, or with the child's own when it ends
// without reporting. False when the split failed, and the caller simply goes on in the foreground.
bool Prepare();
// Hands the status to the waiting parent, once; from then on the program's output goes nowhere. Without a
// Prepare() before, nothing happens.
void ReportStatus(int status);

} // namespace Background

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QClipboard>
#include <chrono>
#include <functional>

class QDropEvent;
class QMimeData;
class QObject;

// Reads the clipboard, the X selection and the data of a drag without holding up the windows. On X11 they
// belong to another program, which may answer late or never, and Qt's own reading waits for it, up to 5 s a
// request, while nothing paints and no input is taken.
namespace SelectionReader {

// How long an owner has to hand over what it holds; then the reading gives up and nothing happens.
constexpr std::chrono::milliseconds kPatience{1000};

using Receiver = std::function<void(const QMimeData &)>;

// Calls `receive` once with what the owner of the clipboard or selection `mode` gives: a colour
// (application/x-color) when it has one, else its text. Not at all when nobody owns it, the owner gives nothing
// or does not answer within kPatience, or `context` is gone before. On X11 the answer comes later, on the
// event loop; elsewhere, and when this program is the owner, at once.
void Read(QClipboard::Mode mode, QObject *context, const Receiver &receive);

// Makes ReadDrag read another program's drag on X11 in the background; before the first drag enters.
void WatchDrags();

// The same for the data of the drag that `entering` brings: from another program on X11 (once WatchDrags ran)
// it comes later, as XDND lets a target read a drag's data before the drop, and the reading under way is
// returned (a child of `context` that deletes itself once the data has come or it gave up; deleting it ends
// the reading). From this program, or elsewhere, the data comes at once, and the result is null.
QObject *ReadDrag(const QDropEvent &entering, QObject *context, const Receiver &receive);

} // namespace SelectionReader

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
// How long a drag's enter waits for its data before the reading goes on in the background: a source answers
// in a few milliseconds, and the drag's first answer is then already the right one.
constexpr std::chrono::milliseconds kDragGlance{200};

using Receiver = std::function<void(const QMimeData &)>;

// Calls `receive` once with what the owner of the clipboard or selection `mode` gives: a colour
// (application/x-color) when it has one, else its text. Not at all when nobody owns it, the owner gives nothing
// or does not answer within kPatience, or `context` is gone before. On X11 the answer comes later, on the
// event loop; elsewhere, and when this program is the owner, at once.
void Read(QClipboard::Mode mode, QObject *context, const Receiver &receive);

// Makes ReadDrag read another program's drag on X11 in the background; before the first drag enters.
void WatchDrags();

// The same for the data of the drag that `entering` brings. From another program on X11 (once WatchDrags ran)
// XDND lets a target read it before the drop: it is awaited for kDragGlance, and if it has not come by then,
// the reading under way is returned (a child of `context` that deletes itself once the data has come or it gave
// up; deleting it ends the reading). Otherwise the data has come, or will not, and the result is null.
QObject *ReadDrag(const QDropEvent &entering, QObject *context, const Receiver &receive);

} // namespace SelectionReader

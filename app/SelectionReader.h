// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QClipboard>
#include <chrono>
#include <functional>

class QMimeData;
class QObject;

// Reads the clipboard or the X selection without holding up the windows. On X11 both belong to another
// program, which may answer late or never, and Qt's own reading waits for it, up to 5 s a request, while
// nothing paints and no input is taken.
namespace SelectionReader {

// How long an owner has to hand over what it holds; then the reading gives up and nothing happens.
constexpr std::chrono::milliseconds kPatience{1000};

using Receiver = std::function<void(const QMimeData &)>;

// Calls `receive` once with what the owner of the clipboard or selection `mode` gives: a colour
// (application/x-color) when it offers one, else its text. Not at all when nobody owns it, the owner gives
// nothing or does not answer within kPatience, or `context` is gone before. On X11 the answer comes later, on
// the event loop; elsewhere, and when this program is the owner, at once.
void Read(QClipboard::Mode mode, QObject *context, const Receiver &receive);

} // namespace SelectionReader

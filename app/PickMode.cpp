// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "PickMode.h"

#include "ScreenColourPicker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>

namespace {

void writeLine(FILE *stream, const QString &text)
{
    fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
    fflush(stream);
}

} // namespace

PickMode::PickMode(CommandLine line, QObject *parent)
    : QObject(parent), m_line(std::move(line)), m_picker(new ScreenColourPicker(this))
{
    connect(m_picker, &ScreenColourPicker::problem, this, [](const QString &text) { writeLine(stderr, text); });
    connect(m_picker, &ScreenColourPicker::picked, this, &PickMode::take);
    connect(m_picker, &ScreenColourPicker::cancelled, this, [this] {
        Q_EMIT decided(CommandLine::kCancelled);
        Q_EMIT finished(CommandLine::kCancelled);
    });
}

void PickMode::Start()
{
    m_picker->Start();
}

void PickMode::take(mixer::Rgb rgb)
{
    const QString text = m_line.Written(rgb);
    if (m_line.copy) {
        holdClipboard(text);
        return;
    }
    writeLine(stdout, text);
    Q_EMIT decided(CommandLine::kDone);
    Q_EMIT finished(CommandLine::kDone);
}

// X11 has no clipboard of its own: the text lives in its owner, so the owner stays until another one comes.
void PickMode::holdClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    Q_EMIT decided(CommandLine::kDone);
    if (!clipboard->ownsClipboard()) {
        Q_EMIT finished(CommandLine::kDone);
        return;
    }
    connect(clipboard, &QClipboard::changed, this, [this, clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            Q_EMIT finished(CommandLine::kDone);
    });
}

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ScreenColourPicker.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

// The loupe beside the pointer: the pixels round it, magnified, and the code of the one under it. It holds
// the pointer and the keyboard while the pick runs, so nothing reaches the windows below.
class ColourLoupe : public QWidget
{
    Q_OBJECT

public:
    ColourLoupe(ScreenColourPicker::ScreenReader reader, bool mustGrab);
    ~ColourLoupe() override;

    void Begin(const QPoint &pointer);
    std::optional<mixer::Rgb> ColourUnderPointer() const;

Q_SIGNALS:
    void done(std::optional<mixer::Rgb> rgb);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void grabInput();
    void follow(const QPoint &pointer);
    void placeBeside(const QPoint &pointer);
    void decide(bool take);
    void endWhenButtonsUp(Qt::MouseButtons held);

    ScreenColourPicker::ScreenReader m_reader;
    bool m_mustGrab;
    bool m_grabbed = false;
    bool m_ended = false;
    QPoint m_pointer;
    QImage m_pixels;
    std::optional<bool> m_take;
};

// One PickColor request to the desktop portal, answered by its Response signal, given up after a time.
class PortalColourRequest : public QObject
{
    Q_OBJECT

public:
    PortalColourRequest(int timeout, QObject *parent);
    static bool PortalPresent();

    void Send();
    void Close();

Q_SIGNALS:
    void done(std::optional<mixer::Rgb> rgb);

private Q_SLOTS:
    void response(uint code, const QVariantMap &results);

private:
    void end(std::optional<mixer::Rgb> rgb);

    QString m_handle;
    QTimer m_timeout;
    bool m_ended = false;
};

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "mixer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QImage;
class QRect;
class ColourLoupe;
class PortalColourRequest;

// Picks a colour from anywhere on the screen. On X11 the pointer becomes a cross over the whole screen and a
// loupe beside it shows the pixels and the code under it; a left click takes the colour, Escape or the right
// button cancels. On Wayland the desktop portal picks it, when the desktop offers one. Nothing else changes
// while picking; every pick that starts ends in exactly one picked() or cancelled().
class ScreenColourPicker : public QObject
{
    Q_OBJECT

public:
    // Reads the screen's pixels in an area given in global coordinates; a null image when it cannot.
    using ScreenReader = std::function<QImage(const QRect &area)>;

    explicit ScreenColourPicker(QObject *parent = nullptr);
    ~ScreenColourPicker() override;

    // Empty when picking works here; otherwise the reason it does not, in German, for the menu entry's tips.
    QString UnavailableReason() const;
    bool IsPicking() const;

    // Where the pixels come from on X11; by default the screen itself.
    void SetScreenReader(ScreenReader reader);
    // How long the desktop portal may take to answer before the pick is given up.
    void SetPortalTimeout(int milliseconds);
    // The loupe while a pick on X11 runs, else null.
    QWidget *Loupe() const;

    static QImage ReadScreen(const QRect &area);

public Q_SLOTS:
    void Start();
    void Cancel();

Q_SIGNALS:
    void picked(mixer::Rgb rgb);
    void cancelled();

private:
    bool usesPortal() const;
    void finish(std::optional<mixer::Rgb> rgb);

    ScreenReader m_reader;
    bool m_ownReader = false;
    int m_portalTimeout = 120000;
    QPointer<ColourLoupe> m_loupe;
    QPointer<PortalColourRequest> m_request;
};

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "mixer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class ColourLoupe;
class PortalColourRequest;
class QWidget;
class ScreenSource;

// Picks a colour from anywhere on the screen. Where the screen can be read, the pointer becomes a cross over
// the whole screen and a loupe beside it shows the pixels and the code under it; on Wayland the desktop portal
// picks it. Nothing is prepared before the first pick, and nothing else changes while picking; every pick that
// starts ends in exactly one picked() or cancelled().
class ScreenColourPicker : public QObject
{
    Q_OBJECT

public:
    explicit ScreenColourPicker(QObject *parent = nullptr);
    ~ScreenColourPicker() override;

    // Empty when picking works here; otherwise the reason it does not, in German. On Wayland it asks the
    // session bus whether the desktop portal is there.
    QString UnavailableReason() const;
    bool IsPicking() const;

    // Where the loupe reads the pixels; by default this session's screen.
    void SetScreenSource(std::unique_ptr<ScreenSource> source);
    // How long the desktop portal may take to answer before the pick is given up.
    void SetPortalTimeout(int milliseconds);
    // The loupe while a pick runs, else null.
    QWidget *Loupe() const;

public Q_SLOTS:
    void Start();
    void Cancel();

Q_SIGNALS:
    void picked(mixer::Rgb rgb);
    // Why a pick ended without a colour when the user did not cancel it, in one German sentence; just before
    // cancelled().
    void problem(const QString &text);
    void cancelled();

private:
    bool usesPortal() const;
    void finish(std::optional<mixer::Rgb> rgb);

    std::unique_ptr<ScreenSource> m_source;
    int m_portalTimeout = 120000;
    QPointer<ColourLoupe> m_loupe;
    QPointer<PortalColourRequest> m_request;
};

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ScreenColourPicker.h"

#include "ColourLoupe.h"
#include "ColourText.h"
#include "PortalColourRequest.h"
#include "ScreenSource.h"
#include "WindowSystem.h"

#include <QCursor>
#include <QGuiApplication>

ScreenColourPicker::ScreenColourPicker(QObject *parent) : QObject(parent) {}

ScreenColourPicker::~ScreenColourPicker()
{
    delete m_loupe;
    if (m_request)
        m_request->Close();
}

// A screen source given by the caller is read whatever the session; otherwise the session decides.
bool ScreenColourPicker::usesPortal() const
{
    return !m_source && WindowSystem::ScreenAccessHere() == WindowSystem::ScreenAccess::Portal;
}

QString ScreenColourPicker::UnavailableReason() const
{
    if (m_source || WindowSystem::ScreenAccessHere() == WindowSystem::ScreenAccess::X11)
        return {};
    if (usesPortal())
        return PortalColourRequest::PortalPresent() ? QString() : PortalColourRequest::MissingPortal();
    return QStringLiteral("Auf dieser Plattform (%1) lassen sich keine Bildschirmfarben auslesen.")
        .arg(QGuiApplication::platformName());
}

bool ScreenColourPicker::IsPicking() const
{
    return m_loupe || m_request;
}

void ScreenColourPicker::SetScreenSource(std::unique_ptr<ScreenSource> source)
{
    m_source = std::move(source);
}

void ScreenColourPicker::SetPortalTimeout(int milliseconds)
{
    m_portalTimeout = milliseconds;
}

QWidget *ScreenColourPicker::Loupe() const
{
    return m_loupe;
}

void ScreenColourPicker::Start()
{
    if (IsPicking())
        return;
    if (const QString reason = UnavailableReason(); !reason.isEmpty()) {
        Q_EMIT problem(reason);
        Q_EMIT cancelled();
        return;
    }
    if (usesPortal()) {
        m_request = new PortalColourRequest(m_portalTimeout, this);
        connect(m_request, &PortalColourRequest::done, this, [this](std::optional<QColor> colour) {
            if (!colour && !m_request->Problem().isEmpty())
                Q_EMIT problem(m_request->Problem());
            finish(colour ? ColourText::FromColor(*colour) : std::nullopt);
        });
        m_request->Send();
        return;
    }
    if (!m_source)
        m_source = ScreenSource::ForThisSession();
    if (!m_source) {
        Q_EMIT problem(QStringLiteral("Der X-Server gibt seine Bildschirmfarben nicht heraus."));
        Q_EMIT cancelled();
        return;
    }
    m_loupe = new ColourLoupe(*m_source);
    connect(m_loupe, &ColourLoupe::refused, this, &ScreenColourPicker::problem);
    connect(m_loupe, &ColourLoupe::done, this, &ScreenColourPicker::finish);
    m_loupe->Begin(QCursor::pos());
}

void ScreenColourPicker::Cancel()
{
    if (m_request)
        m_request->Close();
    else if (m_loupe)
        finish(std::nullopt);
}

void ScreenColourPicker::finish(std::optional<mixer::Rgb> rgb)
{
    if (m_loupe) {
        m_loupe->hide();
        m_loupe->deleteLater();
        m_loupe = nullptr;
    }
    if (m_request) {
        m_request->deleteLater();
        m_request = nullptr;
    }
    if (rgb)
        Q_EMIT picked(*rgb);
    else
        Q_EMIT cancelled();
}

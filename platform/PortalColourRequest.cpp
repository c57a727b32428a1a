// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "PortalColourRequest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>
#include <cmath>
#include <utility>

namespace {

QString portalService()
{
    return QStringLiteral("org.freedesktop.portal.Desktop");
}

QString portalPath()
{
    return QStringLiteral("/org/freedesktop/portal/desktop");
}

QString requestInterface()
{
    return QStringLiteral("org.freedesktop.portal.Request");
}

} // namespace

PortalColourRequest::PortalColourRequest(int timeout, QObject *parent) : QObject(parent)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeout);
    connect(&m_timeout, &QTimer::timeout, this, &PortalColourRequest::Close);
}

bool PortalColourRequest::PortalPresent()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(portalService());
    if (registered.isValid() && registered.value())
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(portalService());
}

QString PortalColourRequest::MissingPortal()
{
    return QStringLiteral("Unter Wayland gibt der Bildschirm seine Farben nur über das Desktop-Portal heraus "
                          "(xdg-desktop-portal), und das ist hier nicht vorhanden. Bitte das Paket "
                          "xdg-desktop-portal mit dem Portal des Desktops installieren (xdg-desktop-portal-gnome, "
                          "-kde oder -wlr).");
}

// The request object's path is known before the call, so its answer cannot come before we listen for it.
void PortalColourRequest::Send()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString token = QStringLiteral("tintora%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    m_handle = QStringLiteral("%1/request/%2/%3").arg(portalPath(), sender, token);
    bus.connect(portalService(), m_handle, requestInterface(), QStringLiteral("Response"), this,
                SLOT(response(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(portalService(), portalPath(),
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    m_timeout.start();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, m_timeout.interval()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        if (!reply.isError())
            return;
        m_problem = reply.error().type() == QDBusError::ServiceUnknown
                        ? MissingPortal()
                        : QStringLiteral("Das Desktop-Portal hat die Farbaufnahme abgelehnt (%1). Es braucht das "
                                         "Portal des Desktops, etwa xdg-desktop-portal-gnome, -kde oder -wlr.")
                              .arg(reply.error().message());
        end(std::nullopt);
    });
}

void PortalColourRequest::Close()
{
    if (m_ended)
        return;
    QDBusConnection::sessionBus().asyncCall(
        QDBusMessage::createMethodCall(portalService(), m_handle, requestInterface(), QStringLiteral("Close")));
    end(std::nullopt);
}

void PortalColourRequest::response(uint code, const QVariantMap &results)
{
    std::optional<QColor> colour;
    if (code == 0 && results.contains(QStringLiteral("color"))) {
        const QDBusArgument argument = results.value(QStringLiteral("color")).value<QDBusArgument>();
        double red = -1, green = -1, blue = -1;
        argument.beginStructure();
        argument >> red >> green >> blue;
        argument.endStructure();
        const auto channel = [](double value) { return int(std::lround(value * 255.0)); };
        if (red >= 0 && red <= 1 && green >= 0 && green <= 1 && blue >= 0 && blue <= 1)
            colour = QColor(channel(red), channel(green), channel(blue));
    }
    end(colour);
}

void PortalColourRequest::end(std::optional<QColor> colour)
{
    if (std::exchange(m_ended, true))
        return;
    m_timeout.stop();
    QDBusConnection::sessionBus().disconnect(portalService(), m_handle, requestInterface(), QStringLiteral("Response"),
                                             this, SLOT(response(uint, QVariantMap)));
    Q_EMIT done(colour);
}

// The meta-object code stays in this object file, so that only what asks the portal links D-Bus.
#include "moc_PortalColourRequest.cpp" // NOLINT(bugprone-suspicious-include): moc's output, included on purpose

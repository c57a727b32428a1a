// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QObject>
#include <QTimer>
#include <optional>

// One PickColor request to the desktop portal, answered by its Response signal, given up after a time. The
// portal is asked nothing before Send().
class PortalColourRequest : public QObject
{
    Q_OBJECT

public:
    PortalColourRequest(int timeout, QObject *parent);
    static bool PortalPresent();
    // Why the portal cannot pick here, naming what to install; in German.
    static QString MissingPortal();

    void Send();
    void Close();
    // After a done() without a colour: why, when the portal refused or failed (empty when the user cancelled).
    QString Problem() const { return m_problem; }

Q_SIGNALS:
    void done(std::optional<QColor> colour);

private Q_SLOTS:
    void response(uint code, const QVariantMap &results);

private:
    void end(std::optional<QColor> colour);

    QString m_handle;
    QString m_problem;
    QTimer m_timeout;
    bool m_ended = false;
};

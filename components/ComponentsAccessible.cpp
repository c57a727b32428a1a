// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ComponentsAccessible.h"

#include "AccessibleLamp.h"
#include "Anzeige.h"

namespace {

// A lamp whose name, unless the host gives one, is what it is.
class AccessibleAnzeige : public AccessibleLamp
{
public:
    explicit AccessibleAnzeige(TAnzeige *lamp) : AccessibleLamp(lamp) {}

    QString text(QAccessible::Text t) const override
    {
        QString own = AccessibleLamp::text(t);
        return t == QAccessible::Name && own.isEmpty() ? QStringLiteral("Anzeige") : own;
    }

protected:
    bool isLit() const override { return static_cast<const TAnzeige *>(widget())->Status(); }
};

QAccessibleInterface *componentsFactory(const QString &className, QObject *object)
{
    if (object && object->isWidgetType() && className == QLatin1String("TAnzeige"))
        return new AccessibleAnzeige(static_cast<TAnzeige *>(object));
    return nullptr;
}

} // namespace

namespace Components {

void InstallAccessibleFactory()
{
    // Qt keeps a factory once however often it is installed, and forgets it with the application object.
    QAccessible::installFactory(componentsFactory);
}

} // namespace Components

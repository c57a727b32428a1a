// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ComponentsAccessible.h"

#include "Anzeige.h"

#include <QAccessibleWidget>

namespace {

// A lamp: a read-only check box, checked while lit (Qt's indicator role reaches AT-SPI as "unknown", which a
// screen reader skips). Its state word ("an", "aus") is its value and begins its description.
class AccessibleAnzeige : public QAccessibleWidget
{
public:
    explicit AccessibleAnzeige(TAnzeige *lamp) : QAccessibleWidget(lamp, QAccessible::CheckBox) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = lamp()->Status();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        QString stateWord = lamp()->Status() ? QStringLiteral("an") : QStringLiteral("aus");
        QString own = QAccessibleWidget::text(t);
        switch (t) {
        case QAccessible::Name:
            return own.isEmpty() ? QStringLiteral("Anzeige") : own;
        case QAccessible::Value:
            return stateWord;
        case QAccessible::Description:
            return own.isEmpty() ? stateWord : stateWord + QStringLiteral(". ") + own;
        default:
            return own;
        }
    }

private:
    const TAnzeige *lamp() const { return static_cast<const TAnzeige *>(widget()); }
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

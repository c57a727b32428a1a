// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "PacksAccessible.h"

#include "AccessibleLamp.h"
#include "EncartaButton.h"
#include "HemisphereButton.h"
#include "SnxWebLabel.h"
#include "ZorbLed.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QMetaObject>

namespace {

// The key a window binds to the control's click (see the program's shortcuts), told with its press action.
QStringList shortcutOf(const QWidget *widget)
{
    const QString keys = widget->property("accessibleShortcut").toString();
    if (keys.isEmpty())
        return {};
    return {QKeySequence(keys).toString(QKeySequence::NativeText)};
}

// A control whose press action is its click slot. The click runs after the request has been answered: a
// handler may open a modal message box, and the assistive technology must not wait for it to close.
class AccessibleClickable : public QAccessibleWidget
{
public:
    AccessibleClickable(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (role() == QAccessible::Link)
            state.linked = true;
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} << QAccessibleWidget::actionNames(); }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // Only what a mouse could click: a hidden or disabled control does nothing.
        if (widget()->isVisible() && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        return actionName == pressAction() ? shortcutOf(widget()) : QAccessibleWidget::keyBindingsForAction(actionName);
    }
};

class AccessibleEncartaButton : public AccessibleClickable
{
public:
    explicit AccessibleEncartaButton(TEncartaButton *button) : AccessibleClickable(button, QAccessible::Button) {}

    // Unnamed, a button is called by its caption.
    QString text(QAccessible::Text t) const override
    {
        QString own = AccessibleClickable::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return static_cast<const TEncartaButton *>(widget())->text();
        return own;
    }
};

class AccessibleWebLabel : public AccessibleClickable
{
public:
    explicit AccessibleWebLabel(TSnxWebLabel *label) : AccessibleClickable(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        QString own = AccessibleClickable::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return static_cast<const TSnxWebLabel *>(widget())->text();
        if (t == QAccessible::Value)
            return QStringLiteral("http://") + static_cast<const TSnxWebLabel *>(widget())->text();
        return own;
    }
};

class AccessibleLed : public AccessibleLamp
{
public:
    explicit AccessibleLed(TZorbLed *led) : AccessibleLamp(led) {}

protected:
    bool isLit() const override { return static_cast<const TZorbLed *>(widget())->isOn(); }
};

QAccessibleInterface *packsFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TEncartaButton"))
        return new AccessibleEncartaButton(static_cast<TEncartaButton *>(object));
    if (className == QLatin1String("THemisphereButton"))
        return new AccessibleClickable(static_cast<QWidget *>(object), QAccessible::Button);
    if (className == QLatin1String("TSnxWebLabel"))
        return new AccessibleWebLabel(static_cast<TSnxWebLabel *>(object));
    if (className == QLatin1String("TZorbLed"))
        return new AccessibleLed(static_cast<TZorbLed *>(object));
    return nullptr;
}

} // namespace

namespace Packs {

void InstallAccessibleFactory()
{
    // Qt keeps a factory once however often it is installed, and forgets it with the application object.
    QAccessible::installFactory(packsFactory);
}

} // namespace Packs

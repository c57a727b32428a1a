// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "LampTaskMenu.h"

#include "Anzeige.h"

#include <QAction>
#include <QColorDialog>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>

LampTaskMenu::LampTaskMenu(TAnzeige *lamp, QObject *parent)
    : QObject(parent), m_lamp(lamp), m_chooseColorOn(new QAction(tr("Einschaltfarbe (Color_on) wählen..."), this)),
      m_chooseColorOff(new QAction(tr("Ausschaltfarbe (Color_off) wählen..."), this))
{
    connect(m_chooseColorOn, &QAction::triggered, this,
            [this] { chooseColor("Color_on", tr("Einschaltfarbe der Lampe")); });
    connect(m_chooseColorOff, &QAction::triggered, this,
            [this] { chooseColor("Color_off", tr("Ausschaltfarbe der Lampe")); });
}

QAction *LampTaskMenu::preferredEditAction() const
{
    return m_chooseColorOn;
}

QList<QAction *> LampTaskMenu::taskActions() const
{
    return {m_chooseColorOn, m_chooseColorOff};
}

// The dialog starts at the colour the lamp shows, a system colour resolved against the lamp's palette; the
// chosen colour is stored as a plain one.
void LampTaskMenu::chooseColor(const char *property, const QString &title)
{
    const TColor current = m_lamp->property(property).toUInt();
    const QColor chosen = QColorDialog::getColor(toQColor(current, m_lamp->palette()), m_lamp->window(), title);
    if (!chosen.isValid())
        return;
    if (QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(m_lamp))
        form->cursor()->setProperty(QString::fromLatin1(property), QVariant::fromValue<uint>(fromQColor(chosen)));
}

void LampTaskMenuFactory::Register(QDesignerFormEditorInterface *core)
{
    QExtensionManager *manager = core->extensionManager();
    manager->registerExtensions(new LampTaskMenuFactory(manager), Q_TYPEID(QDesignerTaskMenuExtension));
}

QObject *LampTaskMenuFactory::createExtension(QObject *object, const QString &iid, QObject *parent) const
{
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension))
        return nullptr;
    if (auto *lamp = qobject_cast<TAnzeige *>(object))
        return new LampTaskMenu(lamp, parent);
    return nullptr;
}

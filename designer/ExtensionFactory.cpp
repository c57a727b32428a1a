// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "ExtensionFactory.h"

#include "Anzeige.h"
#include "EditPropertySheet.h"
#include "LampPropertySheet.h"
#include "LampTaskMenu.h"
#include "TCustomEdit.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

void ExtensionFactory::Register(QDesignerFormEditorInterface *core)
{
    QExtensionManager *manager = core->extensionManager();
    if (manager->findChild<ExtensionFactory *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *factory = new ExtensionFactory(manager);
    manager->registerExtensions(factory, Q_TYPEID(QDesignerTaskMenuExtension));
    manager->registerExtensions(factory, Q_TYPEID(QDesignerPropertySheetExtension));
}

QObject *ExtensionFactory::createExtension(QObject *object, const QString &iid, QObject *parent) const
{
    if (iid == Q_TYPEID(QDesignerTaskMenuExtension)) {
        if (auto *lamp = qobject_cast<TAnzeige *>(object))
            return new LampTaskMenu(lamp, parent);
        return nullptr;
    }
    if (iid == Q_TYPEID(QDesignerPropertySheetExtension))
        return createPropertySheet(object, iid, parent);
    return nullptr;
}

QObject *ExtensionFactory::createPropertySheet(QObject *object, const QString &iid, QObject *parent) const
{
    auto *lamp = qobject_cast<TAnzeige *>(object);
    if (!lamp && !qobject_cast<TCustomEdit *>(object))
        return nullptr;
    auto *designers = qobject_cast<QDesignerPropertySheetExtension *>(designersSheet(object, iid));
    if (!designers)
        return nullptr;
    if (lamp)
        return new LampPropertySheet(lamp, designers, parent);
    return new EditPropertySheet(designers, parent);
}

// The extension manager asks the factory registered last first: stepping aside for one question, this factory
// lets the manager answer with the sheet of Designer's own factories.
QObject *ExtensionFactory::designersSheet(QObject *object, const QString &iid) const
{
    QExtensionManager *manager = extensionManager();
    auto *self = const_cast<ExtensionFactory *>(this);
    manager->unregisterExtensions(self, iid);
    QObject *sheet = manager->extension(object, iid);
    manager->registerExtensions(self, iid);
    return sheet;
}

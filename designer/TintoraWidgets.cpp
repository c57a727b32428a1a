// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "TintoraWidgets.h"

#include "Anzeige.h"
#include "ComponentRegistry.h"
#include "ExtensionFactory.h"
#include "Hexedit.h"
#include "Numericedit.h"
#include "PaletteWidget.h"
#include "Printablememo.h"
#include "TCustomEdit.h"

namespace {

// The classes whose Designer additions the extension factory makes: the lamp's context menu and colour entries,
// the edits' single length limit.
bool hasExtensions(const QMetaObject *metaObject)
{
    return metaObject == &TAnzeige::staticMetaObject || metaObject->inherits(&TCustomEdit::staticMetaObject);
}

} // namespace

TintoraWidgets::TintoraWidgets(QObject *parent) : QObject(parent)
{
    Numericedit::Register();
    Hexedit::Register();
    Anzeige::Register();
    Printablememo::Register();

    for (const ComponentRegistration &registration : RegisteredComponents())
        m_widgets.push_back(std::make_unique<PaletteWidget>(
            registration, hasExtensions(registration.metaObject) ? &ExtensionFactory::Register : nullptr));
}

TintoraWidgets::~TintoraWidgets() = default;

QList<QDesignerCustomWidgetInterface *> TintoraWidgets::customWidgets() const
{
    QList<QDesignerCustomWidgetInterface *> widgets;
    for (const auto &widget : m_widgets)
        widgets.append(widget.get());
    return widgets;
}

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "TintoraWidgets.h"

#include "Anzeige.h"
#include "ComponentRegistry.h"
#include "Hexedit.h"
#include "LampTaskMenu.h"
#include "Numericedit.h"
#include "PaletteWidget.h"
#include "Printablememo.h"
#include "PropertySheetFactory.h"
#include "TCustomEdit.h"

namespace {

void registerLampExtensions(QDesignerFormEditorInterface *core)
{
    LampTaskMenuFactory::Register(core);
    PropertySheetFactory::Register(core);
}

// What Designer adds for a class of ours: the lamp's context menu and colour entries, the edits' single length
// limit.
void (*extensionsOf(const QMetaObject *metaObject))(QDesignerFormEditorInterface *)
{
    if (metaObject == &TAnzeige::staticMetaObject)
        return &registerLampExtensions;
    if (metaObject->inherits(&TCustomEdit::staticMetaObject))
        return &PropertySheetFactory::Register;
    return nullptr;
}

} // namespace

TintoraWidgets::TintoraWidgets(QObject *parent) : QObject(parent)
{
    Numericedit::Register();
    Hexedit::Register();
    Anzeige::Register();
    Printablememo::Register();

    for (const ComponentRegistration &registration : RegisteredComponents())
        m_widgets.push_back(std::make_unique<PaletteWidget>(registration, extensionsOf(registration.metaObject)));
}

TintoraWidgets::~TintoraWidgets() = default;

QList<QDesignerCustomWidgetInterface *> TintoraWidgets::customWidgets() const
{
    QList<QDesignerCustomWidgetInterface *> widgets;
    for (const auto &widget : m_widgets)
        widgets.append(widget.get());
    return widgets;
}

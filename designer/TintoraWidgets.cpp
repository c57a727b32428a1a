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

TintoraWidgets::TintoraWidgets(QObject *parent) : QObject(parent)
{
    Numericedit::Register();
    Hexedit::Register();
    Anzeige::Register();
    Printablememo::Register();

    for (const ComponentRegistration &registration : RegisteredComponents()) {
        const bool isLamp = registration.metaObject == &TAnzeige::staticMetaObject;
        m_widgets.push_back(
            std::make_unique<PaletteWidget>(registration, isLamp ? &LampTaskMenuFactory::Register : nullptr));
    }
}

TintoraWidgets::~TintoraWidgets() = default;

QList<QDesignerCustomWidgetInterface *> TintoraWidgets::customWidgets() const
{
    QList<QDesignerCustomWidgetInterface *> widgets;
    for (const auto &widget : m_widgets)
        widgets.append(widget.get());
    return widgets;
}

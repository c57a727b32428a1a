// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "tintorawidgets_export.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;
struct QMetaObject;

// What a form designer shows of one class: its palette page, the header a form includes, a tooltip and a
// what's-this text in the users' language, and its palette image (a resource path).
struct PaletteEntry
{
    QString page;
    QString includeFile;
    QString toolTip;
    QString whatsThis;
    QString icon;
};

// What a module's Register() hands to a form designer: one class with its palette entry.
struct TINTORAWIDGETS_EXPORT ComponentRegistration
{
    PaletteEntry palette;
    const QMetaObject *metaObject = nullptr;
    std::function<QWidget *(QWidget *parent)> create;

    QString className() const;
};

TINTORAWIDGETS_EXPORT void RegisterComponent(ComponentRegistration registration);

template <class T>
void RegisterComponents(PaletteEntry palette)
{
    RegisterComponent({std::move(palette), &T::staticMetaObject, [](QWidget *parent) { return new T(parent); }});
}

// Everything registered so far, in the order of registration; registering a class again replaces its entry.
TINTORAWIDGETS_EXPORT const QList<ComponentRegistration> &RegisteredComponents();

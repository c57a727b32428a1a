// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ComponentRegistry.h"

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// One of our widgets as Qt Designer's Widget Box shows it, made from the widget's palette registration: the
// palette page becomes the Widget Box group, tooltip, what's-this text, header and image come from its palette
// entry, the class is created through the registration.
class PaletteWidget : public QDesignerCustomWidgetInterface
{
public:
    // `registerExtensions`, where given, adds the class's own Designer extensions when Designer initialises it.
    explicit PaletteWidget(ComponentRegistration registration,
                           void (*registerExtensions)(QDesignerFormEditorInterface *) = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    // Names the class and a first object name, and sets no property: a widget placed from the Widget Box keeps
    // the defaults its constructor sets, so a form that leaves them alone stores none of them. It also tells
    // Designer which of the class's own text properties it stores untranslatable.
    QString domXml() const override;

private:
    ComponentRegistration m_registration;
    void (*m_registerExtensions)(QDesignerFormEditorInterface *);
    bool m_initialized = false;
};

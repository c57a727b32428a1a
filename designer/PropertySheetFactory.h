// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QtDesigner/QExtensionFactory>

class QDesignerFormEditorInterface;

// Gives our edits and lamps on a form the property sheets of this folder, each wrapped around the sheet that
// Designer itself makes for the widget.
class PropertySheetFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    using QExtensionFactory::QExtensionFactory;

    // Makes the factory known to the Designer of `core`, once however often it is called.
    static void Register(QDesignerFormEditorInterface *core);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;

private:
    QObject *designersSheet(QObject *object, const QString &iid) const;
};

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QtDesigner/QExtensionFactory>

class QDesignerFormEditorInterface;

// Our widgets' additions to Designer: the lamp's context menu on a form, and the property sheets of this folder
// for the edits and the lamp, each wrapped around the sheet that Designer itself makes for the widget.
class ExtensionFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    using QExtensionFactory::QExtensionFactory;

    // Makes the factory known to the Designer of `core`, once however often it is called.
    static void Register(QDesignerFormEditorInterface *core);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;

private:
    QObject *createPropertySheet(QObject *object, const QString &iid, QObject *parent) const;
    QObject *designersSheet(QObject *object, const QString &iid) const;
};

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class QAction;
class QDesignerFormEditorInterface;
class TAnzeige;

// The lamp's entries in Designer's context menu: each of its two colours chosen in a colour dialog. The choice
// goes through the form window's cursor, so that Designer stores it in the form as the property's colour
// integer and can undo it.
class LampTaskMenu : public QObject, public QDesignerTaskMenuExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    LampTaskMenu(TAnzeige *lamp, QObject *parent);

    QAction *preferredEditAction() const override;
    QList<QAction *> taskActions() const override;

private:
    void chooseColor(const char *property, const QString &title);

    TAnzeige *m_lamp;
    QAction *m_chooseColorOn;
    QAction *m_chooseColorOff;
};

// Gives every lamp on a form its task menu.
class LampTaskMenuFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    using QExtensionFactory::QExtensionFactory;

    // Makes the factory known to the Designer of `core`.
    static void Register(QDesignerFormEditorInterface *core);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;
};

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "TColor.h"

#include <QList>
#include <QObject>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class TAnzeige;

// The lamp's entries in Designer's context menu: each of its two colours chosen in a colour dialog, or one of
// the system colours by name. The choice goes through the form window's cursor to the colour's entry in the
// property editor, so that Designer shows it there, stores it in the form as the property's colour integer and
// can undo it.
class LampTaskMenu : public QObject, public QDesignerTaskMenuExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    LampTaskMenu(TAnzeige *lamp, QObject *parent);
    ~LampTaskMenu() override;

    QAction *preferredEditAction() const override;
    QList<QAction *> taskActions() const override;

private:
    void chooseColor(const char *property, const QString &title);
    QAction *systemColorAction(const char *property, const QString &text);
    void setColor(const char *property, TColor color);

    TAnzeige *m_lamp;
    QAction *m_chooseColorOn;
    QAction *m_chooseColorOff;
    std::vector<std::unique_ptr<QMenu>> m_systemColorMenus;
    QAction *m_systemColorOn;
    QAction *m_systemColorOff;
};

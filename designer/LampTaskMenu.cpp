// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "LampTaskMenu.h"

#include "Anzeige.h"
#include "LampPropertySheet.h"

#include <QAction>
#include <QColorDialog>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

namespace {

// The system colours a lamp can show, by their index and name (the button face is 15: 0x8000000F).
struct SystemColor
{
    unsigned index;
    const char *name;
};

constexpr SystemColor SystemColors[] = {
    {15, QT_TRANSLATE_NOOP("LampTaskMenu", "Schaltfläche (clBtnFace)")},
    {18, QT_TRANSLATE_NOOP("LampTaskMenu", "Schaltflächentext (clBtnText)")},
    {16, QT_TRANSLATE_NOOP("LampTaskMenu", "Schaltflächenschatten (clBtnShadow)")},
    {20, QT_TRANSLATE_NOOP("LampTaskMenu", "Schaltflächenlicht (clBtnHighlight)")},
    {5, QT_TRANSLATE_NOOP("LampTaskMenu", "Fensterhintergrund (clWindow)")},
    {8, QT_TRANSLATE_NOOP("LampTaskMenu", "Fenstertext (clWindowText)")},
    {6, QT_TRANSLATE_NOOP("LampTaskMenu", "Fensterrahmen (clWindowFrame)")},
    {13, QT_TRANSLATE_NOOP("LampTaskMenu", "Markierung (clHighlight)")},
    {14, QT_TRANSLATE_NOOP("LampTaskMenu", "Markierter Text (clHighlightText)")},
    {17, QT_TRANSLATE_NOOP("LampTaskMenu", "Grauer Text (clGrayText)")},
    {22, QT_TRANSLATE_NOOP("LampTaskMenu", "3D-Licht (cl3DLight)")},
    {21, QT_TRANSLATE_NOOP("LampTaskMenu", "3D-Schatten (cl3DDkShadow)")},
    {24, QT_TRANSLATE_NOOP("LampTaskMenu", "Tooltip-Hintergrund (clInfoBk)")},
    {23, QT_TRANSLATE_NOOP("LampTaskMenu", "Tooltip-Text (clInfoText)")},
};

} // namespace

LampTaskMenu::LampTaskMenu(TAnzeige *lamp, QObject *parent)
    : QObject(parent), m_lamp(lamp), m_chooseColorOn(new QAction(tr("Einschaltfarbe (Color_on) wählen..."), this)),
      m_chooseColorOff(new QAction(tr("Ausschaltfarbe (Color_off) wählen..."), this)),
      m_systemColorOn(systemColorAction("Color_on", tr("Einschaltfarbe (Color_on): Systemfarbe"))),
      m_systemColorOff(systemColorAction("Color_off", tr("Ausschaltfarbe (Color_off): Systemfarbe")))
{
    connect(m_chooseColorOn, &QAction::triggered, this,
            [this] { chooseColor("Color_on", tr("Einschaltfarbe der Lampe")); });
    connect(m_chooseColorOff, &QAction::triggered, this,
            [this] { chooseColor("Color_off", tr("Ausschaltfarbe der Lampe")); });
}

LampTaskMenu::~LampTaskMenu() = default;

QAction *LampTaskMenu::preferredEditAction() const
{
    return m_chooseColorOn;
}

QList<QAction *> LampTaskMenu::taskActions() const
{
    return {m_chooseColorOn, m_chooseColorOff, m_systemColorOn, m_systemColorOff};
}

// An entry with a submenu of the system colours, each shown in how it looks on the lamp now.
QAction *LampTaskMenu::systemColorAction(const char *property, const QString &text)
{
    auto *action = new QAction(text, this);
    m_systemColorMenus.push_back(std::make_unique<QMenu>());
    QMenu *menu = m_systemColorMenus.back().get();
    for (const SystemColor &system : SystemColors) {
        const TColor color = 0x80000000u | system.index;
        QPixmap swatch(16, 16);
        swatch.fill(toQColor(color, m_lamp->palette()));
        connect(menu->addAction(QIcon(swatch), tr(system.name)), &QAction::triggered, this,
                [this, property, color] { setColor(property, color); });
    }
    action->setMenu(menu);
    return action;
}

// The dialog starts at the colour the lamp shows, a system colour resolved against the lamp's palette; the
// chosen colour is stored as a plain one.
void LampTaskMenu::chooseColor(const char *property, const QString &title)
{
    const TColor current = m_lamp->property(property).toUInt();
    const QColor chosen = QColorDialog::getColor(toQColor(current, m_lamp->palette()), m_lamp->window(), title);
    if (chosen.isValid())
        setColor(property, fromQColor(chosen));
}

void LampTaskMenu::setColor(const char *property, TColor color)
{
    if (QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(m_lamp))
        form->cursor()->setProperty(LampPropertySheet::entryFor(property), QVariant::fromValue<uint>(color));
}

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "LampPropertySheet.h"

#include "Anzeige.h"

#include <QColor>
#include <QVariant>

LampPropertySheet::LampPropertySheet(TAnzeige *lamp, QDesignerPropertySheetExtension *designers, QObject *parent)
    : ForwardingPropertySheet(designers, parent),
      m_lamp(lamp), m_colours{Colour{"Color_on", entryFor("Color_on"), TAnzeige().Color_on()},
                              Colour{"Color_off", entryFor("Color_off"), TAnzeige().Color_off()}}
{}

QString LampPropertySheet::entryFor(const char *stored)
{
    return qstrcmp(stored, "Color_on") == 0 ? tr("Einschaltfarbe (Color_on)") : tr("Ausschaltfarbe (Color_off)");
}

const LampPropertySheet::Colour *LampPropertySheet::colourAt(int index) const
{
    const int entry = index - ForwardingPropertySheet::count();
    return entry >= 0 && entry < int(m_colours.size()) ? &m_colours[size_t(entry)] : nullptr;
}

int LampPropertySheet::storedIndex(const Colour &colour) const
{
    return designers()->indexOf(QLatin1String(colour.stored));
}

int LampPropertySheet::count() const
{
    return ForwardingPropertySheet::count() + int(m_colours.size());
}

int LampPropertySheet::indexOf(const QString &name) const
{
    for (size_t entry = 0; entry < m_colours.size(); ++entry) {
        if (m_colours[entry].shown == name)
            return ForwardingPropertySheet::count() + int(entry);
    }
    return ForwardingPropertySheet::indexOf(name);
}

QString LampPropertySheet::propertyName(int index) const
{
    const Colour *colour = colourAt(index);
    return colour ? colour->shown : ForwardingPropertySheet::propertyName(index);
}

QString LampPropertySheet::propertyGroup(int index) const
{
    const Colour *colour = colourAt(index);
    return colour ? ForwardingPropertySheet::propertyGroup(storedIndex(*colour))
                  : ForwardingPropertySheet::propertyGroup(index);
}

void LampPropertySheet::setPropertyGroup(int index, const QString &group)
{
    if (!colourAt(index))
        ForwardingPropertySheet::setPropertyGroup(index, group);
}

bool LampPropertySheet::hasReset(int index) const
{
    return colourAt(index) || ForwardingPropertySheet::hasReset(index);
}

// Back to the colour of a newly placed lamp, which a form does not store.
bool LampPropertySheet::reset(int index)
{
    const Colour *colour = colourAt(index);
    if (!colour)
        return ForwardingPropertySheet::reset(index);
    designers()->setProperty(storedIndex(*colour), QVariant::fromValue<uint>(colour->placed));
    designers()->setChanged(storedIndex(*colour), false);
    return true;
}

bool LampPropertySheet::isVisible(int index) const
{
    if (colourAt(index))
        return true;
    for (const Colour &colour : m_colours) {
        if (index == storedIndex(colour))
            return false;
    }
    return ForwardingPropertySheet::isVisible(index);
}

void LampPropertySheet::setVisible(int index, bool visible)
{
    if (!colourAt(index))
        ForwardingPropertySheet::setVisible(index, visible);
}

// Designer stores no attribute with a widget's properties: the stand-in entries are never written to a form,
// the colour integers they change are.
bool LampPropertySheet::isAttribute(int index) const
{
    return colourAt(index) || ForwardingPropertySheet::isAttribute(index);
}

void LampPropertySheet::setAttribute(int index, bool attribute)
{
    if (!colourAt(index))
        ForwardingPropertySheet::setAttribute(index, attribute);
}

// A system colour shows as it looks on the lamp now.
QVariant LampPropertySheet::property(int index) const
{
    const Colour *colour = colourAt(index);
    if (!colour)
        return ForwardingPropertySheet::property(index);
    const TColor stored = designers()->property(storedIndex(*colour)).toUInt();
    if (isSystemColor(stored))
        colour->lastSystemColour = stored;
    return toQColor(stored, m_lamp->palette());
}

void LampPropertySheet::setProperty(int index, const QVariant &value)
{
    const Colour *colour = colourAt(index);
    if (!colour)
        return ForwardingPropertySheet::setProperty(index, value);
    TColor stored = value.toUInt();
    if (value.typeId() == QMetaType::QColor) {
        const QColor chosen = value.value<QColor>();
        const bool looksLikeSystemColour =
            colour->lastSystemColour && toQColor(colour->lastSystemColour, m_lamp->palette()) == chosen;
        stored = looksLikeSystemColour ? colour->lastSystemColour : fromQColor(chosen);
    }
    designers()->setProperty(storedIndex(*colour), QVariant::fromValue<uint>(stored));
}

bool LampPropertySheet::isChanged(int index) const
{
    const Colour *colour = colourAt(index);
    return colour ? designers()->isChanged(storedIndex(*colour)) : ForwardingPropertySheet::isChanged(index);
}

void LampPropertySheet::setChanged(int index, bool changed)
{
    const Colour *colour = colourAt(index);
    designers()->setChanged(colour ? storedIndex(*colour) : index, changed);
}

bool LampPropertySheet::isEnabled(int index) const
{
    return colourAt(index) || ForwardingPropertySheet::isEnabled(index);
}

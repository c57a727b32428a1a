// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "ForwardingPropertySheet.h"

#include <QVariant>

ForwardingPropertySheet::ForwardingPropertySheet(QDesignerPropertySheetExtension *designers, QObject *parent)
    : QObject(parent), m_designers(designers)
{}

int ForwardingPropertySheet::count() const
{
    return m_designers->count();
}

int ForwardingPropertySheet::indexOf(const QString &name) const
{
    return m_designers->indexOf(name);
}

QString ForwardingPropertySheet::propertyName(int index) const
{
    return m_designers->propertyName(index);
}

QString ForwardingPropertySheet::propertyGroup(int index) const
{
    return m_designers->propertyGroup(index);
}

void ForwardingPropertySheet::setPropertyGroup(int index, const QString &group)
{
    m_designers->setPropertyGroup(index, group);
}

bool ForwardingPropertySheet::hasReset(int index) const
{
    return m_designers->hasReset(index);
}

bool ForwardingPropertySheet::reset(int index)
{
    return m_designers->reset(index);
}

bool ForwardingPropertySheet::isVisible(int index) const
{
    return m_designers->isVisible(index);
}

void ForwardingPropertySheet::setVisible(int index, bool visible)
{
    m_designers->setVisible(index, visible);
}

bool ForwardingPropertySheet::isAttribute(int index) const
{
    return m_designers->isAttribute(index);
}

void ForwardingPropertySheet::setAttribute(int index, bool attribute)
{
    m_designers->setAttribute(index, attribute);
}

QVariant ForwardingPropertySheet::property(int index) const
{
    return m_designers->property(index);
}

void ForwardingPropertySheet::setProperty(int index, const QVariant &value)
{
    m_designers->setProperty(index, value);
}

bool ForwardingPropertySheet::isChanged(int index) const
{
    return m_designers->isChanged(index);
}

void ForwardingPropertySheet::setChanged(int index, bool changed)
{
    m_designers->setChanged(index, changed);
}

bool ForwardingPropertySheet::isEnabled(int index) const
{
    return m_designers->isEnabled(index);
}

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QtDesigner/QDesignerPropertySheetExtension>

// Designer's own property sheet of one widget, passed through unchanged: what our widgets' sheets change of it
// they override, and Designer keeps doing the rest (fake properties, geometry, strings and their translation).
class ForwardingPropertySheet : public QObject, public QDesignerPropertySheetExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension)

public:
    ForwardingPropertySheet(QDesignerPropertySheetExtension *designers, QObject *parent);

    int count() const override;
    int indexOf(const QString &name) const override;
    QString propertyName(int index) const override;
    QString propertyGroup(int index) const override;
    void setPropertyGroup(int index, const QString &group) override;
    bool hasReset(int index) const override;
    bool reset(int index) override;
    bool isVisible(int index) const override;
    void setVisible(int index, bool visible) override;
    bool isAttribute(int index) const override;
    void setAttribute(int index, bool attribute) override;
    QVariant property(int index) const override;
    void setProperty(int index, const QVariant &value) override;
    bool isChanged(int index) const override;
    void setChanged(int index, bool changed) override;
    bool isEnabled(int index) const override;

protected:
    QDesignerPropertySheetExtension *designers() const { return m_designers; }

private:
    QDesignerPropertySheetExtension *m_designers;
};

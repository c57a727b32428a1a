// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ForwardingPropertySheet.h"
#include "TColor.h"

#include <array>

class TAnzeige;

// The lamp's two colours in Designer's property editor as colours, with a swatch and Qt's colour dialog.
// Color_on and Color_off themselves stay as they are stored, colour integers (0x00BBGGRR, system colours
// 0x800000nn): the editor shows them hidden, and two entries of this sheet stand in for them, "Einschaltfarbe
// (Color_on)" and "Ausschaltfarbe (Color_off)", which read and write them and are never stored themselves.
class LampPropertySheet : public ForwardingPropertySheet
{
    Q_OBJECT

public:
    LampPropertySheet(TAnzeige *lamp, QDesignerPropertySheetExtension *designers, QObject *parent);

    // The entry that stands in for the stored colour property `stored` ("Color_on" or "Color_off").
    static QString entryFor(const char *stored);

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

private:
    struct Colour
    {
        const char *stored;
        QString shown;
        TColor placed;
        // The system colour last shown, so that its look written back (an undo) is that system colour again.
        mutable TColor lastSystemColour = 0;
    };

    // The colour entry at `index`, or null for Designer's own properties.
    const Colour *colourAt(int index) const;
    int storedIndex(const Colour &colour) const;

    TAnzeige *m_lamp;
    std::array<Colour, 2> m_colours;
};

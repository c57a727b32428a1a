// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ForwardingPropertySheet.h"

// Our edits in Designer's property editor with one length limit: MaxLength, the one our forms store and our
// programs set. QLineEdit's own maxLength stays hidden: set on a form, it would cut text that code writes (a
// display limited to 3 typed characters must still show "-255"), which MaxLength never does.
class EditPropertySheet : public ForwardingPropertySheet
{
    Q_OBJECT

public:
    using ForwardingPropertySheet::ForwardingPropertySheet;

    bool isVisible(int index) const override;
};

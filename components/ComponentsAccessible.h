// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

// How assistive technology (a screen reader, through Qt's accessibility framework) sees our widgets in any
// program that places them: the lamp TAnzeige as a read-only check box whose state reads "an" or "aus"; the edits and
// the memo keep Qt's own text roles and say their purpose in their description, unless the host names one.
// Each widget installs it from its constructor; nothing else changes for the host program.
namespace Components {
void InstallAccessibleFactory();
}

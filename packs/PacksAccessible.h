// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

// How assistive technology (a screen reader, through Qt's accessibility framework and AT-SPI) sees the
// self-drawn controls: the flat and the round button as push buttons whose "press" action runs what a mouse
// click runs, the lamp as a read-only check box whose state reads "an" or "aus", the link as a link that "press" opens.
// Each control installs it from its constructor.
namespace Packs {
void InstallAccessibleFactory();
}

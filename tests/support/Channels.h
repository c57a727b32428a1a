// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "mixer.h"

#include <array>

class TNumericEdit;
class TScrollBar;

// The main window's controls of each channel, for the tests, the monkey and the benchmarks (the program keeps
// its own map in TForm1).
namespace channels {

constexpr std::array<mixer::Channel, 3> kAll = {mixer::Channel::Red, mixer::Channel::Green, mixer::Channel::Blue};

TScrollBar *slider(mixer::Channel channel);
TNumericEdit *display(mixer::Channel channel);
std::array<TScrollBar *, 3> sliders();
std::array<TNumericEdit *, 3> displays();

} // namespace channels

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Channels.h"

#include "Unit1.h"

namespace channels {

TScrollBar *slider(mixer::Channel channel)
{
    return sliders().at(std::size_t(channel));
}

TNumericEdit *display(mixer::Channel channel)
{
    return displays().at(std::size_t(channel));
}

std::array<TScrollBar *, 3> sliders()
{
    return {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3};
}

std::array<TNumericEdit *, 3> displays()
{
    return {Form1->NumericEdit1, Form1->NumericEdit2, Form1->NumericEdit3};
}

} // namespace channels

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// Compiles nothing itself: CMake makes a precompiled header only for a target with a source of its own.

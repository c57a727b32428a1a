// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Runs a Qt Test object inside the program's own frame (TApplication, initialised and titled "Tintora"), so
// that what a handler throws is shown as the program shows it. Offscreen unless a platform was chosen.
int runInProgramFrame(QObject &test, int argc, char *argv[]);

#define TINTORA_TEST_MAIN_IN_PROGRAM_FRAME(TestObject)                                                                 \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TestObject test;                                                                                               \
        return runInProgramFrame(test, argc, argv);                                                                    \
    }

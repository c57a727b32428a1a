// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "TestMain.h"

#include "TApplication.h"

#include <QTest>

int runInProgramFrame(QObject &test, int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle(QStringLiteral("Tintora"));
    return QTest::qExec(&test, argc, argv);
}

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Access.h"
#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    TApplication::PrepareWindowSystem();
    TApplication application(argc, argv);
    return application.Start([&application] {
        application.Initialize();
        application.SetTitle(QStringLiteral("Tintora"));
        application.setApplicationVersion(QStringLiteral(TINTORA_VERSION));
        // Names the desktop entry, for desktops that match windows to entries by it (Wayland's app ID).
        application.setDesktopFileName(QStringLiteral("io.github.tintora.Tintora"));
        application.setWindowIcon(TintoraIcon());
        PrepareForEveryone(application);
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        application.Run();
    });
}

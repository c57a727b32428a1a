// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Background.h"
#include "CommandLine.h"
#include "PickMode.h"
#include "StartUp.h"
#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QIcon>
#include <QTimer>
#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void prepare(TApplication &application)
{
    application.Initialize();
    application.SetTitle(QStringLiteral("Tintora"));
    application.setApplicationVersion(QStringLiteral(TINTORA_VERSION));
    // Names the desktop entry, for desktops that match windows to entries by it (Wayland's app ID).
    application.setDesktopFileName(QStringLiteral("io.github.tintora.Tintora"));
}

int pick(int argc, char *argv[], const CommandLine &line)
{
    // A copied colour lives in its owner: the caller gets the status, and the owner stays in the background.
    if (line.copy)
        Background::Prepare();
    TApplication::PrepareWindowSystem();
    TApplication application(argc, argv);
    prepare(application);
    PickMode mode(line);
    QObject::connect(&mode, &PickMode::decided, &Background::ReportStatus);
    QObject::connect(&mode, &PickMode::finished, &application, &QCoreApplication::exit, Qt::QueuedConnection);
    QTimer::singleShot(0, &mode, &PickMode::Start);
    return application.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine line = CommandLine::Parse(argumentsOf(argc, argv));
    if (line.action == CommandLine::Action::Answer) {
        fputs(line.answer.toLocal8Bit().constData(), line.status == CommandLine::kDone ? stdout : stderr);
        return line.status;
    }
    if (line.action == CommandLine::Action::Pick)
        return pick(argc, argv, line);

    TApplication::PrepareWindowSystem();
    TApplication application(argc, argv);
    return application.Start([&application, &line] {
        prepare(application);
        application.setWindowIcon(TintoraIcon());
        PrepareForEveryone(application);
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        // Runs once the loop has started, and so after the main window has been shown.
        if (line.colour)
            QTimer::singleShot(0, Form1, [colour = *line.colour] { Form1->SetSliders(colour); });
        application.Run();
    });
}

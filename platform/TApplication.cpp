// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include "MessageBox.h"
#include "WindowSystem.h"

#include <QFont>
#include <QThreadPool>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace {

QtMessageHandler handlerBeforeStart = nullptr;
bool guardingStart = false;

QString displayProblem()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")) &&
        !platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("die Qt-Plattform „%1“ lässt sich nicht starten").arg(platform);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("es gibt keine grafische Anzeige (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)");
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("die Anzeige „%1“ ist nicht erreichbar").arg(qEnvironmentVariable("DISPLAY"));
    return QStringLiteral("die Wayland-Anzeige „%1“ ist nicht erreichbar").arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
}

// Qt ends the program with qFatal, and so with a core dump, when its window system does not start, after
// several lines that blame the installation. While the application object is built, that becomes one line
// that says what is missing and what to do; the platform's warnings of that phase go with it.
void startMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray line =
            QStringLiteral("Tintora kann kein Fenster öffnen: %1. Bitte in einer Desktop-Sitzung starten "
                           "(oder ohne Bildschirm mit „make run“ im Quellordner).\n")
                .arg(displayProblem())
                .toLocal8Bit();
        fputs(line.constData(), stderr);
        fflush(stderr);
        _exit(1);
    }
    if (context.category && qstrncmp(context.category, "qt.qpa.", 7) == 0)
        return;
    handlerBeforeStart(type, context, text);
}

void endStartGuard()
{
    if (!guardingStart)
        return;
    guardingStart = false;
    qInstallMessageHandler(handlerBeforeStart);
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    endStartGuard();
}

TApplication::~TApplication()
{
    while (!m_forms.isEmpty()) {
        const OwnedForm owned = m_forms.takeLast();
        owned.form->BeforeDestruction();
        delete owned.form;
        owned.forgetReference();
    }
}

void TApplication::PrepareWindowSystem()
{
    if (const QByteArray platform = WindowSystem::PlatformToChoose(); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    if (!guardingStart) {
        guardingStart = true;
        handlerBeforeStart = qInstallMessageHandler(startMessageHandler);
    }
}

void TApplication::Initialize()
{
    // The layouts name the classic Windows faces; Liberation Sans has Arial's metrics, so captions fit their
    // fixed-size labels as designed.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    // Qt's raster engine hands large fills (a slider's groove, a group box's frame) to the global thread pool,
    // whose threads then wait 30 s for more. A mixer waits for its user far longer than that: the threads stay
    // while the user works the controls and end a second after the last such paint, so an idle Tintora holds
    // no thread a bare Qt window would not.
    QThreadPool::globalInstance()->setExpiryTimeout(kPaintThreadExpiryMs);
}

void TApplication::SetTitle(const QString &title)
{
    setApplicationName(title);
}

void TApplication::adoptForm(TForm *form, std::function<void()> forgetReference)
{
    if (!m_forms.isEmpty())
        form->setAttribute(Qt::WA_QuitOnClose, false);
    m_forms.append({form, std::move(forgetReference)});
}

void TApplication::Run()
{
    if (TForm *main = MainForm())
        main->show();
    exec();
}

int TApplication::Start(const std::function<void()> &startUpAndRun)
{
    return Guarded(startUpAndRun) ? 0 : 1;
}

void TApplication::ShowException(const std::exception &error)
{
    MessageBox(QString::fromLocal8Bit(error.what()), QCoreApplication::applicationName(), MB_ICONERROR);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // The forms' handlers run inside the guard; what escapes code outside it has already unwound through Qt's
    // frames, but is still reported here and the loop goes on.
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool TApplication::Guarded(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unbekannter Fehler"));
    }
    return false;
}

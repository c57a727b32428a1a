// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "TForm.h"

#include <QApplication>
#include <QList>
#include <exception>
#include <functional>

// The application frame: creates the forms, runs the loop, shows what a handler throws and goes on.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    // Destroys the forms in the reverse order of their creation, raising each one's OnDestroy first.
    ~TApplication() override;

    // Settles what must be chosen before the application object exists (the window system). When no window
    // system can be reached, the application's construction ends the program with one line on standard error
    // and exit status 1, instead of Qt's abort.
    static void PrepareWindowSystem();

    // Fonts the layouts name, and the painting threads' life (they end kPaintThreadExpiryMs after their last
    // job).
    void Initialize();
    static constexpr int kPaintThreadExpiryMs = 1000;
    // The name under which the desktop shows the running program (and the class of its windows).
    void SetTitle(const QString &title);

    // The first form created is the main form: closing it ends the loop, whatever else is open.
    template <class T>
    void CreateForm(T *&reference)
    {
        reference = new T;
        adoptForm(reference, [&reference] { reference = nullptr; });
    }
    TForm *MainForm() const { return m_forms.isEmpty() ? nullptr : m_forms.first().form; }

    // Shows the main form and runs the message loop until the main form is closed.
    void Run();

    // Runs the start-up and the loop. An error that escapes them, of whatever type, is shown once, and the
    // program, which never ran as it should, reports failure (1) to whoever started it; otherwise 0.
    int Start(const std::function<void()> &startUpAndRun);

    // The standard error display: the error's text in a message box with the stop icon.
    static void ShowException(const std::exception &error);

    // The guard where Qt calls our code: runs `handler`; what it throws is shown by the standard error display
    // (an error of no exception type as "Unbekannter Fehler") and stops there, in our own frame, for no
    // exception may unwind through Qt's. False says that it threw.
    static bool Guarded(const std::function<void()> &handler);

    // The last net, for an error that escapes a handler outside the guard.
    bool notify(QObject *receiver, QEvent *event) override;

private:
    struct OwnedForm
    {
        TForm *form;
        std::function<void()> forgetReference;
    };

    void adoptForm(TForm *form, std::function<void()> forgetReference);

    QList<OwnedForm> m_forms;
};

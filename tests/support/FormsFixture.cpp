// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "FormsFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

FormsFixture::FormsFixture()
{
    Form1 = new TForm1;
    Form2 = new TForm2;
}

FormsFixture::~FormsFixture()
{
    Form2->BeforeDestruction();
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

bool FormsFixture::showMain()
{
    Form1->show();
    return QTest::qWaitForWindowExposed(Form1) && activate(Form1);
}

bool FormsFixture::activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

bool FormsFixture::exposeMainAgain()
{
    QSignalSpy paints(Form1, &TForm::OnPaint);
    Form1->showMinimized();
    Form1->showNormal();
    return QTest::qWaitFor([&paints] { return paints.count() > 0; });
}

void FormsFixture::click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

bool FormsFixture::moveMouseOverBareSurface(QWidget *window, QPoint at)
{
    if (window->childAt(at))
        return false;
    QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    return true;
}

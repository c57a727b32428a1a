// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "FormsFixture.h"

#include "Controls.h"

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

QList<int> FormsFixture::sliderValues()
{
    return {Form1->ScrollBar1->value(), Form1->ScrollBar2->value(), Form1->ScrollBar3->value()};
}

QStringList FormsFixture::visibleColourState()
{
    QStringList state;
    for (QWidget *control : std::initializer_list<QWidget *>{Form1->Panel1, Form1->NumericEdit1, Form1->NumericEdit2,
                                                             Form1->NumericEdit3, Form1->EncartaButton4})
        state << QString::number(Color(control), 16) << QString::number(FontColor(control), 16);
    state << Form1->NumericEdit1->text() << Form1->NumericEdit2->text() << Form1->NumericEdit3->text()
          << Form1->Edit1->text() << QString::number(Form1->EncartaButton5->isVisibleTo(Form1))
          << QString::number(Color(Form2), 16);
    for (const int value : sliderValues())
        state << QString::number(value);
    return state;
}

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourDrag.h"
#include "Controls.h"
#include "FormsFixture.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

struct Seen
{
    QString text;
    QColor colour;
};

} // namespace

class TestColourDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void previewDragsItsColourAndCode();
    void resultWindowDragsItsOwnColour();
    void shortMovesStartNoDrag();
    void resultWindowClickRunsBothHandlersAsBefore_data();
    void resultWindowClickRunsBothHandlersAsBefore();
    void resultWindowDragRunsDownOnceAndUpOnce();
    void dragImageShowsTheColour();

private:
    static QList<Seen> dragFrom(QWidget *source, QPoint from, QPoint to);

    std::unique_ptr<FormsFixture> m_forms;
};

void TestColourDrag::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such (slot|signal)")));
    m_forms = std::make_unique<FormsFixture>();
    QVERIFY(FormsFixture::showMain());
}

void TestColourDrag::cleanup()
{
    m_forms.reset();
}

// Presses the left button at `from`, moves to `to` with it held, releases there. What each drag carried.
QList<Seen> TestColourDrag::dragFrom(QWidget *source, QPoint from, QPoint to)
{
    QList<Seen> drags;
    ColourDrag *drag = source->findChild<ColourDrag *>(QString(), Qt::FindDirectChildrenOnly);
    const QMetaObject::Connection watching =
        connect(drag, &ColourDrag::dragStarting, source, [&drags](const QMimeData *data) {
            drags.append({data->text(), data->colorData().value<QColor>()});
        });
    QTest::mousePress(source, Qt::LeftButton, {}, from);
    QTest::mouseMove(source, from + (to - from) / 2);
    QTest::mouseMove(source, to);
    QTest::mouseRelease(source, Qt::LeftButton, {}, to);
    disconnect(watching);
    return drags;
}

void TestColourDrag::previewDragsItsColourAndCode()
{
    Form1->ScrollBar1->setValue(171);
    Form1->ScrollBar2->setValue(150);
    Form1->ScrollBar3->setValue(10);

    const QList<Seen> drags = dragFrom(Form1->Panel1, QPoint(40, 40), QPoint(90, 60));

    QCOMPARE(drags.size(), 1);
    QCOMPARE(drags[0].text, QStringLiteral("#AB960A"));
    QCOMPARE(drags[0].colour, QColor(171, 150, 10));
    QCOMPARE(Form1->ScrollBar1->value(), 171);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#AB960A"));
}

void TestColourDrag::resultWindowDragsItsOwnColour()
{
    Form1->ScrollBar3->setValue(255);
    FormsFixture::click(Form1->EncartaButton4);
    Form1->ScrollBar3->setValue(0);
    Form1->ScrollBar1->setValue(9);

    const QList<Seen> drags = dragFrom(Form2, QPoint(50, 50), QPoint(120, 50));

    QCOMPARE(drags.size(), 1);
    QCOMPARE(drags[0].text, QStringLiteral("#0000FF"));
    QCOMPARE(drags[0].colour, QColor(0, 0, 255));
}

void TestColourDrag::shortMovesStartNoDrag()
{
    const int distance = QApplication::startDragDistance();
    QCOMPARE(dragFrom(Form1->Panel1, QPoint(40, 40), QPoint(40 + distance - 1, 40)).size(), 0);
    FormsFixture::click(Form1->EncartaButton4);
    QCOMPARE(dragFrom(Form2, QPoint(40, 40), QPoint(40, 40 + distance - 1)).size(), 0);
    QCOMPARE(dragFrom(Form2, QPoint(40, 40), QPoint(40, 40 + distance)).size(), 1);
}

void TestColourDrag::resultWindowClickRunsBothHandlersAsBefore_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("moveBy");

    QTest::newRow("left click") << Qt::LeftButton << 0;
    QTest::newRow("left, a small move") << Qt::LeftButton << QApplication::startDragDistance() - 1;
    QTest::newRow("right, a long move") << Qt::RightButton << 50;
    QTest::newRow("middle, a long move") << Qt::MiddleButton << 50;
}

// The refresh button's protocol event by event: what runs on a press and on a release, with FormDeactivate
// hiding the button between them as the main window did.
void TestColourDrag::resultWindowClickRunsBothHandlersAsBefore()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, moveBy);
    FormsFixture::click(Form1->EncartaButton4);
    QSignalSpy downs(Form2, &TForm::OnMouseDown);
    QSignalSpy ups(Form2, &TForm::OnMouseUp);
    QStringList steps;
    connect(Form2, &TForm::OnMouseDown, Form2,
            [&steps] { steps << QStringLiteral("down %1").arg(Form1->EncartaButton5->isVisibleTo(Form1)); });
    connect(Form2, &TForm::OnMouseUp, Form2,
            [&steps] { steps << QStringLiteral("up %1").arg(Form1->EncartaButton5->isVisibleTo(Form1)); });

    Form1->EncartaButton5->setVisible(false);
    QTest::mousePress(Form2, button, {}, QPoint(50, 50));
    Form1->EncartaButton5->setVisible(false);
    QTest::mouseMove(Form2, QPoint(50 + moveBy, 50));
    QTest::mouseRelease(Form2, button, {}, QPoint(50 + moveBy, 50));

    QCOMPARE(steps, QStringList({"down 1", "up 1"}));
}

void TestColourDrag::resultWindowDragRunsDownOnceAndUpOnce()
{
    FormsFixture::click(Form1->EncartaButton4);
    QStringList steps;
    QObject context; // ends the connections with this test function
    connect(Form2, &TForm::OnMouseDown, &context, [&steps] { steps << QStringLiteral("down"); });
    connect(Form2, &TForm::OnMouseUp, &context, [&steps] { steps << QStringLiteral("up"); });
    ColourDrag *drag = Form2->findChild<ColourDrag *>(QString(), Qt::FindDirectChildrenOnly);
    connect(drag, &ColourDrag::dragStarting, &context, [&steps] { steps << QStringLiteral("drag"); });
    connect(drag, &ColourDrag::dragFinished, &context, [&steps] { steps << QStringLiteral("dropped"); });

    // Offscreen, a drag ends at once; the release the test sends after it comes as late as the one Qt posts
    // after a drag on X11, and is not a second release.
    dragFrom(Form2, QPoint(20, 20), QPoint(150, 150));
    // The next click is a click again.
    QTest::mouseClick(Form2, Qt::LeftButton, {}, QPoint(30, 30));

    QCOMPARE(steps, QStringList({"down", "drag", "up", "dropped", "down", "up"}));
    QVERIFY(Form1->EncartaButton5->isVisibleTo(Form1));
}

void TestColourDrag::dragImageShowsTheColour()
{
    const QImage image = ColourDrag::DragImage({171, 150, 10}).toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(171, 150, 10));
    QVERIFY(image.pixelColor(0, 0) != QColor(171, 150, 10));
}

QTEST_MAIN(TestColourDrag)
#include "tst_colourdrag.moc"

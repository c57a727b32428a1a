// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourText.h"
#include "Controls.h"
#include "FormsFixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <memory>

Q_DECLARE_METATYPE(std::shared_ptr<QMimeData>)

namespace {

QPoint onPreview()
{
    return Form1->Panel1->mapTo(Form1, QPoint(40, 40));
}

// What a drop target answers while the data is dragged over it, and whether the drop was taken.
struct DropResult
{
    bool acceptedWhileMoving = false;
    bool dropped = false;
};

// The events a drag from elsewhere brings: it enters, moves, and is let go over the point `at` of the window.
DropResult dropOn(QWidget *window, QPoint at, const QMimeData &data)
{
    QWidget *target = window->childAt(at) ? window->childAt(at) : window;
    while (!target->acceptDrops())
        target = target->parentWidget();
    const QPoint local = target->mapFrom(window, at);
    DropResult result;
    QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    result.acceptedWhileMoving = move.isAccepted();
    if (!result.acceptedWhileMoving) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return result;
    }
    QDropEvent drop(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    result.dropped = drop.isAccepted();
    return result;
}

std::unique_ptr<QMimeData> textData(const QString &text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

} // namespace

class TestColourDrop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dropSetsTheSlidersInOrderRunningEachHandler_data();
    void dropSetsTheSlidersInOrderRunningEachHandler();
    void dropKeepsTheDisplayMode();
    void refusedDropsChangeNothing_data();
    void refusedDropsChangeNothing();
    void dropWorksAllOverTheWindowButOnTheCodeField();
    void codeFieldStillTakesDroppedText();
    void droppedColourReachesTheResultWindowOnlyByRefresh();

private:
    std::unique_ptr<FormsFixture> m_forms;
};

void TestColourDrop::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such (slot|signal)")));
    m_forms = std::make_unique<FormsFixture>();
    QVERIFY(FormsFixture::showMain());
}

void TestColourDrop::cleanup()
{
    m_forms.reset();
}

void TestColourDrop::dropSetsTheSlidersInOrderRunningEachHandler_data()
{
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QList<int>>("handlersRun");
    QTest::addColumn<QStringList>("codesSeen");
    QTest::addColumn<QStringList>("previewsSeen");

    QTest::newRow("all three move") << QList<int>{0, 0, 0} << "#AB960A" << QList<int>{1, 2, 3}
                                    << QStringList({"#AB0000", "#AB9600", "#AB960A"})
                                    << QStringList({"ab", "96ab", "a96ab"});
    QTest::newRow("green stays") << QList<int>{10, 200, 0} << "rgb(1, 200, 3)" << QList<int>{1, 3}
                                 << QStringList({"#01C800", "#01C803"}) << QStringList({"c801", "3c801"});
    QTest::newRow("nothing moves") << QList<int>{255, 165, 0} << "orange" << QList<int>{} << QStringList()
                                   << QStringList();
}

void TestColourDrop::dropSetsTheSlidersInOrderRunningEachHandler()
{
    QFETCH(QList<int>, start);
    QFETCH(QString, dropped);
    QFETCH(QList<int>, handlersRun);
    QFETCH(QStringList, codesSeen);
    QFETCH(QStringList, previewsSeen);
    Form1->ScrollBar1->setValue(start[0]);
    Form1->ScrollBar2->setValue(start[1]);
    Form1->ScrollBar3->setValue(start[2]);

    QList<int> run;
    QStringList codes;
    QStringList previews;
    int index = 1;
    QObject context; // ends the connections with this test function
    for (TScrollBar *bar : {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3}) {
        // Connected after the layout's binding, so this sees what the handler has just done.
        connect(bar, &QScrollBar::valueChanged, &context, [&, index] {
            run.append(index);
            codes.append(Form1->Edit1->text());
            previews.append(QString::number(Color(Form1->Panel1), 16));
            QCOMPARE(Form1->EncartaButton4->Color(), Color(Form1->Panel1));
        });
        ++index;
    }

    const DropResult result = dropOn(Form1, onPreview(), *textData(dropped));

    QVERIFY(result.acceptedWhileMoving);
    QVERIFY(result.dropped);
    QCOMPARE(run, handlersRun);
    QCOMPARE(codes, codesSeen);
    QCOMPARE(previews, previewsSeen);
    const std::optional<mixer::Rgb> rgb = ColourText::FromText(dropped);
    QCOMPARE(FormsFixture::sliderValues(), QList<int>({rgb->red, rgb->green, rgb->blue}));
}

void TestColourDrop::dropKeepsTheDisplayMode()
{
    FormsFixture::click(Form1->EncartaButton2);
    QMimeData colour;
    colour.setColorData(QColor(171, 0, 255));

    QVERIFY(dropOn(Form1, onPreview(), colour).dropped);

    QCOMPARE(HexMode, true);
    QCOMPARE(Form1->NumericEdit1->text(), QStringLiteral("ABh"));
    QCOMPARE(Form1->NumericEdit2->text(), QStringLiteral("00h"));
    QCOMPARE(Form1->NumericEdit3->text(), QStringLiteral("FFh"));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#AB00FF"));
    QVERIFY(Form1->ZorbLed2->isOn());
}

void TestColourDrop::refusedDropsChangeNothing_data()
{
    QTest::addColumn<std::shared_ptr<QMimeData>>("data");

    const auto text = [](const QString &value) { return std::shared_ptr<QMimeData>(textData(value).release()); };
    QTest::newRow("a sentence") << text(QStringLiteral("Hallo Welt"));
    QTest::newRow("huge text") << text(QStringLiteral("#FF0000") + QString(1 << 20, u'0'));
    QTest::newRow("binary") << text(QString::fromLatin1(QByteArray("\x00\x01\xfe#FF0000", 10)));
    QTest::newRow("alpha code") << text(QStringLiteral("#80FF0000"));
    QTest::newRow("rgb out of range") << text(QStringLiteral("rgb(300, 0, 0)"));
    auto alpha = std::make_shared<QMimeData>();
    alpha->setColorData(QColor(255, 0, 0, 100));
    QTest::newRow("colour with alpha") << alpha;
    auto files = std::make_shared<QMimeData>();
    files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/rot.png"))});
    QTest::newRow("a file") << files;
    auto image = std::make_shared<QMimeData>();
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    image->setImageData(red);
    QTest::newRow("an image") << image;
}

void TestColourDrop::refusedDropsChangeNothing()
{
    QFETCH(std::shared_ptr<QMimeData>, data);
    Form1->ScrollBar2->setValue(77);
    FormsFixture::click(Form1->EncartaButton4);
    QVERIFY(FormsFixture::activate(Form1));
    const QStringList before = FormsFixture::visibleColourState();
    QSignalSpy changes1(Form1->ScrollBar1, &QScrollBar::valueChanged);
    QSignalSpy changes2(Form1->ScrollBar2, &QScrollBar::valueChanged);
    QSignalSpy changes3(Form1->ScrollBar3, &QScrollBar::valueChanged);

    const DropResult result = dropOn(Form1, onPreview(), *data);

    QVERIFY(!result.acceptedWhileMoving);
    QVERIFY(!result.dropped);
    QCOMPARE(changes1.count() + changes2.count() + changes3.count(), 0);
    QCOMPARE(FormsFixture::visibleColourState(), before);
}

void TestColourDrop::dropWorksAllOverTheWindowButOnTheCodeField()
{
    const auto spots = {QPoint(6, 120),
                        onPreview(),
                        Form1->Label1->mapTo(Form1, QPoint(5, 5)),
                        Form1->ScrollBar2->mapTo(Form1, QPoint(60, 8)),
                        Form1->NumericEdit3->mapTo(Form1, QPoint(10, 10)),
                        Form1->EncartaButton3->mapTo(Form1, QPoint(10, 10))};
    int value = 1;
    for (const QPoint &at : spots) {
        const DropResult result = dropOn(Form1, at, *textData(QStringLiteral("rgb(%1, 0, 0)").arg(value)));
        QVERIFY2(result.dropped, qPrintable(QStringLiteral("at %1,%2").arg(at.x()).arg(at.y())));
        QCOMPARE(Form1->ScrollBar1->value(), value);
        ++value;
    }
}

// The code field is an edit: text dropped on it is inserted as in any edit, and the sliders stay; a colour
// sets the sliders there as anywhere, also when it comes with its code as text (as a colour picker's does).
void TestColourDrop::codeFieldStillTakesDroppedText()
{
    const QPoint onCodeField = Form1->Edit1->mapTo(Form1, QPoint(70, 10));
    QVERIFY(dropOn(Form1, onCodeField, *textData(QStringLiteral("#00FF00"))).dropped);
    QVERIFY(Form1->Edit1->text().contains(QStringLiteral("#00FF00")));
    QCOMPARE(FormsFixture::sliderValues(), QList<int>({0, 0, 0}));

    QMimeData colour;
    colour.setColorData(QColor(0, 0, 9));
    QVERIFY(dropOn(Form1, onCodeField, colour).dropped);
    QCOMPARE(FormsFixture::sliderValues(), QList<int>({0, 0, 9}));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#000009"));

    const std::unique_ptr<QMimeData> colourAndCode = textData(QStringLiteral("#5AC811"));
    colourAndCode->setColorData(QColor(0x5A, 0xC8, 0x11));
    QVERIFY(dropOn(Form1, onCodeField, *colourAndCode).dropped);
    QCOMPARE(FormsFixture::sliderValues(), QList<int>({0x5A, 0xC8, 0x11}));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#5AC811"));

    QMimeData image;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    image.setImageData(red);
    QVERIFY(!dropOn(Form1, onCodeField, image).dropped);
    QCOMPARE(FormsFixture::sliderValues(), QList<int>({0x5A, 0xC8, 0x11}));
}

void TestColourDrop::droppedColourReachesTheResultWindowOnlyByRefresh()
{
    FormsFixture::click(Form1->EncartaButton4);
    QVERIFY(FormsFixture::activate(Form1));

    QVERIFY(dropOn(Form1, onPreview(), *textData(QStringLiteral("#102030"))).dropped);

    QCOMPARE(Color(Form2), clBlack);
    QVERIFY(Form1->EncartaButton5->isVisibleTo(Form1));
    FormsFixture::click(Form1->EncartaButton5);
    QCOMPARE(Color(Form2), TColor(0x302010));
}

QTEST_MAIN(TestColourDrop)
#include "tst_colourdrop.moc"

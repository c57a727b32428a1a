// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "FormsFixture.h"
#include "MessageBox.h"
#include "PreviewMenu.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <memory>

using ColourText::Notation;

Q_DECLARE_METATYPE(Notation)

class TestPreviewMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void copiesEachNotationAsPlainTextWithoutAMessage_data();
    void copiesEachNotationAsPlainTextWithoutAMessage();
    void entriesNameTheirTextsInGerman();
    void opensByRightButtonOnThePreview();
    void opensByShiftF10AndByTheMenuKeyOnASlider();
    void menuKeyInTheCodeFieldKeepsTheFieldsOwnMenu();
    void takesAColourFromTheClipboard();
    void clipboardWithoutAColourChangesNothing();
    void roundButtonKeepsItsBehaviour();

private:
    static PreviewMenu *menu() { return Form1->findChild<PreviewMenu *>(); }

    std::unique_ptr<FormsFixture> m_forms;
};

void TestPreviewMenu::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such (slot|signal)")));
    m_forms = std::make_unique<FormsFixture>();
    QVERIFY(FormsFixture::showMain());
    Form1->ScrollBar1->setValue(171);
    Form1->ScrollBar2->setValue(150);
    Form1->ScrollBar3->setValue(10);
}

void TestPreviewMenu::cleanup()
{
    if (menu())
        menu()->Menu()->close();
    m_forms.reset();
}

void TestPreviewMenu::copiesEachNotationAsPlainTextWithoutAMessage_data()
{
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<QString>("copied");

    QTest::newRow("#rrggbb") << Notation::HexLower << "#ab960a";
    QTest::newRow("rgb()") << Notation::CssRgb << "rgb(171, 150, 10)";
    QTest::newRow("hsl()") << Notation::CssHsl << "hsl(52, 89%, 35%)";
    QTest::newRow("hsv()") << Notation::Hsv << "hsv(52, 94%, 67%)";
    QTest::newRow("plain") << Notation::Plain << "171, 150, 10";
}

void TestPreviewMenu::copiesEachNotationAsPlainTextWithoutAMessage()
{
    QFETCH(Notation, notation);
    QFETCH(QString, copied);
    MessageBoxRecorder boxes;
    QApplication::clipboard()->setText(QStringLiteral("vorher"));

    menu()->Open();
    menu()->CopyAction(notation)->trigger();

    QCOMPARE(QApplication::clipboard()->text(), copied);
    QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());
    QVERIFY(boxes.calls().isEmpty());
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#AB960A"));
}

void TestPreviewMenu::entriesNameTheirTextsInGerman()
{
    menu()->Open();
    QCOMPARE(menu()->CopyAction(Notation::CssRgb)->text(), QStringLiteral("Kopieren als rgb(171, 150, 10)"));
    QCOMPARE(menu()->PickAction()->text(), QStringLiteral("Farbe vom Bildschirm aufnehmen"));
    QCOMPARE(menu()->PasteAction()->text(), QStringLiteral("Farbe aus der Zwischenablage übernehmen"));
    QCOMPARE(menu()->PasteAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    QCOMPARE(menu()->Menu()->accessibleName(), QStringLiteral("Farbmenü der Vorschau"));
    for (QAction *action : menu()->Menu()->actions())
        QVERIFY(action->isSeparator() || !action->statusTip().isEmpty());
}

void TestPreviewMenu::opensByRightButtonOnThePreview()
{
    QVERIFY(!menu()->Menu()->isVisible());
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(30, 30), Form1->Panel1->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(Form1->Panel1, &request);
    QTRY_VERIFY(menu()->Menu()->isVisible());
    QCOMPARE(menu()->CopyAction(Notation::HexLower)->text(), QStringLiteral("Kopieren als #ab960a"));
}

void TestPreviewMenu::opensByShiftF10AndByTheMenuKeyOnASlider()
{
    QTest::keyClick(Form1->ScrollBar2, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu()->Menu()->isVisible());
    menu()->Menu()->close();
    QTRY_VERIFY(!menu()->Menu()->isVisible());

    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(Form1->ScrollBar3, &key);
    QTRY_VERIFY(menu()->Menu()->isVisible());
    QCOMPARE(Form1->ScrollBar3->value(), 10);
}

void TestPreviewMenu::menuKeyInTheCodeFieldKeepsTheFieldsOwnMenu()
{
    Form1->Edit1->setFocus();
    bool previewMenuOpened = false;
    QObject context; // ends the connections with this test function
    connect(menu()->Menu(), &QMenu::aboutToShow, &context, [&previewMenuOpened] { previewMenuOpened = true; });
    // The edit's own menu runs modally; it is closed as soon as it is up.
    QTimer::singleShot(0, this, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(Form1->Edit1, &key);
    QVERIFY(!previewMenuOpened);
}

void TestPreviewMenu::takesAColourFromTheClipboard()
{
    QApplication::clipboard()->setText(QStringLiteral(" rgb(1, 2, 3)\n"));
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#010203"));

    auto *colour = new QMimeData;
    colour->setColorData(QColor(Qt::yellow));
    QApplication::clipboard()->setMimeData(colour);
    menu()->PasteAction()->trigger();
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#FFFF00"));
}

void TestPreviewMenu::clipboardWithoutAColourChangesNothing()
{
    for (const QString &text : {QStringLiteral("Hallo"), QStringLiteral("#80FF0000"), QStringLiteral("rgb(0,0,256)"),
                                QString(100000, u'#')}) {
        QApplication::clipboard()->setText(text);
        menu()->PasteAction()->trigger();
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("#AB960A"));
        QCOMPARE(Form1->ScrollBar2->value(), 150);
    }
}

void TestPreviewMenu::roundButtonKeepsItsBehaviour()
{
    MessageBoxRecorder boxes;
    FormsFixture::click(Form1->HemisphereButton1);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("#AB960A"));
    QCOMPARE(boxes.calls().size(), 1);
}

QTEST_MAIN(TestPreviewMenu)
#include "tst_previewmenu.moc"

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// Tintora for everyone, offscreen: what a screen reader finds in both windows and what its actions do, the
// keys for the mouse-only controls, the slider's focus frame, Qt's own texts in German, the light palette,
// the icon sizes, our library widgets' accessible treatment, the result window's place at 1x and the colour
// surfaces' descriptions kept current.
#include "Anzeige.h"
#include "ColourDescription.h"
#include "Controls.h"
#include "FormsFixture.h"
#include "Hexedit.h"
#include "MessageBox.h"
#include "Numericedit.h"
#include "Printablememo.h"
#include "StartUp.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QDesktopServices>
#include <QFrame>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace {

QAccessibleInterface *accessible(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return iface;
}

QString nameOf(QWidget *widget)
{
    return accessible(widget)->text(QAccessible::Name);
}

QString descriptionOf(QWidget *widget)
{
    return accessible(widget)->text(QAccessible::Description);
}

void press(QWidget *widget)
{
    QAccessibleActionInterface *actions = accessible(widget)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The press runs after the request is answered, from the event loop.
    QCoreApplication::processEvents();
}

// Receives what QDesktopServices would hand to the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InstallAccessibleInterfaces(); }
    void init() { m_forms = std::make_unique<FormsFixture>(); }
    void cleanup() { m_forms.reset(); }

    void everyControlHasItsGermanNameAndRole_data();
    void everyControlHasItsGermanNameAndRole();
    void windowsHaveNames();
    void pressActionRunsTheClick();
    void pressActionOfTheRoundButtonCopiesWithItsMessage();
    void pressActionDoesNothingOnAHiddenButton();
    void linkIsALinkThatOpens();
    void lampsTellTheirState();
    void previewAndResultWindowDescribeTheColour();
    void surfaceIsDescribedTheMomentItsColourIsSet_data();
    void surfaceIsDescribedTheMomentItsColourIsSet();
    void surfaceKeepsItsDescriptionUntilItsColourIsSet();
    void valuesAreWholeToAScreenReader_data();
    void valuesAreWholeToAScreenReader();
    void slidersAreSlidersThatSetTheirValue();
    void changesAreAnnounced_data();
    void changesAreAnnounced();
    void previewMenuOpenedByKeyTellsItsNameAndStartsOnItsFirstEntry();
    void resultWindowTakesTheMainWindowsKeys();
    void keysRunTheClicks();
    void keysAreInTheDescriptions();
    void sliderShowsItsFocus();
    void qtTextsAreGerman();
    void lightPaletteKept();
    void iconInEverySize();
    void resultWindowAtItsPlaceAt1x();
    void libraryWidgetsAreAccessible();

private:
    std::unique_ptr<FormsFixture> m_forms;
};

void TestAccess::everyControlHasItsGermanNameAndRole_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const auto row = [](const char *object, const char *name, QAccessible::Role role) {
        QTest::newRow(object) << QString::fromLatin1(object) << QString::fromUtf8(name) << int(role);
    };
    row("ScrollBar1", "Rot", QAccessible::Slider);
    row("ScrollBar2", "Grün", QAccessible::Slider);
    row("ScrollBar3", "Blau", QAccessible::Slider);
    row("NumericEdit1", "Rotwert", QAccessible::EditableText);
    row("NumericEdit2", "Grünwert", QAccessible::EditableText);
    row("NumericEdit3", "Blauwert", QAccessible::EditableText);
    row("Edit1", "Farbcode", QAccessible::EditableText);
    row("HemisphereButton1", "Farbcode kopieren", QAccessible::Button);
    row("EncartaButton1", "Dezimal", QAccessible::Button);
    row("EncartaButton2", "Hexadezimal", QAccessible::Button);
    row("EncartaButton3", "Auf '0' setzen", QAccessible::Button);
    row("EncartaButton4", "Losgelöst", QAccessible::Button);
    row("EncartaButton5", "Aktualisieren", QAccessible::Button);
    row("EncartaButton6", "Beenden", QAccessible::Button);
    row("ZorbLed1", "Dezimalanzeige", QAccessible::CheckBox);
    row("ZorbLed2", "Hexadezimalanzeige", QAccessible::CheckBox);
    row("SnxWebLabel1", "tintora.de", QAccessible::Link);
}

void TestAccess::everyControlHasItsGermanNameAndRole()
{
    QFETCH(QString, object);
    QFETCH(QString, name);
    QFETCH(int, role);
    auto *widget = Form1->findChild<QWidget *>(object);
    QVERIFY(widget);
    QCOMPARE(nameOf(widget), name);
    QCOMPARE(int(accessible(widget)->role()), role);
    QVERIFY2(!descriptionOf(widget).isEmpty(), "every control says what it is for");
}

void TestAccess::windowsHaveNames()
{
    QCOMPARE(nameOf(Form1), QStringLiteral("Tintora"));
    QCOMPARE(nameOf(Form2), QStringLiteral("Mischergebnis"));
    QCOMPARE(int(accessible(Form1)->role()), int(QAccessible::Window));
    QCOMPARE(int(accessible(Form2)->role()), int(QAccessible::Window));
    QCOMPARE(nameOf(Form1->Panel1), QStringLiteral("Farbmischergebnis"));
    // The displays are read-only texts.
    for (QWidget *display : {Form1->NumericEdit1, Form1->NumericEdit2, Form1->NumericEdit3})
        QVERIFY(accessible(display)->state().readOnly);
    QVERIFY(!accessible(Form1->Edit1)->state().readOnly);
}

void TestAccess::pressActionRunsTheClick()
{
    QVERIFY(FormsFixture::showMain());
    Form1->ScrollBar1->setValue(171);
    press(Form1->EncartaButton2);
    QVERIFY(Form1->ZorbLed2->isOn());
    QCOMPARE(Form1->NumericEdit1->text(), QStringLiteral("ABh"));
    press(Form1->EncartaButton1);
    QVERIFY(Form1->ZorbLed1->isOn());
    QCOMPARE(Form1->NumericEdit1->text(), QStringLiteral("171"));
    press(Form1->EncartaButton4);
    QTRY_VERIFY(Form2->isVisible());
    QCOMPARE(Color(Form2), Color(Form1->Panel1));
    QVERIFY(FormsFixture::activate(Form1));
    Form1->ScrollBar2->setValue(5);
    press(Form1->EncartaButton5);
    QCOMPARE(Color(Form2), Color(Form1->Panel1));
    press(Form1->EncartaButton3);
    QCOMPARE(Form1->ScrollBar1->value(), 0);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#000000"));
    press(Form1->EncartaButton6);
    QTRY_VERIFY(!Form1->isVisible());
}

void TestAccess::pressActionOfTheRoundButtonCopiesWithItsMessage()
{
    QVERIFY(FormsFixture::showMain());
    Form1->ScrollBar3->setValue(255);
    MessageBoxRecorder boxes;
    press(Form1->HemisphereButton1);
    QCOMPARE(boxes.calls().size(), 1);
    QCOMPARE(boxes.calls().first().caption, QStringLiteral("Mitteilung ..."));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#0000FF"));
}

void TestAccess::pressActionDoesNothingOnAHiddenButton()
{
    QVERIFY(FormsFixture::showMain());
    QVERIFY(!Form1->EncartaButton5->isVisible());
    SetColor(Form2, clWhite);
    press(Form1->EncartaButton5);
    QCOMPARE(Color(Form2), clWhite);
}

void TestAccess::linkIsALinkThatOpens()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    QVERIFY(FormsFixture::showMain());
    QVERIFY(accessible(Form1->SnxWebLabel1)->state().linked);
    press(Form1->SnxWebLabel1);
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("http://tintora.de"))});
    QTest::keyClick(Form1, Qt::Key_W, Qt::AltModifier);
    QCOMPARE(catcher.opened.size(), 2);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void TestAccess::lampsTellTheirState()
{
    QVERIFY(FormsFixture::showMain());
    QAccessibleInterface *dez = accessible(Form1->ZorbLed1);
    QAccessibleInterface *hex = accessible(Form1->ZorbLed2);
    QVERIFY(dez->state().checkable);
    QVERIFY(dez->state().readOnly);
    QVERIFY(dez->state().checked);
    QVERIFY(!hex->state().checked);
    QCOMPARE(dez->text(QAccessible::Value), QStringLiteral("an"));
    QCOMPARE(hex->text(QAccessible::Value), QStringLiteral("aus"));
    QVERIFY(hex->text(QAccessible::Description).startsWith(QStringLiteral("aus")));
    FormsFixture::click(Form1->EncartaButton2);
    QVERIFY(!dez->state().checked);
    QVERIFY(hex->state().checked);
    QVERIFY(hex->text(QAccessible::Description).startsWith(QStringLiteral("an")));
    // A review of the screen reads them with their own words.
    QCOMPARE(dez->textInterface()->text(0, -1), QStringLiteral("Dezimalanzeige aus"));
    QCOMPARE(hex->textInterface()->text(0, -1), QStringLiteral("Hexadezimalanzeige an"));
}

void TestAccess::previewAndResultWindowDescribeTheColour()
{
    QVERIFY(FormsFixture::showMain());
    QVERIFY(descriptionOf(Form1->Panel1).startsWith(QStringLiteral("Farbe #000000")));
    Form1->ScrollBar1->setValue(250);
    Form1->ScrollBar2->setValue(150);
    Form1->ScrollBar3->setValue(200);
    QCOMPARE(descriptionOf(Form1->Panel1), QStringLiteral("Farbe #FA96C8: Rot 250, Grün 150, Blau 200"));
    // The code field, which takes the focus the preview does not, tells the same.
    QVERIFY(descriptionOf(Form1->Edit1).endsWith(QStringLiteral("Farbe #FA96C8: Rot 250, Grün 150, Blau 200")));
    FormsFixture::click(Form1->EncartaButton4);
    QVERIFY(descriptionOf(Form2).startsWith(QStringLiteral("Farbe #FA96C8: Rot 250, Grün 150, Blau 200")));
    QVERIFY(FormsFixture::activate(Form1));
    Form1->ScrollBar3->setValue(0);
    QVERIFY(descriptionOf(Form2).startsWith(QStringLiteral("Farbe #FA96C8")));
    FormsFixture::click(Form1->EncartaButton5);
    QVERIFY(descriptionOf(Form2).startsWith(QStringLiteral("Farbe #FA9600: Rot 250, Grün 150, Blau 0")));
}

void TestAccess::surfaceIsDescribedTheMomentItsColourIsSet_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("description");
    QTest::newRow("mix") << TColor(0xC896FA) << QString()
                         << QStringLiteral("Farbe #FA96C8: Rot 250, Grün 150, Blau 200");
    QTest::newRow("black, with more") << clBlack << QStringLiteral(". Tasten: F5")
                                      << QStringLiteral("Farbe #000000: Rot 0, Grün 0, Blau 0. Tasten: F5");
    QTest::newRow("lower hex digits") << TColor(0x0A0B0C) << QString()
                                      << QStringLiteral("Farbe #0C0B0A: Rot 12, Grün 11, Blau 10");
}

void TestAccess::surfaceIsDescribedTheMomentItsColourIsSet()
{
    QFETCH(TColor, colour);
    QFETCH(QString, more);
    QFETCH(QString, description);
    QWidget window;
    auto *surface = new QFrame(&window);
    auto *describer = new ColourDescriber(surface, more);
    QSignalSpy told(describer, &ColourDescriber::described);
    SetColor(surface, colour);
    // No event loop in between: a screen reader asking right after the change hears the new colour.
    QCOMPARE(surface->accessibleDescription(), description);
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.first().first().toString(), description);
}

void TestAccess::surfaceKeepsItsDescriptionUntilItsColourIsSet()
{
    QWidget window;
    auto *surface = new QFrame(&window);
    surface->setAccessibleDescription(QStringLiteral("Die Mischfarbe"));
    new ColourDescriber(surface);
    // The window's colour shows through the surface, and its font colour is no colour it shows.
    SetColor(&window, clRed);
    SetFontColor(surface, clWhite);
    QCOMPARE(surface->accessibleDescription(), QStringLiteral("Die Mischfarbe"));
    // Given the very colour it already shows, it is described all the same.
    SetColor(surface, clRed);
    QCOMPARE(surface->accessibleDescription(), QStringLiteral("Farbe #FF0000: Rot 255, Grün 0, Blau 0"));
}

void TestAccess::valuesAreWholeToAScreenReader_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("value");
    QTest::newRow("three digits") << "NumericEdit1" << 255 << 0 << false << "255";
    QTest::newRow("one digit") << "NumericEdit2" << 0 << 3 << false << "3";
    QTest::newRow("hexadecimal") << "NumericEdit1" << 171 << 0 << true << "ABh";
    QTest::newRow("code field") << "Edit1" << 255 << 3 << false << "#FF0300";
}

// A screen reader speaks a line run by run of its text attributes, from the caret's place: one run over the
// whole text, from wherever it is asked, and the caret inside the text.
void TestAccess::valuesAreWholeToAScreenReader()
{
    QFETCH(QString, object);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(bool, hex);
    QFETCH(QString, value);
    QVERIFY(FormsFixture::showMain());
    Form1->ScrollBar1->setValue(red);
    Form1->ScrollBar2->setValue(green);
    if (hex)
        FormsFixture::click(Form1->EncartaButton2);
    auto *field = Form1->findChild<QWidget *>(object);
    QAccessibleTextInterface *text = accessible(field)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), value.size());
    QCOMPARE(text->text(0, text->characterCount()), value);
    QCOMPARE(accessible(field)->text(QAccessible::Value), value);
    for (int offset = 0; offset <= value.size(); ++offset) {
        int start = -2;
        int end = -2;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(value.size()));
    }
    QVERIFY(text->cursorPosition() >= 0 && text->cursorPosition() <= value.size());
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end), value);
    const QRect first = text->characterRect(0);
    QVERIFY(field->rect().translated(field->mapToGlobal(QPoint())).contains(first.center()));
    QCOMPARE(text->offsetAtPoint(first.center()), 0);
}

void TestAccess::slidersAreSlidersThatSetTheirValue()
{
    QVERIFY(FormsFixture::showMain());
    QAccessibleInterface *red = accessible(Form1->ScrollBar1);
    QAccessibleValueInterface *value = red->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 255);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    // Set by assistive technology, the value moves the slider as a user would: its handler runs.
    value->setCurrentValue(200);
    QCOMPARE(Form1->ScrollBar1->value(), 200);
    QCOMPARE(Form1->NumericEdit1->text(), QStringLiteral("200"));
    QCOMPARE(value->currentValue().toInt(), 200);
    QCOMPARE(red->text(QAccessible::Value), QStringLiteral("200"));
    // A review of the screen reads its name, its kind and its value where it lies.
    QAccessibleTextInterface *review = red->textInterface();
    QVERIFY(review);
    QCOMPARE(review->text(0, review->characterCount()), QStringLiteral("Rot Schieberegler 200"));
    const QRect place = Form1->ScrollBar1->rect().translated(Form1->ScrollBar1->mapToGlobal(QPoint()));
    QCOMPARE(review->characterRect(0).topLeft(), place.topLeft());
    QCOMPARE(review->offsetAtPoint(place.topLeft()), 0);
    int start = -1;
    int end = -1;
    review->attributes(5, &start, &end);
    QCOMPARE(end - start, review->characterCount());
}

void TestAccess::changesAreAnnounced_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("resultShown");
    QTest::addColumn<QString>("announced");
    QTest::newRow("hexadecimal") << QKeySequence(Qt::ALT | Qt::Key_H) << false
                                 << "Hexadezimalanzeige an: Rot ABh, Grün 00h, Blau 0Ah";
    QTest::newRow("decimal") << QKeySequence(Qt::ALT | Qt::Key_D) << false
                             << "Dezimalanzeige an: Rot 171, Grün 0, Blau 10";
    QTest::newRow("reset") << QKeySequence(Qt::CTRL | Qt::Key_0) << false
                           << "Auf 0 gesetzt, Dezimalanzeige an: Rot 0, Grün 0, Blau 0";
    QTest::newRow("refresh") << QKeySequence(Qt::Key_F5) << true
                             << "Ergebnisfenster aktualisiert, Farbe #AB000A: Rot 171, Grün 0, Blau 10";
}

// Told by a notification that appears anew for each change, whatever has the focus.
void TestAccess::changesAreAnnounced()
{
    QFETCH(QKeySequence, key);
    QFETCH(bool, resultShown);
    QFETCH(QString, announced);
    QVERIFY(FormsFixture::showMain());
    Form1->ScrollBar1->setValue(171);
    Form1->ScrollBar3->setValue(10);
    if (resultShown) {
        FormsFixture::click(Form1->EncartaButton4);
        QVERIFY(FormsFixture::activate(Form1));
    }
    QTest::keySequence(Form1, key);
    auto *announcer = Form1->findChild<QWidget *>(QStringLiteral("Announcer"));
    QVERIFY(announcer);
    QVERIFY(announcer->isVisible());
    QCOMPARE(nameOf(announcer), announced);
    QCOMPARE(int(accessible(announcer)->role()), int(QAccessible::Notification));
    // It takes nothing from the window: no room, no focus.
    QVERIFY(announcer->size().isEmpty());
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
}

void TestAccess::previewMenuOpenedByKeyTellsItsNameAndStartsOnItsFirstEntry()
{
    QVERIFY(FormsFixture::showMain());
    auto *menu = Form1->findChild<QMenu *>(QStringLiteral("PreviewMenu"));
    QVERIFY(menu);
    QTest::keyClick(Form1->ScrollBar2, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu->isVisible());
    // Its first entry that can be taken: picking from the screen is disabled where no screen can be read.
    const QList<QAction *> entries = menu->actions();
    QAction *first = *std::find_if(entries.begin(), entries.end(),
                                   [](const QAction *entry) { return !entry->isSeparator() && entry->isEnabled(); });
    QTRY_COMPARE(menu->activeAction(), first);
    auto *announcer = Form1->findChild<QWidget *>(QStringLiteral("Announcer"));
    QVERIFY(announcer);
    QCOMPARE(nameOf(announcer), QStringLiteral("Farbmenü der Vorschau"));
    menu->close();
}

void TestAccess::resultWindowTakesTheMainWindowsKeys()
{
    QVERIFY(FormsFixture::showMain());
    Form1->ScrollBar2->setValue(128);
    FormsFixture::click(Form1->EncartaButton4);
    QVERIFY(FormsFixture::activate(Form2));
    {
        MessageBoxRecorder boxes;
        QTest::keyClick(Form2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#008000"));
    }
    Form1->ScrollBar2->setValue(0);
    QCOMPARE(Color(Form2), TColor(0x008000));
    QTest::keyClick(Form2, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(Color(Form2), TColor(clBlack));
    QVERIFY(Form2->isVisible());
}

void TestAccess::keysRunTheClicks()
{
    QVERIFY(FormsFixture::showMain());
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_End);
    QCOMPARE(Form1->ScrollBar1->value(), 255);
    QTest::keyClick(Form1, Qt::Key_H, Qt::AltModifier);
    QVERIFY(Form1->ZorbLed2->isOn());
    QCOMPARE(Form1->NumericEdit1->text(), QStringLiteral("FFh"));
    QTest::keyClick(Form1, Qt::Key_D, Qt::AltModifier);
    QVERIFY(Form1->ZorbLed1->isOn());
    {
        MessageBoxRecorder boxes;
        QTest::keyClick(Form1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#FF0000"));
    }
    // "Aktualisieren" is hidden: F5 does nothing, as a mouse could not click it.
    QTest::keyClick(Form1, Qt::Key_F5);
    QVERIFY(!Form2->isVisible());
    QTest::keyClick(Form1, Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(Form2->isVisible());
    QCOMPARE(Color(Form2), TColor(clRed));
    QVERIFY(FormsFixture::activate(Form2));
    QVERIFY(FormsFixture::activate(Form1));
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_Home);
    QCOMPARE(Color(Form2), TColor(clRed));
    QTest::keyClick(Form1, Qt::Key_F5);
    QCOMPARE(Color(Form2), TColor(clBlack));
    // F5 in the result window itself.
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_Right);
    QVERIFY(FormsFixture::activate(Form2));
    QTest::keyClick(Form2, Qt::Key_F5);
    QCOMPARE(Color(Form2), TColor(0x000001));
    QVERIFY(FormsFixture::activate(Form1));
    QTest::keyClick(Form1, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(Form1->ScrollBar1->value(), 0);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#000000"));
    // The keys work wherever the focus is in the window, also in the code field.
    Form1->Edit1->setFocus();
    QTest::keyClick(Form1->Edit1, Qt::Key_H, Qt::AltModifier);
    QVERIFY(Form1->ZorbLed2->isOn());
    QTest::keyClick(Form1->Edit1, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!Form1->isVisible());
}

void TestAccess::keysAreInTheDescriptions()
{
    const QList<QPair<QWidget *, QString>> keys = {
        {Form1->EncartaButton1, QStringLiteral("Alt+D")},
        {Form1->EncartaButton2, QStringLiteral("Alt+H")},
        {Form1->EncartaButton3, QStringLiteral("Ctrl+0")},
        {Form1->EncartaButton4, QStringLiteral("Alt+L")},
        {Form1->EncartaButton5, QStringLiteral("F5")},
        {Form1->EncartaButton6, QStringLiteral("Ctrl+Q")},
        {Form1->HemisphereButton1, QStringLiteral("Ctrl+Shift+C")},
        {Form1->SnxWebLabel1, QStringLiteral("Alt+W")},
    };
    for (const auto &[widget, key] : keys) {
        const QString native = QKeySequence(key).toString(QKeySequence::NativeText);
        QVERIFY2(descriptionOf(widget).contains(QStringLiteral("Taste: ") + native), qPrintable(descriptionOf(widget)));
        QAccessibleActionInterface *actions = accessible(widget)->actionInterface();
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{native});
    }
}

void TestAccess::sliderShowsItsFocus()
{
    QVERIFY(FormsFixture::showMain());
    QTRY_VERIFY(Form1->ScrollBar1->hasFocus());
    const QColor highlight = Form1->ScrollBar1->palette().color(QPalette::Highlight);
    const QImage focused = Form1->ScrollBar1->grab().toImage();
    const QImage unfocused = Form1->ScrollBar2->grab().toImage();
    QCOMPARE(focused.pixelColor(0, 0), highlight);
    QCOMPARE(focused.pixelColor(focused.width() - 1, focused.height() - 1), highlight);
    QVERIFY(unfocused.pixelColor(0, 0) != highlight);
}

void TestAccess::qtTextsAreGerman()
{
    // Whatever the locale: the interface is German by definition.
    QLocale::setDefault(QLocale::c());
    QVERIFY2(LoadQtGermanTranslations(*qApp), "qt6-translations-l10n is installed (scripts/install-deps.sh)");
    const std::unique_ptr<QMenu> menu(Form1->Edit1->createStandardContextMenu());
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(texts,
             (QStringList{QStringLiteral("&Rückgängig"), QStringLiteral("Wieder&herstellen"),
                          QStringLiteral("&Ausschneiden"), QStringLiteral("&Kopieren"), QStringLiteral("Einf&ügen"),
                          QStringLiteral("Löschen"), QStringLiteral("Alles auswählen")}));
    for (const char *english : {"Undo", "Cut", "Copy", "Paste", "Select All", "Delete"})
        QVERIFY(!texts.join(QLatin1Char(' ')).remove(QLatin1Char('&')).contains(QLatin1String(english)));
}

void TestAccess::lightPaletteKept()
{
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    KeepLightPalette(*qApp);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xef, 0xef, 0xef));
    QCOMPARE(QApplication::palette().color(QPalette::Button), QColor(0xef, 0xef, 0xef));
    QCOMPARE(QApplication::palette().color(QPalette::WindowText), QColor(Qt::black));
}

void TestAccess::iconInEverySize()
{
    const QIcon icon = TintoraIcon();
    QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    // The 32-pixel one is the specified window icon itself.
    QCOMPARE(sizes.first(), QSize(32, 32));
    const QImage shown = icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = QImage(QStringLiteral(":/icons/tintora.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), drawn.size());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(shown.pixel(x, y)) || qAlpha(drawn.pixel(x, y)))
                QCOMPARE(shown.pixel(x, y), drawn.pixel(x, y));
}

void TestAccess::resultWindowAtItsPlaceAt1x()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
    QVERIFY(FormsFixture::showMain());
    FormsFixture::click(Form1->EncartaButton4);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->frameGeometry().topLeft(), QPoint(739, 182));
}

void TestAccess::libraryWidgetsAreAccessible()
{
    QWidget host;
    auto *lamp = new TAnzeige(&host);
    auto *number = new TNumericEdit(&host);
    auto *hex = new THexEdit(&host);
    auto *memo = new TPrintableMemo(&host);
    QCOMPARE(int(accessible(lamp)->role()), int(QAccessible::CheckBox));
    QVERIFY(accessible(lamp)->state().readOnly);
    QCOMPARE(accessible(lamp)->text(QAccessible::Name), QStringLiteral("Anzeige"));
    QVERIFY(!accessible(lamp)->state().checked);
    QCOMPARE(accessible(lamp)->text(QAccessible::Value), QStringLiteral("aus"));
    lamp->SetStatus(true);
    QVERIFY(accessible(lamp)->state().checked);
    QCOMPARE(accessible(lamp)->text(QAccessible::Value), QStringLiteral("an"));
    lamp->setAccessibleName(QStringLiteral("Betrieb"));
    QCOMPARE(accessible(lamp)->text(QAccessible::Name), QStringLiteral("Betrieb"));
    QCOMPARE(descriptionOf(number), QStringLiteral("Zahlenfeld für eine Dezimalzahl"));
    QCOMPARE(descriptionOf(hex), QStringLiteral("Zahlenfeld für eine Hexadezimalzahl"));
    QVERIFY(descriptionOf(memo).contains(QStringLiteral("drucken")));
    QCOMPARE(int(accessible(number)->role()), int(QAccessible::EditableText));
    // A host's own description wins.
    number->setAccessibleDescription(QStringLiteral("Menge"));
    QCOMPARE(descriptionOf(number), QStringLiteral("Menge"));
    // Nothing imposed on the host: the lamp's face follows the host palette.
    QCOMPARE(lamp->palette(), host.palette());
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"

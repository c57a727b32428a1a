// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "ColourDrag.h"
#include "ColourStore.h"
#include "CopyTemplate.h"
#include "FormsFixture.h"
#include "MessageBox.h"
#include "PaletteWindow.h"
#include "PreviewMenu.h"
#include "ScreenColourPicker.h"
#include "SwatchGrid.h"
#include "TestMain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <memory>

Q_DECLARE_METATYPE(mixer::Rgb)

namespace {

PreviewMenu *menu()
{
    return Form1->findChild<PreviewMenu *>();
}

mixer::Rgb sliders()
{
    return {Form1->ScrollBar1->value(), Form1->ScrollBar2->value(), Form1->ScrollBar3->value()};
}

QList<mixer::Rgb> historyOnDisk()
{
    QList<mixer::Rgb> colours;
    for (const Swatch &swatch : ColourStore(ColourStore::DefaultFolder()).History())
        colours.append(swatch.rgb);
    return colours;
}

void setSliders(mixer::Rgb rgb)
{
    Form1->ScrollBar1->setValue(rgb.red);
    Form1->ScrollBar2->setValue(rgb.green);
    Form1->ScrollBar3->setValue(rgb.blue);
}

template <typename T>
T *part(const char *objectName)
{
    return Form1->findChild<PaletteWindow *>()->findChild<T *>(QLatin1String(objectName));
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

} // namespace

class TestPaletteWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startUpReadsAndWritesNoColourFile();
    void everyColourInOrOutGoesToTheHistory_data();
    void everyColourInOrOutGoesToTheHistory();
    void colourOutsideSrgbIsMappedAndSaidSo_data();
    void colourOutsideSrgbIsMappedAndSaidSo();
    void opensByKeyAndFromTheMenuAsOneWindow();
    void returnOrClickOnASwatchSetsTheSlidersRedFirst();
    void deleteRemovesASwatch();
    void contrastIsShownLiveAndNeverRoundedUp_data();
    void contrastIsShownLiveAndNeverRoundedUp();
    void showsNameAndColourVisionOfTheMixedColour();
    void swatchesTellTheirCodeAndNameToAScreenReader();
    void palettesAreMadeFilledAndKeptAcrossRuns();
    void colourDroppedOnAPaletteGoesWhereItFell();
    void swatchMovedInAPaletteIsKeptInItsNewPlace();
    void importAndExportGimpPalettes();
    void hostilePaletteIsRefusedWithNothingImported();
    void copyTemplateIsChosenHereKeptAndOfferedInTheMenu();
    void storageProblemWithoutTheWindowIsSaidOnceWithoutBlocking();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<FormsFixture> m_forms;
};

void TestPaletteWindow::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such (slot|signal)")));
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("config"))));
    m_forms = std::make_unique<FormsFixture>();
    QVERIFY(FormsFixture::showMain());
}

void TestPaletteWindow::cleanup()
{
    if (menu())
        menu()->Menu()->close();
    m_forms.reset();
    m_home.reset();
}

void TestPaletteWindow::startUpReadsAndWritesNoColourFile()
{
    setSliders({1, 2, 3});
    QVERIFY(!Form1->findChild<PaletteWindow *>());
    QVERIFY(!Form1->findChild<ColourStore *>());
    QVERIFY(QDir(m_home->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestPaletteWindow::everyColourInOrOutGoesToTheHistory_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<mixer::Rgb>("sliders");

    const mixer::Rgb mixed{171, 150, 10};
    const mixer::Rgb orange{255, 165, 0};
    QTest::newRow("copy button") << "button" << mixed;
    QTest::newRow("Kopieren als") << "copyAs" << mixed;
    QTest::newRow("drag out") << "drag" << mixed;
    QTest::newRow("drag out of the result window") << "resultDrag" << mixed;
    QTest::newRow("drop") << "drop" << orange;
    QTest::newRow("paste") << "paste" << orange;
    QTest::newRow("screen picker") << "picker" << orange;
}

void TestPaletteWindow::everyColourInOrOutGoesToTheHistory()
{
    QFETCH(QString, way);
    QFETCH(mixer::Rgb, sliders);
    setSliders({171, 150, 10});
    MessageBoxRecorder boxes;

    for (int twice = 0; twice < 2; ++twice) {
        if (way == QLatin1String("button")) {
            FormsFixture::click(Form1->HemisphereButton1);
        } else if (way == QLatin1String("copyAs")) {
            menu()->CopyAction(ColourText::Notation::Oklch)->trigger();
        } else if (way == QLatin1String("drag")) {
            Q_EMIT Form1->Panel1->findChild<ColourDrag *>()->dragStarting(nullptr);
        } else if (way == QLatin1String("resultDrag")) {
            Form1->EncartaButton4Click();
            Q_EMIT Form2->findChild<ColourDrag *>()->dragStarting(nullptr);
        } else if (way == QLatin1String("drop")) {
            QMimeData data;
            data.setText(QStringLiteral("orange"));
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Form1, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Form1, &drop);
        } else if (way == QLatin1String("paste")) {
            QApplication::clipboard()->setText(ColourText::Format({255, 165, 0}, ColourText::Notation::Oklch));
            menu()->PasteAction()->trigger();
        } else {
            Q_EMIT menu()->Picker()->picked(mixer::Rgb{255, 165, 0});
        }
    }

    QCOMPARE(::sliders(), sliders);
    // The same colour twice in a row is one entry.
    QCOMPARE(historyOnDisk(), QList<mixer::Rgb>{sliders});
    QCOMPARE(boxes.calls().size(), way == QLatin1String("button") ? 2 : 0);
}

void TestPaletteWindow::colourOutsideSrgbIsMappedAndSaidSo_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<mixer::Rgb>("sliders");
    QTest::addColumn<bool>("told");

    for (const char *way : {"paste", "drop"}) {
        QTest::addRow("%s, oklch beyond sRGB", way) << way << "oklch(0.7 0.4 30)" << mixer::Rgb{255, 88, 67} << true;
        QTest::addRow("%s, lab beyond sRGB", way) << way << "lab(50 -120 0)" << mixer::Rgb{0, 131, 112} << true;
        QTest::addRow("%s, inside sRGB", way)
            << way << "lab(46.2775% -47.5621 48.5837)" << mixer::Rgb{0, 128, 0} << false;
    }
}

void TestPaletteWindow::colourOutsideSrgbIsMappedAndSaidSo()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(mixer::Rgb, sliders);
    QFETCH(bool, told);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    if (way == QLatin1String("paste")) {
        QApplication::clipboard()->setText(text);
        menu()->PasteAction()->trigger();
    } else {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form1, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form1, &drop);
        QVERIFY(drop.isAccepted());
    }
    QCOMPARE(::sliders(), sliders);
    QCOMPARE(QToolTip::isVisible(), told);
    if (told)
        QCOMPARE(QToolTip::text(), PreviewMenu::MappedIntoSrgbText());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestPaletteWindow::opensByKeyAndFromTheMenuAsOneWindow()
{
    const QStringList before = FormsFixture::visibleColourState();
    QTest::keyClick(Form1, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto *window = Form1->findChild<PaletteWindow *>();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Farbpalette"));
    QVERIFY(window->isWindow());
    window->close();
    menu()->Open();
    menu()->PaletteAction()->trigger();
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(Form1->findChildren<PaletteWindow *>().size(), 1);
    QCOMPARE(FormsFixture::visibleColourState(), before);
    QVERIFY(!Form1->EncartaButton5->isVisible());
}

void TestPaletteWindow::returnOrClickOnASwatchSetsTheSlidersRedFirst()
{
    Form1->Store()->AddToHistory({10, 20, 30});
    Form1->Store()->AddToHistory({250, 150, 200});
    PaletteWindow *window = Form1->ShowPaletteWindow();
    auto *history = part<SwatchGrid>("history");
    QCOMPARE(history->count(), 2);

    QList<int> order;
    for (QScrollBar *slider : {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3})
        connect(slider, &QScrollBar::valueChanged, window, [&order, slider] { order.append(slider->value()); });
    history->setFocus();
    history->setCurrentRow(1);
    QTest::keyClick(history, Qt::Key_Return);
    QCOMPARE(sliders(), (mixer::Rgb{10, 20, 30}));
    QCOMPARE(order, (QList<int>{10, 20, 30}));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#0A141E"));

    const QRect first = history->visualItemRect(history->item(0));
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(sliders(), (mixer::Rgb{250, 150, 200}));
    // Choosing from the history is no new colour for it.
    QCOMPARE(historyOnDisk(), (QList<mixer::Rgb>{{250, 150, 200}, {10, 20, 30}}));
}

void TestPaletteWindow::deleteRemovesASwatch()
{
    for (const mixer::Rgb rgb : {mixer::Rgb{1, 1, 1}, mixer::Rgb{2, 2, 2}, mixer::Rgb{3, 3, 3}})
        Form1->Store()->AddToHistory(rgb);
    Form1->ShowPaletteWindow();
    auto *history = part<SwatchGrid>("history");
    history->setFocus();
    history->setCurrentRow(1);
    QTest::keyClick(history, Qt::Key_Delete);
    QCOMPARE(history->count(), 2);
    QCOMPARE(historyOnDisk(), (QList<mixer::Rgb>{{3, 3, 3}, {1, 1, 1}}));
}

void TestPaletteWindow::contrastIsShownLiveAndNeverRoundedUp_data()
{
    QTest::addColumn<mixer::Rgb>("colour");
    QTest::addColumn<QString>("againstWhite");

    QTest::newRow("#767676") << mixer::Rgb{118, 118, 118}
                             << "Kontrast zu Weiß: 4,54 : 1 – bestanden: AA normal, AA groß, AAA groß; "
                                "nicht bestanden: AAA normal";
    QTest::newRow("#777777, 4.478") << mixer::Rgb{119, 119, 119}
                                    << "Kontrast zu Weiß: 4,47 : 1 – bestanden: AA groß; nicht bestanden: AA normal, "
                                       "AAA normal, AAA groß";
    QTest::newRow("black") << mixer::Rgb{0, 0, 0}
                           << "Kontrast zu Weiß: 21,00 : 1 – bestanden: AA normal, AA groß, AAA normal, AAA groß";
    QTest::newRow("#EEEEEE") << mixer::Rgb{238, 238, 238}
                             << "Kontrast zu Weiß: 1,16 : 1 – nicht bestanden: AA normal, AA groß, AAA normal, "
                                "AAA groß";
}

void TestPaletteWindow::contrastIsShownLiveAndNeverRoundedUp()
{
    QFETCH(mixer::Rgb, colour);
    QFETCH(QString, againstWhite);

    Form1->ShowPaletteWindow();
    setSliders(colour);
    const QString text = part<QLabel>("contrast")->text();
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), againstWhite);
    QVERIFY(text.section(QLatin1Char('\n'), 1, 1).startsWith(QStringLiteral("Kontrast zu Schwarz: ")));

    // A chosen swatch becomes the second colour.
    Form1->Store()->AddToHistory({255, 255, 255});
    auto *history = part<SwatchGrid>("history");
    history->setCurrentRow(0);
    QTest::keyClick(history, Qt::Key_Return);
    setSliders(colour);
    QCOMPARE(part<QLabel>("contrast")->text(),
             QString(againstWhite).replace(QStringLiteral("Weiß"), QStringLiteral("#FFFFFF")));
}

void TestPaletteWindow::showsNameAndColourVisionOfTheMixedColour()
{
    Form1->ShowPaletteWindow();
    setSliders({255, 165, 0});
    QCOMPARE(part<QLabel>("colourName")->text(), QStringLiteral("Name: orange (exakt)"));
    QCOMPARE(part<QLabel>("currentColour")->accessibleDescription(), QStringLiteral("Farbe #FFA500, orange (exakt)"));
    setSliders({250, 160, 10});
    QCOMPARE(part<QLabel>("colourName")->text(), QStringLiteral("Name: ähnlich orange"));

    setSliders({255, 0, 0});
    QCOMPARE(part<QLabel>("vision0")->accessibleName(), QStringLiteral("Protanopie (rotblind): #6D5F00"));
    QCOMPARE(part<QLabel>("vision1")->accessibleName(), QStringLiteral("Deuteranopie (grünblind): #A39000"));
    QCOMPARE(part<QLabel>("vision2")->accessibleName(), QStringLiteral("Tritanopie (blaublind): #FF000F"));
    const QImage seen = part<QLabel>("vision0")->grab().toImage();
    QCOMPARE(seen.pixelColor(1, 1), QColor(0x6D, 0x5F, 0x00));
}

void TestPaletteWindow::swatchesTellTheirCodeAndNameToAScreenReader()
{
    Form1->Store()->AddToPalette(QStringLiteral("Web"), {{255, 165, 0}, QStringLiteral("Knopf orange")});
    Form1->Store()->AddToPalette(QStringLiteral("Web"), {{0, 0, 128}, QString()});
    Form1->ShowPaletteWindow();
    auto *palette = part<SwatchGrid>("palette");
    QTRY_VERIFY(palette->isVisible());
    QCOMPARE(palette->count(), 2);
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(palette);
    QVERIFY(grid);
    QStringList spoken;
    for (int i = 0; i < grid->childCount(); ++i)
        if (grid->child(i)->role() == QAccessible::ListItem)
            spoken << grid->child(i)->text(QAccessible::Name);
    QCOMPARE(spoken, (QStringList{QStringLiteral("#FFA500 Knopf orange"), QStringLiteral("#000080")}));
}

void TestPaletteWindow::palettesAreMadeFilledAndKeptAcrossRuns()
{
    PaletteWindow *window = Form1->ShowPaletteWindow();
    QVERIFY(window->NewPalette(QStringLiteral("Entwurf")));
    setSliders({1, 2, 3});
    window->AddCurrentColour();
    setSliders({4, 5, 6});
    window->AddCurrentColour();
    window->RenameSwatch(1, QStringLiteral("zweite Farbe"));
    QCOMPARE(part<SwatchGrid>("palette")->count(), 2);

    // Restart: a new main window finds the palette again.
    m_forms.reset();
    m_forms = std::make_unique<FormsFixture>();
    QVERIFY(FormsFixture::showMain());
    window = Form1->ShowPaletteWindow();
    QCOMPARE(part<QComboBox>("paletteChooser")->currentText(), QStringLiteral("Entwurf"));
    const Palette kept = Form1->Store()->LoadPalette(QStringLiteral("Entwurf"));
    QVERIFY(kept.swatches == (QList<Swatch>{{{1, 2, 3}, {}}, {{4, 5, 6}, QStringLiteral("zweite Farbe")}}));
}

// A swatch dragged within its grid asks to be moved; the palette on disk takes the new order.
void TestPaletteWindow::swatchMovedInAPaletteIsKeptInItsNewPlace()
{
    for (const int grey : {1, 2, 3})
        Form1->Store()->AddToPalette(QStringLiteral("Web"), {{grey, grey, grey}, QString()});
    Form1->ShowPaletteWindow();
    auto *palette = part<SwatchGrid>("palette");
    QTRY_COMPARE(palette->count(), 3);

    Q_EMIT palette->moveRequested(0, 2);

    const QList<Swatch> moved{{{2, 2, 2}, {}}, {{3, 3, 3}, {}}, {{1, 1, 1}, {}}};
    QTRY_VERIFY(Form1->Store()->LoadPalette(QStringLiteral("Web")).swatches == moved);
    QCOMPARE(palette->count(), 3);
}

void TestPaletteWindow::colourDroppedOnAPaletteGoesWhereItFell()
{
    Form1->Store()->AddToPalette(QStringLiteral("Web"), {{1, 1, 1}, QString()});
    Form1->Store()->AddToPalette(QStringLiteral("Web"), {{2, 2, 2}, QString()});
    Form1->ShowPaletteWindow();
    auto *palette = part<SwatchGrid>("palette");
    QTRY_VERIFY(palette->isVisible());
    const QPoint onSecond = palette->visualItemRect(palette->item(1)).center();

    QMimeData data;
    data.setText(QStringLiteral("hwb(120 0% 0%)"));
    QDragEnterEvent enter(onSecond, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(palette->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(onSecond, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(palette->viewport(), &move);
    QDropEvent drop(QPointF(onSecond), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(palette->viewport(), &drop);
    QVERIFY(drop.isAccepted());

    QTRY_COMPARE(palette->count(), 3);
    QVERIFY(Form1->Store()->LoadPalette(QStringLiteral("Web")).swatches ==
            (QList<Swatch>{{{1, 1, 1}, {}}, {{0, 255, 0}, {}}, {{2, 2, 2}, {}}}));
    // Text that names no colour is refused as it enters.
    QMimeData other;
    other.setText(QStringLiteral("Hallo"));
    QDragEnterEvent refused(onSecond, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(palette->viewport(), &refused);
    QVERIFY(!refused.isAccepted());
}

void TestPaletteWindow::importAndExportGimpPalettes()
{
    PaletteWindow *window = Form1->ShowPaletteWindow();
    const QString source = m_home->filePath(QStringLiteral("krita.gpl"));
    writeFile(source, "GIMP Palette\r\nName: Krita Farben\r\nColumns: 2\r\n#\r\n255 0 0\tRot\r\n  0 0 255\tBlau\r\n");
    QVERIFY(window->ImportPalette(source));
    QCOMPARE(window->CurrentPaletteName(), QStringLiteral("Krita Farben"));
    QCOMPARE(part<SwatchGrid>("palette")->count(), 2);
    QCOMPARE(window->Status(), QStringLiteral("„Krita Farben“ mit 2 Farben importiert."));

    // The same file again is a second palette, not a mix of both.
    QVERIFY(window->ImportPalette(source));
    QCOMPARE(window->CurrentPaletteName(), QStringLiteral("Krita Farben (2)"));

    const QString exported = m_home->filePath(QStringLiteral("out.gpl"));
    QVERIFY(window->ExportPalette(exported));
    QString error;
    const std::optional<Palette> back = GimpPalette::Read(exported, &error);
    QVERIFY2(back, qPrintable(error));
    QVERIFY(back->swatches ==
            (QList<Swatch>{{{255, 0, 0}, QStringLiteral("Rot")}, {{0, 0, 255}, QStringLiteral("Blau")}}));
    QCOMPARE(back->columns, 2);

    const QString css = m_home->filePath(QStringLiteral("out.css"));
    QVERIFY(window->ExportCss(css));
    QFile file(css);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(":root {\n  --rot: #ff0000;\n  --blau: #0000ff;\n}\n"));
}

void TestPaletteWindow::hostilePaletteIsRefusedWithNothingImported()
{
    PaletteWindow *window = Form1->ShowPaletteWindow();
    const QString source = m_home->filePath(QStringLiteral("bad.gpl"));
    writeFile(source, "GIMP Palette\nName: halb\n1 2 3\n4 5 600\n");
    QVERIFY(!window->ImportPalette(source));
    QCOMPARE(window->Status(),
             QStringLiteral("Nicht importiert: „%1“, Zeile 4: „600“ ist kein Farbwert von 0 bis 255.").arg(source));
    QVERIFY(Form1->Store()->PaletteNames().isEmpty());
    QCOMPARE(part<QComboBox>("paletteChooser")->count(), 0);
}

void TestPaletteWindow::copyTemplateIsChosenHereKeptAndOfferedInTheMenu()
{
    setSliders({171, 150, 10});
    Form1->ShowPaletteWindow();
    auto *pattern = part<QLineEdit>("copyTemplate");
    QCOMPARE(pattern->text(), QStringLiteral("0x{RR}{GG}{BB}"));
    QCOMPARE(part<QLabel>("copyTemplateResult")->text(), QStringLiteral("0xAB960A"));
    pattern->selectAll();
    QTest::keyClicks(pattern, QStringLiteral("{r}/{g}/{b} {rr}{gg}{bb}"));
    QCOMPARE(part<QLabel>("copyTemplateResult")->text(), QStringLiteral("171/150/10 ab960a"));

    m_forms.reset();
    m_forms = std::make_unique<FormsFixture>();
    QVERIFY(FormsFixture::showMain());
    setSliders({171, 150, 10});
    QCOMPARE(CopyTemplate::Load(), QStringLiteral("{r}/{g}/{b} {rr}{gg}{bb}"));
    menu()->Open();
    QCOMPARE(menu()->CopyTemplateAction()->text(), QStringLiteral("Kopieren als 171/150/10 ab960a (eigene Vorlage)"));
    menu()->CopyTemplateAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("171/150/10 ab960a"));
}

void TestPaletteWindow::storageProblemWithoutTheWindowIsSaidOnceWithoutBlocking()
{
    // A file where the data folder should be: nothing can be kept there.
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("data"))));
    writeFile(ColourStore::DefaultFolder(), "kein Ordner");
    setSliders({1, 2, 3});
    menu()->CopyAction(ColourText::Notation::HexLower)->trigger();
    setSliders({4, 5, 6});
    menu()->CopyAction(ColourText::Notation::HexLower)->trigger();
    const QList<QWidget *> boxes = Form1->findChildren<QWidget *>(QStringLiteral("StoreProblem"));
    QCOMPARE(boxes.size(), 1);
    QTRY_VERIFY(boxes.first()->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(boxes.first()
                ->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))
                ->text()
                .contains(ColourStore::DefaultFolder()));
    // Still kept for this run.
    QCOMPARE(Form1->Store()->History().size(), 2);
}

TINTORA_TEST_MAIN_IN_PROGRAM_FRAME(TestPaletteWindow)
#include "tst_palettewindow.moc"

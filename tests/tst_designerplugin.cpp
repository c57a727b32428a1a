// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPluginLoader>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <algorithm>
#include <memory>

// Designer's core as far as extensions need it: its extension manager.
class ExtensionCore : public QDesignerFormEditorInterface
{
public:
    ExtensionCore() { setExtensionManager(&m_manager); }

private:
    QExtensionManager m_manager;
};

// The plugin is loaded as Designer loads it, from the built file; this program links none of our widgets, so
// everything it sees comes through the plugin.
class tst_DesignerPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void offersOurFourWidgets();
    void describesEachWidget_data();
    void describesEachWidget();
    void showsEachWidgetsPaletteImage_data();
    void showsEachWidgetsPaletteImage();
    void drawsEachIconForEverySize_data();
    void drawsEachIconForEverySize();
    void createsEachWidgetOfItsClass_data();
    void createsEachWidgetOfItsClass();
    void placesEachWidgetWithoutPropertiesOfItsOwn_data();
    void placesEachWidgetWithoutPropertiesOfItsOwn();
    void marksItsOwnTextPropertiesUntranslatable_data();
    void marksItsOwnTextPropertiesUntranslatable();
    void offersTheLampsColoursInItsContextMenu_data();
    void offersTheLampsColoursInItsContextMenu();

private:
    void addWidgetRows();
    QDesignerCustomWidgetInterface *widget(const QString &name) const;

    QList<QDesignerCustomWidgetInterface *> m_widgets;
    ExtensionCore m_core;
};

void tst_DesignerPlugin::initTestCase()
{
    QPluginLoader loader(QStringLiteral(TINTORA_DESIGNER_PLUGIN));
    QObject *plugin = loader.instance();
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral(QDesignerCustomWidgetCollectionInterface_iid));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(plugin);
    QVERIFY(collection);
    m_widgets = collection->customWidgets();
}

QDesignerCustomWidgetInterface *tst_DesignerPlugin::widget(const QString &name) const
{
    for (QDesignerCustomWidgetInterface *candidate : m_widgets) {
        if (candidate->name() == name)
            return candidate;
    }
    return nullptr;
}

void tst_DesignerPlugin::offersOurFourWidgets()
{
    QStringList names;
    for (QDesignerCustomWidgetInterface *candidate : m_widgets)
        names.append(candidate->name());
    names.sort();
    QCOMPARE(names, QStringList({"TAnzeige", "THexEdit", "TNumericEdit", "TPrintableMemo"}));
}

// Each widget's palette entry as the Widget Box shows it, from the plugin alone.
void tst_DesignerPlugin::addWidgetRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("includeFile");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("whatsThis");
    QTest::addColumn<QString>("paletteImage");
    QTest::addColumn<QString>("baseClass");

    const QString source = QStringLiteral(TINTORA_SOURCE_DIR);
    QTest::newRow("numeric edit")
        << "TNumericEdit"
        << "User"
        << "Numericedit.h" << QStringLiteral("Eingabefeld für Dezimalzahlen")
        << QStringLiteral("Ein einzeiliges Eingabefeld für eine Dezimalzahl mit Vorzeichen. Vorkommastellen und "
                          "Nachkommastellen begrenzen die Ziffern vor und nach dem Dezimaltrennzeichen (Seperator); "
                          "mit ShowErrorMessage erklärt ein Meldungsfenster jede abgewiesene Taste. GetDouble "
                          "liefert die eingegebene Zahl.")
        << source + "/designer/icons/TNUMERICEDIT.png"
        << "QLineEdit";
    QTest::newRow("hex edit") << "THexEdit"
                              << "User"
                              << "Hexedit.h" << QStringLiteral("Eingabefeld für Hexadezimalzahlen")
                              << QStringLiteral(
                                     "Ein einzeiliges Eingabefeld, das beim Tippen nur Hexadezimalziffern (0 bis 9, "
                                     "A bis F) und die Rücktaste annimmt. GetDezimal liefert den Wert als ganze Zahl.")
                              << source + "/designer/icons/THEXEDIT.png"
                              << "QLineEdit";
    QTest::newRow("lamp") << "TAnzeige"
                          << "Beispiele"
                          << "Anzeige.h" << QStringLiteral("Zweifarbige Statuslampe")
                          << QStringLiteral("Eine quadratische Lampe mit schwarzem Rahmen. Ist Status wahr, leuchtet "
                                            "sie in Color_on, sonst in Color_off.")
                          << source + "/designer/icons/TANZEIGE.png"
                          << "QWidget";
    QTest::newRow("memo") << "TPrintableMemo"
                          << "Samples"
                          << "Printablememo.h" << QStringLiteral("Mehrzeiliges Textfeld, das sich selbst druckt")
                          << QStringLiteral("Ein mehrzeiliges Textfeld. Print druckt alle Zeilen, wie sie angezeigt "
                                            "werden, in der Schrift des Textfelds auf dem aktuellen Drucker, mit "
                                            "Seitenumbruch, wo eine Seite voll ist.")
                          << source + "/components/images/TPRINTABLEMEMO.png"
                          << "QPlainTextEdit";
}

void tst_DesignerPlugin::describesEachWidget_data()
{
    addWidgetRows();
}

void tst_DesignerPlugin::describesEachWidget()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QString, includeFile);
    QFETCH(QString, toolTip);
    QFETCH(QString, whatsThis);

    QDesignerCustomWidgetInterface *candidate = widget(name);
    QVERIFY(candidate);
    QCOMPARE(candidate->group(), group);
    QCOMPARE(candidate->includeFile(), includeFile);
    QCOMPARE(candidate->toolTip(), toolTip);
    QCOMPARE(candidate->whatsThis(), whatsThis);
    QVERIFY(!candidate->isContainer());
}

void tst_DesignerPlugin::showsEachWidgetsPaletteImage_data()
{
    addWidgetRows();
}

void tst_DesignerPlugin::showsEachWidgetsPaletteImage()
{
    QFETCH(QString, name);
    QFETCH(QString, paletteImage);

    QDesignerCustomWidgetInterface *candidate = widget(name);
    QVERIFY(candidate);
    const QIcon icon = candidate->icon();
    QVERIFY(!icon.isNull());
    const QImage expected(paletteImage);
    QVERIFY2(!expected.isNull(), qPrintable(paletteImage));
    QCOMPARE(icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void tst_DesignerPlugin::drawsEachIconForEverySize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QList<int>>("drawnSizes");
    const QList<int> everySize{16, 22, 24, 32, 44, 48, 64};
    QTest::newRow("numeric edit") << "TNumericEdit"
                                  << "TNUMERICEDIT" << everySize;
    QTest::newRow("hex edit") << "THexEdit"
                              << "THEXEDIT" << everySize;
    QTest::newRow("lamp") << "TAnzeige"
                          << "TANZEIGE" << everySize;
    QTest::newRow("memo") << "TPrintableMemo"
                          << "TPRINTABLEMEMO" << QList<int>{24, 48};
}

// The Widget Box shows its icons at 16, 22 or 32 pixels, twice that on a screen scaled by 2: each size the
// plugin draws is given as drawn, not scaled from another, and a scaled screen gets the double drawing.
void tst_DesignerPlugin::drawsEachIconForEverySize()
{
    QFETCH(QString, name);
    QFETCH(QString, image);
    QFETCH(QList<int>, drawnSizes);

    QDesignerCustomWidgetInterface *candidate = widget(name);
    QVERIFY(candidate);
    const QIcon icon = candidate->icon();
    QList<int> offered;
    for (const QSize &size : icon.availableSizes())
        offered.append(size.width());
    std::sort(offered.begin(), offered.end());
    QCOMPARE(offered, drawnSizes);

    const auto drawing = [&image](int size) {
        const QString file =
            QStringLiteral(TINTORA_SOURCE_DIR "/%1/%2%3.png")
                .arg(image == QLatin1String("TPRINTABLEMEMO") && size == 24 ? "components/images" : "designer/icons",
                     image, size == 24 ? QString() : QStringLiteral("-%1").arg(size));
        return QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (const int size : drawnSizes) {
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawing(size));
    }
    const int single = drawnSizes.first() == 16 ? 16 : 24;
    const QPixmap doubled = icon.pixmap(QSize(single, single), 2.0);
    QCOMPARE(doubled.devicePixelRatio(), 2.0);
    QImage doubledImage = doubled.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    doubledImage.setDevicePixelRatio(1.0);
    QCOMPARE(doubledImage, drawing(2 * single));
}

void tst_DesignerPlugin::createsEachWidgetOfItsClass_data()
{
    addWidgetRows();
}

void tst_DesignerPlugin::createsEachWidgetOfItsClass()
{
    QFETCH(QString, name);
    QFETCH(QString, baseClass);

    QDesignerCustomWidgetInterface *candidate = widget(name);
    QVERIFY(candidate);
    QWidget form;
    QPointer<QWidget> created = candidate->createWidget(&form);
    QVERIFY(created);
    QCOMPARE(QString::fromLatin1(created->metaObject()->className()), name);
    QCOMPARE(created->parentWidget(), &form);
    QVERIFY(created->inherits(qPrintable(baseClass)));
}

void tst_DesignerPlugin::placesEachWidgetWithoutPropertiesOfItsOwn_data()
{
    addWidgetRows();
}

// Whatever the Widget Box's XML sets, Designer marks as changed and stores in every form: a widget placed from
// it must come with its constructor's defaults only.
void tst_DesignerPlugin::placesEachWidgetWithoutPropertiesOfItsOwn()
{
    QFETCH(QString, name);

    QDesignerCustomWidgetInterface *candidate = widget(name);
    QVERIFY(candidate);
    QXmlStreamReader xml(candidate->domXml());
    QStringList placed;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("ui"))
            continue;
        if (xml.name() == QLatin1String("widget")) {
            QCOMPARE(xml.attributes().value(QLatin1String("class")).toString(), name);
            QVERIFY(!xml.attributes().value(QLatin1String("name")).isEmpty());
            while (xml.readNextStartElement()) {
                placed.append(xml.name().toString());
                xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(placed, QStringList());
}

void tst_DesignerPlugin::marksItsOwnTextPropertiesUntranslatable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("untranslatable");
    QTest::newRow("TNumericEdit") << "TNumericEdit" << QStringList{"Seperator"};
    QTest::newRow("THexEdit") << "THexEdit" << QStringList();
    QTest::newRow("TAnzeige") << "TAnzeige" << QStringList();
    QTest::newRow("TPrintableMemo") << "TPrintableMemo" << QStringList();
}

// Designer reads how to edit a custom widget's text properties from its Widget Box XML: a single-line text that
// its property editor stores with notr="true", so that uic passes it to no translation.
void tst_DesignerPlugin::marksItsOwnTextPropertiesUntranslatable()
{
    QFETCH(QString, name);
    QFETCH(QStringList, untranslatable);

    QDesignerCustomWidgetInterface *candidate = widget(name);
    QVERIFY(candidate);
    QXmlStreamReader xml(candidate->domXml());
    QStringList specified;
    QString specifiedFor;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("class"))
            specifiedFor = xml.readElementText();
        if (xml.name() == QLatin1String("stringpropertyspecification")) {
            QCOMPARE(specifiedFor, name);
            QCOMPARE(xml.attributes().value(QLatin1String("notr")).toString(), QStringLiteral("true"));
            QCOMPARE(xml.attributes().value(QLatin1String("type")).toString(), QStringLiteral("singleline"));
            specified.append(xml.attributes().value(QLatin1String("name")).toString());
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(specified, untranslatable);
}

void tst_DesignerPlugin::offersTheLampsColoursInItsContextMenu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("entries");
    const QStringList none;
    QTest::newRow("TNumericEdit") << "TNumericEdit" << none;
    QTest::newRow("THexEdit") << "THexEdit" << none;
    QTest::newRow("TAnzeige") << "TAnzeige"
                              << QStringList{QStringLiteral("Einschaltfarbe (Color_on) wählen..."),
                                             QStringLiteral("Ausschaltfarbe (Color_off) wählen..."),
                                             QStringLiteral("Einschaltfarbe (Color_on): Systemfarbe"),
                                             QStringLiteral("Ausschaltfarbe (Color_off): Systemfarbe")};
    QTest::newRow("TPrintableMemo") << "TPrintableMemo" << none;
}

// Designer initialises every widget of the plugin with its core, then asks the core's extension manager for the
// task menu of a widget on a form.
void tst_DesignerPlugin::offersTheLampsColoursInItsContextMenu()
{
    QFETCH(QString, name);
    QFETCH(QStringList, entries);
    for (QDesignerCustomWidgetInterface *each : std::as_const(m_widgets))
        each->initialize(&m_core);
    QDesignerCustomWidgetInterface *custom = widget(name);
    QVERIFY(custom);
    std::unique_ptr<QWidget> placed(custom->createWidget(nullptr));

    auto *taskMenu = qt_extension<QDesignerTaskMenuExtension *>(m_core.extensionManager(), placed.get());
    QStringList offered;
    if (taskMenu) {
        for (const QAction *action : taskMenu->taskActions()) {
            offered.append(action->text());
            // The system colours by name, each with a swatch of how it looks on the lamp now.
            if (action->menu()) {
                const QList<QAction *> systemColors = action->menu()->actions();
                QCOMPARE(systemColors.size(), 14);
                QCOMPARE(systemColors.first()->text(), QStringLiteral("Schaltfläche (clBtnFace)"));
                QCOMPARE(systemColors.first()->icon().pixmap(16).toImage().pixelColor(8, 8),
                         placed->palette().color(QPalette::Button));
            }
        }
        QCOMPARE(taskMenu->preferredEditAction(), taskMenu->taskActions().value(0));
    }
    QCOMPARE(offered, entries);
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"

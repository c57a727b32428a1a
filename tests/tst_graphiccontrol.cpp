// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "TGraphicControl.h"

#include <QMouseEvent>
#include <QTest>
#include <functional>

using Drawing = std::function<void(TCanvas &)>;
// Registering Drawing as a metatype lets the data columns below hold these lambdas, so each row
// carries its own painting code.
Q_DECLARE_METATYPE(Drawing)

namespace {

// pictureOf compares pixels against these three colours exactly, so any other shade reads as '?'.
const QColor kBackground(Qt::white);
// usePen sets clBlack, and the expected pictures show it as '#', so that colour must come out
// equal to this one.
const QColor kPenColor(Qt::black);
// useBrush sets clRed, and the expected pictures show it as 'o', so it must match this colour
// exactly.
const QColor kBrushColor(Qt::red);

// A control whose Paint runs what a test hands it.
class Sketch : public TGraphicControl
{
public:
    explicit Sketch(QWidget *parent = nullptr) : TGraphicControl(parent)
    {
        // A fresh palette with only Window set, together with autoFillBackground, makes every
        // pixel the drawing leaves alone read as '.'.
        QPalette palette;
        palette.setColor(QPalette::Window, kBackground);
        setPalette(palette);
        setAutoFillBackground(true);
        // Every expected picture is six rows of eight characters, which is this size.
        resize(8, 6);
    }

    using TGraphicControl::Canvas;
    // When left empty, Paint only counts and draws nothing, which gives the blank picture.
    Drawing drawing;
    // Counts each Paint call; invalidateRepaints resets it and then waits for exactly one more.
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        if (drawing)
            drawing(Canvas);
    }
};

// The picture as rows of text: '#' pen colour, 'o' brush colour, '.' background, '?' anything else.
QStringList pictureOf(QWidget &widget)
{
    // grab renders the widget off screen, so Paint runs even though the test never shows the
    // widget.
    const QImage image = widget.grab().toImage();
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Equality is exact, so an anti-aliased edge or a half-covered pixel shows as '?' and
            // breaks the comparison.
            row += pixel == kPenColor ? u'#' : pixel == kBrushColor ? u'o' : pixel == kBackground ? u'.' : u'?';
        }
        rows << row;
    }
    return rows;
}

void usePen(TCanvas &canvas, TPenStyle style, int width)
{
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = style;
    canvas.Pen.Width = width;
}

void useBrush(TCanvas &canvas, TBrushStyle style)
{
    canvas.Brush.Color = clRed;
    canvas.Brush.Style = style;
}

class MouseCountingWindow : public QWidget
{
public:
    int presses = 0;

protected:
    // The event is only counted, so presses tells whether a click on the child travelled up to
    // this parent.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TestGraphicControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void canvasDrawsOnWholePixels_data();
    void canvasDrawsOnWholePixels();
    void drawingOutsidePaintIsIgnoredWithAWarning();
    void invalidateRepaints();
    void takesNoFocusAndKeepsItsMouseEvents();
};

void TestGraphicControl::canvasDrawsOnWholePixels_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<QStringList>("expected");

    // Right and bottom are exclusive: Rectangle(1, 1, 6, 4) fills columns 1 to 5 and rows 1 to 3,
    // which gives five 'o' in each of three rows.
    QTest::newRow("rectangle filled without outline") << Drawing([](TCanvas &canvas) {
        usePen(canvas, psClear, 1);
        useBrush(canvas, bsSolid);
        canvas.Rectangle(1, 1, 6, 4);
    }) << QStringList({"........", ".ooooo..", ".ooooo..", ".ooooo..", "........", "........"});
    // With a clear brush only the outline is drawn, on columns 1 to 5 and rows 1 to 4, so the
    // outline also stops one pixel short of 6 and 5.
    QTest::newRow("rectangle outlined, brush clear") << Drawing([](TCanvas &canvas) {
        usePen(canvas, psSolid, 1);
        useBrush(canvas, bsClear);
        canvas.Rectangle(1, 1, 6, 5);
    }) << QStringList({"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"});
    QTest::newRow("rectangle filled and outlined") << Drawing([](TCanvas &canvas) {
        usePen(canvas, psSolid, 1);
        useBrush(canvas, bsSolid);
        canvas.Rectangle(0, 0, 5, 5);
    }) << QStringList({"#####...", "#ooo#...", "#ooo#...", "#ooo#...", "#####...", "........"});
    // From x 1 to x 6 the pixels 1 to 5 are set, and (6, 2) stays background.
    QTest::newRow("thin line leaves out its end point") << Drawing([](TCanvas &canvas) {
        usePen(canvas, psSolid, 1);
        canvas.MoveTo(1, 2);
        canvas.LineTo(6, 2);
    }) << QStringList({"........", "........", ".#####..", "........", "........", "........"});
    // LineTo with psClear draws nothing but still moves the position to (3, 1), so the solid line
    // starts there and covers rows 1 to 3.
    QTest::newRow("clear pen only moves") << Drawing([](TCanvas &canvas) {
        usePen(canvas, psClear, 1);
        canvas.MoveTo(0, 0);
        canvas.LineTo(3, 1);
        canvas.Pen.Style = psSolid;
        canvas.LineTo(3, 4);
    }) << QStringList({"........", "...#....", "...#....", "...#....", "........", "........"});
    // At width 2 each side is a band two pixels thick, and the corners are expected to be filled
    // without gaps.
    QTest::newRow("wide lines close their corners") << Drawing([](TCanvas &canvas) {
        usePen(canvas, psSolid, 2);
        canvas.MoveTo(1, 1);
        canvas.LineTo(1, 5);
        canvas.LineTo(7, 5);
        canvas.LineTo(7, 1);
        canvas.LineTo(1, 1);
    }) << QStringList({"########", "########", "##....##", "##....##", "########", "########"});
}

void TestGraphicControl::canvasDrawsOnWholePixels()
{
    QFETCH(Drawing, drawing);
    QFETCH(QStringList, expected);

    Sketch sketch;
    sketch.drawing = drawing;

    // The grab inside pictureOf is what makes Paint run the row's drawing.
    QCOMPARE(pictureOf(sketch), expected);
}

void TestGraphicControl::drawingOutsidePaintIsIgnoredWithAWarning()
{
    Sketch sketch;
    // Taken before the stray calls, so the final comparison shows that they left no mark.
    const QStringList blank = pictureOf(sketch);

    // The test fails if this warning is not emitted, and the message is not printed.
    QTest::ignoreMessage(QtWarningMsg, "TCanvas: drawing outside of Paint is ignored");
    sketch.Canvas.Rectangle(0, 0, 8, 6);
    QTest::ignoreMessage(QtWarningMsg, "TCanvas: drawing outside of Paint is ignored");
    sketch.Canvas.LineTo(4, 4);

    // An unchanged picture shows that both calls were dropped rather than drawn later.
    QCOMPARE(pictureOf(sketch), blank);
}

void TestGraphicControl::invalidateRepaints()
{
    QWidget window;
    Sketch sketch(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The first paint comes from showing the window.
    QTRY_VERIFY(sketch.paints > 0);
    // Pending events are flushed before the reset, so a late paint from showing is not counted as
    // the one caused by Invalidate.
    QCoreApplication::processEvents();
    sketch.paints = 0;

    sketch.Invalidate();

    // QTRY_COMPARE keeps polling until the count is 1 or the timeout runs out.
    QTRY_COMPARE(sketch.paints, 1);
}

void TestGraphicControl::takesNoFocusAndKeepsItsMouseEvents()
{
    MouseCountingWindow window;
    window.resize(50, 50);
    Sketch sketch(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(sketch.focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(&sketch, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The click on the 8 x 6 control at (2, 2) must not reach the window.
    QCOMPARE(window.presses, 0);
    // (30, 30) is outside the control, so this press goes to the window itself.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(window.presses, 1);
}

QTEST_MAIN(TestGraphicControl)
#include "tst_graphiccontrol.moc"

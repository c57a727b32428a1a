// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

// Another program beside Tintora for the end-to-end checks, in one of three roles:
//   colourprobe receive X Y         takes dropped colours; prints "colour #RRGGBB" and "text ..." for each drop
//   colourprobe drag X Y TEXT       a press and a move drag TEXT as plain text; prints "dropped" or "refused"
//   colourprobe paint X Y #RRGGBB   a surface in one colour; "cover" instead of "paint" lies over everything
//                                   without taking the focus or a frame
//   colourprobe pattern X Y WxH     a surface without a frame where every pixel differs: red and green are the
//                                   low bytes of the pixel's x and y on the screen, blue their high bits and,
//                                   in its lowest bit, a one-pixel checkerboard (patternPixel)
//   colourprobe grab X Y pointer|keyboard   a window that holds the pointer or the keyboard
// Its lines go to standard error, unbuffered.

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace {

void report(const QString &line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
}

class Receiver : public QWidget
{
public:
    Receiver() { setAcceptDrops(true); }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasColor() || event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        const QMimeData *data = event->mimeData();
        if (data->hasColor())
            report(QStringLiteral("colour %1").arg(data->colorData().value<QColor>().name().toUpper()));
        if (data->hasText())
            report(QStringLiteral("text %1").arg(data->text()));
        event->acceptProposedAction();
    }
};

class Source : public QWidget
{
public:
    explicit Source(QString text) : m_text(std::move(text)) {}

protected:
    void mousePressEvent(QMouseEvent *event) override { m_pressedAt = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setText(m_text);
        drag->setMimeData(data);
        report(drag->exec(Qt::CopyAction) == Qt::IgnoreAction ? QStringLiteral("refused") : QStringLiteral("dropped"));
    }

private:
    QString m_text;
    QPoint m_pressedAt;
};

QRgb patternPixel(int x, int y)
{
    return qRgb(x & 0xff, y & 0xff, ((x >> 8) & 7) << 5 | ((y >> 8) & 7) << 2 | ((x ^ y) & 1));
}

// Drawn in device pixels: the probe runs unscaled, so that each of its pixels is one of the screen's.
class Pattern : public QWidget
{
public:
    Pattern() : QWidget(nullptr, Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QImage image(size(), QImage::Format_RGB32);
        const QPoint origin = mapToGlobal(QPoint(0, 0));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, patternPixel(origin.x() + x, origin.y() + y));
        QPainter(this).drawImage(0, 0, image);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4)
        return 2;
    const QString role = arguments.at(1);
    std::unique_ptr<QWidget> window;
    if (role == QLatin1String("receive")) {
        window = std::make_unique<Receiver>();
    } else if (role == QLatin1String("drag") && arguments.size() > 4) {
        window = std::make_unique<Source>(arguments.at(4));
    } else if ((role == QLatin1String("paint") || role == QLatin1String("cover")) && arguments.size() > 4) {
        window = std::make_unique<QWidget>(
            nullptr, role == QLatin1String("cover") ? Qt::Tool | Qt::X11BypassWindowManagerHint : Qt::Window);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, QColor::fromString(arguments.at(4)));
        window->setPalette(palette);
        window->setAutoFillBackground(true);
        window->setAttribute(Qt::WA_ShowWithoutActivating, role == QLatin1String("cover"));
    } else if (role == QLatin1String("pattern") && arguments.size() > 4) {
        window = std::make_unique<Pattern>();
    } else if (role == QLatin1String("grab") && arguments.size() > 4) {
        window = std::make_unique<QWidget>();
    } else {
        return 2;
    }
    window->setWindowTitle(QStringLiteral("Farbprobe %1").arg(role));
    const QStringList size = role == QLatin1String("pattern") ? arguments.at(4).split(QLatin1Char('x')) : QStringList();
    window->setGeometry(arguments.at(2).toInt(), arguments.at(3).toInt(), size.value(0, QStringLiteral("200")).toInt(),
                        size.value(1, QStringLiteral("200")).toInt());
    window->show();
    if (role == QLatin1String("grab")) {
        if (!QTest::qWaitForWindowExposed(window.get()))
            return 1;
        if (arguments.at(4) == QLatin1String("pointer"))
            window->grabMouse();
        else
            window->grabKeyboard();
    }
    report(QStringLiteral("ready"));
    return application.exec();
}

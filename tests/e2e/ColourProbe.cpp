// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

// Another program beside Tintora for the end-to-end checks, in one of three roles:
//   colourprobe receive X Y         takes dropped colours; prints "colour #RRGGBB" and "text ..." for each drop
//   colourprobe drag X Y TEXT       a press and a move drag TEXT as plain text; prints "dropped" or "refused"
//   colourprobe paint X Y #RRGGBB   a surface in one colour; "cover" instead of "paint" lies over everything
//                                   without taking the focus or a frame
// Its lines go to standard error, unbuffered.

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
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
    } else {
        return 2;
    }
    window->setWindowTitle(QStringLiteral("Farbprobe %1").arg(role));
    window->setGeometry(arguments.at(2).toInt(), arguments.at(3).toInt(), 200, 200);
    window->show();
    report(QStringLiteral("ready"));
    return application.exec();
}

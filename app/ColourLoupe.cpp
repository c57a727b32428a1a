// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourLoupe.h"

#include "ColourText.h"
#include "ScreenSource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>

namespace {

// The magnified square is kArea × kArea, above a strip with the code and the position.
constexpr int kArea = 88;
constexpr int kCodeStrip = 22;
constexpr std::array<int, 6> kZooms = {2, 4, 8, 11, 17, 29};
constexpr int kFirstZoomLevel = 2;
// Its nearest corner keeps this far from the pointer, so the pixels it reads never include itself.
constexpr int kDistance = 24;
// A desktop shortcut may still hold the keyboard for a moment after it started us.
constexpr int kGrabTries = 20;
constexpr int kGrabRetryMs = 50;

QPoint arrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Right:
        return {1, 0};
    case Qt::Key_Up:
        return {0, -1};
    case Qt::Key_Down:
        return {0, 1};
    default:
        return {};
    }
}

} // namespace

ColourLoupe::ColourLoupe(ScreenSource &source)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowDoesNotAcceptFocus),
      m_source(source), m_zoomLevel(kFirstZoomLevel)
{
    setObjectName(QStringLiteral("ColourLoupe"));
    setAccessibleName(QStringLiteral("Bildschirmlupe"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kArea + 2, kArea + 2 + kCodeStrip);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
}

ColourLoupe::~ColourLoupe()
{
    if (m_grabbed) {
        releaseKeyboard();
        releaseMouse();
    }
}

int ColourLoupe::Zoom() const
{
    return kZooms.at(std::size_t(m_zoomLevel));
}

// The largest odd number of pixels that fits, so that one pixel is in the middle.
int ColourLoupe::span() const
{
    const int fits = kArea / Zoom();
    return fits % 2 ? fits : fits - 1;
}

void ColourLoupe::Begin(const QPoint &pointer)
{
    follow(m_source.Pointer(pointer));
    show();
    windowHandle()->installEventFilter(this);
    if (windowHandle()->isExposed())
        grabInput();
}

// A grab needs the window on the screen; the first exposure says it is.
bool ColourLoupe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() && !m_grabbed &&
        m_grabTries == 0)
        grabInput();
    return QWidget::eventFilter(watched, event);
}

void ColourLoupe::grabInput()
{
    if (m_ended || m_grabbed)
        return;
    ++m_grabTries;
    if (const QString problem = m_source.GrabProblem(); !problem.isEmpty()) {
        if (m_grabTries < kGrabTries) {
            QTimer::singleShot(kGrabRetryMs, this, &ColourLoupe::grabInput);
            return;
        }
        // Nothing is taken: the pointer could not follow the loupe, and the colour would be a wrong one.
        m_take = false;
        Q_EMIT refused(problem);
        endWhenButtonsUp(Qt::NoButton);
        return;
    }
    m_grabbed = true;
    grabMouse(Qt::CrossCursor);
    grabKeyboard();
}

std::optional<mixer::Rgb> ColourLoupe::ColourUnderPointer() const
{
    if (m_pixels.isNull())
        return std::nullopt;
    const QColor colour = m_pixels.pixelColor(span() / 2, span() / 2);
    return mixer::Rgb{colour.red(), colour.green(), colour.blue()};
}

void ColourLoupe::follow(const QPoint &pointer)
{
    m_pointer = pointer;
    const QRect area(pointer.x() - span() / 2, pointer.y() - span() / 2, span(), span());
    const QImage pixels = m_source.Read(area);
    m_pixels = pixels.size() == area.size() ? pixels : QImage();
    placeBeside(m_source.ToLogical(pointer));
    const std::optional<mixer::Rgb> rgb = ColourUnderPointer();
    setAccessibleDescription(rgb ? ColourText::Code(*rgb) : QString());
    update();
}

// One device pixel; at a screen's edge the pointer stays, and between monitors it goes on to the next pixel.
void ColourLoupe::step(const QPoint &by)
{
    const QPoint to = m_pointer + by;
    if (m_source.MonitorAt(to).isEmpty())
        return;
    m_source.MovePointer(to);
    follow(to);
}

void ColourLoupe::zoomBy(int levels)
{
    m_zoomLevel = std::clamp(m_zoomLevel + levels, 0, int(kZooms.size()) - 1);
    follow(m_pointer);
}

// Below right of the pointer, else on whichever side leaves it whole on the screen; away from the program's
// other windows where it can, since a window it uncovers repaints.
void ColourLoupe::placeBeside(const QPoint &pointer)
{
    QScreen *screen = QGuiApplication::screenAt(pointer);
    const QRect bounds = screen ? screen->geometry() : QRect(QPoint(0, 0), QSize(1 << 15, 1 << 15));
    QList<QRect> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            windows.append(window->frameGeometry());
    QList<QRect> candidates;
    for (const int dy : {kDistance, -kDistance - height()})
        for (const int dx : {kDistance, -kDistance - width()})
            candidates.append(QRect(pointer + QPoint(dx, dy), size()));
    const auto fits = [&bounds](const QRect &place) { return bounds.contains(place); };
    const auto clear = [&windows](const QRect &place) {
        return std::none_of(windows.cbegin(), windows.cend(), [&place](const QRect &w) { return w.intersects(place); });
    };
    QRect chosen = candidates.first();
    if (const auto it = std::find_if(candidates.cbegin(), candidates.cend(),
                                     [&](const QRect &place) { return fits(place) && clear(place); });
        it != candidates.cend())
        chosen = *it;
    else if (const auto on = std::find_if(candidates.cbegin(), candidates.cend(), fits); on != candidates.cend())
        chosen = *on;
    move(chosen.topLeft());
}

void ColourLoupe::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 32, 32));
    const int shown = span() * Zoom();
    const int margin = 1 + (kArea - shown) / 2;
    const QRect zoomed(margin, margin, shown, shown);
    if (!m_pixels.isNull())
        painter.drawImage(zoomed, m_pixels);
    // Framed just outside, so that even the smallest zoom shows the pixel itself whole.
    const QRect frame(margin + (span() / 2) * Zoom() - 1, margin + (span() / 2) * Zoom() - 1, Zoom() + 1, Zoom() + 1);
    painter.setPen(Qt::white);
    painter.drawRect(frame.adjusted(-1, -1, 1, 1));
    painter.setPen(Qt::black);
    painter.drawRect(frame);

    const std::optional<mixer::Rgb> rgb = ColourUnderPointer();
    const QRect strip(1, kArea + 1, kArea, kCodeStrip);
    painter.fillRect(QRect(strip.topLeft(), QSize(kCodeStrip, kCodeStrip)), rgb ? ColourText::ToColor(*rgb) : Qt::gray);
    QFont small = font();
    small.setPixelSize(kCodeStrip / 2 - 1);
    painter.setFont(small);
    painter.setPen(Qt::white);
    const QRect text = strip.adjusted(kCodeStrip + 4, 0, 0, 0);
    painter.drawText(text, Qt::AlignTop | Qt::AlignLeft, rgb ? ColourText::Code(*rgb) : QStringLiteral("?"));
    painter.drawText(text, Qt::AlignBottom | Qt::AlignLeft,
                     QStringLiteral("%1, %2").arg(m_pointer.x()).arg(m_pointer.y()));
}

void ColourLoupe::mouseMoveEvent(QMouseEvent *event)
{
    follow(m_source.Pointer(event->globalPosition().toPoint()));
}

void ColourLoupe::mousePressEvent(QMouseEvent *event)
{
    follow(m_source.Pointer(event->globalPosition().toPoint()));
    if (event->button() != Qt::LeftButton)
        decide(false);
}

// Ends only once every button is up, so that no release reaches a window below.
void ColourLoupe::mouseReleaseEvent(QMouseEvent *event)
{
    follow(m_source.Pointer(event->globalPosition().toPoint()));
    if (event->button() == Qt::LeftButton)
        decide(true);
    endWhenButtonsUp(event->buttons());
}

void ColourLoupe::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (const QPoint by = arrowStep(key); !by.isNull()) {
        step(by);
    } else if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
        zoomBy(1);
    } else if (key == Qt::Key_Minus) {
        zoomBy(-1);
    } else if (key == Qt::Key_Escape) {
        decide(false);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        decide(true);
    } else {
        return;
    }
    endWhenButtonsUp(QGuiApplication::mouseButtons());
}

void ColourLoupe::wheelEvent(QWheelEvent *event)
{
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        zoomBy(notches);
}

// The first decision stands: a right button or Escape while the left is held cancels for good.
void ColourLoupe::decide(bool take)
{
    if (!m_take)
        m_take = take;
}

void ColourLoupe::endWhenButtonsUp(Qt::MouseButtons held)
{
    if (!m_take || held != Qt::NoButton || m_ended)
        return;
    m_ended = true;
    if (m_grabbed) {
        releaseKeyboard();
        releaseMouse();
        m_grabbed = false;
    }
    Q_EMIT done(*m_take ? ColourUnderPointer() : std::nullopt);
}

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ScreenColourPicker.h"

#include "ColourText.h"
#include "ScreenColourPicker_p.h"

#include <QApplication>
#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// The loupe shows kSpan × kSpan screen pixels, each kZoom × kZoom, above a strip with the code.
constexpr int kSpan = 11;
constexpr int kZoom = 8;
constexpr int kCodeStrip = 22;
// Its nearest corner keeps this far from the pointer, so the pixels it reads never include itself.
constexpr int kDistance = 24;

QString portalService()
{
    return QStringLiteral("org.freedesktop.portal.Desktop");
}

QString portalPath()
{
    return QStringLiteral("/org/freedesktop/portal/desktop");
}

QRect spanAround(const QPoint &pointer)
{
    return QRect(pointer.x() - kSpan / 2, pointer.y() - kSpan / 2, kSpan, kSpan);
}

QString codeOf(mixer::Rgb rgb)
{
    return QString::fromStdString(mixer::ColorCode(rgb.red, rgb.green, rgb.blue));
}

} // namespace

ScreenColourPicker::ScreenColourPicker(QObject *parent) : QObject(parent), m_reader(&ScreenColourPicker::ReadScreen) {}

ScreenColourPicker::~ScreenColourPicker()
{
    delete m_loupe;
    if (m_request)
        m_request->Close();
}

bool ScreenColourPicker::usesPortal() const
{
    return !m_ownReader && QGuiApplication::platformName() == QLatin1String("wayland");
}

QString ScreenColourPicker::UnavailableReason() const
{
    if (m_ownReader || QGuiApplication::platformName() == QLatin1String("xcb"))
        return {};
    if (usesPortal()) {
        if (PortalColourRequest::PortalPresent())
            return {};
        return QStringLiteral("Unter Wayland gibt der Bildschirm seine Farben nur über das Desktop-Portal "
                              "heraus (xdg-desktop-portal), und das ist hier nicht vorhanden.");
    }
    return QStringLiteral("Auf dieser Plattform (%1) lassen sich keine Bildschirmfarben auslesen.")
        .arg(QGuiApplication::platformName());
}

bool ScreenColourPicker::IsPicking() const
{
    return m_loupe || m_request;
}

void ScreenColourPicker::SetScreenReader(ScreenReader reader)
{
    m_reader = std::move(reader);
    m_ownReader = true;
}

void ScreenColourPicker::SetPortalTimeout(int milliseconds)
{
    m_portalTimeout = milliseconds;
}

QWidget *ScreenColourPicker::Loupe() const
{
    return m_loupe;
}

QImage ScreenColourPicker::ReadScreen(const QRect &area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QScreen *screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        return {};
    const QRect geometry = screen->geometry();
    const QRect part = area & geometry;
    const QPixmap pixels =
        screen->grabWindow(0, part.x() - geometry.x(), part.y() - geometry.y(), part.width(), part.height());
    if (pixels.isNull())
        return {};
    QPainter painter(&image);
    painter.drawImage(part.topLeft() - area.topLeft(), pixels.toImage().convertToFormat(QImage::Format_RGB32));
    return image;
}

void ScreenColourPicker::Start()
{
    if (IsPicking() || !UnavailableReason().isEmpty())
        return;
    if (usesPortal()) {
        m_request = new PortalColourRequest(m_portalTimeout, this);
        connect(m_request, &PortalColourRequest::done, this, &ScreenColourPicker::finish);
        m_request->Send();
        return;
    }
    m_loupe = new ColourLoupe(m_reader, QGuiApplication::platformName() == QLatin1String("xcb"));
    connect(m_loupe, &ColourLoupe::done, this, &ScreenColourPicker::finish);
    m_loupe->Begin(QCursor::pos());
}

void ScreenColourPicker::Cancel()
{
    if (m_request)
        m_request->Close();
    else if (m_loupe)
        finish(std::nullopt);
}

void ScreenColourPicker::finish(std::optional<mixer::Rgb> rgb)
{
    if (m_loupe) {
        m_loupe->hide();
        m_loupe->deleteLater();
        m_loupe = nullptr;
    }
    if (m_request) {
        m_request->deleteLater();
        m_request = nullptr;
    }
    if (rgb)
        Q_EMIT picked(*rgb);
    else
        Q_EMIT cancelled();
}

ColourLoupe::ColourLoupe(ScreenColourPicker::ScreenReader reader, bool mustGrab)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowDoesNotAcceptFocus),
      m_reader(std::move(reader)), m_mustGrab(mustGrab)
{
    setObjectName(QStringLiteral("ColourLoupe"));
    setAccessibleName(QStringLiteral("Bildschirmlupe"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kSpan * kZoom + 2, kSpan * kZoom + 2 + kCodeStrip);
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

void ColourLoupe::Begin(const QPoint &pointer)
{
    follow(pointer);
    show();
    windowHandle()->installEventFilter(this);
    if (windowHandle()->isExposed())
        grabInput();
}

// A grab needs the window on the screen; the first exposure says it is.
bool ColourLoupe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() && !m_grabbed)
        grabInput();
    return QWidget::eventFilter(watched, event);
}

void ColourLoupe::grabInput()
{
    if (m_ended)
        return;
    m_grabbed = true;
    grabMouse(Qt::CrossCursor);
    grabKeyboard();
    const bool held = windowHandle()->setMouseGrabEnabled(true) && windowHandle()->setKeyboardGrabEnabled(true);
    // Another program holds the pointer or the keyboard: the pick cannot run, and nothing has changed.
    if (!held && m_mustGrab) {
        QApplication::beep();
        m_take = false;
        endWhenButtonsUp(Qt::NoButton);
    }
}

std::optional<mixer::Rgb> ColourLoupe::ColourUnderPointer() const
{
    if (m_pixels.isNull())
        return std::nullopt;
    const QColor colour = m_pixels.pixelColor(kSpan / 2, kSpan / 2);
    return mixer::Rgb{colour.red(), colour.green(), colour.blue()};
}

void ColourLoupe::follow(const QPoint &pointer)
{
    m_pointer = pointer;
    const QImage pixels = m_reader(spanAround(pointer));
    m_pixels = pixels.size() == QSize(kSpan, kSpan) ? pixels : QImage();
    placeBeside(pointer);
    const std::optional<mixer::Rgb> rgb = ColourUnderPointer();
    setAccessibleDescription(rgb ? codeOf(*rgb) : QString());
    update();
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
    const QRect zoomed(1, 1, kSpan * kZoom, kSpan * kZoom);
    if (!m_pixels.isNull())
        painter.drawImage(zoomed, m_pixels);
    const QRect centre(1 + (kSpan / 2) * kZoom, 1 + (kSpan / 2) * kZoom, kZoom - 1, kZoom - 1);
    painter.setPen(Qt::white);
    painter.drawRect(centre.adjusted(-1, -1, 1, 1));
    painter.setPen(Qt::black);
    painter.drawRect(centre);
    const std::optional<mixer::Rgb> rgb = ColourUnderPointer();
    const QRect strip(1, zoomed.bottom() + 1, zoomed.width(), kCodeStrip);
    painter.fillRect(strip.adjusted(0, 0, -strip.width() + kCodeStrip, 0), rgb ? ColourText::ToColor(*rgb) : Qt::gray);
    painter.setPen(Qt::white);
    painter.drawText(strip.adjusted(kCodeStrip + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     rgb ? codeOf(*rgb) : QStringLiteral("?"));
}

void ColourLoupe::mouseMoveEvent(QMouseEvent *event)
{
    follow(event->globalPosition().toPoint());
}

void ColourLoupe::mousePressEvent(QMouseEvent *event)
{
    follow(event->globalPosition().toPoint());
    if (event->button() != Qt::LeftButton)
        decide(false);
}

// Ends only once every button is up, so that no release reaches a window below.
void ColourLoupe::mouseReleaseEvent(QMouseEvent *event)
{
    follow(event->globalPosition().toPoint());
    if (event->button() == Qt::LeftButton)
        decide(true);
    endWhenButtonsUp(event->buttons());
}

void ColourLoupe::keyPressEvent(QKeyEvent *event)
{
    const QPoint step = event->key() == Qt::Key_Left    ? QPoint(-1, 0)
                        : event->key() == Qt::Key_Right ? QPoint(1, 0)
                        : event->key() == Qt::Key_Up    ? QPoint(0, -1)
                        : event->key() == Qt::Key_Down  ? QPoint(0, 1)
                                                        : QPoint();
    if (!step.isNull()) {
        QCursor::setPos(m_pointer + step);
        follow(m_pointer + step);
    } else if (event->key() == Qt::Key_Escape) {
        decide(false);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        decide(true);
    } else {
        return;
    }
    endWhenButtonsUp(QGuiApplication::mouseButtons());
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

PortalColourRequest::PortalColourRequest(int timeout, QObject *parent) : QObject(parent)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeout);
    connect(&m_timeout, &QTimer::timeout, this, &PortalColourRequest::Close);
}

bool PortalColourRequest::PortalPresent()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(portalService());
    if (registered.isValid() && registered.value())
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(portalService());
}

// The request object's path is known before the call, so its answer cannot come before we listen for it.
void PortalColourRequest::Send()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString token = QStringLiteral("tintora%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    m_handle = QStringLiteral("%1/request/%2/%3").arg(portalPath(), sender, token);
    bus.connect(portalService(), m_handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                this, SLOT(response(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(portalService(), portalPath(),
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    m_timeout.start();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, m_timeout.interval()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        if (reply.isError())
            end(std::nullopt);
    });
}

void PortalColourRequest::Close()
{
    if (m_ended)
        return;
    QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
        portalService(), m_handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close")));
    end(std::nullopt);
}

void PortalColourRequest::response(uint code, const QVariantMap &results)
{
    std::optional<mixer::Rgb> rgb;
    if (code == 0 && results.contains(QStringLiteral("color"))) {
        const QDBusArgument argument = results.value(QStringLiteral("color")).value<QDBusArgument>();
        double red = -1, green = -1, blue = -1;
        argument.beginStructure();
        argument >> red >> green >> blue;
        argument.endStructure();
        const auto channel = [](double value) { return int(std::lround(value * 255.0)); };
        if (red >= 0 && red <= 1 && green >= 0 && green <= 1 && blue >= 0 && blue <= 1)
            rgb = mixer::Rgb{channel(red), channel(green), channel(blue)};
    }
    end(rgb);
}

void PortalColourRequest::end(std::optional<mixer::Rgb> rgb)
{
    if (std::exchange(m_ended, true))
        return;
    m_timeout.stop();
    QDBusConnection::sessionBus().disconnect(portalService(), m_handle,
                                             QStringLiteral("org.freedesktop.portal.Request"),
                                             QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
    Q_EMIT done(rgb);
}

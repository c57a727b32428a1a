// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "TForm.h"

#include "TApplication.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <utility>

namespace {

// The form that last became the program's active window; created on first use, not at load time.
QPointer<TForm> &programActiveForm()
{
    static QPointer<TForm> form;
    return form;
}

// Runs one handler of a form, bound to a signal, inside the guard. A slot connection reaches the handler from
// Qt's signal code; this one calls it through the form's own meta-call instead, so that nothing of Qt lies
// between the guard and the handler.
class GuardedHandler : public QObject
{
    Q_OBJECT

public:
    GuardedHandler(TForm *form, int method) : QObject(form), m_form(form), m_method(method) {}

public Q_SLOTS:
    void Run()
    {
        // A form being destroyed is no longer of the class that declares the handler.
        if (m_method >= m_form->metaObject()->methodCount())
            return;
        TApplication::Guarded([this] {
            void *noArguments[] = {nullptr};
            m_form->qt_metacall(QMetaObject::InvokeMetaMethod, m_method, noArguments);
        });
    }

private:
    TForm *m_form;
    int m_method;
};

} // namespace

TForm::TForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // Moves without a button pressed reach the form only with tracking on.
    setMouseTracking(true);
}

void TForm::SetBorderStyle(TBorderStyle value)
{
    m_borderStyle = value;
    // A new window already carries every title bar button; naming the set ourselves lets one be left out.
    if (value == bsSingle)
        changeWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowMaximizeButtonHint);
    else
        changeWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
}

void TForm::SetFormStyle(TFormStyle value)
{
    m_formStyle = value;
    changeWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, value == fsStayOnTop));
}

// Qt hides a window whose flags change; a form that was shown stays shown.
void TForm::changeWindowFlags(Qt::WindowFlags flags)
{
    if (flags == windowFlags())
        return;
    const bool wasShown = isVisible();
    setWindowFlags(flags);
    if (wasShown)
        show();
}

void TForm::SetLeft(int value)
{
    m_designedPosition.setX(value);
}

void TForm::SetTop(int value)
{
    m_designedPosition.setY(value);
}

void TForm::BeforeDestruction()
{
    GuardHandlers();
    Q_EMIT OnDestroy();
}

// Qt offers no list of a signal's connections, but disconnecting answers whether one existed: each pair of a
// signal of the form or one of its objects and a handler is tried, and a binding found is made again through
// the guard. Done right after the layout is set up, the layout's bindings are the only ones these signals
// have, so the handlers still run in the order they did.
void TForm::GuardHandlers()
{
    if (std::exchange(m_handlersGuarded, true))
        return;
    const QMetaObject *form = metaObject();
    const QMetaMethod run =
        GuardedHandler::staticMetaObject.method(GuardedHandler::staticMetaObject.indexOfSlot("Run()"));
    QObjectList senders = findChildren<QObject *>();
    senders.prepend(this);
    for (int method = TForm::staticMetaObject.methodCount(); method < form->methodCount(); ++method) {
        const QMetaMethod handler = form->method(method);
        if (handler.methodType() != QMetaMethod::Slot || handler.parameterCount() != 0)
            continue;
        for (QObject *sender : std::as_const(senders)) {
            const QMetaObject *kind = sender->metaObject();
            for (int index = 0; index < kind->methodCount(); ++index) {
                const QMetaMethod signal = kind->method(index);
                if (signal.methodType() == QMetaMethod::Signal && QObject::disconnect(sender, signal, this, handler))
                    QObject::connect(sender, signal, new GuardedHandler(this, method), run);
            }
        }
    }
}

void TForm::setVisible(bool visible)
{
    if (visible && !m_placed)
        placeOnFirstShow();
    QWidget::setVisible(visible);
}

void TForm::placeOnFirstShow()
{
    m_placed = true;
    m_centreFrameWhenExposed = m_position == poScreenCenter;
    if (m_borderStyle == bsSingle)
        setFixedSize(size());

    // Like the original platform, the position is that of the frame, not of the client area.
    if (m_position == poScreenCenter) {
        centreFrameOnScreen();
    } else {
        move(m_designedPosition);
        keepWholeOnScreen();
        m_keepWholeWhenExposed = true;
    }
}

// The designed position stands unless it puts the window (partly) outside the available area of its screen,
// as on a small or scaled screen: then the window moves just enough to be whole on it. Until the window is on
// screen the client area stands in for the frame; the first exposure checks the real frame.
void TForm::keepWholeOnScreen()
{
    const QRect frame = frameGeometry();
    QScreen *target = QGuiApplication::screenAt(frame.topLeft());
    if (!target)
        target = screen();
    if (!target)
        return;
    const QRect area = target->availableGeometry();
    QPoint place = frame.topLeft();
    if (frame.right() > area.right())
        place.rx() -= frame.right() - area.right();
    if (frame.bottom() > area.bottom())
        place.ry() -= frame.bottom() - area.bottom();
    place.setX(qMax(place.x(), area.left()));
    place.setY(qMax(place.y(), area.top()));
    if (place != frame.topLeft())
        move(place);
}

// The window manager's frame is known only once the window is on screen; until then the client area stands
// in for it, and the first exposure centres the real frame.
void TForm::centreFrameOnScreen()
{
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->geometry().center());
    move(frame.topLeft());
}

bool TForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        GuardHandlers();
        break;
    case QEvent::WindowActivate:
        becomeProgramActiveForm();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TForm::becomeProgramActiveForm()
{
    // Qt activates the new window before it deactivates the old one; the form events come the other way
    // round. Message boxes and other programs taking the focus change nothing here.
    if (programActiveForm() == this)
        return;
    const QPointer<TForm> previous = programActiveForm();
    programActiveForm() = this;
    if (previous)
        Q_EMIT previous->OnDeactivate();
    Q_EMIT OnActivate();
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    // Exposure of the native window is what the user sees as the window's surface being painted; a child's
    // repaint only flushes the backing store and never comes here, so the handler cannot feed itself.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        if (std::exchange(m_centreFrameWhenExposed, false))
            centreFrameOnScreen();
        if (std::exchange(m_keepWholeWhenExposed, false))
            keepWholeOnScreen();
        Q_EMIT OnPaint();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent *event)
{
    if (!m_watchingExposure && windowHandle()) {
        windowHandle()->installEventFilter(this);
        m_watchingExposure = true;
    }
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Q_EMIT OnShow();
}

void TForm::closeEvent(QCloseEvent *event)
{
    Q_EMIT OnClose();
    QWidget::closeEvent(event);
}

bool TForm::isOverBareSurface(const QMouseEvent &event) const
{
    return childAt(event.position().toPoint()) == nullptr;
}

void TForm::mouseMoveEvent(QMouseEvent *event)
{
    if (isOverBareSurface(*event))
        Q_EMIT OnMouseMove();
    QWidget::mouseMoveEvent(event);
}

void TForm::mousePressEvent(QMouseEvent *event)
{
    if (isOverBareSurface(*event))
        Q_EMIT OnMouseDown();
    QWidget::mousePressEvent(event);
}

void TForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (isOverBareSurface(*event))
        Q_EMIT OnMouseUp();
    QWidget::mouseReleaseEvent(event);
}

#include "TForm.moc"

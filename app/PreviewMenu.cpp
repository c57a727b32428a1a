// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "PreviewMenu.h"

#include "Announcer.h"
#include "MessageBox.h"
#include "ScreenColourPicker.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

using ColourText::Notation;

namespace {

constexpr Notation kNotations[] = {Notation::HexLower, Notation::CssRgb, Notation::CssHsl, Notation::Hsv,
                                   Notation::Plain};

const char *objectNameOf(Notation notation)
{
    switch (notation) {
    case Notation::HexLower:
        return "copyHex";
    case Notation::CssRgb:
        return "copyRgb";
    case Notation::CssHsl:
        return "copyHsl";
    case Notation::Hsv:
        return "copyHsv";
    case Notation::Plain:
        return "copyPlain";
    }
    return "";
}

QString pickTip()
{
    return QStringLiteral("Der Zeiger wird zum Fadenkreuz über dem ganzen Bildschirm; ein Linksklick "
                          "übernimmt die Farbe unter ihm, Esc oder die rechte Maustaste bricht ab.");
}

} // namespace

PreviewMenu::PreviewMenu(QWidget *window, QWidget *preview, const QList<QWidget *> &sliders, ColourSource colour,
                         const ColourSink &take)
    : QObject(window), m_preview(preview), m_colour(std::move(colour)), m_menu(new QMenu(window)),
      m_picker(new ScreenColourPicker(this))
{
    m_menu->setObjectName(QStringLiteral("PreviewMenu"));
    m_menu->setAccessibleName(QStringLiteral("Farbmenü der Vorschau"));
    m_menu->setToolTipsVisible(true);

    m_pick = m_menu->addAction(QStringLiteral("Farbe vom Bildschirm aufnehmen"));
    m_pick->setObjectName(QStringLiteral("pickFromScreen"));
    m_pick->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    // Queued: the menu lets go of the pointer before the picker takes it. While a pick waits for the desktop
    // portal, the entry gives it up.
    connect(
        m_pick, &QAction::triggered, this,
        [this] {
            if (m_picker->IsPicking())
                m_picker->Cancel();
            else
                m_picker->Start();
        },
        Qt::QueuedConnection);
    connect(m_picker, &ScreenColourPicker::picked, this, take);
    connect(m_picker, &ScreenColourPicker::picked, this, &PreviewMenu::updateEntries);
    connect(m_picker, &ScreenColourPicker::cancelled, this, &PreviewMenu::updateEntries);

    m_paste = m_menu->addAction(QStringLiteral("Farbe aus der Zwischenablage übernehmen"));
    m_paste->setObjectName(QStringLiteral("pasteFromClipboard"));
    m_paste->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    m_paste->setStatusTip(QStringLiteral("Übernimmt eine Farbe oder einen Farbnamen aus der Zwischenablage."));
    m_paste->setToolTip(m_paste->statusTip());
    connect(m_paste, &QAction::triggered, this, [take] {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (const std::optional<mixer::Rgb> rgb = data ? ColourText::FromMimeData(*data) : std::nullopt)
            take(*rgb);
    });

    m_menu->addSeparator();
    for (const Notation notation : kNotations)
        addCopyAction(notation);

    auto *openMenu = new QAction(QStringLiteral("Farbmenü öffnen"), window);
    openMenu->setObjectName(QStringLiteral("openPreviewMenu"));
    openMenu->setShortcut(QKeySequence(QStringLiteral("Shift+F10")));
    connect(openMenu, &QAction::triggered, this, &PreviewMenu::Open);
    window->addActions({openMenu, m_pick, m_paste});

    preview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(preview, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        updateEntries();
        m_menu->popup(m_preview->mapToGlobal(at));
    });
    for (QWidget *slider : sliders)
        slider->installEventFilter(this);
    connect(m_menu, &QMenu::aboutToShow, this, &PreviewMenu::updateEntries);
    connect(m_menu, &QMenu::aboutToHide, this, [this] { m_openedByKey = false; });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (m_openedByKey && window && window == m_menu->windowHandle())
            QMetaObject::invokeMethod(this, &PreviewMenu::announceOpened, Qt::QueuedConnection);
    });
    connect(m_picker, &ScreenColourPicker::problem, window,
            [](const QString &text) { MessageBox(text, QStringLiteral("Tintora"), MB_ICONERROR); });
    updateCopyEntries();
    m_pick->setStatusTip(pickTip());
    m_pick->setToolTip(m_pick->statusTip());
}

QAction *PreviewMenu::CopyAction(Notation notation) const
{
    return m_copies.value(int(notation));
}

void PreviewMenu::Open()
{
    updateEntries();
    m_menu->popup(m_preview->mapToGlobal(m_preview->rect().center()));
    m_openedByKey = true;
    if (QGuiApplication::focusWindow() == m_menu->windowHandle())
        announceOpened();
}

// Opened by a key, the menu tells a screen reader its name and starts on its first entry, as a menu bar's
// menu does, once its window has the keyboard: the screen reader hears of that change of window first. (A
// focus on the menu itself would be dropped by a screen reader for the entry's that follows at once.)
void PreviewMenu::announceOpened()
{
    m_openedByKey = false;
    Announcer::Announce(m_menu->accessibleName(), m_preview->window());
    const QList<QAction *> entries = m_menu->actions();
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [](const QAction *entry) { return !entry->isSeparator() && entry->isEnabled(); });
    if (first != entries.end())
        m_menu->setActiveAction(*first);
}

// The menu key on a slider opens the preview's menu; the right button there keeps the slider's own.
bool PreviewMenu::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::ContextMenu ||
        static_cast<QContextMenuEvent *>(event)->reason() != QContextMenuEvent::Keyboard)
        return false;
    Open();
    return true;
}

void PreviewMenu::addCopyAction(Notation notation)
{
    QAction *action = m_menu->addAction(QString());
    action->setObjectName(QLatin1String(objectNameOf(notation)));
    connect(action, &QAction::triggered, this,
            [this, notation] { QGuiApplication::clipboard()->setText(ColourText::Format(m_colour(), notation)); });
    m_copies.append(action);
}

// Whether the screen can be read is asked only here, when the menu opens, and when a pick starts: on
// Wayland the answer comes from the session bus, which start-up leaves alone.
void PreviewMenu::updateEntries()
{
    updateCopyEntries();
    const QString reason = m_picker->UnavailableReason();
    m_pick->setEnabled(reason.isEmpty());
    m_pick->setText(m_picker->IsPicking() ? QStringLiteral("Farbaufnahme abbrechen")
                                          : QStringLiteral("Farbe vom Bildschirm aufnehmen"));
    m_pick->setStatusTip(reason.isEmpty() ? pickTip() : reason);
    m_pick->setToolTip(m_pick->statusTip());
}

void PreviewMenu::updateCopyEntries()
{
    const mixer::Rgb rgb = m_colour();
    for (const Notation notation : kNotations) {
        QAction *action = CopyAction(notation);
        const QString text = ColourText::Format(rgb, notation);
        action->setText(QStringLiteral("Kopieren als %1").arg(text));
        action->setStatusTip(QStringLiteral("Kopiert „%1“ als Text in die Zwischenablage.").arg(text));
        action->setToolTip(action->statusTip());
    }
}

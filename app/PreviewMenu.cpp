// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "PreviewMenu.h"

#include "Announcer.h"
#include "CopyTemplate.h"
#include "MessageBox.h"
#include "ScreenColourPicker.h"
#include "SelectionReader.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <algorithm>

using ColourText::Notation;

namespace {

constexpr Notation kNotations[] = {Notation::HexLower, Notation::CssRgb, Notation::CssHsl, Notation::Hsv,
                                   Notation::Plain};
// Written only when the menu is shown: start-up computes none of them.
constexpr Notation kCssColour4Notations[] = {Notation::Hwb, Notation::Lab, Notation::Oklch, Notation::Cmyk};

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
    case Notation::Hwb:
        return "copyHwb";
    case Notation::Lab:
        return "copyLab";
    case Notation::Oklch:
        return "copyOklch";
    case Notation::Cmyk:
        return "copyCmyk";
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
    connect(m_paste, &QAction::triggered, this, [this, take] {
        SelectionReader::Read(QClipboard::Clipboard, this, [this, take](const QMimeData &data) {
            bool mapped = false;
            if (const std::optional<mixer::Rgb> rgb = ColourText::FromMimeData(data, &mapped)) {
                take(*rgb);
                if (mapped)
                    TellMappedIntoSrgb();
            }
        });
    });

    m_menu->addSeparator();
    for (const Notation notation : kNotations)
        addCopyAction(notation);
    for (const Notation notation : kCssColour4Notations)
        addCopyAction(notation);
    m_copyTemplate = m_menu->addAction(QStringLiteral("Kopieren mit der eigenen Vorlage"));
    m_copyTemplate->setObjectName(QStringLiteral("copyTemplate"));
    m_copyTemplate->setStatusTip(
        QStringLiteral("Kopiert die Farbe nach der eigenen Vorlage aus dem Fenster „Farbpalette“."));
    connect(m_copyTemplate, &QAction::triggered, this,
            [this] { copy(ColourText::FillTemplate(m_colour(), CopyTemplate::Load())); });

    m_menu->addSeparator();
    m_palette = m_menu->addAction(QStringLiteral("Farbpalette öffnen"));
    m_palette->setObjectName(QStringLiteral("openPalette"));
    m_palette->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    m_palette->setStatusTip(QStringLiteral("Öffnet das Fenster „Farbpalette“ mit Verlauf, Paletten, Kontrast, "
                                           "Farbnamen und Farbsehschwächen."));
    m_palette->setToolTip(m_palette->statusTip());
    connect(m_palette, &QAction::triggered, this, &PreviewMenu::paletteRequested);

    auto *openMenu = new QAction(QStringLiteral("Farbmenü öffnen"), window);
    openMenu->setObjectName(QStringLiteral("openPreviewMenu"));
    openMenu->setShortcut(QKeySequence(QStringLiteral("Shift+F10")));
    connect(openMenu, &QAction::triggered, this, &PreviewMenu::Open);
    window->addActions({openMenu, m_pick, m_paste, m_palette});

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
    connect(m_menu, &QMenu::aboutToShow, this, &PreviewMenu::updateLateEntries);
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
    connect(action, &QAction::triggered, this, [this, notation] { copy(ColourText::Format(m_colour(), notation)); });
    m_copies.append(action);
}

void PreviewMenu::TellMappedIntoSrgb()
{
    QToolTip::showText(m_preview->mapToGlobal(m_preview->rect().center()), MappedIntoSrgbText(), m_preview);
}

QString PreviewMenu::MappedIntoSrgbText()
{
    return QStringLiteral("Die Farbe lag außerhalb von sRGB; sie wurde bei gleicher Helligkeit und gleichem "
                          "Farbton hineingebracht (CSS Color 4).");
}

void PreviewMenu::copy(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    Q_EMIT colourCopied(m_colour());
}

void PreviewMenu::updateCopyEntry(Notation notation)
{
    QAction *action = CopyAction(notation);
    const QString text = ColourText::Format(m_colour(), notation);
    action->setText(QStringLiteral("Kopieren als %1").arg(text));
    action->setStatusTip(QStringLiteral("Kopiert „%1“ als Text in die Zwischenablage.").arg(text));
    action->setToolTip(action->statusTip());
}

void PreviewMenu::updateLateEntries()
{
    for (const Notation notation : kCssColour4Notations)
        updateCopyEntry(notation);
    const QString text = ColourText::FillTemplate(m_colour(), CopyTemplate::Load());
    m_copyTemplate->setText(QStringLiteral("Kopieren als %1 (eigene Vorlage)").arg(text));
    m_copyTemplate->setStatusTip(
        QStringLiteral("Kopiert „%1“ nach der Vorlage aus dem Fenster „Farbpalette“ in die Zwischenablage.").arg(text));
    m_copyTemplate->setToolTip(m_copyTemplate->statusTip());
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
    for (const Notation notation : kNotations)
        updateCopyEntry(notation);
}

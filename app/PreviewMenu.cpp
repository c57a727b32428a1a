// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "PreviewMenu.h"

#include "ScreenColourPicker.h"
#include "SelectionReader.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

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
    connect(m_paste, &QAction::triggered, this, [this, take] {
        SelectionReader::Read(QClipboard::Clipboard, this, [take](const QMimeData &data) {
            if (const std::optional<mixer::Rgb> rgb = ColourText::FromMimeData(data))
                take(*rgb);
        });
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
    updateEntries();
}

QAction *PreviewMenu::CopyAction(Notation notation) const
{
    return m_copies.value(int(notation));
}

void PreviewMenu::Open()
{
    updateEntries();
    m_menu->popup(m_preview->mapToGlobal(m_preview->rect().center()));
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

void PreviewMenu::updateEntries()
{
    const mixer::Rgb rgb = m_colour();
    for (const Notation notation : kNotations) {
        QAction *action = CopyAction(notation);
        const QString text = ColourText::Format(rgb, notation);
        action->setText(QStringLiteral("Kopieren als %1").arg(text));
        action->setStatusTip(QStringLiteral("Kopiert „%1“ als Text in die Zwischenablage.").arg(text));
        action->setToolTip(action->statusTip());
    }
    const QString reason = m_picker->UnavailableReason();
    m_pick->setEnabled(reason.isEmpty());
    m_pick->setText(m_picker->IsPicking() ? QStringLiteral("Farbaufnahme abbrechen")
                                          : QStringLiteral("Farbe vom Bildschirm aufnehmen"));
    m_pick->setStatusTip(reason.isEmpty() ? pickTip() : reason);
    m_pick->setToolTip(m_pick->statusTip());
}

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ColourText.h"
#include "mixer.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class ScreenColourPicker;

// The preview's context menu: the colour copied in other notations (plain text, no message), a colour picked
// from the screen, a colour taken from the clipboard. Opened with the right button on the preview, with
// Shift+F10 anywhere in the window, or with the menu key while a slider has the focus (the preview takes none);
// picking also with Ctrl+Shift+P, the clipboard with Ctrl+Shift+V. It also copies in the user's own template
// and opens the palette window (Ctrl+Shift+F).
class PreviewMenu : public QObject
{
    Q_OBJECT

public:
    using ColourSource = std::function<mixer::Rgb()>;
    using ColourSink = std::function<void(mixer::Rgb)>;

    PreviewMenu(QWidget *window, QWidget *preview, const QList<QWidget *> &sliders, ColourSource colour,
                const ColourSink &take);

    QMenu *Menu() const { return m_menu; }
    ScreenColourPicker *Picker() const { return m_picker; }
    QAction *PickAction() const { return m_pick; }
    QAction *PasteAction() const { return m_paste; }
    QAction *CopyAction(ColourText::Notation notation) const;
    QAction *CopyTemplateAction() const { return m_copyTemplate; }
    QAction *PaletteAction() const { return m_palette; }
    // What a tip beside the preview says when a pasted colour lay outside sRGB.
    static QString MappedIntoSrgbText();

Q_SIGNALS:
    // A colour went to the clipboard through one of the copy entries.
    void colourCopied(mixer::Rgb rgb);
    void paletteRequested();

public Q_SLOTS:
    void Open();
    // A word beside the preview that goes by itself: the colour taken is not quite the one that was named.
    void TellMappedIntoSrgb();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addCopyAction(ColourText::Notation notation);
    void updateEntries();
    void updateCopyEntries();
    void announceOpened();
    void updateCopyEntry(ColourText::Notation notation);
    // Only when the menu is shown: the CSS Color 4 notations and the template (from the settings) cost
    // start-up nothing.
    void updateLateEntries();
    void copy(const QString &text);

    QWidget *m_preview;
    ColourSource m_colour;
    QMenu *m_menu;
    ScreenColourPicker *m_picker;
    QAction *m_pick;
    QAction *m_paste;
    QAction *m_copyTemplate;
    QAction *m_palette;
    QList<QAction *> m_copies;
    bool m_openedByKey = false;
};

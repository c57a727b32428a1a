// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "GimpPalette.h"
#include "mixer.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class ColourStore;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SwatchGrid;

// The window "Farbpalette": the colour now mixed with its nearest CSS name, its contrast against a second
// colour and as three kinds of colour-blind eyes see it; the history and the named palettes as grids of
// swatches; import and export of GIMP palettes and CSS; the user's own copy template. Choosing a swatch sets
// the sliders; the window itself changes nothing else of the main window.
class PaletteWindow : public QWidget
{
    Q_OBJECT

public:
    using ColourSource = std::function<mixer::Rgb()>;
    using ColourSink = std::function<void(mixer::Rgb)>;

    PaletteWindow(ColourStore *store, ColourSource colour, ColourSink choose, QWidget *parent = nullptr);

    QString CurrentPaletteName() const;
    void SelectPalette(const QString &name);
    // What the buttons do once their dialog has asked for a name or a file; false (with the reason in the
    // status line) when it failed.
    bool NewPalette(const QString &name);
    void AddCurrentColour();
    bool ImportPalette(const QString &path);
    bool ExportPalette(const QString &path);
    bool ExportCss(const QString &path);
    void RenameSwatch(int row, const QString &name);
    QString Status() const;

public Q_SLOTS:
    // The mixed colour changed: its name, contrast and colour-vision swatches follow.
    void ColourChanged();
    void ShowProblem(const QString &message);

private:
    void buildLayout();
    void bindGrids();
    void bindButtons();
    void showHistory();
    void showPalettes();
    void showPalette();
    void setStatus(const QString &text);
    QString uniquePaletteName(const QString &wanted) const;
    void changePalette(const std::function<void(Palette &)> &change);

    ColourStore *m_store;
    ColourSource m_colour;
    ColourSink m_choose;
    // The second colour of the contrast: the swatch chosen last, or none for white and black.
    std::optional<mixer::Rgb> m_second;

    QLabel *m_current = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_contrast = nullptr;
    std::array<QLabel *, 3> m_vision{};
    SwatchGrid *m_history = nullptr;
    QComboBox *m_palettes = nullptr;
    SwatchGrid *m_palette = nullptr;
    QPushButton *m_newPalette = nullptr;
    QPushButton *m_addColour = nullptr;
    QPushButton *m_deletePalette = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_exportCss = nullptr;
    QLineEdit *m_template = nullptr;
    QLabel *m_templateResult = nullptr;
    QLabel *m_status = nullptr;
};

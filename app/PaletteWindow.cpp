// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "PaletteWindow.h"

#include "ColourScience.h"
#include "ColourStore.h"
#include "ColourText.h"
#include "CopyTemplate.h"
#include "SwatchGrid.h"

#include <QColor>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

using ColourScience::Deficiency;

namespace {

constexpr std::array<Deficiency, 3> kDeficiencies = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                                                     Deficiency::Tritanopia};

QString deficiencyName(Deficiency deficiency)
{
    switch (deficiency) {
    case Deficiency::Protanopia:
        return QStringLiteral("Protanopie (rotblind)");
    case Deficiency::Deuteranopia:
        return QStringLiteral("Deuteranopie (grünblind)");
    case Deficiency::Tritanopia:
        return QStringLiteral("Tritanopie (blaublind)");
    }
    return {};
}

// The SVG/CSS colour names Qt knows, opaque ones only ("transparent" is none).
const std::vector<ColourScience::NamedColour> &cssNames()
{
    static const std::vector<ColourScience::NamedColour> names = [] {
        std::vector<ColourScience::NamedColour> list;
        for (const QString &name : QColor::colorNames()) {
            const QColor colour = QColor::fromString(name);
            if (colour.alpha() == 255)
                list.push_back({name.toStdString(), {colour.red(), colour.green(), colour.blue()}});
        }
        return list;
    }();
    return names;
}

QString nameText(mixer::Rgb rgb)
{
    const std::optional<ColourScience::Nearest> nearest = ColourScience::NearestName(rgb, cssNames());
    if (!nearest)
        return {};
    const QString name = QString::fromStdString(nearest->name);
    return nearest->distance == 0 ? QStringLiteral("%1 (exakt)").arg(name) : QStringLiteral("ähnlich %1").arg(name);
}

// Two decimals, cut rather than rounded: a ratio just below 4.5 must not read as 4.50.
QString ratioText(double ratio)
{
    return QLocale(QLocale::German).toString(std::floor(ratio * 100.0) / 100.0, 'f', 2) + QStringLiteral(" : 1");
}

QString contrastText(mixer::Rgb colour, mixer::Rgb second, const QString &secondName)
{
    const double ratio = ColourScience::ContrastRatio(colour, second);
    const ColourScience::ContrastVerdict verdict = ColourScience::Judge(ratio);
    QStringList passed;
    QStringList failed;
    const std::pair<bool, QString> levels[] = {{verdict.aaNormal, QStringLiteral("AA normal")},
                                               {verdict.aaLarge, QStringLiteral("AA groß")},
                                               {verdict.aaaNormal, QStringLiteral("AAA normal")},
                                               {verdict.aaaLarge, QStringLiteral("AAA groß")}};
    for (const auto &[pass, level] : levels)
        (pass ? passed : failed).append(level);
    QStringList verdicts;
    if (!passed.isEmpty())
        verdicts.append(QStringLiteral("bestanden: ") + passed.join(QStringLiteral(", ")));
    if (!failed.isEmpty())
        verdicts.append(QStringLiteral("nicht bestanden: ") + failed.join(QStringLiteral(", ")));
    return QStringLiteral("Kontrast zu %1: %2 – %3")
        .arg(secondName, ratioText(ratio), verdicts.join(QStringLiteral("; ")));
}

// A label that shows a colour, with a caption readable on it.
void paint(QLabel *label, mixer::Rgb rgb)
{
    const bool dark = ColourScience::RelativeLuminance(rgb) < 0.18;
    label->setStyleSheet(QStringLiteral("background-color: %1; color: %2; padding: 4px;")
                             .arg(ColourText::Code(rgb), dark ? QStringLiteral("white") : QStringLiteral("black")));
}

QPushButton *button(const QString &text, const char *objectName, const QString &description)
{
    auto *result = new QPushButton(text);
    result->setObjectName(QLatin1String(objectName));
    result->setAccessibleDescription(description);
    result->setToolTip(description);
    return result;
}

} // namespace

PaletteWindow::PaletteWindow(ColourStore *store, ColourSource colour, ColourSink choose, QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(store), m_colour(std::move(colour)), m_choose(std::move(choose))
{
    setObjectName(QStringLiteral("PaletteWindow"));
    setWindowTitle(QStringLiteral("Farbpalette"));
    setAccessibleName(QStringLiteral("Farbpalette"));
    buildLayout();
    bindGrids();
    bindButtons();
    connect(m_store, &ColourStore::historyChanged, this, &PaletteWindow::showHistory);
    connect(m_store, &ColourStore::palettesChanged, this, &PaletteWindow::showPalettes);
    connect(m_store, &ColourStore::problem, this, &PaletteWindow::ShowProblem);
    showHistory();
    showPalettes();
    ColourChanged();
    // Whole on a small or scaled screen: the grids give way.
    const QRect available = screen()->availableGeometry();
    resize(std::min(480, available.width()), std::min(700, available.height() * 9 / 10));
}

void PaletteWindow::buildLayout()
{
    auto *info = new QGroupBox(QStringLiteral("Aktuelle Farbe"));
    auto *infoLayout = new QGridLayout(info);
    m_current = new QLabel;
    m_current->setObjectName(QStringLiteral("currentColour"));
    m_current->setMinimumSize(96, 48);
    m_current->setAlignment(Qt::AlignCenter);
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("colourName"));
    m_contrast = new QLabel;
    m_contrast->setObjectName(QStringLiteral("contrast"));
    m_contrast->setWordWrap(true);
    // Two comparisons of two lines each, with room to spare; on a small screen the grids give way, not the
    // verdicts.
    m_contrast->setMinimumHeight(5 * m_contrast->fontMetrics().lineSpacing());
    m_contrast->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_contrast->setFocusPolicy(Qt::StrongFocus);
    infoLayout->addWidget(m_current, 0, 0);
    infoLayout->addWidget(m_name, 0, 1, 1, 3);
    infoLayout->addWidget(m_contrast, 1, 0, 1, 4);
    auto *visionRow = new QHBoxLayout;
    for (std::size_t i = 0; i < kDeficiencies.size(); ++i) {
        m_vision[i] = new QLabel;
        m_vision[i]->setObjectName(QStringLiteral("vision%1").arg(i));
        m_vision[i]->setAlignment(Qt::AlignCenter);
        m_vision[i]->setWordWrap(true);
        visionRow->addWidget(m_vision[i]);
    }
    infoLayout->addLayout(visionRow, 2, 0, 1, 4);

    auto *historyBox = new QGroupBox(QStringLiteral("Verlauf"));
    auto *historyLayout = new QVBoxLayout(historyBox);
    m_history = new SwatchGrid;
    m_history->setObjectName(QStringLiteral("history"));
    m_history->setAccessibleName(QStringLiteral("Verlauf"));
    m_history->setAccessibleDescription(
        QStringLiteral("Zuletzt benutzte Farben. Eingabetaste übernimmt, Entf entfernt."));
    historyLayout->addWidget(m_history);

    auto *paletteBox = new QGroupBox(QStringLiteral("Paletten"));
    auto *paletteLayout = new QGridLayout(paletteBox);
    m_palettes = new QComboBox;
    m_palettes->setObjectName(QStringLiteral("paletteChooser"));
    m_palettes->setAccessibleName(QStringLiteral("Palette"));
    m_newPalette =
        button(QStringLiteral("&Neue Palette …"), "newPalette", QStringLiteral("Legt eine leere Palette an."));
    m_addColour = button(QStringLiteral("&Farbe hinzufügen"), "addColour",
                         QStringLiteral("Fügt die aktuelle Farbe der gewählten Palette hinzu."));
    m_deletePalette =
        button(QStringLiteral("Palette &löschen"), "deletePalette", QStringLiteral("Löscht die gewählte Palette."));
    m_import = button(QStringLiteral("&Importieren …"), "importPalette",
                      QStringLiteral("Liest eine GIMP-Palette (.gpl) als neue Palette ein."));
    m_export = button(QStringLiteral("&Exportieren …"), "exportPalette",
                      QStringLiteral("Schreibt die gewählte Palette als GIMP-Palette (.gpl)."));
    m_exportCss = button(QStringLiteral("Als &CSS …"), "exportCss",
                         QStringLiteral("Schreibt die gewählte Palette als CSS-Variablen."));
    m_palette = new SwatchGrid;
    m_palette->setObjectName(QStringLiteral("palette"));
    m_palette->setAccessibleName(QStringLiteral("Farben der Palette"));
    m_palette->setAccessibleDescription(QStringLiteral(
        "Eingabetaste übernimmt, Entf entfernt, F2 benennt; ziehen ordnet um, hineinziehen fügt hinzu."));
    paletteLayout->addWidget(m_palettes, 0, 0, 1, 2);
    paletteLayout->addWidget(m_newPalette, 0, 2);
    paletteLayout->addWidget(m_addColour, 1, 0);
    paletteLayout->addWidget(m_deletePalette, 1, 1);
    paletteLayout->addWidget(m_import, 2, 0);
    paletteLayout->addWidget(m_export, 2, 1);
    paletteLayout->addWidget(m_exportCss, 2, 2);
    paletteLayout->addWidget(m_palette, 3, 0, 1, 3);

    auto *templateBox = new QGroupBox(QStringLiteral("Kopiervorlage"));
    auto *templateLayout = new QHBoxLayout(templateBox);
    m_template = new QLineEdit(CopyTemplate::Load());
    m_template->setObjectName(QStringLiteral("copyTemplate"));
    m_template->setAccessibleName(QStringLiteral("Kopiervorlage"));
    m_template->setToolTip(QStringLiteral("Platzhalter: {RR} {GG} {BB} Hex groß, {rr} {gg} {bb} Hex klein, "
                                          "{r} {g} {b} dezimal. Im Farbmenü unter „Kopieren als“."));
    m_template->setAccessibleDescription(m_template->toolTip());
    m_templateResult = new QLabel;
    m_templateResult->setObjectName(QStringLiteral("copyTemplateResult"));
    templateLayout->addWidget(m_template, 1);
    templateLayout->addWidget(m_templateResult);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(historyBox, 1);
    layout->addWidget(paletteBox, 2);
    layout->addWidget(templateBox);
    layout->addWidget(m_status);
}

void PaletteWindow::bindGrids()
{
    for (SwatchGrid *grid : {m_history, m_palette}) {
        connect(grid, &SwatchGrid::chosen, this, [this](mixer::Rgb rgb) {
            m_second = rgb;
            m_choose(rgb);
            ColourChanged();
        });
    }
    connect(m_history, &SwatchGrid::removeRequested, m_store, &ColourStore::RemoveFromHistory);
    connect(m_history, &SwatchGrid::dropped, m_store, [this](mixer::Rgb rgb) { m_store->AddToHistory(rgb); });

    connect(m_palette, &SwatchGrid::removeRequested, this, [this](int row) {
        changePalette([row](Palette &palette) {
            if (row < palette.swatches.size())
                palette.swatches.removeAt(row);
        });
    });
    connect(m_palette, &SwatchGrid::moveRequested, this, [this](int from, int to) {
        changePalette([from, to](Palette &palette) {
            if (std::max(from, to) < palette.swatches.size())
                palette.swatches.move(from, to);
        });
    });
    connect(m_palette, &SwatchGrid::dropped, this, [this](mixer::Rgb rgb, int row) {
        if (CurrentPaletteName().isEmpty() && !NewPalette(QStringLiteral("Meine Farben")))
            return;
        changePalette([rgb, row](Palette &palette) {
            palette.swatches.insert(std::clamp<qsizetype>(row, 0, palette.swatches.size()), Swatch{rgb, {}});
        });
    });
    connect(m_palette, &SwatchGrid::renameRequested, this, [this](int row) {
        bool ok = false;
        const QString name = QInputDialog::getText(
            this, QStringLiteral("Farbe benennen"), QStringLiteral("Name der Farbe:"), QLineEdit::Normal,
            m_store->LoadPalette(CurrentPaletteName()).swatches.value(row).name, &ok);
        if (ok)
            RenameSwatch(row, name);
    });
    connect(m_palettes, &QComboBox::currentTextChanged, this, &PaletteWindow::showPalette);
}

void PaletteWindow::bindButtons()
{
    connect(m_newPalette, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, QStringLiteral("Neue Palette"),
                                                   QStringLiteral("Name der Palette:"), QLineEdit::Normal, {}, &ok);
        if (ok && !name.trimmed().isEmpty())
            NewPalette(name.trimmed());
    });
    connect(m_addColour, &QPushButton::clicked, this, &PaletteWindow::AddCurrentColour);
    connect(m_deletePalette, &QPushButton::clicked, this, [this] {
        if (!CurrentPaletteName().isEmpty())
            m_store->RemovePalette(CurrentPaletteName());
    });
    const QString gplFilter = QStringLiteral("GIMP-Paletten (*.gpl);;Alle Dateien (*)");
    connect(m_import, &QPushButton::clicked, this, [this, gplFilter] {
        const QString path =
            QFileDialog::getOpenFileName(this, QStringLiteral("Palette importieren"), QString(), gplFilter);
        if (!path.isEmpty())
            ImportPalette(path);
    });
    connect(m_export, &QPushButton::clicked, this, [this, gplFilter] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Palette exportieren"),
                                                          CurrentPaletteName() + QStringLiteral(".gpl"), gplFilter);
        if (!path.isEmpty())
            ExportPalette(path);
    });
    connect(m_exportCss, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Als CSS exportieren"),
                                                          CurrentPaletteName() + QStringLiteral(".css"),
                                                          QStringLiteral("CSS-Dateien (*.css)"));
        if (!path.isEmpty())
            ExportCss(path);
    });
    connect(m_template, &QLineEdit::textChanged, this, [this](const QString &pattern) {
        CopyTemplate::Save(pattern);
        ColourChanged();
    });
}

QString PaletteWindow::CurrentPaletteName() const
{
    return m_palettes->currentText();
}

void PaletteWindow::SelectPalette(const QString &name)
{
    m_palettes->setCurrentIndex(m_palettes->findText(name));
}

bool PaletteWindow::NewPalette(const QString &name)
{
    const QString unique = uniquePaletteName(name);
    m_store->SavePalette(Palette{unique, 0, {}});
    if (m_palettes->findText(unique) < 0) {
        setStatus(QStringLiteral("Die Palette „%1“ ließ sich nicht anlegen.").arg(unique));
        return false;
    }
    SelectPalette(unique);
    return true;
}

void PaletteWindow::AddCurrentColour()
{
    if (CurrentPaletteName().isEmpty() && !NewPalette(QStringLiteral("Meine Farben")))
        return;
    m_store->AddToPalette(CurrentPaletteName(), Swatch{m_colour(), {}});
}

bool PaletteWindow::ImportPalette(const QString &path)
{
    QString error;
    std::optional<Palette> palette = GimpPalette::Read(path, &error);
    if (!palette) {
        setStatus(QStringLiteral("Nicht importiert: ") + error);
        return false;
    }
    palette->name = uniquePaletteName(palette->name.isEmpty() ? QFileInfo(path).completeBaseName() : palette->name);
    m_store->SavePalette(*palette);
    SelectPalette(palette->name);
    setStatus(QStringLiteral("„%1“ mit %2 Farben importiert.").arg(palette->name).arg(palette->swatches.size()));
    return true;
}

bool PaletteWindow::ExportPalette(const QString &path)
{
    QString error;
    if (!GimpPalette::Write(path, m_store->LoadPalette(CurrentPaletteName()), &error)) {
        setStatus(QStringLiteral("Nicht exportiert: ") + error);
        return false;
    }
    setStatus(QStringLiteral("„%1“ exportiert nach „%2“.").arg(CurrentPaletteName(), path));
    return true;
}

bool PaletteWindow::ExportCss(const QString &path)
{
    const QByteArray css = GimpPalette::CssCustomProperties(m_store->LoadPalette(CurrentPaletteName())).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(css) != css.size() || !file.commit()) {
        setStatus(
            QStringLiteral("Nicht exportiert: „%1“ lässt sich nicht schreiben: %2").arg(path, file.errorString()));
        return false;
    }
    setStatus(QStringLiteral("„%1“ als CSS exportiert nach „%2“.").arg(CurrentPaletteName(), path));
    return true;
}

void PaletteWindow::RenameSwatch(int row, const QString &name)
{
    changePalette([row, name](Palette &palette) {
        if (row >= 0 && row < palette.swatches.size())
            palette.swatches[row].name = name.trimmed();
    });
}

QString PaletteWindow::Status() const
{
    return m_status->text();
}

void PaletteWindow::ColourChanged()
{
    const mixer::Rgb rgb = m_colour();
    const QString code = ColourText::Code(rgb);
    const QString name = nameText(rgb);
    paint(m_current, rgb);
    m_current->setText(code);
    m_current->setAccessibleName(QStringLiteral("Aktuelle Farbe"));
    m_current->setAccessibleDescription(QStringLiteral("Farbe %1, %2").arg(code, name));
    m_name->setText(QStringLiteral("Name: ") + name);
    m_contrast->setText(m_second ? contrastText(rgb, *m_second, ColourText::Code(*m_second))
                                 : contrastText(rgb, {255, 255, 255}, QStringLiteral("Weiß")) + QLatin1Char('\n') +
                                       contrastText(rgb, {0, 0, 0}, QStringLiteral("Schwarz")));
    m_contrast->setAccessibleName(m_contrast->text());
    for (std::size_t i = 0; i < kDeficiencies.size(); ++i) {
        const mixer::Rgb seen = ColourScience::Simulate(rgb, kDeficiencies[i]);
        paint(m_vision[i], seen);
        m_vision[i]->setText(deficiencyName(kDeficiencies[i]) + QLatin1Char('\n') + ColourText::Code(seen));
        m_vision[i]->setAccessibleName(
            QStringLiteral("%1: %2").arg(deficiencyName(kDeficiencies[i]), ColourText::Code(seen)));
    }
    m_templateResult->setText(ColourText::FillTemplate(rgb, m_template->text()));
}

void PaletteWindow::ShowProblem(const QString &message)
{
    setStatus(message);
}

void PaletteWindow::showHistory()
{
    m_history->SetSwatches(m_store->History());
}

void PaletteWindow::showPalettes()
{
    const QString current = CurrentPaletteName();
    const QSignalBlocker blocker(m_palettes);
    m_palettes->clear();
    m_palettes->addItems(m_store->PaletteNames());
    m_palettes->setCurrentIndex(std::max(0, m_palettes->findText(current)));
    showPalette();
}

void PaletteWindow::showPalette()
{
    const QString name = CurrentPaletteName();
    m_palette->SetSwatches(name.isEmpty() ? QList<Swatch>() : m_store->LoadPalette(name).swatches);
    for (QPushButton *needsPalette : {m_deletePalette, m_export, m_exportCss})
        needsPalette->setEnabled(!name.isEmpty());
}

void PaletteWindow::setStatus(const QString &text)
{
    m_status->setText(text);
    m_status->setAccessibleName(text);
}

QString PaletteWindow::uniquePaletteName(const QString &wanted) const
{
    const QStringList names = m_store->PaletteNames();
    QString name = wanted;
    for (int number = 2; names.contains(name); ++number)
        name = QStringLiteral("%1 (%2)").arg(wanted).arg(number);
    return name;
}

void PaletteWindow::changePalette(const std::function<void(Palette &)> &change)
{
    m_store->ChangePalette(CurrentPaletteName(), change);
}

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// What the palette window costs:  QT_QPA_PLATFORM=offscreen bench_palette
// open: the window made and shown from the files, with 100 colours in the history and a palette of 1,000,
//   until its first frame is painted; a new window and a new store each time, so every file is read again.
// import: a GIMP palette of 10,000 colours read, kept in the store and shown in the window.
// Each is measured seven times after one warm-up; the lines starting with "bench:" give the median and the
// range in milliseconds with the goal.

#include "ColourStore.h"
#include "PaletteWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kRuns = 7;

Palette palette(const QString &name, int size)
{
    Palette result{name, 16, {}};
    for (int i = 0; i < size; ++i)
        result.swatches.append({{i % 256, (i / 256) % 256, (i * 37) % 256}, QStringLiteral("Farbe %1").arg(i)});
    return result;
}

// Milliseconds of each of kRuns runs after one warm-up; `run` returns the time it measured.
void report(const char *name, double goalMs, const std::function<double(int)> &run)
{
    run(-1);
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i)
        times.push_back(run(i));
    std::sort(times.begin(), times.end());
    const double median = times[kRuns / 2];
    std::printf("bench: %s median_ms=%.1f min_ms=%.1f max_ms=%.1f goal_ms=%.0f %s\n", name, median, times.front(),
                times.back(), goalMs, median < goalMs ? "met" : "missed");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    ColourStore seed(folder.path());
    for (int i = 0; i < ColourStore::kHistoryLength; ++i)
        seed.AddToHistory({i, 255 - i, 128});
    seed.SavePalette(palette(QStringLiteral("Tausend"), 1000));
    const mixer::Rgb colour{171, 150, 10};

    report("open", 50, [&](int) {
        QElapsedTimer timer;
        timer.start();
        ColourStore store(folder.path());
        PaletteWindow window(
            &store, [colour] { return colour; }, [](mixer::Rgb) {});
        window.show();
        window.grab();
        return timer.nsecsElapsed() / 1e6;
    });

    QTemporaryDir files;
    const QString large = files.filePath(QStringLiteral("large.gpl"));
    QString error;
    if (!GimpPalette::Write(large, palette(QStringLiteral("Zehntausend"), 10000), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    ColourStore store(folder.path());
    PaletteWindow window(
        &store, [colour] { return colour; }, [](mixer::Rgb) {});
    window.show();
    report("import", 200, [&](int) {
        QElapsedTimer timer;
        timer.start();
        const bool imported = window.ImportPalette(large);
        window.grab();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!imported)
            std::fprintf(stderr, "%s\n", qPrintable(window.Status()));
        return ms;
    });
    return 0;
}

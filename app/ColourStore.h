// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "GimpPalette.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The colours Tintora keeps across runs, in one folder: the history (history.gpl) and the named palettes
// (palettes/*.gpl), all GIMP palette files. Every change is made under a lock file on what is on disk right
// now and written atomically, so two Tintora instances changing the same file at the same time lose nothing.
// A file that cannot be read is moved aside (kept) and counted as empty. Nothing is read before it is needed.
class ColourStore : public QObject
{
    Q_OBJECT

public:
    // At most this many colours in the history, the latest first.
    static constexpr int kHistoryLength = 100;

    explicit ColourStore(const QString &folder, QObject *parent = nullptr);

    // The data folder of the application ID (~/.local/share/io.github.tintora.Tintora).
    static QString DefaultFolder();
    QString Folder() const { return m_folder; }

    QList<Swatch> History();
    // To the front; the same colour as the front one again is not added twice.
    void AddToHistory(mixer::Rgb rgb);
    void RemoveFromHistory(int index);

    QStringList PaletteNames() const;
    Palette LoadPalette(const QString &name);
    // Appended to the palette as it is on disk now; a palette that does not exist yet is made.
    void AddToPalette(const QString &name, const Swatch &swatch);
    // The whole palette replaced by this one (its order, names and colours).
    void SavePalette(const Palette &palette);
    // `change` runs on the palette as it is on disk now, under the lock; a palette that does not exist is empty.
    void ChangePalette(const QString &name, const std::function<void(Palette &)> &change);
    void RemovePalette(const QString &name);

Q_SIGNALS:
    void historyChanged();
    void palettesChanged();
    // What went wrong with the files, in German; each different problem once.
    void problem(const QString &message);

private:
    QString historyPath() const;
    QString palettePath(const QString &name) const;
    // Runs `change` on the file's contents while holding the lock and writes the result; false when the lock
    // or the write failed (the problem was reported).
    bool update(const QString &path, const std::function<void(Palette &)> &change, Palette *result);
    // Nothing when the file is unreadable and could not be moved aside either: it must not be overwritten.
    std::optional<Palette> loadOrMoveAside(const QString &path);
    void report(const QString &message);

    // What this instance last read or wrote of each file, known by the file's identity on disk: every write
    // renames a new file into place, so a file changed by anyone has a new inode.
    struct Cached
    {
        quint64 inode = 0;
        qint64 modifiedNs = 0;
        qint64 size = 0;
        Palette palette;
    };
    // The file's contents, from the cache while the file is the one this instance saw last.
    std::optional<Palette> current(const QString &path);
    std::optional<Cached> identityOf(const QString &path) const;
    void remember(const QString &path, const Palette &palette);

    QString m_folder;
    QHash<QString, Cached> m_cache;
    QList<Swatch> m_history;
    bool m_historyLoaded = false;
    QSet<QString> m_reported;
};

// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "ColourStore.h"

#include "TintoraSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>
#include <sys/stat.h>

namespace {

constexpr int kLockTimeoutMs = 5000;

QString historyTitle()
{
    return QStringLiteral("Tintora – Verlauf");
}

} // namespace

ColourStore::ColourStore(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder) {}

QString ColourStore::DefaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(TintoraApplicationId());
}

QList<Swatch> ColourStore::History()
{
    if (!m_historyLoaded) {
        // Under the lock: a file found unreadable is moved aside, and that must not race another's writing.
        QLockFile lock(QDir(m_folder).filePath(QStringLiteral(".lock")));
        const bool locked = QFileInfo::exists(m_folder) && lock.tryLock(kLockTimeoutMs);
        QString unread;
        m_history = (locked ? loadOrMoveAside(historyPath()) : GimpPalette::Read(historyPath(), &unread))
                        .value_or(Palette{})
                        .swatches;
        m_historyLoaded = true;
    }
    return m_history;
}

void ColourStore::AddToHistory(mixer::Rgb rgb)
{
    const auto add = [rgb](Palette &history) {
        if (history.swatches.isEmpty() || history.swatches.first().rgb != rgb)
            history.swatches.prepend(Swatch{rgb, QString()});
        while (history.swatches.size() > kHistoryLength)
            history.swatches.removeLast();
    };
    Palette history;
    if (!update(historyPath(), add, &history)) {
        // Not on disk, but the user keeps it for this run.
        history.swatches = History();
        add(history);
    }
    m_history = history.swatches;
    m_historyLoaded = true;
    Q_EMIT historyChanged();
}

void ColourStore::RemoveFromHistory(int index)
{
    const QList<Swatch> shown = History();
    if (index < 0 || index >= shown.size())
        return;
    const Swatch &removed = shown.at(index);
    // The entry the user saw at that place; another instance may have added colours in front of it meanwhile.
    const auto remove = [&](Palette &history) {
        qsizetype at = index < history.swatches.size() && history.swatches.at(index) == removed
                           ? index
                           : history.swatches.indexOf(removed);
        if (at >= 0)
            history.swatches.removeAt(at);
    };
    Palette history;
    if (!update(historyPath(), remove, &history)) {
        history.swatches = shown;
        history.swatches.removeAt(index);
    }
    m_history = history.swatches;
    Q_EMIT historyChanged();
}

QStringList ColourStore::PaletteNames() const
{
    QStringList names;
    const QDir folder(QDir(m_folder).filePath(QStringLiteral("palettes")));
    for (const QString &file : folder.entryList({QStringLiteral("*.gpl")}, QDir::Files, QDir::Name))
        names.append(QUrl::fromPercentEncoding(file.chopped(4).toUtf8()));
    names.sort(Qt::CaseInsensitive);
    return names;
}

Palette ColourStore::LoadPalette(const QString &name)
{
    Palette palette = current(palettePath(name)).value_or(Palette{});
    palette.name = name;
    return palette;
}

void ColourStore::AddToPalette(const QString &name, const Swatch &swatch)
{
    ChangePalette(name, [&](Palette &palette) { palette.swatches.append(swatch); });
}

void ColourStore::SavePalette(const Palette &palette)
{
    ChangePalette(palette.name, [&](Palette &onDisk) { onDisk = palette; });
}

void ColourStore::ChangePalette(const QString &name, const std::function<void(Palette &)> &change)
{
    update(
        palettePath(name),
        [&](Palette &palette) {
            change(palette);
            palette.name = name;
        },
        nullptr);
    Q_EMIT palettesChanged();
}

void ColourStore::RemovePalette(const QString &name)
{
    QLockFile lock(QDir(m_folder).filePath(QStringLiteral(".lock")));
    if (!lock.tryLock(kLockTimeoutMs)) {
        report(QStringLiteral("Die Palette „%1“ lässt sich nicht löschen: ein anderes Tintora hält „%2“ gesperrt.")
                   .arg(name, m_folder));
        return;
    }
    QFile::remove(palettePath(name));
    m_cache.remove(palettePath(name));
    Q_EMIT palettesChanged();
}

QString ColourStore::historyPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("history.gpl"));
}

// Any name makes a file name: what a file name cannot hold is percent-encoded.
QString ColourStore::palettePath(const QString &name) const
{
    return QDir(m_folder).filePath(QStringLiteral("palettes/") +
                                   QString::fromLatin1(QUrl::toPercentEncoding(name, " ")) + QStringLiteral(".gpl"));
}

bool ColourStore::update(const QString &path, const std::function<void(Palette &)> &change, Palette *result)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        report(QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen; Farben werden nicht gespeichert.")
                   .arg(QFileInfo(path).absolutePath()));
        return false;
    }
    QLockFile lock(QDir(m_folder).filePath(QStringLiteral(".lock")));
    if (!lock.tryLock(kLockTimeoutMs)) {
        report(QStringLiteral("„%1“ lässt sich nicht sperren (%2); Farben werden nicht gespeichert.")
                   .arg(m_folder, lock.error() == QLockFile::PermissionError
                                      ? QStringLiteral("keine Schreibrechte")
                                      : QStringLiteral("ein anderes Tintora hält sie")));
        return false;
    }
    std::optional<Palette> onDisk = current(path);
    if (!onDisk)
        return false;
    Palette palette = *onDisk;
    if (path == historyPath())
        palette.name = historyTitle();
    change(palette);
    if (result)
        *result = palette;
    QString error;
    if (!GimpPalette::Write(path, palette, &error)) {
        report(error + QStringLiteral(" Die vorige Datei bleibt unverändert."));
        return false;
    }
    remember(path, palette);
    return true;
}

std::optional<Palette> ColourStore::current(const QString &path)
{
    const std::optional<Cached> now = identityOf(path);
    const auto cached = m_cache.constFind(path);
    if (now && cached != m_cache.constEnd() && cached->inode == now->inode && cached->modifiedNs == now->modifiedNs &&
        cached->size == now->size)
        return cached->palette;
    std::optional<Palette> palette = loadOrMoveAside(path);
    if (palette)
        remember(path, *palette);
    return palette;
}

std::optional<ColourStore::Cached> ColourStore::identityOf(const QString &path) const
{
    struct stat status
    {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    Cached identity;
    identity.inode = status.st_ino;
    identity.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    identity.size = status.st_size;
    return identity;
}

void ColourStore::remember(const QString &path, const Palette &palette)
{
    if (std::optional<Cached> identity = identityOf(path)) {
        identity->palette = palette;
        m_cache.insert(path, *identity);
    } else {
        m_cache.remove(path);
    }
}

std::optional<Palette> ColourStore::loadOrMoveAside(const QString &path)
{
    if (!QFile::exists(path))
        return Palette{};
    QString error;
    if (std::optional<Palette> palette = GimpPalette::Read(path, &error))
        return palette;
    const QString aside =
        path + QStringLiteral(".defekt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (!QFile::rename(path, aside)) {
        report(error + QStringLiteral(" Die Datei bleibt, wie sie ist; Farben werden dort nicht gespeichert."));
        return std::nullopt;
    }
    report(QStringLiteral("%1 Die Datei wurde als „%2“ beiseitegelegt; Tintora beginnt sie neu.").arg(error, aside));
    return Palette{};
}

void ColourStore::report(const QString &message)
{
    if (m_reported.contains(message))
        return;
    m_reported.insert(message);
    Q_EMIT problem(message);
}

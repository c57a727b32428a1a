// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "ColourStore.h"
#include "TinyDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A second Tintora, as far as the store goes: this very program started with these variables adds colours.
constexpr char kChildFolder[] = "TINTORA_STORE_CHILD_FOLDER";
constexpr char kChildChannel[] = "TINTORA_STORE_CHILD_CHANNEL";

int runAsChild()
{
    ColourStore store(qEnvironmentVariable(kChildFolder));
    const int channel = qEnvironmentVariableIntValue(kChildChannel);
    // Channel 2: adds colours until it is killed.
    for (int i = 0; channel == 2; i = (i + 1) % 256)
        store.AddToHistory({i, i, 0});
    for (int i = 1; i <= 50; ++i)
        store.AddToHistory(channel == 0 ? mixer::Rgb{i, 0, 0} : mixer::Rgb{0, i, 0});
    return 0;
}

QList<mixer::Rgb> coloursOf(const QList<Swatch> &swatches)
{
    QList<mixer::Rgb> colours;
    for (const Swatch &swatch : swatches)
        colours.append(swatch.rgb);
    return colours;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder nobody may write into: a read-only tmpfs for root (whom permissions do not stop), else mode 0500.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path) : m_path(path)
    {
        QDir().mkpath(path);
        if (geteuid() == 0)
            m_mounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", MS_RDONLY, "size=16k") == 0;
        else
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool isReadOnly() const { return m_mounted || geteuid() != 0; }

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace

class TestColourStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void nothingIsReadOrWrittenBeforeItIsNeeded();
    void historyKeepsTheLatestFirstWithoutRepeatsInARow();
    void historyKeepsAHundredColours();
    void historyIsKeptAcrossRuns();
    void removingFromTheHistoryKeepsWhatAnotherInstanceAdded();
    void twoInstancesInOneProcessLoseNothing();
    void twoProcessesAddingAtOnceLoseNothing();
    void killedWhileWritingLeavesAWholeFileAndNoLock();
    void corruptHistoryIsMovedAsideAndStartsEmpty();
    void fullDiskLeavesThePreviousFileWholeAndSaysSoOnce();
    void readOnlyFolderIsSaidOnceAndTheColoursStayForThisRun();
    void palettesAreMadeFilledReorderedAndRemoved();

private:
    QString folder() const { return m_dir->path() + QStringLiteral("/data"); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestColourStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestColourStore::nothingIsReadOrWrittenBeforeItIsNeeded()
{
    ColourStore store(folder());
    QVERIFY(!QFileInfo::exists(folder()));
    QVERIFY(store.History().isEmpty());
    QVERIFY(!QFileInfo::exists(folder()));
}

void TestColourStore::historyKeepsTheLatestFirstWithoutRepeatsInARow()
{
    ColourStore store(folder());
    QSignalSpy changed(&store, &ColourStore::historyChanged);
    for (const mixer::Rgb rgb : {mixer::Rgb{1, 2, 3}, mixer::Rgb{4, 5, 6}, mixer::Rgb{4, 5, 6}, mixer::Rgb{1, 2, 3}})
        store.AddToHistory(rgb);
    QCOMPARE(coloursOf(store.History()), (QList<mixer::Rgb>{{1, 2, 3}, {4, 5, 6}, {1, 2, 3}}));
    QCOMPARE(changed.count(), 4);
}

void TestColourStore::historyKeepsAHundredColours()
{
    ColourStore store(folder());
    for (int i = 0; i < 150; ++i)
        store.AddToHistory({i, 0, 0});
    const QList<Swatch> history = ColourStore(folder()).History();
    QCOMPARE(history.size(), ColourStore::kHistoryLength);
    QCOMPARE(history.first().rgb, (mixer::Rgb{149, 0, 0}));
    QCOMPARE(history.last().rgb, (mixer::Rgb{50, 0, 0}));
}

void TestColourStore::historyIsKeptAcrossRuns()
{
    ColourStore(folder()).AddToHistory({250, 150, 200});
    QCOMPARE(coloursOf(ColourStore(folder()).History()), (QList<mixer::Rgb>{{250, 150, 200}}));
    QVERIFY(contentsOf(folder() + QStringLiteral("/history.gpl")).startsWith("GIMP Palette\n"));
}

void TestColourStore::removingFromTheHistoryKeepsWhatAnotherInstanceAdded()
{
    ColourStore first(folder());
    ColourStore second(folder());
    first.AddToHistory({1, 1, 1});
    first.AddToHistory({2, 2, 2});
    QCOMPARE(first.History().size(), 2);
    second.AddToHistory({3, 3, 3});
    first.RemoveFromHistory(1); // {1, 1, 1} as the first instance shows it
    QCOMPARE(coloursOf(ColourStore(folder()).History()), (QList<mixer::Rgb>{{3, 3, 3}, {2, 2, 2}}));
}

void TestColourStore::twoInstancesInOneProcessLoseNothing()
{
    ColourStore first(folder());
    ColourStore second(folder());
    first.AddToHistory({1, 0, 0});
    second.AddToHistory({2, 0, 0});
    first.AddToHistory({3, 0, 0});
    QCOMPARE(coloursOf(first.History()), (QList<mixer::Rgb>{{3, 0, 0}, {2, 0, 0}, {1, 0, 0}}));
    first.AddToPalette(QStringLiteral("p"), {{7, 7, 7}, QStringLiteral("a")});
    second.AddToPalette(QStringLiteral("p"), {{8, 8, 8}, QStringLiteral("b")});
    QCOMPARE(first.LoadPalette(QStringLiteral("p")).swatches.size(), 2);
}

void TestColourStore::twoProcessesAddingAtOnceLoseNothing()
{
    QList<QProcess *> children;
    for (const char *channel : {"0", "1"}) {
        auto *child = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kChildFolder), folder());
        environment.insert(QLatin1String(kChildChannel), QLatin1String(channel));
        child->setProcessEnvironment(environment);
        child->start(QCoreApplication::applicationFilePath(), {});
        children.append(child);
    }
    for (QProcess *child : children) {
        QVERIFY(child->waitForFinished(60000));
        QCOMPARE(child->exitCode(), 0);
    }
    const QList<mixer::Rgb> history = coloursOf(ColourStore(folder()).History());
    QCOMPARE(history.size(), 100);
    for (int i = 1; i <= 50; ++i) {
        QVERIFY2(history.contains(mixer::Rgb{i, 0, 0}), qPrintable(QString::number(i)));
        QVERIFY2(history.contains(mixer::Rgb{0, i, 0}), qPrintable(QString::number(i)));
    }
    // Each process's own colours stay in the order it added them.
    QVERIFY(history.indexOf(mixer::Rgb{50, 0, 0}) < history.indexOf(mixer::Rgb{1, 0, 0}));
    QVERIFY(history.indexOf(mixer::Rgb{0, 50, 0}) < history.indexOf(mixer::Rgb{0, 1, 0}));
}

void TestColourStore::killedWhileWritingLeavesAWholeFileAndNoLock()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChildFolder), folder());
    environment.insert(QLatin1String(kChildChannel), QStringLiteral("2"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    const QString history = folder() + QStringLiteral("/history.gpl");
    // Killed in the middle of its writing: once the history is full, every write replaces a hundred lines.
    QTRY_VERIFY_WITH_TIMEOUT(ColourStore(folder()).History().size() == ColourStore::kHistoryLength, 30000);
    child.kill();
    QVERIFY(child.waitForFinished(10000));

    QString error;
    const std::optional<Palette> kept = GimpPalette::Read(history, &error);
    QVERIFY2(kept, qPrintable(error));
    QCOMPARE(kept->swatches.size(), ColourStore::kHistoryLength);
    // The lock of the killed process does not stop the next one.
    ColourStore next(folder());
    QSignalSpy problems(&next, &ColourStore::problem);
    next.AddToHistory({1, 2, 250});
    QCOMPARE(problems.count(), 0);
    QCOMPARE(ColourStore(folder()).History().first().rgb, (mixer::Rgb{1, 2, 250}));
}

void TestColourStore::corruptHistoryIsMovedAsideAndStartsEmpty()
{
    QVERIFY(QDir().mkpath(folder()));
    const QByteArray garbage("GIMP Palette\n12 34\n\x01\x02");
    QFile file(folder() + QStringLiteral("/history.gpl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();

    ColourStore store(folder());
    QSignalSpy problems(&store, &ColourStore::problem);
    QVERIFY(store.History().isEmpty());
    QCOMPARE(problems.count(), 1);
    QVERIFY2(problems.first().first().toString().contains(QStringLiteral("Zeile 2")),
             qPrintable(problems.first().first().toString()));
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("history.gpl.defekt-*")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(contentsOf(folder() + QLatin1Char('/') + aside.first()), garbage);

    store.AddToHistory({9, 9, 9});
    QCOMPARE(coloursOf(ColourStore(folder()).History()), (QList<mixer::Rgb>{{9, 9, 9}}));
    QCOMPARE(problems.count(), 1);
}

void TestColourStore::fullDiskLeavesThePreviousFileWholeAndSaysSoOnce()
{
    TinyTmpfs disk(8);
    const QString data = disk.isMounted() ? disk.filePath(QStringLiteral("data")) : folder();
    ColourStore store(data);
    QSignalSpy problems(&store, &ColourStore::problem);
    store.AddToHistory({1, 2, 3});
    const QByteArray before = contentsOf(data + QStringLiteral("/history.gpl"));
    QVERIFY(!before.isEmpty());
    {
        // A tmpfs of 8 KiB is full with one more file beside the history; elsewhere a file-size limit does it.
        QFile filler(data + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        if (disk.isMounted())
            while (filler.write(QByteArray(512, 'x')) > 0 && filler.flush())
                ;
        filler.close();
        FileSizeLimit limit(disk.isMounted() ? RLIM_INFINITY : 16);
        QVERIFY(disk.isMounted() || limit.isActive());
        for (int i = 0; i < 100; ++i)
            store.AddToHistory({i, 100, 100});
    }
    QCOMPARE(problems.count(), 1);
    QVERIFY2(problems.first().first().toString().contains(data), qPrintable(problems.first().first().toString()));
    QCOMPARE(contentsOf(data + QStringLiteral("/history.gpl")), before);
    // What could not be written is still there for this run.
    QCOMPARE(store.History().size(), 100);
    QCOMPARE(store.History().first().rgb, (mixer::Rgb{99, 100, 100}));
    QVERIFY(QDir(data).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("history.gpl.")).isEmpty());
}

void TestColourStore::readOnlyFolderIsSaidOnceAndTheColoursStayForThisRun()
{
    ReadOnlyFolder readOnly(folder());
    if (!readOnly.isReadOnly())
        QSKIP("no read-only tmpfs could be mounted");
    ColourStore store(folder());
    QSignalSpy problems(&store, &ColourStore::problem);
    store.AddToHistory({1, 2, 3});
    store.AddToHistory({4, 5, 6});
    QCOMPARE(problems.count(), 1);
    QVERIFY2(problems.first().first().toString().contains(folder()), qPrintable(problems.first().first().toString()));
    QCOMPARE(coloursOf(store.History()), (QList<mixer::Rgb>{{4, 5, 6}, {1, 2, 3}}));
}

void TestColourStore::palettesAreMadeFilledReorderedAndRemoved()
{
    ColourStore store(folder());
    QSignalSpy changed(&store, &ColourStore::palettesChanged);
    const QString name = QStringLiteral("Web/Print: 50% Grün");
    store.AddToPalette(name, {{1, 1, 1}, QStringLiteral("eins")});
    store.AddToPalette(name, {{2, 2, 2}, QStringLiteral("zwei")});
    store.AddToPalette(QStringLiteral("andere"), {{3, 3, 3}, {}});
    QCOMPARE(store.PaletteNames(), (QStringList{QStringLiteral("andere"), name}));

    Palette palette = ColourStore(folder()).LoadPalette(name);
    QCOMPARE(palette.name, name);
    QCOMPARE(palette.swatches.size(), 2);
    palette.swatches.move(1, 0);
    palette.swatches[0].name = QStringLiteral("zwei, umbenannt");
    store.SavePalette(palette);
    QVERIFY(ColourStore(folder()).LoadPalette(name) == palette);

    store.RemovePalette(QStringLiteral("andere"));
    QCOMPARE(store.PaletteNames(), (QStringList{name}));
    QCOMPARE(changed.count(), 5);
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kChildFolder))
        return runAsChild();
    TestColourStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_colourstore.moc"

// What stands under the names of the box file and the files beside it (the
// compaction file, the lock file, the cut files) when the store comes to
// them, or is put there while it works: a FIFO, a link to a file outside the
// box's folder, a link to nothing, a second name of that file, a directory,
// a file of gigabytes. Nothing waits on it, no file outside the folder
// changes, and the box loses nothing. Cut files of writes that did not end
// are kept, the newest few per box.
#include "box_test_support.h"
#include "support/test_case.h"

#include "boxstore/compaction_job.h"
#include "boxstore/side_file.h"
#include "support/owner_checks.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <cstring>

using namespace boxstore;
using std::filesystem::file_type;

namespace {

const QString kBoxName = QStringLiteral("history");

QStringList g_messages;
QtMessageHandler g_replaced = nullptr;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

// Records messages into g_messages until stopRecording(), which gives the
// test framework its handler back (QTest::ignoreMessage needs it).
void recordMessages()
{
    const QtMessageHandler replaced = qInstallMessageHandler(recordMessage);
    if (replaced != recordMessage)
        g_replaced = replaced;
}

void stopRecording()
{
    if (g_replaced)
        qInstallMessageHandler(std::exchange(g_replaced, nullptr));
}

std::map<Key, QString> rows(int count, const QString &prefix)
{
    std::map<Key, QString> model;
    for (int key = 0; key < count; ++key)
        model.emplace(key, prefix + QString::number(key));
    return model;
}

void put(Box &box, const std::map<Key, QString> &model)
{
    std::vector<std::pair<Key, Value>> entries;
    for (const auto &[key, text] : model)
        entries.emplace_back(key, Value(text));
    box.putAll(entries);
}

} // namespace

class TestBoxSideFiles : public testsupport::TestCase {
    Q_OBJECT

private:
    std::unique_ptr<boxtest::PlantingGround> _ground;
    std::unique_ptr<BoxStore> _store;

    QString folder() const { return _ground->boxes(); }
    QString boxPath() const { return boxFilePath(folder(), kBoxName); }

    std::shared_ptr<Box> reopen()
    {
        _store.reset();
        _store = std::make_unique<BoxStore>(folder());
        return _store->openBox(kBoxName);
    }

    bool plant(const QString &path, const QString &kind) { return _ground->plant(path, kind); }

    // The cut names a repair may take first, from now on for a few minutes:
    // one per second, with no number after the time.
    QStringList firstCutNames(const QString &suffix = QString()) const
    {
        QStringList names;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int second = 0; second < 300; ++second)
            names << boxPath() + kCutFileInfix +
                         now.addSecs(second).toString(QStringLiteral("yyyyMMdd-HHmmss")) + suffix;
        return names;
    }

    // The frames of model's rows, as a box file holds them.
    static QByteArray boxBytes(const std::map<Key, QString> &model)
    {
        BinaryWriter writer(nullptr);
        for (const auto &[key, text] : model) {
            const Value value(text);
            writer.writeFrame(key, &value);
        }
        return writer.takeBytes();
    }

    // A box file of model's rows followed by tail.
    QByteArray writeBoxFile(const std::map<Key, QString> &model, const QByteArray &tail)
    {
        const QByteArray bytes = boxBytes(model);
        boxtest::writeFile(boxPath(), bytes + tail);
        return bytes;
    }

    // A box file of the user's outside the box folder, 0644, holding model's rows.
    QString writeOutsideBox(const std::map<Key, QString> &model) const
    {
        const QString path = _ground->path() + "/outside/theirs.box";
        boxtest::writeFile(path, boxBytes(model));
        ::chmod(QFile::encodeName(path).constData(), 0644);
        return path;
    }

    // The box takes a write and keeps it: after reopening, the box holds
    // model and the write. The box is let go.
    bool keepsAWrite(std::shared_ptr<Box> &&box, std::map<Key, QString> model)
    {
        box->put(7, Value(QStringLiteral("seven")));
        box.reset();
        model[7] = "seven";
        return boxtest::sameEntries(*reopen(), model);
    }

    // The file holds bytes, has the mode and the owner, and one name.
    static bool keptAsItWas(const QString &path, const QByteArray &bytes, mode_t mode = 0644,
                            uid_t owner = ::geteuid())
    {
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return false;
        if ((status.st_mode & 07777) != mode || status.st_nlink != 1 || status.st_uid != owner) {
            qWarning("%s: mode %o, %d names, owner %d", qPrintable(path), status.st_mode & 07777,
                     int(status.st_nlink), int(status.st_uid));
            return false;
        }
        return boxtest::readFile(path) == bytes;
    }

private slots:
    void init()
    {
        _ground = std::make_unique<boxtest::PlantingGround>();
        QVERIFY(_ground->isReady());
        g_messages.clear();
    }
    void cleanup()
    {
        stopRecording();
        _store.reset();
        CompactionJob::probe = nullptr;
        _ground.reset();
        TestCase::cleanup();
    }

    // Whatever stands under the compaction file's name when a compaction
    // begins (a worker's, or one asked for) gives way to the copy; a
    // directory is set aside whole.
    void aCompactionTakesTheNameOfItsFile_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("onWorker");
        for (const QString &kind : boxtest::kPlantedKinds) {
            QTest::addRow("%s, on a worker", qPrintable(kind)) << kind << true;
            QTest::addRow("%s, asked for", qPrintable(kind)) << kind << false;
        }
    }
    void aCompactionTakesTheNameOfItsFile()
    {
        QFETCH(QString, planted);
        QFETCH(bool, onWorker);
        const QString compaction = compactionFilePath(folder(), kBoxName);
        std::shared_ptr<Box> box = reopen();
        std::map<Key, QString> model = rows(200, "row ");
        put(*box, model);
        const qint64 live = QFileInfo(boxPath()).size();
        QVERIFY(plant(compaction, planted));

        // 61 of 200 superseded make a compaction due; 10 do not.
        const std::map<Key, QString> again = rows(onWorker ? 61 : 10, "row ");
        for (const auto &[key, text] : again)
            box->put(key, Value(text));
        const bool directory = planted == QLatin1String("directory");
        if (onWorker) {
            QVERIFY(box->isCompacting());
            QTRY_VERIFY(!box->isCompacting());
        } else {
            box->compact();
        }
        QCOMPARE(box->supersededCount(), 0);
        QCOMPARE(QFileInfo(boxPath()).size(), live);
        QCOMPARE(boxtest::typeAt(compaction), file_type::not_found);
        QCOMPARE(boxtest::typeAt(compaction + ".set-aside"),
                 directory ? file_type::directory : file_type::not_found);
        QVERIFY(_ground->other().untouched());
        QVERIFY(_ground->fifosHoldNothing());
        QVERIFY(boxtest::sameEntries(*box, model));
        box.reset();
        QVERIFY(boxtest::sameEntries(*reopen(), model));
    }

    // At an opening, whatever stands under the compaction file's name
    // beside a whole box goes (a directory stays); without a box file, only
    // a file of the store's own (one name, a regular file) becomes the box:
    // anything else stays where it is and the box opens empty.
    void anOpeningTakesOnlyACopyOfItsOwnForTheBox_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("boxFile");
        for (const QString &kind : boxtest::kPlantedKinds) {
            QTest::addRow("%s, beside the box", qPrintable(kind)) << kind << true;
            QTest::addRow("%s, in the box's place", qPrintable(kind)) << kind << false;
        }
    }
    void anOpeningTakesOnlyACopyOfItsOwnForTheBox()
    {
        QFETCH(QString, planted);
        QFETCH(bool, boxFile);
        const QString compaction = compactionFilePath(folder(), kBoxName);
        const std::map<Key, QString> model = boxFile ? rows(50, "row ") : std::map<Key, QString>{};
        if (boxFile)
            writeBoxFile(model, {});
        QVERIFY(plant(compaction, planted));

        std::shared_ptr<Box> box = reopen();
        QVERIFY(boxtest::sameEntries(*box, model));
        // A file of gigabytes of the store's own is a copy: it became the box,
        // its zeros cut off as damage.
        const bool restored = !boxFile && planted == QLatin1String("huge");
        const bool stays = planted == QLatin1String("directory") || (!boxFile && !restored);
        QCOMPARE(boxtest::typeAt(compaction), stays ? boxtest::plantedType(planted) : file_type::not_found);
        QCOMPARE(boxtest::typeAt(boxPath()), file_type::regular);
        QVERIFY(isOwnSideFile(boxPath()));
        QVERIFY(_ground->other().untouched());
        QVERIFY(_ground->fifosHoldNothing());
        QCOMPARE(boxtest::cutFiles(folder(), kBoxName).size(), restored ? 1 : 0);
        // The box takes writes, and keeps them.
        box->put(7, Value(QStringLiteral("seven")));
        box.reset();
        std::map<Key, QString> written = model;
        written[7] = "seven";
        QVERIFY(boxtest::sameEntries(*reopen(), written));
        QVERIFY(_ground->other().untouched());
    }

    // The lock file is never opened through a link, a FIFO or a second name
    // of another file: what stands there goes, and a file of the box's own
    // takes the name (a directory stays, and the box does not open).
    void theLockIsTakenOnAFileOfItsOwn_data() { boxtest::addPlantedRows(); }
    void theLockIsTakenOnAFileOfItsOwn()
    {
        QFETCH(QString, planted);
        const QString lock = lockFilePath(folder(), kBoxName);
        const std::map<Key, QString> model = rows(50, "row ");
        const QByteArray bytes = writeBoxFile(model, {});
        QVERIFY(plant(lock, planted));

        std::shared_ptr<Box> box;
        try {
            box = reopen();
        } catch (const BoxError &error) {
            QCOMPARE(planted, QString("directory"));
            QCOMPARE(error.action(), BoxError::Action::openLockFile);
        }
        QCOMPARE(bool(box), planted != QLatin1String("directory"));
        if (box) {
            QVERIFY(isOwnSideFile(lock));
            QVERIFY(boxtest::sameEntries(*box, model));
            box->close();
            QCOMPARE(boxtest::typeAt(lock), file_type::not_found);
        } else {
            QCOMPARE(boxtest::typeAt(lock), file_type::directory);
        }
        QCOMPARE(boxtest::readFile(boxPath()), bytes);
        QVERIFY(_ground->other().untouched());
        QVERIFY(_ground->fifosHoldNothing());
    }

    // Whatever stands under the names a repair would take first is passed
    // over, never opened nor replaced: the cut bytes go to the next free
    // name, both where the tail is copied and where the whole file is kept.
    void aCutFileTakesAFreeName_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("longTail");
        for (const QString &kind : boxtest::kPlantedKinds) {
            QTest::addRow("%s, a short tail", qPrintable(kind)) << kind << false;
            QTest::addRow("%s, a long tail", qPrintable(kind)) << kind << true;
        }
    }
    void aCutFileTakesAFreeName()
    {
        QFETCH(QString, planted);
        QFETCH(bool, longTail);
        const std::map<Key, QString> model = rows(50, "row ");
        const QByteArray tail = longTail ? QByteArray(4096, 'x') : QByteArray("\x07xyz");
        const QByteArray bytes = writeBoxFile(model, tail);
        const QStringList taken = firstCutNames();
        for (const QString &name : taken)
            QVERIFY(plant(name, planted));

        std::shared_ptr<Box> box = reopen();
        QVERIFY(boxtest::sameEntries(*box, model));
        QCOMPARE(boxtest::readFile(boxPath()), bytes);
        QStringList made;
        for (const QString &name : boxtest::cutFiles(folder(), kBoxName)) {
            if (!taken.contains(folder() + QLatin1Char('/') + name))
                made << name;
        }
        QCOMPARE(made.size(), 1);
        const QString cut = folder() + QLatin1Char('/') + made.first();
        QVERIFY(isOwnSideFile(cut));
        QCOMPARE(boxtest::readFile(cut), longTail ? bytes + tail : tail);
        for (const QString &name : taken)
            QCOMPARE(boxtest::typeAt(name), boxtest::plantedType(planted));
        QVERIFY(_ground->other().untouched());
        QVERIFY(_ground->fifosHoldNothing());
    }

    // Each write cut off by a kill leaves a cut file, told once in the log;
    // a box keeps the newest three of them. Cut files of other damage, and
    // anything under such a name that is no file of the store's own, stay.
    void onlyTheNewestCutFilesOfUnfinishedWritesAreKept()
    {
        const std::map<Key, QString> model = rows(50, "row ");
        const QString unfinished = boxPath() + kCutFileInfix + "20200101-000000" + kUnfinishedWriteCutSuffix;
        const QString damage = boxPath() + kCutFileInfix + "20200101-000000";
        const QString planted = boxPath() + kCutFileInfix + "20200101-000001" + kUnfinishedWriteCutSuffix;
        boxtest::writeFile(unfinished, "an old write");
        boxtest::writeFile(damage, "old damage");
        QVERIFY(plant(planted, "directory"));
        recordMessages();
        QStringList kept;
        for (int kill = 0; kill < 5; ++kill) {
            // A write of one frame, its length still zero, as a kill leaves it.
            BinaryWriter writer(nullptr);
            const Value value(QStringLiteral("new %1").arg(kill));
            writer.writeFrame(1000 + kill, &value);
            QByteArray frame = writer.takeBytes();
            frame.replace(0, 4, QByteArray(4, '\0'));
            const QByteArray bytes = writeBoxFile(model, frame);
            boxtest::writeFile(slicedWriteFilePath(folder(), kBoxName),
                               QByteArray::number(bytes.size()) + ' ' + QByteArray::number(frame.size()));
            g_messages.clear();
            std::shared_ptr<Box> box = reopen();
            QVERIFY(boxtest::sameEntries(*box, model));
            QCOMPARE(boxtest::readFile(boxPath()), bytes);
            // One line tells the bytes and where they are.
            const QString offset = QStringLiteral("from offset %1").arg(bytes.size());
            QCOMPARE(g_messages.filter(offset).size(), 1);
            const QStringList now = boxtest::cutFiles(folder(), kBoxName).filter(kUnfinishedWriteCutSuffix);
            QStringList added;
            for (const QString &name : now) {
                if (!kept.contains(name) && folder() + QLatin1Char('/') + name != unfinished &&
                    folder() + QLatin1Char('/') + name != planted)
                    added << name;
            }
            QCOMPARE(added.size(), 1);
            QVERIFY2(g_messages.filter(offset).first().contains(added.first()),
                     qPrintable(g_messages.join('\n')));
            QCOMPARE(boxtest::readFile(folder() + QLatin1Char('/') + added.first()), frame);
            kept << added.first();
            if (kept.size() > Box::kKeptUnfinishedWriteCuts)
                kept.removeFirst();
            QStringList expected = kept;
            if (kill + 1 < Box::kKeptUnfinishedWriteCuts)
                expected << QFileInfo(unfinished).fileName();
            expected.sort();
            QStringList files = now;
            files.removeAll(QFileInfo(planted).fileName());
            files.sort();
            QCOMPARE(files, expected);
        }
        QCOMPARE(boxtest::readFile(damage), QByteArray("old damage"));
        QCOMPARE(boxtest::typeAt(planted), file_type::directory);
    }

    // A lock file the user may not open (another user's, left in the user's
    // own folder) is no lock of this user's: the name goes, a lock file of
    // the box's own takes it, and the box opens. Where the folder may not be
    // written to, the opening fails on the lock file, as it did.
    void aLockFileTheUserMayNotOpenGivesWay_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("writableFolder");
        QTest::newRow("the user's, unreadable") << "unreadable" << true;
        if (::geteuid() == 0) // only root can give a file away
            QTest::newRow("another user's") << "foreign" << true;
        QTest::newRow("the user's, unreadable, in a read-only folder") << "unreadable" << false;
        QTest::newRow("nothing, in a read-only folder") << QString() << false;
    }
    void aLockFileTheUserMayNotOpenGivesWay()
    {
        QFETCH(QString, left);
        QFETCH(bool, writableFolder);
        const QString lock = lockFilePath(folder(), kBoxName);
        const QByteArray native = QFile::encodeName(lock);
        const std::map<Key, QString> model = rows(50, "row ");
        const QByteArray bytes = writeBoxFile(model, {});
        if (!left.isEmpty()) {
            boxtest::writeFile(lock, "4711");
            QCOMPARE(::chmod(native.constData(), left == QLatin1String("foreign") ? 0600 : 0), 0);
        }
        if (left == QLatin1String("foreign"))
            QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        const QByteArray folderName = QFile::encodeName(folder());
        if (!writableFolder)
            QCOMPARE(::chmod(folderName.constData(), 0500), 0);

        std::shared_ptr<Box> box;
        std::optional<BoxError> failure;
        {
            // As root, file modes count only without the rights that override them.
            const testsupport::ScopedOwnerChecks ownerChecks;
            QVERIFY(ownerChecks.active());
            if (!left.isEmpty()) {
                const int fd = ::open(native.constData(), O_RDWR | O_NONBLOCK);
                QCOMPARE(fd, -1); // the user really may not open it
            }
            try {
                box = reopen();
            } catch (const BoxError &error) {
                failure = error;
            }
        }
        QCOMPARE(::chmod(folderName.constData(), 0700), 0);
        if (!writableFolder) {
            QVERIFY(failure);
            QCOMPARE(failure->action(), BoxError::Action::openLockFile);
            QVERIFY2(failure->message().contains(QString::fromLocal8Bit(std::strerror(EACCES))),
                     qPrintable(failure->message()));
            QCOMPARE(boxtest::typeAt(lock), left.isEmpty() ? file_type::not_found : file_type::regular);
        } else {
            QVERIFY2(!failure, qPrintable(failure ? failure->message() : QString()));
            QVERIFY(isOwnSideFile(lock));
            QVERIFY(boxtest::sameEntries(*box, model));
            box->close();
            QCOMPARE(boxtest::typeAt(lock), file_type::not_found);
        }
        QCOMPARE(boxtest::readFile(boxPath()), bytes);
    }

    // The box folder's name a link to a folder elsewhere (the user put the
    // boxes there): the boxes live there, and that folder keeps its mode.
    void aLinkedBoxFolderKeepsItsMode()
    {
        const QString elsewhere = _ground->path() + "/elsewhere";
        QVERIFY(QDir().mkpath(elsewhere));
        QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0755), 0);
        QVERIFY(QDir(folder()).removeRecursively());
        QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(folder()).constData()),
                 0);
        QVERIFY(keepsAWrite(reopen(), {}));
        QVERIFY(QFileInfo::exists(boxFilePath(elsewhere, kBoxName)));
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(elsewhere).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0755));
    }

    // A folder at the compaction file's name is set aside, whole, and said
    // once; the compactions that follow find the name free and say nothing.
    void aFolderAtTheCompactionNameIsSetAsideOnce()
    {
        const QString compaction = compactionFilePath(folder(), kBoxName);
        QVERIFY(plant(compaction, "directory"));
        boxtest::writeFile(compaction + "/kept", "the user's");
        std::shared_ptr<Box> box = reopen();
        std::map<Key, QString> model = rows(200, "row ");
        put(*box, model);
        const qint64 live = QFileInfo(boxPath()).size();
        recordMessages();
        for (int round = 0; round < 3; ++round) {
            for (const auto &[key, text] : rows(61, "row "))
                box->put(key, Value(text));
            QVERIFY(box->isCompacting());
            QTRY_VERIFY(!box->isCompacting());
            QCOMPARE(box->supersededCount(), 0);
            QCOMPARE(QFileInfo(boxPath()).size(), live);
        }
        stopRecording();
        QCOMPARE(g_messages.filter(compaction).size(), 1);
        QVERIFY2(g_messages.filter(compaction).first().contains(compaction + ".set-aside"),
                 qPrintable(g_messages.join('\n')));
        QCOMPARE(boxtest::readFile(compaction + ".set-aside/kept"), QByteArray("the user's"));
        QCOMPARE(boxtest::typeAt(compaction), file_type::not_found);
        box.reset();
        QVERIFY(boxtest::sameEntries(*reopen(), model));
    }

    // Whatever stands under the box file's name and is no file of the
    // user's own with that one name: a link to a box file of the user's
    // outside the folder, a link to nothing, a FIFO nobody writes to,
    // another user's file, a second name of that outside file. The opening
    // waits on nothing, and the file outside keeps its bytes and mode. What
    // stood there is set aside whole, said once, and the box starts without
    // a file; a second name gives the box a copy of the file's records in a
    // file of its own, the other name keeping the old.
    void theBoxLivesInAFileOfItsOwn_data()
    {
        QTest::addColumn<QString>("planted");
        for (const char *kind : {"link", "dangling link", "fifo", "hard link"})
            QTest::newRow(kind) << QString(kind);
        if (::geteuid() == 0) // only root can give a file away
            QTest::newRow("another user's file") << "foreign";
    }
    void theBoxLivesInAFileOfItsOwn()
    {
        QFETCH(QString, planted);
        const std::map<Key, QString> theirs = rows(30, "theirs ");
        const QByteArray bytes = boxBytes(theirs);
        const QString outside = writeOutsideBox(theirs);
        const QByteArray name = QFile::encodeName(boxPath());
        constexpr uid_t kOtherUser = 65534;
        if (planted == QLatin1String("foreign")) {
            boxtest::writeFile(boxPath(), bytes);
            QCOMPARE(::chmod(name.constData(), 0644), 0);
            QCOMPARE(::chown(name.constData(), kOtherUser, kOtherUser), 0);
        } else if (planted == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0); // nobody holds its other end
        } else {
            QVERIFY(boxtest::plant(boxPath(), planted, outside));
        }
        boxtest::OpenWatch watch(outside);
        QVERIFY(watch.isWatching());
        recordMessages();

        std::shared_ptr<Box> box = reopen();
        const bool secondName = planted == QLatin1String("hard link");
        const std::map<Key, QString> model = secondName ? theirs : std::map<Key, QString>{};
        QVERIFY(boxtest::sameEntries(*box, model));
        // The box's own file: a new one, the user's only.
        QVERIFY(isOwnSideFile(boxPath()));
        struct stat status {};
        QCOMPARE(::stat(name.constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0600));
        const QString aside = boxPath() + ".set-aside";
        if (secondName) {
            QCOMPARE(boxtest::typeAt(aside), file_type::not_found);
        } else {
            QVERIFY2(!watch.opened(), "the file a link named was opened");
            QCOMPARE(boxtest::typeAt(aside), planted == QLatin1String("foreign")
                                                 ? file_type::regular
                                                 : boxtest::plantedType(planted));
            QCOMPARE(g_messages.filter(aside).size(), 1);
        }
        if (planted == QLatin1String("foreign"))
            QVERIFY(keptAsItWas(aside, bytes, 0644, kOtherUser));
        QVERIFY(keptAsItWas(outside, bytes));

        // The box takes writes, and keeps them.
        QVERIFY(keepsAWrite(std::move(box), model));
        QVERIFY(keptAsItWas(outside, bytes));
        QCOMPARE(boxtest::typeAt(aside + "-2"), file_type::not_found);
        QCOMPARE(g_messages.filter(aside).size(), secondName ? 0 : 1);
    }

    // A folder under the box file's name is the user's: it stays, with
    // what it holds, and the box stays closed, telling why.
    void aFolderUnderTheBoxNameStays()
    {
        QCOMPARE(::mkdir(QFile::encodeName(boxPath()).constData(), 0700), 0);
        boxtest::writeFile(boxPath() + "/kept", "the user's");
        try {
            reopen();
            QFAIL("a box opened on a folder");
        } catch (const BoxError &error) {
            QCOMPARE(error.action(), BoxError::Action::openFile);
            QCOMPARE(error.path(), boxPath());
            QCOMPARE(error.reason(), QString::fromLocal8Bit(std::strerror(EISDIR)));
        }
        QCOMPARE(boxtest::readFile(boxPath() + "/kept"), QByteArray("the user's"));
        QCOMPARE(boxtest::typeAt(boxPath() + ".set-aside"), file_type::not_found);
    }

    // A second name of a damaged box file: the repair works on the box's
    // own copy, and the other name keeps every byte and its mode. Among such
    // names is the cut file of a repair cut off between its two steps (the
    // file as it was, under its cut name, before the new file took the
    // box's name).
    void aRepairLeavesASecondNameWhole_data()
    {
        QTest::addColumn<bool>("cutOff");
        QTest::newRow("a short damaged tail, a name outside") << false;
        QTest::newRow("a long damaged tail, a cut name beside it") << true;
    }
    void aRepairLeavesASecondNameWhole()
    {
        QFETCH(bool, cutOff);
        const std::map<Key, QString> model = rows(50, "row ");
        const QByteArray whole = boxBytes(model) + (cutOff ? QByteArray(4096, 'x') : QByteArray("\x07xyz"));
        const QString other =
            cutOff ? boxPath() + kCutFileInfix + "20200101-000000" : _ground->path() + "/outside/theirs.box";
        const mode_t mode = cutOff ? 0600 : 0644;
        boxtest::writeFile(other, whole);
        QCOMPARE(::chmod(QFile::encodeName(other).constData(), mode), 0);
        QCOMPARE(::link(QFile::encodeName(other).constData(), QFile::encodeName(boxPath()).constData()), 0);

        std::shared_ptr<Box> box = reopen();
        QVERIFY(boxtest::sameEntries(*box, model));
        QVERIFY(isOwnSideFile(boxPath()));
        QVERIFY(keptAsItWas(other, whole, mode));
        // The repair kept what it cut in a file of its own, as ever.
        QStringList made = boxtest::cutFiles(folder(), kBoxName);
        made.removeAll(QFileInfo(other).fileName());
        QCOMPARE(made.size(), 1);
        const QString cut = folder() + QLatin1Char('/') + made.first();
        QVERIFY(isOwnSideFile(cut));
        QCOMPARE(boxtest::readFile(cut), cutOff ? whole : whole.sliced(whole.size() - 4));

        QVERIFY(keepsAWrite(std::move(box), model));
        QVERIFY(keptAsItWas(other, whole, mode));
    }

    // A link to a file of the user's outside the folder, put under the box
    // file's name while a compaction runs: nothing opens what it names,
    // which keeps its bytes and mode. Put there before the copy reads the
    // box, it stays, and the compaction gives up; put there while the copy
    // runs, the copy of the box's own records takes the name.
    void aLinkPutUnderTheBoxDuringACompactionIsNeverOpened_data()
    {
        QTest::addColumn<bool>("beforeTheCopyReads");
        QTest::newRow("before the copy reads") << true;
        QTest::newRow("while the copy runs") << false;
    }
    void aLinkPutUnderTheBoxDuringACompactionIsNeverOpened()
    {
        QFETCH(bool, beforeTheCopyReads);
        const std::map<Key, QString> theirs = rows(200, "THEIRS ");
        const QByteArray bytes = boxBytes(theirs);
        const QString outside = writeOutsideBox(theirs);
        std::shared_ptr<Box> box = reopen();
        const std::map<Key, QString> model = rows(200, "row ");
        put(*box, model);
        // The box's file goes out of the way, still open in the box; the
        // probe runs on the worker, and may outlive this function.
        const QString moved = folder() + "/moved";
        const auto swapped = std::make_shared<std::atomic<bool>>(false);
        const CompactionJob::Step at =
            beforeTheCopyReads ? CompactionJob::Step::started : CompactionJob::Step::copying;
        CompactionJob::probe = [swapped, at, moved, outside, name = boxPath()](CompactionJob::Step step,
                                                                               const std::atomic<bool> &) {
            if (step != at || swapped->exchange(true))
                return;
            ::rename(QFile::encodeName(name).constData(), QFile::encodeName(moved).constData());
            ::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(name).constData());
        };
        boxtest::OpenWatch watch(outside);
        QVERIFY(watch.isWatching());
        if (beforeTheCopyReads)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Could not compact box: ") +
                                                                  QRegularExpression::escape(boxPath())));

        // 61 of 200 superseded make a compaction due.
        for (const auto &[key, text] : rows(61, "row "))
            box->put(key, Value(text));
        QVERIFY(box->isCompacting());
        QTRY_VERIFY(!box->isCompacting());
        CompactionJob::probe = nullptr; // no copy runs now
        QVERIFY(swapped->load());
        QVERIFY2(!watch.opened(), "the file the link named was opened");
        QVERIFY(keptAsItWas(outside, bytes));
        QVERIFY(boxtest::sameEntries(*box, model));
        if (beforeTheCopyReads) {
            QCOMPARE(boxtest::typeAt(boxPath()), file_type::symlink);
            QCOMPARE(box->supersededCount(), 61);
            // The box's file comes back under its name.
            QCOMPARE(::rename(QFile::encodeName(moved).constData(), QFile::encodeName(boxPath()).constData()),
                     0);
        } else {
            QVERIFY(isOwnSideFile(boxPath()));
            QCOMPARE(box->supersededCount(), 0);
        }
        QVERIFY(keepsAWrite(std::move(box), model));
        QVERIFY(keptAsItWas(outside, bytes));
    }
};

QTEST_GUILESS_MAIN(TestBoxSideFiles)
#include "test_box_side_files.moc"

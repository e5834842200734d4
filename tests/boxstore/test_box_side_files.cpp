// What stands under the names of the files beside a box (the compaction
// file, the lock file, the cut files) when the store comes to them: a FIFO,
// a link to a file outside the box's folder, a link to nothing, a second
// name of that file, a directory, a file of gigabytes. Nothing waits on it,
// no file outside the folder changes, and the box loses nothing. Cut files
// of writes that did not end are kept, the newest few per box.
#include "box_test_support.h"
#include "support/test_case.h"

#include "boxstore/side_file.h"
#include "support/owner_checks.h"

#include <QDateTime>
#include <QDir>
#include <QTest>

#include <cstring>

using namespace boxstore;
using std::filesystem::file_type;

namespace {

const QString kBoxName = QStringLiteral("history");

QStringList g_messages;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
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

    // A box file of model's rows followed by tail.
    QByteArray writeBoxFile(const std::map<Key, QString> &model, const QByteArray &tail)
    {
        BinaryWriter writer(nullptr);
        for (const auto &[key, text] : model) {
            const Value value(text);
            writer.writeFrame(key, &value);
        }
        const QByteArray bytes = writer.takeBytes();
        boxtest::writeFile(boxPath(), bytes + tail);
        return bytes;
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
        qInstallMessageHandler(nullptr);
        _store.reset();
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
        qInstallMessageHandler(recordMessage);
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
        qInstallMessageHandler(recordMessage);
        for (int round = 0; round < 3; ++round) {
            for (const auto &[key, text] : rows(61, "row "))
                box->put(key, Value(text));
            QVERIFY(box->isCompacting());
            QTRY_VERIFY(!box->isCompacting());
            QCOMPARE(box->supersededCount(), 0);
            QCOMPARE(QFileInfo(boxPath()).size(), live);
        }
        qInstallMessageHandler(nullptr);
        QCOMPARE(g_messages.filter(compaction).size(), 1);
        QVERIFY2(g_messages.filter(compaction).first().contains(compaction + ".set-aside"),
                 qPrintable(g_messages.join('\n')));
        QCOMPARE(boxtest::readFile(compaction + ".set-aside/kept"), QByteArray("the user's"));
        QCOMPARE(boxtest::typeAt(compaction), file_type::not_found);
        box.reset();
        QVERIFY(boxtest::sameEntries(*reopen(), model));
    }
};

QTEST_GUILESS_MAIN(TestBoxSideFiles)
#include "test_box_side_files.moc"

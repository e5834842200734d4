// The files kept beside a box, against whatever stands under their names: a
// new file never opens what exists there, a file is read only when it is
// the user's own regular file with one name and within its room, and a
// removal never reaches what a link names. Nothing waits on a FIFO.
#include "box_test_support.h"
#include "support/test_case.h"

#include "boxstore/side_file.h"

#include <QDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace boxstore;
using std::filesystem::file_type;

class TestSideFile : public testsupport::TestCase {
    Q_OBJECT

private:
    std::unique_ptr<boxtest::PlantingGround> _ground;

    QString sidePath() const { return _ground->boxes() + "/history.compact"; }
    bool plant(const QString &kind) { return _ground->plant(sidePath(), kind); }

private slots:
    void init()
    {
        _ground = std::make_unique<boxtest::PlantingGround>();
        QVERIFY(_ground->isReady());
    }
    void cleanup()
    {
        _ground.reset();
        TestCase::cleanup();
    }

    // Replacing: whatever stood there goes (a link itself, not what it
    // names), and the new file is the owner's only, empty and of one name;
    // a directory stays, and the creation fails.
    void aNewFileTakesThePlaceOfWhateverStoodThere_data()
    {
        boxtest::addPlantedRows();
        QTest::newRow("nothing") << QString();
    }
    void aNewFileTakesThePlaceOfWhateverStoodThere()
    {
        QFETCH(QString, planted);
        if (!planted.isEmpty())
            QVERIFY(plant(planted));

        QFile file;
        const std::optional<QString> failed = createSideFile(file, sidePath(), TakenName::replace);
        if (planted == QLatin1String("directory")) {
            QVERIFY(failed);
            QVERIFY(!file.isOpen());
            QCOMPARE(boxtest::typeAt(sidePath()), file_type::directory);
        } else {
            QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
            QCOMPARE(file.write("new"), qint64(3));
            file.close();
            struct stat status {};
            QCOMPARE(::lstat(QFile::encodeName(sidePath()).constData(), &status), 0);
            QVERIFY(S_ISREG(status.st_mode));
            QCOMPARE(status.st_mode & 07777, mode_t(0600));
            QCOMPARE(status.st_nlink, nlink_t(1));
            QCOMPARE(boxtest::readFile(sidePath()), QByteArray("new"));
        }
        QVERIFY(_ground->other().untouched());
        QVERIFY(_ground->fifosHoldNothing());
    }

    // Refusing: a taken name is left as it is, whatever it holds.
    void aTakenNameIsLeftAsItIs_data() { boxtest::addPlantedRows(); }
    void aTakenNameIsLeftAsItIs()
    {
        QFETCH(QString, planted);
        QVERIFY(plant(planted));

        QFile file;
        QVERIFY(createSideFile(file, sidePath(), TakenName::refuse));
        QVERIFY(!file.isOpen());
        QVERIFY(sideNameTaken(sidePath()));
        QCOMPARE(boxtest::typeAt(sidePath()), boxtest::plantedType(planted));
        QVERIFY(_ground->other().untouched());
        QVERIFY(_ground->fifosHoldNothing());
    }

    // Only the user's own regular file of one name, within its room, is
    // opened; a link to such a file is not, even where that file fits the
    // room. A FIFO that no one writes to is refused at once, not waited on.
    void onlyAFileOfTheUsersOwnIsRead_data()
    {
        boxtest::addPlantedRows();
        QTest::newRow("a FIFO with no writer") << QString("lone fifo");
        QTest::newRow("a file of its own") << QString("own");
        QTest::newRow("a file longer than its room") << QString("long");
        if (::geteuid() == 0) // only root can give a file away
            QTest::newRow("a file of another user") << QString("foreign");
    }
    void onlyAFileOfTheUsersOwnIsRead()
    {
        QFETCH(QString, planted);
        // Room for the file the links name: a link is refused for what it is.
        const qint64 room = _ground->other().bytes.size();
        if (planted == QLatin1String("own") || planted == QLatin1String("long") ||
            planted == QLatin1String("foreign"))
            boxtest::writeFile(sidePath(),
                               QByteArray(planted == QLatin1String("long") ? room + 1 : room, 'x'));
        else if (planted == QLatin1String("lone fifo"))
            QVERIFY(boxtest::plant(sidePath(), QStringLiteral("fifo"), _ground->other().path));
        else
            QVERIFY(plant(planted));
        if (planted == QLatin1String("foreign"))
            QCOMPARE(::chown(QFile::encodeName(sidePath()).constData(), 65534, 65534), 0);
        const bool own = planted == QLatin1String("own");

        QFile file;
        std::optional<QString> failed;
        QVERIFY(boxtest::endsWithoutWaitingOn(
            sidePath(), [&] { failed = openOwnSideFile(file, sidePath(), QIODevice::ReadOnly, room); }));
        QCOMPARE(!failed, own);
        QCOMPARE(file.isOpen(), own);
        if (own)
            QCOMPARE(file.readAll(), QByteArray(room, 'x'));
        // Its room aside, a file of its own is one.
        QCOMPARE(isOwnSideFile(sidePath()),
                 own || planted == QLatin1String("long") || planted == QLatin1String("huge"));
        QVERIFY(_ground->other().untouched());
    }

    // A removal takes the name away, never what it names; a directory stays.
    void aRemovalTakesTheNameOnly_data() { boxtest::addPlantedRows(); }
    void aRemovalTakesTheNameOnly()
    {
        QFETCH(QString, planted);
        QVERIFY(plant(planted));

        const bool directory = planted == QLatin1String("directory");
        QCOMPARE(removeSideName(sidePath()), !directory);
        QCOMPARE(sideNameTaken(sidePath()), directory);
        QVERIFY(_ground->other().untouched());
        QVERIFY(removeSideName(sidePath() + ".absent"));
    }

    // Setting aside: a directory under the name moves whole to a free name
    // beside it, and the new file takes the name; anything else goes as in
    // replacing. Whatever stands under the set-aside names stays, and the
    // next free one is taken.
    void aDirectoryIsSetAsideWhole_data()
    {
        QTest::addColumn<QString>("asideTaken"); // what stands at "<name>.set-aside" already
        QTest::newRow("a free name") << QString();
        for (const QString &kind : boxtest::kPlantedKinds)
            QTest::addRow("%s at the set-aside name", qPrintable(kind)) << kind;
    }
    void aDirectoryIsSetAsideWhole()
    {
        QFETCH(QString, asideTaken);
        QVERIFY(plant("directory"));
        boxtest::writeFile(sidePath() + "/kept", "the user's");
        const QString first = sidePath() + ".set-aside";
        if (!asideTaken.isEmpty())
            QVERIFY(_ground->plant(first, asideTaken));
        const QString aside = asideTaken.isEmpty() ? first : first + "-2";

        QFile file;
        const std::optional<QString> failed = createSideFile(file, sidePath(), TakenName::setAside);
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        QCOMPARE(file.write("new"), qint64(3));
        file.close();
        QVERIFY(isOwnSideFile(sidePath()));
        QCOMPARE(boxtest::readFile(sidePath()), QByteArray("new"));
        QCOMPARE(boxtest::typeAt(aside), file_type::directory);
        QCOMPARE(boxtest::readFile(aside + "/kept"), QByteArray("the user's"));
        if (!asideTaken.isEmpty())
            QCOMPARE(boxtest::typeAt(first), boxtest::plantedType(asideTaken));
        QVERIFY(_ground->other().untouched());
        QVERIFY(_ground->fifosHoldNothing());
    }
};

QTEST_GUILESS_MAIN(TestSideFile)
#include "test_side_file.moc"

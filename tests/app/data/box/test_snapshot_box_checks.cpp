// Boxes of snapshot records (widgets holding their rows and points, and a
// list of point lists) opened through the app's record adapters. Opening
// checks each frame while walking its bytes once; it must keep what the
// store promises: a damaged tail is cut off and kept beside the box, a whole
// frame that cannot be read fails the opening and leaves the file as it was
// (the reader fails on it alike, with the same reason), and what opens reads
// back whole. Small files are read at once, large ones in pieces: both ways.
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/helpers/box_functions.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "boxstore/box_test_support.h"
#include "boxstore/crc32.h"
#include "boxstore/frame.h"
#include "support/test_case.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>

using namespace boxstore;

namespace {

constexpr int kSnapshotId = 4;
constexpr int kWidgetId = 20;
constexpr int kRowId = 21;
constexpr int kPointId = 22;

using boxtest::readFile;
using boxtest::writeFile;

QByteArray uint32Bytes(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A generic list of stored values (tag 10).
QByteArray listBytes(const QList<QByteArray> &items)
{
    QByteArray bytes = QByteArray(1, char(ListTag)) + uint32Bytes(quint32(items.size()));
    for (const QByteArray &item : items)
        bytes += item;
    return bytes;
}

using Fields = QList<QPair<int, QByteArray>>;

// A record in the field-numbered layout, fields as given (any order, any count).
QByteArray recordBytes(int typeId, const Fields &fields)
{
    QByteArray bytes = QByteArray(1, char(typeId + 32)) + char(fields.size());
    for (const auto &[number, value] : fields)
        bytes += char(number) + value;
    return bytes;
}

// A frame with an integer key and a good CRC around a stored value.
QByteArray frameBytes(quint32 key, const QByteArray &value)
{
    QByteArray frame =
        uint32Bytes(quint32(4 + 1 + 4 + value.size() + 4)) + char(IntKeyKind) + uint32Bytes(key) + value;
    return frame + uint32Bytes(boxstore::crc32(frame.constData(), size_t(frame.size())));
}

std::shared_ptr<ChartSampleData> point(int i)
{
    auto p = std::make_shared<ChartSampleData>();
    p->x = Value(QStringLiteral("05-%1").arg(1 + i % 28, 2, 10, QChar('0')));
    p->y = Value(100.0 + i);
    p->yValue = Value(i);
    return p;
}

std::shared_ptr<DemoUsageModel> widget(int i)
{
    auto w = std::make_shared<DemoUsageModel>();
    w->title = QStringLiteral("Tower %1").arg(i);
    w->status = true;
    w->basicWidgetId = BasicWidgetId::chart1;
    for (int r = 0; r < 4; ++r) {
        auto row = std::make_shared<DemoUsageModelData>();
        row->setDayTotal(Value(10.0 * r + i));
        row->setDate(Value(QStringLiteral("2024-05-0%1").arg(r + 1)));
        row->setValI(ValueList{Value(ValueMap{{Value("value"), Value(r)}})});
        w->data.push_back(row);
    }
    w->barData = {point(i), point(i + 1)};
    return w;
}

std::shared_ptr<UserNotificationModel> snapshot(int i)
{
    auto s = std::make_shared<UserNotificationModel>();
    s->userNotificationId = i;
    s->notificationId = 7;
    s->notificationName = QStringLiteral("Energy %1").arg(i);
    s->createdTime = QStringLiteral("2024-05-01 10:00");
    s->userId = 5;
    s->isChartData = true;
    for (int w = 0; w < 3; ++w)
        s->chartData.push_back(widget(i + w));
    return s;
}

} // namespace

class TestSnapshotBoxChecks : public testsupport::TestCase {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BoxStore> _store;
    // The app's adapters, for the bytes the tests build and compare (the
    // table functions run before any store exists).
    AdapterRegistry _registry;

    std::unique_ptr<BoxStore> newStore() const
    {
        auto store = std::make_unique<BoxStore>(_dir->path());
        for (auto &adapter : box_functions::recordAdapters())
            store->registerAdapter(std::move(adapter));
        return store;
    }
    QString boxPath(const QString &name) const { return _dir->path() + "/" + name + kBoxFileExtension; }
    QStringList cutFiles(const QString &name) const { return boxtest::cutFiles(_dir->path(), name); }
    const AdapterRegistry &registry() const { return _registry; }

    QByteArray encode(const Value &value) const
    {
        BinaryWriter writer(&registry());
        writer.writeValue(value);
        return writer.toByteArray();
    }
    // The reader's own verdict on stored bytes: the value, or its error.
    Value decode(const QByteArray &bytes) const
    {
        BinaryReader reader(bytes.constData(), bytes.size(), &registry());
        return reader.readValue();
    }

    // The stored fields of snapshot(1) as the writer gives them, by number,
    // with the point lists (field 19) and widgets (field 18) in parts of their
    // own, so that a row can put something else in any one of them.
    struct Parts {
        Fields fields; // 0 to 17
        QList<QByteArray> widgets;
        QList<QList<QByteArray>> points;
        Fields extra;          // appended as they are
        bool reversed = false; // fields in descending number order
    };
    Parts parts() const
    {
        const auto s = snapshot(1);
        Parts p;
        const QByteArray whole = encode(Value(s));
        // Fields 0 to 17 from the writer's own bytes: the record read back
        // field by field, each written again.
        BinaryReader reader(whole.constData() + 1, whole.size() - 1, &registry());
        const FieldTable table = reader.readFields();
        for (int number = 0; number <= 17; ++number)
            p.fields.append({number, encode(table.value(number))});
        for (const auto &w : s->chartData)
            p.widgets.append(encode(Value(w)));
        for (const auto &list : s->chartSampleData()) {
            QList<QByteArray> items;
            for (const auto &item : list)
                items.append(encode(Value(item)));
            p.points.append(items);
        }
        return p;
    }
    static QByteArray snapshotBytes(const Parts &p)
    {
        Fields fields = p.fields;
        QList<QByteArray> lists;
        for (const QList<QByteArray> &list : p.points)
            lists.append(listBytes(list));
        fields.append({18, listBytes(p.widgets)});
        fields.append({19, listBytes(lists)});
        fields += p.extra;
        if (p.reversed)
            std::reverse(fields.begin(), fields.end());
        return recordBytes(kSnapshotId, fields);
    }

    // A good point's fields with one of them replaced.
    QByteArray pointWith(int number, const QByteArray &value) const
    {
        Fields fields{{0, encode(Value("05-02"))}, {1, encode(Value(3.5))}, {3, encode(Value(2))}};
        bool replaced = false;
        for (auto &field : fields) {
            if (field.first == number) {
                field.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            fields.append({number, value});
        return recordBytes(kPointId, fields);
    }

    // A box file of good snapshot frames, the given frame (at the returned
    // offset), one good frame after it and a torn tail. large: a frame of
    // 33 MB first, so that the file is read in pieces.
    std::pair<QByteArray, qint64> fileAround(const QByteArray &frame, bool large) const
    {
        QByteArray bytes;
        if (large)
            bytes += frameBytes(100, encode(Value(QByteArray(33 << 20, 'p'))));
        for (int key = 1; key <= 3; ++key)
            bytes += frameBytes(quint32(key), encode(Value(snapshot(key))));
        const qint64 at = bytes.size();
        bytes += frame + frameBytes(9, encode(Value(snapshot(9)))) + QByteArray("torn");
        return {bytes, at};
    }

private slots:
    void initTestCase()
    {
        for (auto &adapter : box_functions::recordAdapters())
            _registry.registerAdapter(std::move(adapter));
    }
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        _store = newStore();
    }
    void cleanup()
    {
        _store.reset();
        _dir.reset();
        TestCase::cleanup();
    }

    // Snapshots written by the store open again and read back byte for byte,
    // in both reading ways.
    void storedSnapshotsReadBackWhole_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("read at once") << false;
        QTest::newRow("read in pieces") << true;
    }
    void storedSnapshotsReadBackWhole()
    {
        QFETCH(bool, large);
        auto box = _store->openBox("snapshots");
        if (large)
            box->put(100, Value(QByteArray(33 << 20, 'p')));
        std::vector<std::pair<Key, Value>> rows;
        for (int i = 1; i <= 20; ++i)
            rows.emplace_back(i, Value(snapshot(i)));
        box->putAll(rows);
        box->put(3, Value(snapshot(33)));
        box->close();
        QCOMPARE(QFileInfo(boxPath("snapshots")).size() > Box::kWholeReadBytes, large);

        _store = newStore();
        box = _store->openBox("snapshots");
        QCOMPARE(box->length(), qsizetype(large ? 21 : 20));
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(encode(box->get(i)), encode(Value(snapshot(i == 3 ? 33 : i))));
        const auto read = box->get(5).as<UserNotificationModel>();
        QVERIFY(read);
        const widget_points::PointLists points = read->chartSampleData();
        QCOMPARE(points.size(), size_t(3));
        QCOMPARE(points[2][3]->x.toText(), QStringLiteral("05-04"));
        QCOMPARE(points[2][3]->y, Value(37.0));
        QCOMPARE(read->chartData[1]->data[2]->valI().size(), size_t(1));
        QVERIFY(cutFiles("snapshots").isEmpty());
    }

    // Snapshots laid out as no writer of this version lays them out, but as
    // the reader reads them: each opens, and reads as the reader reads it.
    void handBuiltSnapshotsThatReadOpen_data()
    {
        QTest::addColumn<QByteArray>("value");
        Parts p = parts();
        Parts reversed = p;
        reversed.reversed = true;
        QTest::newRow("fields in descending order") << snapshotBytes(reversed);

        Parts unknown = p;
        unknown.extra.append({40, listBytes({listBytes(p.points[0]), encode(Value("x"))})});
        QTest::newRow("a field number the record lacks, holding point lists") << snapshotBytes(unknown);

        Parts replaced = p;
        replaced.points[1][2] = recordBytes(kPointId, {{1, encode(Value("12"))}, {1, encode(Value(12.0))}});
        QTest::newRow("a point's y as text, given again as a number") << snapshotBytes(replaced);

        Parts older = p;
        older.fields = older.fields.mid(0, 13);
        older.points.clear();
        older.widgets.clear();
        QTest::newRow("an older snapshot without fields 13 to 19") << recordBytes(kSnapshotId, older.fields);

        Parts typed = p;
        // valueIn (field 19 of a row) as a list of integers (tag 6), which the
        // reader takes as a generic list.
        const QByteArray ints = QByteArray(1, char(IntListTag)) + uint32Bytes(1) + QByteArray(8, '\0');
        const QByteArray row = recordBytes(kRowId, {{19, ints}});
        typed.widgets[0] = recordBytes(
            kWidgetId, {{0, encode(Value("w"))}, {1, listBytes({row, row})}, {2, encode(Value(true))}});
        QTest::newRow("a row's list in the integer list form") << snapshotBytes(typed);
    }
    void handBuiltSnapshotsThatReadOpen()
    {
        QFETCH(QByteArray, value);
        const Value expected = decode(value); // the reader takes it
        const auto [bytes, at] = fileAround(frameBytes(50, value), false);
        writeFile(boxPath("built"), bytes);
        std::shared_ptr<Box> box;
        try {
            box = _store->openBox("built");
        } catch (const BoxError &error) {
            QFAIL(qPrintable(error.message()));
        }
        QVERIFY(box->containsKey(50));
        QCOMPARE(encode(box->get(50)), encode(expected));
        QCOMPARE(box->length(), qsizetype(5));
        // Only the torn tail is cut.
        QCOMPARE(box->writeOffset(), bytes.size() - 4);
    }

    // The points a snapshot shows are built from its rows: stored point
    // lists (written for whoever reads the file, or by an older version
    // with another rule) are checked when the box opens, never read back.
    void storedPointsAreNotReadBack()
    {
        Parts p = parts();
        p.points[0][0] = pointWith(1, encode(Value(999.0)));
        p.points[2].removeLast();
        const auto [bytes, at] = fileAround(frameBytes(50, snapshotBytes(p)), false);
        writeFile(boxPath("built"), bytes);
        const auto read = _store->openBox("built")->get(50).as<UserNotificationModel>();
        QVERIFY(read);
        const widget_points::PointLists points = read->chartSampleData();
        const widget_points::PointLists fromRows = snapshot(1)->chartSampleData();
        QCOMPARE(points.size(), fromRows.size());
        QCOMPARE(points[0][0]->y, Value(1.0));
        QCOMPARE(points[2].size(), size_t(4));
        for (size_t w = 0; w < points.size(); ++w)
            for (size_t i = 0; i < points[w].size(); ++i)
                QCOMPARE(encode(Value(points[w][i])), encode(Value(fromRows[w][i])));
    }

    // A whole frame that cannot be read, somewhere deep in a snapshot: the
    // reader fails on its bytes, and the opening fails with the same reason,
    // naming the box and the frame's offset; the file stays byte for byte
    // and nothing is cut, whichever way the file is read.
    void unreadableSnapshotFailsTheOpening_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("large");
        const Parts p = parts();
        const auto row = [&](const char *name, const QByteArray &value, const char *reason,
                             bool large = false) {
            QTest::newRow(name) << value << QString::fromLatin1(reason) << large;
        };

        Parts textY = p;
        textY.points[1][2] = pointWith(1, encode(Value("12")));
        const char *pointY = "Cannot read ChartSampleData: field 1 is missing or of the wrong type.";
        row("a point's y as text, deep in the second list", snapshotBytes(textY), pointY);
        row("the same, read in pieces", snapshotBytes(textY), pointY, true);

        Parts rowAsPoint = p;
        rowAsPoint.points[2][1] = encode(Value(widget(1)->data[0]));
        const char *field19 = "Cannot read UserNotificationModel: field 19 is missing or of the wrong type.";
        row("a widget row in place of a point", snapshotBytes(rowAsPoint), field19);

        Parts nullPoint = p;
        nullPoint.points[0][3] = encode(Value());
        row("null among the points", snapshotBytes(nullPoint), field19);

        Fields flat = p.fields;
        flat.append({18, listBytes(p.widgets)});
        flat.append({19, listBytes(p.points[0])});
        row("points where point lists belong", recordBytes(kSnapshotId, flat), field19);

        Parts noStatus = p;
        noStatus.widgets[1] = recordBytes(kWidgetId, {{0, encode(Value("w"))}, {1, listBytes({})}});
        row("a widget without its status", snapshotBytes(noStatus),
            "Cannot read DemoUsageModel: field 2 is missing or of the wrong type.", false);

        Parts titleTwice = p;
        titleTwice.widgets[2] = recordBytes(
            kWidgetId,
            {{0, encode(Value("w"))}, {1, listBytes({})}, {2, encode(Value(true))}, {0, encode(Value())}});
        row("a widget's title given twice, the last null", snapshotBytes(titleTwice),
            "Cannot read DemoUsageModel: field 0 is missing or of the wrong type.");

        Parts noId = p;
        noId.fields.removeFirst();
        row("a snapshot without its id", snapshotBytes(noId),
            "Cannot read UserNotificationModel: field 0 is missing or of the wrong type.", true);

        Parts badText = p;
        badText.points[1][0] = pointWith(0, QByteArray(1, char(TextTag)) + uint32Bytes(2) + "\xc3\x28");
        row("bad UTF-8 in a point's x", snapshotBytes(badText), "Text is not valid UTF-8.");

        Parts reserved = p;
        reserved.points[2][3] = pointWith(8, QByteArray(1, char(14)));
        row("a reserved tag in a point", snapshotBytes(reserved),
            "Cannot read, unknown typeId: 14. Did you forget to register an adapter?");

        // Lists inside a row's any-value field, deep enough that with the
        // snapshot, its widget list, the widget, its row list and the row
        // around them they pass the nesting limit.
        Parts deep = p;
        const QByteArray nested = (QByteArray(1, char(ListTag)) + uint32Bytes(1)).repeated(kMaxNesting - 4) +
                                  QByteArray(1, char(NullTag));
        const QByteArray deepRow = recordBytes(kRowId, {{9, nested}});
        deep.widgets[0] = recordBytes(
            kWidgetId, {{0, encode(Value("w"))}, {1, listBytes({deepRow})}, {2, encode(Value(true))}});
        row("values nested too deep inside a row", snapshotBytes(deep), "Values are nested too deeply.");

        // A refused field before damage: the damage is what both report.
        // The last point claims 19 fields and ends after its first.
        Parts refusedThenCut = p;
        refusedThenCut.fields[5].second = encode(Value(5));
        refusedThenCut.points[2][3] =
            QByteArray(1, char(kPointId + 32)) + char(19) + char(0) + encode(Value("x"));
        row("a refused text, then a point cut short by the frame's end", snapshotBytes(refusedThenCut),
            "Not enough bytes available.");
    }
    void unreadableSnapshotFailsTheOpening()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, reason);
        QFETCH(bool, large);
        // The reader itself refuses the value, for this reason.
        try {
            decode(value);
            QFAIL("the reader read the value");
        } catch (const BoxError &error) {
            QCOMPARE(error.message(), reason);
        }
        const auto [bytes, at] = fileAround(frameBytes(50, value), large);
        QCOMPARE(bytes.size() > Box::kWholeReadBytes, large);
        writeFile(boxPath("bad"), bytes);
        boxtest::refusesUnreadableFrame([this] { return newStore(); }, _store, _dir->path(), "bad", bytes, at,
                                        reason);
    }

    // A damaged tail among snapshot frames: the frames before it open and
    // read back whole; the file is cut at the damage and the cut bytes are
    // kept beside it.
    void damagedSnapshotFramesAreCut_data()
    {
        QTest::addColumn<int>("damage"); // 0 torn tail, 1 CRC, 2 length below 8, 3 length near 4 GiB
        QTest::addColumn<int>("keptFrames");
        QTest::addColumn<bool>("large");
        QTest::newRow("torn tail") << 0 << 2 << false;
        QTest::newRow("crc mismatch in frame 2 of 3") << 1 << 1 << false;
        QTest::newRow("crc mismatch deep in the points of frame 2, read in pieces") << 4 << 1 << true;
        QTest::newRow("length below 8 in frame 2") << 2 << 1 << false;
        QTest::newRow("length near 4 GiB in frame 2, read in pieces") << 3 << 1 << true;
    }
    void damagedSnapshotFramesAreCut()
    {
        QFETCH(int, damage);
        QFETCH(int, keptFrames);
        QFETCH(bool, large);
        QByteArray bytes = large ? frameBytes(100, encode(Value(QByteArray(33 << 20, 'p')))) : QByteArray();
        std::vector<qint64> ends;
        for (int key = 1; key <= 3; ++key) {
            bytes += frameBytes(quint32(key), encode(Value(snapshot(key))));
            ends.push_back(bytes.size());
        }
        if (damage == 0)
            bytes.chop(3);
        else if (damage == 1)
            bytes[ends[0] + 12] = char(bytes[ends[0] + 12] ^ 0x20);
        else if (damage == 2)
            qToLittleEndian<quint32>(3, bytes.data() + ends[0]);
        else if (damage == 3)
            qToLittleEndian<quint32>(0xFFFFFFF0u, bytes.data() + ends[0]);
        else
            bytes[ends[1] - 40] = char(bytes[ends[1] - 40] ^ 0x01);
        writeFile(boxPath("damaged"), bytes);

        auto box = _store->openBox("damaged");
        const qint64 goodEnd = ends[size_t(keptFrames - 1)];
        QCOMPARE(box->length(), qsizetype(keptFrames + (large ? 1 : 0)));
        for (int key = 1; key <= keptFrames; ++key)
            QCOMPARE(encode(box->get(key)), encode(Value(snapshot(key))));
        QVERIFY(!box->containsKey(3));
        QCOMPARE(QFileInfo(boxPath("damaged")).size(), goodEnd);
        QCOMPARE(box->writeOffset(), goodEnd);
        const QStringList cut = cutFiles("damaged");
        QCOMPARE(cut.size(), 1);
        // The cut bytes alone, or (a tail longer than what stays) the file as
        // it was, the cut bytes from goodEnd on.
        const QByteArray kept = readFile(_dir->filePath(cut.first()));
        QVERIFY(kept == (bytes.size() - goodEnd > goodEnd ? bytes : bytes.mid(goodEnd)));
        box->put(9, Value(snapshot(9)));
        _store = newStore();
        QCOMPARE(encode(_store->openBox("damaged")->get(9)), encode(Value(snapshot(9))));
    }

    // The check that opening makes and the reader agree on any bytes: the
    // same bytes taken, or the same error. Snapshot bytes with one or two
    // bytes changed (to a random value, or to a tag) reach every codec's
    // check and every failure of the walk.
    void checkAgreesWithTheReaderOnChangedBytes()
    {
        const QByteArray whole = encode(Value(snapshot(4)));
        const auto outcome = [this](const QByteArray &bytes, bool check) {
            BinaryReader reader(bytes.constData(), bytes.size(), &registry());
            try {
                if (check)
                    reader.skipValue();
                else
                    (void)reader.readValue();
                return QStringLiteral("took %1 bytes").arg(reader.position());
            } catch (const BoxError &error) {
                return error.message();
            }
        };
        QRandomGenerator random(20240502);
        int refused = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = whole;
            for (int change = 0; change < 1 + round % 2; ++change) {
                const int at = random.bounded(int(bytes.size()));
                bytes[at] = random.bounded(2) ? char(random.bounded(256)) : char(random.bounded(13));
            }
            const QString read = outcome(bytes, false);
            QCOMPARE(outcome(bytes, true), read);
            refused += read.startsWith(QLatin1String("took")) ? 0 : 1;
        }
        // Both ways were taken often.
        QVERIFY2(refused > 300 && refused < 2700, qPrintable(QString::number(refused)));
    }

    // Any one byte of a file of snapshot frames changed: the opening never
    // fails (the CRC finds the damage), and every frame before the changed
    // byte opens, nothing after it.
    void randomDamageNeverFailsOpening()
    {
        QByteArray whole;
        std::vector<qint64> ends{0};
        for (int key = 1; key <= 4; ++key) {
            whole += frameBytes(quint32(key), encode(Value(snapshot(key))));
            ends.push_back(whole.size());
        }
        QRandomGenerator random(20240501);
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes = whole;
            const int at = random.bounded(int(bytes.size()));
            bytes[at] = char(bytes[at] ^ (1 + random.bounded(255)));
            writeFile(boxPath("random"), bytes);
            _store = newStore();
            auto box = _store->openBox("random");
            const int kept =
                int(std::prev(std::upper_bound(ends.begin(), ends.end(), qint64(at))) - ends.begin());
            QCOMPARE(box->length(), qsizetype(kept));
            for (int key = 1; key <= kept; ++key)
                QCOMPARE(encode(box->get(key)), encode(Value(snapshot(key))));
            _store.reset();
            for (const QString &cut : cutFiles("random"))
                QFile::remove(_dir->filePath(cut));
        }
    }
};

QTEST_GUILESS_MAIN(TestSnapshotBoxChecks)
#include "test_snapshot_box_checks.moc"

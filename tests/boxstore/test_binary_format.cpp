// Byte-level format of box values and frames.
#include "box_test_support.h"

#include "boxstore/box_error.h"
#include "boxstore/frame_loader.h"
#include "support/test_case.h"

#include <QTest>
#include <QtEndian>

#include <cmath>
#include <limits>

#include <zlib.h>

using namespace boxstore;
using boxtest::Sample;
using boxtest::SampleAdapter;

// The test tables below carry a Value in a column, and addColumn<Value>() and QFETCH look the type
// up in Qt's meta-type system.
Q_DECLARE_METATYPE(boxstore::Value)

namespace {

// A frame around the given body with a correct length and CRC.
QByteArray frameAround(const QByteArray &body)
{
    // The first four bytes hold the place of the length, which is filled in before the checksum is
    // taken, as the checksum covers it too.
    QByteArray frame(4, '\0');
    // The length counts the whole frame, its own four bytes and the four of the CRC included: a
    // body of 14 bytes gives 22.
    qToLittleEndian<quint32>(quint32(body.size() + 8), frame.data());
    frame += body;
    QByteArray crc(4, '\0');
    // The CRC runs over length and body, so it must come after the length is set and cannot
    // include itself. The value 0 is zlib's start value for a new checksum.
    qToLittleEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef *>(frame.constData()), uInt(frame.size()))),
        crc.data());
    return frame + crc;
}

// The eight bytes of the double's bit pattern, lowest byte first: 1.0 becomes 00 00 00 00 00 00 f0
// 3f. With a tag 01 or 02 in front, that is a stored integer or real.
QByteArray doubleBytes(double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(std::bit_cast<quint64>(value), bytes.data());
    return bytes;
}

// Base and Derived exist for the adapter lookup tests. The virtual destructor makes them
// polymorphic, and x lets a test see that a base view reads the right sub-object.
struct Base {
    virtual ~Base() = default;
    int x = 1;
};
struct Derived : Base {};

// An adapter that differs from its siblings only in its type and id. It writes a single byte and
// reads the same single byte back, so the two stay in step, but the record's content is lost:
// read() returns a default T. That suffices where a test only asks which adapter was picked.
template <class T, int Id> class MarkerAdapter : public TypeAdapterFor<T> {
public:
    int typeId() const override { return Id; }
    void write(BinaryWriter &writer, const T &) const override { writer.writeByte(Id); }
    T read(BinaryReader &reader) const override
    {
        reader.readByte();
        return T();
    }
};

} // namespace

// Checks the format from both sides: fixed bytes against what the writer makes and the reader
// accepts, and values against their own round trip. QtTest runs each slot once, or once per row
// where a slot of the same name ending in _data fills a table. A change that breaks the fixed
// bytes also makes box files already written unreadable.
class TestBinaryFormat : public testsupport::TestCase {
    Q_OBJECT

private:
    // Shared by all the slots and never reset, so a test that needs conflicting adapters builds a
    // local registry instead.
    AdapterRegistry _registry;

    // The value alone, tag first, without key, length or CRC.
    QByteArray encode(const Value &value)
    {
        BinaryWriter writer(&_registry);
        writer.writeValue(value);
        return writer.toByteArray();
    }
    // Reads one value and expects it to use up the bytes. A remainder only gives a warning, and
    // the value is still returned, so a caller that must rule one out has to look for itself.
    Value decode(const QByteArray &bytes)
    {
        BinaryReader reader(bytes.constData(), bytes.size(), &_registry);
        Value value = reader.readValue();
        if (reader.remaining() != 0)
            qWarning("bytes left over");
        return value;
    }

private slots:
    // QtTest calls this before the first test. The record rows need the adapter, and so does the
    // "twice" row of registryRejects, which counts on id 5 being taken.
    void initTestCase() { _registry.registerAdapter(std::make_shared<SampleAdapter>()); }

    // 0xCBF43926 is the published check value of the common CRC-32 for these nine digits. It ties
    // frameAround() to that variant, apart from any frame.
    void crcCheckValue()
    {
        const QByteArray check("123456789");
        QCOMPARE(crc32(0, reinterpret_cast<const Bytef *>(check.constData()), uInt(check.size())),
                 0xCBF43926UL);
    }

    // The first row reads: length 0x14 = 20, key kind 00 with the key 1 in four bytes, tag 04,
    // text length 2, "ab", CRC. A text key has kind 01 and a length of one byte. An integer value
    // is stored as a double, so 7 ends in 1c40. A deletion stops after its key. The record's tag
    // 0x25 is 37, its type id 5 plus 32, followed by the field count and each field's number, tag
    // and value.
    void goldenFrames_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<bool>("deletion");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("integer key, text")
            << Key(1) << false << Value("ab") << QByteArray("140000000001000000040200000061620639fe79");
        QTest::newRow("text key, integer")
            << Key("k") << false << Value(7) << QByteArray("1400000001016b010000000000001c40ea5d512a");
        QTest::newRow("deletion") << Key(3) << true << Value() << QByteArray("0d0000000003000000175cf305");
        QTest::newRow("record") << Key(0) << false << Value(boxtest::sample(1, "x", 0.5))
                                << QByteArray(
                                       "2a000000000000000025030001000000000000f03f01040100000078020200000000"
                                       "0000e03fe38a7553");
    }

    void goldenFrames()
    {
        QFETCH(Key, key);
        QFETCH(bool, deletion);
        QFETCH(Value, value);
        QFETCH(QByteArray, hex);
        // A deletion is a frame with no value at all. A null Value is something else: it is
        // written with its own tag 0.
        const Frame frame{key, deletion ? std::nullopt : std::optional<Value>(value)};
        BinaryWriter writer(&_registry);
        const quint32 length = writer.writeFrame(frame);
        QCOMPARE(writer.toByteArray().toHex(), hex);
        // writeFrame() returns the size of the whole frame, and two hex digits stand for one byte.
        QCOMPARE(length, quint32(hex.size() / 2));

        std::vector<LoadedFrame> loaded;
        const QByteArray bytes = QByteArray::fromHex(hex);
        // The walk returns the offset where it stopped, which has to be the end of the bytes: an
        // earlier stop would mean the frame was not accepted whole.
        const qint64 end =
            loadFrames(bytes, _registry, [&](LoadedFrame &&f) { loaded.push_back(std::move(f)); });
        QCOMPARE(end, bytes.size());
        QCOMPARE(loaded.size(), size_t(1));
        QVERIFY(loaded[0].body.key == key);
        QCOMPARE(loaded[0].body.isDeletion(), deletion);
        // Decoding makes a new Sample, and Sample has no comparison of its own, so its fields are
        // compared one by one.
        if (value.kind() == Value::Kind::Object) {
            const auto record = loaded[0].body.decodeValue(_registry).as<Sample>();
            QVERIFY(record);
            QCOMPARE(record->id, 1);
            QCOMPARE(record->name, QStringLiteral("x"));
            QCOMPARE(record->score, 0.5);
        } else if (!deletion) {
            QVERIFY(loaded[0].body.decodeValue(_registry) == value);
        }
    }

    // The second column is the first byte expected. Lists of one element type have tags of their
    // own, 6 to 9, and a mixed list falls back to 10. The bytes row gives its size, since its
    // first byte is a zero that would end a C string.
    void roundTrip_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<int>("tag");
        QTest::newRow("null") << Value() << 0;
        QTest::newRow("integer") << Value(-42) << 1;
        QTest::newRow("real") << Value(2.75) << 2;
        QTest::newRow("true") << Value(true) << 3;
        QTest::newRow("false") << Value(false) << 3;
        QTest::newRow("text") << Value(QStringLiteral("Grüße 👋")) << 4;
        QTest::newRow("empty text") << Value(QString()) << 4;
        // A leading U+FEFF is a character of the text, not a mark to skip.
        QTest::newRow("text after U+FEFF") << Value(QChar(0xFEFF) + QStringLiteral("Pump 1")) << 4;
        QTest::newRow("U+FEFF twice") << Value(QString(2, QChar(0xFEFF))) << 4;
        QTest::newRow("map keys with and without U+FEFF")
            << Value(ValueMap{{QString(QChar(0xFEFF)) + QStringLiteral("a"), 1}, {"a", 2}}) << 11;
        QTest::newRow("bytes") << Value(QByteArray("\x00\xff\x10", 3)) << 5;
        QTest::newRow("integer list") << Value(IntList{1, -2, 3}) << 6;
        QTest::newRow("real list") << Value(RealList{0.5, -1.25}) << 7;
        QTest::newRow("boolean list") << Value(BoolList{true, false, true}) << 8;
        QTest::newRow("text list") << Value(QStringList{"a", "", "ü"}) << 9;
        QTest::newRow("list") << Value(ValueList{1, "two", 3.5, ValueList{true}}) << 10;
        QTest::newRow("map") << Value(ValueMap{{"b", 1}, {"a", ValueList{}}, {7, Value()}}) << 11;
    }

    // The tag is compared too, because a round trip alone would still pass if writer and reader
    // changed a tag together.
    void roundTrip()
    {
        QFETCH(Value, value);
        QFETCH(int, tag);
        const QByteArray bytes = encode(value);
        QCOMPARE(int(quint8(bytes.at(0))), tag);
        const Value back = decode(bytes);
        QCOMPARE(back.kind(), value.kind());
        QVERIFY(back == value);
    }

    // Records inside a list go through the adapter as well, and the null between them shows that
    // the reader finds the start of the next record after each one.
    void recordRoundTrip()
    {
        const Value list(ValueList{boxtest::sample(4, "four", 4.5), Value(), boxtest::sample(5)});
        const Value back = decode(encode(list));
        const ValueList &items = back.toList();
        QCOMPARE(items.size(), size_t(3));
        QCOMPARE(items[0].as<Sample>()->name, QStringLiteral("four"));
        QCOMPARE(items[0].as<Sample>()->score, 4.5);
        QVERIFY(items[1].isNull());
        QCOMPARE(items[2].as<Sample>()->id, 5);
    }

    void listWithNullIsGeneric()
    {
        // A null rules out the compact integer list, so the list takes tag 0x0a, a count of 3 and
        // a tag before each element. The null is its tag alone, built with a size because a zero
        // byte in a C string would append nothing.
        const QByteArray expected = QByteArray::fromHex("0a03000000") + "\x01" + doubleBytes(1) +
                                    QByteArray(1, '\0') + "\x01" + doubleBytes(3);
        QCOMPARE(encode(ValueList{1, Value(), 3}).toHex(), expected.toHex());
    }

    // What toInt() makes of a stored double: it cuts towards zero, stops at the ends of qint64 and
    // turns NaN into 0. 2^53 + 1 has no double of its own and is already rounded to 2^53 in the
    // table.
    void integersReadBack_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("truncates up") << -3.9 << qint64(-3);
        QTest::newRow("truncates down") << 3.9 << qint64(3);
        QTest::newRow("above 2^53") << double((1LL << 53) + 1) << qint64(1LL << 53);
        QTest::newRow("too large") << 1e300 << std::numeric_limits<qint64>::max();
        QTest::newRow("too small") << -1e300 << std::numeric_limits<qint64>::min();
        QTest::newRow("nan") << std::nan("") << qint64(0);
    }

    void integersReadBack()
    {
        QFETCH(double, stored);
        QFETCH(qint64, expected);
        // The bytes are put together by hand, since a Value made from an integer could not hold
        // -3.9 or NaN under the integer tag.
        QCOMPARE(decode("\x01" + doubleBytes(stored)).toInt(), expected);
    }

    // Between 2^60 and 2^61 doubles lie 256 apart, so 2^60 + 12345 comes back as 2^60 + 12288.
    // Integers beyond 2^53 may therefore change when stored.
    void largeIntegerComesBackAsNearestDouble()
    {
        const qint64 big = (1LL << 60) + 12345;
        QCOMPARE(decode(encode(big)).toInt(), qint64(double(big)));
        QVERIFY(decode(encode(big)).toInt() != big);
    }

    // The bytes 07 and 02 are never what true is written as, yet they must read as true, alone and
    // in a list. The second line is a boolean list with a count of 0.
    void nonZeroByteIsTrue()
    {
        QCOMPARE(decode(QByteArray::fromHex("0307")).toBool(), true);
        QCOMPARE(decode(QByteArray::fromHex("0800000000")).toBoolList().size(), 0);
        QCOMPARE(decode(QByteArray::fromHex("08020000000200")).toBoolList(), (BoolList{true, false}));
    }

    void unknownTypeCannotBeWritten()
    {
        try {
            encode(Value(std::make_shared<QPoint>(1, 2)));
            QFAIL("no error");
        } catch (const BoxError &error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Cannot write, unknown type: QPoint. Did you forget to register "
                                    "an adapter?"));
        }
    }

    // Base is registered first and also fits a Derived, so a lookup that took the first match
    // would return 1 for it. The exact type has to win whatever the order, and a plain Base must
    // not reach the adapter for Derived.
    void exactAdapterWinsOverBase()
    {
        AdapterRegistry registry;
        registry.registerAdapter(std::make_shared<MarkerAdapter<Base, 1>>());
        registry.registerAdapter(std::make_shared<MarkerAdapter<Derived, 2>>());
        QCOMPARE(registry.forObject(ObjectRef(std::make_shared<Derived>()))->typeId(), 2);
        QCOMPARE(registry.forObject(ObjectRef(std::make_shared<Base>()))->typeId(), 1);
    }

    // Both has no adapter of its own, so the order of registration decides: Other's adapter came
    // first and wins, although Base is the first base class declared.
    void firstBaseAdapterWins()
    {
        struct Other {
            virtual ~Other() = default;
        };
        struct Both : Base, Other {};
        AdapterRegistry registry;
        registry.registerAdapter(std::make_shared<MarkerAdapter<Other, 9>>());
        registry.registerAdapter(std::make_shared<MarkerAdapter<Base, 3>>());
        const ObjectRef both(std::make_shared<Both>());
        QCOMPARE(registry.forObject(both)->typeId(), 9);
        // The base view points at the base sub-object of the same record.
        QCOMPARE(both.as<Base>()->x, 1);
        // Sharing the base class Base is not enough: a Both is no Derived, so this view is empty.
        QVERIFY(!both.as<Derived>());
    }

    // Ids run from 0 to 223. A record's tag is its id plus 32, so 223 gives 255, the last value a
    // byte can hold, and 224 would no longer fit.
    void registryRejects_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative") << -1 << "TypeId -1 not allowed.";
        QTest::newRow("too large") << 224 << "TypeId 224 not allowed.";
        QTest::newRow("twice") << SampleAdapter::kTypeId << "An adapter for typeId 5 is registered already.";
    }

    void registryRejects()
    {
        QFETCH(int, id);
        QFETCH(QString, message);
        // Takes its id at run time, as the table needs, where MarkerAdapter has it as a template
        // argument. It adapts int, so the "twice" row clashes by id and not by type.
        struct IdAdapter : MarkerAdapter<int, 0> {
            explicit IdAdapter(int id) : _id(id) {}
            int typeId() const override { return _id; }
            int _id;
        };
        try {
            _registry.registerAdapter(std::make_shared<IdAdapter>(id));
            QFAIL("no error");
        } catch (const BoxError &error) {
            QCOMPARE(error.message(), message);
        }
        // An id out of range is an error even in a question, while a valid id that is free, such
        // as 223, just gives false. Id 5 must still be there after the refused registration.
        QVERIFY_THROWS_EXCEPTION(BoxError, _registry.isAdapterRegistered(300));
        QVERIFY(_registry.isAdapterRegistered(SampleAdapter::kTypeId));
        QVERIFY(!_registry.isAdapterRegistered(223));
    }

    // Two adapters are equal when both type and id agree. The hash may be the same for unequal
    // ones, as here, where c shares only the id 5.
    void adapterEquality()
    {
        SampleAdapter a;
        SampleAdapter b;
        MarkerAdapter<Base, 5> c;
        QVERIFY(a == b);
        QVERIFY(!(a == c));
        QCOMPARE(a.hash(), c.hash());
    }

    // Each body is broken in one place. The short key has two of its four bytes, the text claims
    // five bytes and has one, and c3 starts a two-byte UTF-8 sequence that 28 cannot continue. The
    // list claims 4294967295 elements with none behind it, so the count must not be believed
    // before the bytes are there. In the last row a field's integer has three of its eight bytes.
    void decodeErrors_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QByteArray intKey = QByteArray::fromHex("0001000000");
        QTest::newRow("key kind") << QByteArray::fromHex("0201000000")
                                  << "Unsupported key type. Frame might be corrupted.";
        QTest::newRow("reserved tag")
            << intKey + "\x0c"
            << "Cannot read, unknown typeId: 12. Did you forget to register an adapter?";
        QTest::newRow("unregistered record")
            << intKey + "\x28"
            << "Cannot read, unknown typeId: 40. Did you forget to register an adapter?";
        QTest::newRow("short key") << QByteArray::fromHex("000100") << "Not enough bytes available.";
        QTest::newRow("text past end")
            << intKey + QByteArray::fromHex("040500000061") << "Not enough bytes available.";
        QTest::newRow("huge list count")
            << intKey + QByteArray::fromHex("0affffffff") << "Not enough bytes available.";
        QTest::newRow("bad utf-8 value")
            << intKey + QByteArray::fromHex("0402000000c328") << "Text is not valid UTF-8.";
        QTest::newRow("bad utf-8 key") << QByteArray::fromHex("0102ff61") << "Text is not valid UTF-8.";
        QTest::newRow("record field past end")
            << intKey + QByteArray::fromHex("25020001000000") << "Not enough bytes available.";
    }

    void decodeErrors()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // An intact frame in front: 14 bytes of body and 8 around them, so the broken frame starts
        // at offset 22. Both frames have a correct length and CRC, which leaves the content as the
        // only reason to fail.
        const QByteArray good = frameAround(QByteArray::fromHex("0009000000") + "\x01" + doubleBytes(1));
        const QByteArray file = good + frameAround(body);
        // The frame's body does not decode: it says why...
        try {
            readFrameBody(body.constData(), body.size(), _registry);
            QFAIL("no error");
        } catch (const BoxError &error) {
            QCOMPARE(error.message(), message);
        }
        // ...and loading fails on it as content this version cannot read, after
        // the frame before it, with the offset and the reason.
        int applied = 0;
        try {
            loadFrames(file, _registry, [&](LoadedFrame &&) { ++applied; });
            QFAIL("the walk went past a frame it cannot read");
        } catch (const BoxError &error) {
            QCOMPARE(error.kind(), BoxError::Kind::unreadable);
            QVERIFY2(error.message().contains(QStringLiteral("offset %1").arg(good.size())),
                     qPrintable(error.message()));
            QVERIFY2(error.message().endsWith(message), qPrintable(error.message()));
        }
        // The good frame had been handed over before the error was thrown, so a caller of
        // loadFrames() must expect some frames to be applied already when it fails.
        QCOMPARE(applied, 1);
    }

    // The next frame is found by the length, not by where the value ends. Here the value true
    // takes two bytes and four more follow, and the walk still ends at the file's end.
    void bytesAfterValueAreSkipped()
    {
        const QByteArray file = frameAround(QByteArray::fromHex("0004000000") + "\x03\x01" + "junk");
        std::vector<LoadedFrame> frames;
        QCOMPARE(loadFrames(file, _registry, [&](LoadedFrame &&f) { frames.push_back(std::move(f)); }),
                 file.size());
        QCOMPARE(frames.size(), size_t(1));
        QCOMPARE(frames[0].body.decodeValue(_registry).toBool(), true);
    }

    // Integer keys come before text keys and sort by number, texts by code unit, the empty text
    // first. The quotes added below keep a text apart from a number in the output.
    void keyOrder()
    {
        std::vector<Key> keys{
            7, "b", 3, "a", 4294967295u, QString(QChar(0xFFFF)), QString::fromUcs4(U"\U00010000"), ""};
        std::sort(keys.begin(), keys.end());
        std::vector<QString> shown;
        for (const Key &key : keys)
            shown.push_back(key.isInt() ? QString::number(key.toInt()) : "'" + key.toText() + "'");
        // UTF-16 code units: a surrogate pair (D800...) sorts before U+FFFF.
        const std::vector<QString> expected{"3",
                                            "7",
                                            "4294967295",
                                            "''",
                                            "'a'",
                                            "'b'",
                                            "'" + QString::fromUcs4(U"\U00010000") + "'",
                                            "'" + QString(QChar(0xFFFF)) + "'"};
        QCOMPARE(shown, expected);
    }

    // An integer key has to fit 32 unsigned bits. A text key may take 255 bytes of UTF-8, as its
    // length is stored in one byte: 128 times U+00E9 is only 128 characters but 256 bytes, and is
    // refused.
    void keyLimits()
    {
        QVERIFY_THROWS_EXCEPTION(BoxError, Key(-1));
        QVERIFY_THROWS_EXCEPTION(BoxError, Key(4294967296LL));
        QCOMPARE(Key(4294967295LL).toInt(), 4294967295u);
        BinaryWriter writer;
        writer.writeFrame(Frame{QString(255, 'x'), Value()});
        QVERIFY_THROWS_EXCEPTION(BoxError, writer.writeFrame(Frame{QString(256, 'x'), Value()}));
        QVERIFY_THROWS_EXCEPTION(BoxError, writer.writeFrame(Frame{QString(128, QChar(0xE9)), Value()}));
    }

    // The first chunk fits into 4096 bytes. The second needs 6000, and one growth step by half
    // gives 6144. Growing by a share of the size, not by a fixed amount, keeps the copying low
    // over the 20000 chunks that follow.
    void writerBufferGrowth()
    {
        BinaryWriter writer;
        QCOMPARE(writer.capacity(), 4096);
        const QByteArray chunk(3000, 'a');
        writer.writeRaw(chunk.constData(), chunk.size());
        QCOMPARE(writer.capacity(), 4096);
        writer.writeRaw(chunk.constData(), chunk.size());
        QCOMPARE(writer.capacity(), 6144); // half again as much as 4096
        QCOMPARE(writer.toByteArray(), chunk + chunk);
        // A big batch keeps at most a third of its buffer unused.
        for (int i = 0; i < 20000; ++i)
            writer.writeRaw(chunk.constData(), chunk.size());
        QCOMPARE(writer.size(), qsizetype(20002) * 3000);
        QVERIFY2(writer.capacity() <= writer.size() * 3 / 2, qPrintable(QString::number(writer.capacity())));
        QVERIFY(writer.toByteArray().endsWith(chunk));
    }

    // The 5000 CJK characters take three bytes each, 15000 in all, so the buffer also has to grow
    // while a text is written. U+0100 matters because its low byte is zero: a test for ASCII that
    // looked at low bytes only would let it through.
    void textsAreWrittenInPlaceAsUtf8()
    {
        // Each text: its UTF-8 length, then the bytes toUtf8() gives (a lone
        // surrogate as '?'), the room reserved for the longest form given
        // back before the next value.
        const QStringList texts{
            QString(), QStringLiteral("Harbour View"), QStringLiteral("Grüße 👋 مرحبا"),
            QString(QChar(0xD800)) + QStringLiteral("x"), QString(5000, QChar(0x4E2D)),
            // Plain ASCII goes four characters at a time:
            // the first other character anywhere in or
            // after those blocks, U+0080 and U+0100 among them.
            QStringLiteral("abcdefgh") + QChar(0x7F), QStringLiteral("abcdefg") + QChar(0x80),
            QStringLiteral("ab") + QChar(0x100) + QStringLiteral("defghij"),
            QStringLiteral("abcdefghi") + QChar(0xE9), QStringLiteral("abcd") + QChar(0xDC00)};
        // One writer takes all the texts, with a byte 7E after each. If a text left reserved room
        // behind or got its length wrong, that byte and everything after it would be out of place.
        BinaryWriter writer;
        QByteArray expected;
        for (const QString &text : texts) {
            writer.writeText(text);
            writer.writeByte(0x7E);
            const QByteArray utf8 = text.toUtf8();
            const quint32 length = qToLittleEndian(quint32(utf8.size()));
            expected += QByteArray(reinterpret_cast<const char *>(&length), 4) + utf8 + char(0x7E);
        }
        QCOMPARE(writer.toByteArray().toHex(), expected.toHex());
    }
};

// A main function with a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBinaryFormat)
#include "test_binary_format.moc"

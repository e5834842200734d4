// The box value: every kind survives copies, moves and assignments with its
// kind and contents, copies made on one thread outlive the original on
// another, and texts keep the difference between null and empty.
#include "boxstore/value.h"
#include "support/test_case.h"

#include <QTest>
#include <QThread>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace boxstore;

namespace {

// A record type of the test's own. A Value holds it through a shared pointer and hands it back
// with as<Point>().
struct Point {
    int x = 0;
};

} // namespace

// Lets Qt Test carry a Value in a data column, as addColumn and QFETCH below need a registered
// type.
Q_DECLARE_METATYPE(boxstore::Value)

class TestValue : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void keepsItsKindAndContents_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<Value>("other"); // of the same kind, unequal
        // Null has no second, unequal value of its kind, so an int stands beside it and the
        // inequality check lets this row pass.
        QTest::newRow("null") << Value() << Value(1);
        QTest::newRow("int") << Value(std::numeric_limits<qint64>::min()) << Value(7);
        QTest::newRow("real") << Value(-0.5) << Value(0.25);
        QTest::newRow("bool") << Value(true) << Value(false);
        QTest::newRow("text") << Value(QStringLiteral("Gebäude")) << Value(QStringLiteral("B"));
        // The length is given because the first byte is zero: read as a C string, the array would
        // end there and be empty.
        QTest::newRow("bytes") << Value(QByteArray("\0x", 2)) << Value(QByteArray("x"));
        QTest::newRow("int list") << Value(IntList{1, 2}) << Value(IntList{2, 1});
        QTest::newRow("real list") << Value(RealList{0.5}) << Value(RealList{});
        QTest::newRow("bool list") << Value(BoolList{true}) << Value(BoolList{false});
        QTest::newRow("text list") << Value(QStringList{"a", "b"}) << Value(QStringList{"a"});
        QTest::newRow("list") << Value(ValueList{Value(1), Value(), Value("t")})
                              << Value(ValueList{Value(1)});
        QTest::newRow("map") << Value(ValueMap{{Value("k"), Value(ValueList{Value(2.5)})}})
                             << Value(ValueMap{{Value("k"), Value(2.5)}});
        // The two records differ in address as well as in x, 3 against 0, so they are unequal by
        // either measure.
        QTest::newRow("record") << Value(std::make_shared<Point>(Point{3}))
                                << Value(std::make_shared<Point>());
    }

    void keepsItsKindAndContents()
    {
        QFETCH(Value, value);
        QFETCH(Value, other);
        // Taken now, since value itself is emptied further down and its kind is still compared
        // after that.
        const Value::Kind kind = value.kind();

        Value copy = value;
        QCOMPARE(copy.kind(), kind);
        QVERIFY(copy == value);
        QVERIFY(!(other == value) || kind == Value::Kind::Null);

        // Starts from the other value, so the assignment has to replace contents already held and
        // not just fill a fresh value.
        Value assigned = other;
        assigned = value;
        QVERIFY(assigned == value);
        assigned = assigned; // NOLINT: assignment to itself keeps it
        QVERIFY(assigned == value);

        Value moved = std::move(copy);
        QVERIFY(moved == value);
        QVERIFY(copy.isNull()); // NOLINT: a value moved from is null

        Value moveAssigned = other;
        moveAssigned = std::move(moved);
        QVERIFY(moveAssigned == value);

        // Dropping the original leaves the copies whole.
        value = Value();
        // The original is null by now, so the surviving copies are checked against the saved kind
        // and against each other.
        QCOMPARE(assigned.kind(), kind);
        QVERIFY(assigned == moveAssigned);
    }

    void accessorsOfAnotherKindGiveEmptyValues()
    {
        const Value text(QStringLiteral("12"));
        // The text is not parsed: "12" read as an int gives 0, not 12.
        QCOMPARE(text.toInt(), 0);
        QCOMPARE(text.toReal(), 0.0);
        QVERIFY(!text.toBool());
        QVERIFY(text.toList().empty());
        QVERIFY(text.toMap().empty());
        QVERIFY(text.toObject().isNull());
        QVERIFY(Value(12).toText().isNull());
        QVERIFY(Value(true).toIntList().isEmpty());
        QVERIFY(!Value(0.0).toBool());
        // Equality takes the kind into account, so 1, true and 1.0 all differ although C++ would
        // convert them into each other.
        QVERIFY(!(Value(1) == Value(true)));
        QVERIFY(!(Value(0) == Value(false)));
        QVERIFY(!(Value(1) == Value(1.0)));
        const double notANumber = std::nan("");
        // NaN compares as it does between doubles, so a value holding it is unequal even to one
        // built from the same number.
        QVERIFY(!(Value(notANumber) == Value(notANumber)));
        QCOMPARE(Value(std::make_shared<Point>(Point{4})).as<Point>()->x, 4);
        // A null pointer makes a null value, not a record with nothing in it.
        QVERIFY(Value(std::shared_ptr<Point>()).isNull());
    }

    void textsKeepNullApartFromEmpty()
    {
        // Braces are needed here: with parentheses the line would declare a function taking a
        // QString-returning function.
        const Value null{QString()};
        const Value empty{QStringLiteral("")};
        QCOMPARE(null.kind(), Value::Kind::Text);
        QVERIFY(null.toText().isNull());
        QCOMPARE(empty.kind(), Value::Kind::Text);
        QVERIFY(!empty.toText().isNull());
        QVERIFY(empty.toText().isEmpty());
        QVERIFY(null == Value(QString()));
        // A null text shared by many fields stays null after some of them go.
        std::vector<Value> many(1000, Value(QString()));
        many.clear();
        QVERIFY(Value(QString()).toText().isNull());
    }

    void copiesOutliveTheirMakerOnAnotherThread()
    {
        // Records are built on a worker and read and dropped on the UI
        // thread: the shared parts must be counted safely across threads.
        std::vector<Value> made;
        made.reserve(4000);
        // Odd places hold a text and even ones a list of an int and a null text, so place 1 is "1"
        // and place 3998 starts with 3998.
        for (int i = 0; i < 4000; ++i)
            made.push_back(i % 2 ? Value(QString::number(i)) : Value(ValueList{Value(i), Value(QString())}));
        // Copied before the worker starts. From then on only the worker touches the vector made,
        // so the two threads share the contents of the values but neither vector.
        std::vector<Value> keptHere = made;
        std::unique_ptr<QThread> worker(QThread::create([&made] {
            std::vector<Value> keptThere;
            for (int round = 0; round < 50; ++round) {
                keptThere = made;
                keptThere.clear();
            }
            made.clear();
        }));
        worker->start();
        for (int round = 0; round < 50; ++round) {
            std::vector<Value> copy = keptHere;
            QCOMPARE(copy.size(), keptHere.size());
        }
        // The worker must have ended before made is read here, and before made goes out of scope,
        // since the lambda holds it by reference.
        QVERIFY(worker->wait(60000));
        QVERIFY(made.empty());
        QCOMPARE(keptHere[1].toText(), QStringLiteral("1"));
        QCOMPARE(keptHere[3998].toList().at(0).toInt(), 3998);
        QVERIFY(keptHere[3998].toList().at(1).toText().isNull());
    }
};

QTEST_GUILESS_MAIN(TestValue)
#include "test_value.moc"

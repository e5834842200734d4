// A list answer read element by element from its body: every element handed
// over in order, and a body that is not a JSON list, or stops being one
// part-way, failing the read, as the whole parse of the same body would.

#include "app/data/network/api_response.h"
#include "app/data/repository/home_modules/json_list_reader.h"
#include "support/test_case.h"

#include <QTest>

#include <boost/json/serialize.hpp>

namespace {

// Builds the answer by hand instead of through received(), which does not keep a body such as
// {"a":1} by element. That way the element reader itself gets to see broken bodies.
ApiResponse keptByElement(const QByteArray &body)
{
    ApiResponse answer(200, nullptr, body.size());
    answer.listBody = body;
    return answer;
}

// The elements handed over, each serialised, joined by " | "; the failure, if
// any, after them.
QString walk(const ApiResponse &answer)
{
    // Declared outside the try so that elements handed over before a failure stay in the result:
    // "[1 2]" gives "1 | error: ...".
    QStringList seen;
    try {
        json_list_reader::forEachElement(answer, [&](const boost::json::value &element) {
            seen << QString::fromStdString(boost::json::serialize(element));
        });
    } catch (const record::JsonError &error) {
        // Only JsonError becomes text; another exception would leave walk() and fail the test.
        seen << QStringLiteral("error: ") + QString::fromUtf8(error.what());
    }
    return seen.join(QStringLiteral(" | "));
}

} // namespace

class JsonListReaderTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void elementsOfAListKeptByElement_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("walked");
        // No element means no call, so the joined text is empty; an error would have left its own
        // text.
        QTest::newRow("empty") << QByteArray("[]") << "";
        QTest::newRow("empty, spaced") << QByteArray(" \r\n[ \t]\n") << "";
        QTest::newRow("numbers") << QByteArray("[1,2.5,-3]") << "1 | 2.5E0 | -3";
        QTest::newRow("objects, spaced") << QByteArray(" [ {\"a\":1} ,\n{\"b\":[2,{\"c\":null}]} ]\n")
                                         << R"({"a":1} | {"b":[2,{"c":null}]})";
        // Brackets, commas and an escaped quote inside texts and keys must not end an element. The
        // body holds exactly three: "],[" then "\"]" then the object.
        QTest::newRow("brackets and commas in texts")
            << QByteArray("[\"],[\", \"\\\"]\", {\"k]\":\"[,\"}]") << "\"],[\" | \"\\\"]\" | {\"k]\":\"[,\"}";
        // Inner brackets belong to their element, so the outer list has two elements, [] and
        // [[1]].
        QTest::newRow("a nested list") << QByteArray("[[],[[1]]]") << "[] | [[1]]";
        QTest::newRow("scalars") << QByteArray("[true,false,null,\"x\"]") << R"(true | false | null | "x")";
    }

    void elementsOfAListKeptByElement()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, walked);
        QCOMPARE(walk(keptByElement(body)), walked);
        // The same list parsed whole is walked alike.
        QCOMPARE(walk(ApiResponse::received(200, body)), walked);
    }

    // The elements before the fault are handed over; the read then fails,
    // so a reader that keeps them all or nothing keeps nothing.
    void aBodyThatStopsBeingAListFails_data()
    {
        // Three columns per row: the broken body, the elements still handed over and a part of the
        // message. Byte positions count from 0.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("problem");
        QTest::newRow("an object") << QByteArray("{\"a\":1}") << ""
                                   << "no '[' at byte 0";
        // White space is skipped first, so the position is the end of the two-byte body.
        QTest::newRow("only space") << QByteArray("  ") << ""
                                    << "no '[' at byte 2";
        QTest::newRow("not closed") << QByteArray("[1,2") << "1 | 2"
                                    << "the list is not closed at byte 4";
        // The object ends before byte 10 and the space after it is skipped, which puts the
        // reported end at 11.
        QTest::newRow("not closed after an element") << QByteArray("[1,{\"a\":2} ") << "1 | {\"a\":2}"
                                                     << "the list is not closed at byte 11";
        QTest::newRow("cut inside an element") << QByteArray("[{\"a\":1},{\"b\":") << R"({"a":1})"
                                               << "not JSON";
        QTest::newRow("cut inside a text") << QByteArray("[\"ab") << ""
                                           << "not JSON";
        // Byte 3 is the 2, the first character after the space where a comma or bracket was due.
        QTest::newRow("no comma") << QByteArray("[1 2]") << "1"
                                  << "no ',' or ']' after an element at byte 3";
        // After a comma another element is due, and the closing bracket is not one; the 1 has
        // already been handed over.
        QTest::newRow("a comma too many") << QByteArray("[1,]") << "1"
                                          << "not JSON";
        QTest::newRow("an empty element") << QByteArray("[,1]") << ""
                                          << "not JSON";
        // Reading stops at the broken element, so the valid 3 behind it is not handed over.
        QTest::newRow("a broken element") << QByteArray("[1,{\"a\":tru},3]") << "1"
                                          << "not JSON";
        // The list is complete at the first bracket, but the body is not: the second list starts
        // at byte 4, after the space, and at byte 3 in the row below.
        QTest::newRow("more after the list") << QByteArray("[1] [2]") << "1"
                                             << "more follows the list at byte 4";
        QTest::newRow("a second list glued on") << QByteArray("[1][2]") << "1"
                                                << "more follows the list at byte 3";
    }

    void aBodyThatStopsBeingAListFails()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, before);
        QFETCH(QString, problem);
        const QString walked = walk(keptByElement(body));
        const QString failure = QStringLiteral("error: The answer is not a JSON list");
        // Splits the walked text at the failure: the elements are to its left, the message is to
        // its right.
        const qsizetype at = walked.indexOf(failure);
        QVERIFY2(at >= 0, qPrintable(walked));
        // The left part still ends with the separator that join() put before the error, hence "1 |
        // " for one element.
        QCOMPARE(walked.left(at), before.isEmpty() ? QString() : before + QStringLiteral(" | "));
        QVERIFY2(walked.mid(at).contains(problem), qPrintable(walked));
        // The whole parse refuses the same body.
        QVERIFY(walk(ApiResponse::received(200, body)).startsWith(failure));
    }

    void receivedKeepsOnlyAListByElement_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Tells whether the body stays as raw text for the element reader.
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("walked");
        QTest::newRow("a list") << QByteArray("[{\"id\":1},{\"id\":2}]") << true << R"({"id":1} | {"id":2})";
        // White space before the bracket does not stop the body from counting as a list.
        QTest::newRow("a list after white space") << QByteArray("\n\t [3]") << true << "3";
        QTest::newRow("an object") << QByteArray("{\"message\":\"no\"}") << false
                                   << "error: The answer is not a JSON list";
        QTest::newRow("not JSON") << QByteArray("<html>Bad gateway</html>") << false
                                  << "error: The answer is not a JSON list";
        QTest::newRow("no body") << QByteArray() << false << "error: The answer is not a JSON list";
        // Every answer loses its direction controls, a list kept by element too.
        QTest::newRow("direction controls") << QByteArray("[\"a\xE2\x80\xAE"
                                                          "b\"]")
                                            << true << R"("ab")";
        // Of the texts only: a key keeps them, and stays another key.
        QTest::newRow("direction controls in keys and texts")
            << QByteArray(R"([{"id":1,"i\u2066d":2,"name":"\u202Eab"}])") << true
            << QStringLiteral("{\"id\":1,\"i\u2066d\":2,\"name\":\"ab\"}");
    }

    void receivedKeepsOnlyAListByElement()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, kept);
        QFETCH(QString, walked);
        const ApiResponse answer = ApiResponse::received(200, body, ListAnswer::byElement);
        // A kept list shows in listBody, and the parsed data then stays null, so the answer is
        // held in one form only.
        QCOMPARE(!answer.listBody.isEmpty(), kept);
        if (kept)
            QVERIFY(answer.data.is_null());
        // Counts the bytes as received: 9 for the row with the raw direction control, though the
        // walked text has lost three of them.
        QCOMPARE(answer.bodySize, body.size());
        QCOMPARE(walk(answer), walked);
    }
};

QTEST_GUILESS_MAIN(JsonListReaderTest)
#include "test_json_list_reader.moc"

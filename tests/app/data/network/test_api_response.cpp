// Received answers: the decoded forms of a body, and answers that outlive
// the one they were copied or moved from (they share its arena; in
// development builds a released arena is overwritten, so a value left
// pointing into it would read garbage here).

#include "app/data/network/api_response.h"
#include "support/test_case.h"

#include <QTest>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/serialize.hpp>

#include <optional>

namespace {

QString text(const ApiResponse &response)
{
    return QString::fromStdString(boost::json::serialize(response.data));
}

} // namespace

class ApiResponseTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void answersOutliveTheirSource_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("object")
            << QByteArray(R"({"b":[1,2,{"c":"long enough to leave the short-string buffer"}],"a":null})")
            << R"({"b":[1,2,{"c":"long enough to leave the short-string buffer"}],"a":null})";
        QTest::newRow("array") << QByteArray(R"([{"id":7},"text of more than a few characters",2])")
                               << R"([{"id":7},"text of more than a few characters",2])";
        QTest::newRow("bare string") << QByteArray(R"("a bare string that is longer than the buffer")")
                                     << R"("a bare string that is longer than the buffer")";
        QTest::newRow("number") << QByteArray("42") << "42";
        QTest::newRow("not JSON") << QByteArray("<html>Bad gateway</html>")
                                  << R"("<html>Bad gateway</html>")";
        QTest::newRow("no body") << QByteArray() << "null";
    }

    void answersOutliveTheirSource()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, decoded);
        std::optional<ApiResponse> source = ApiResponse::received(200, body);
        QCOMPARE(text(*source), decoded);
        QCOMPARE(source->bodySize, body.size());

        const ApiResponse copied(*source);
        ApiResponse copyAssigned = ApiResponse::received(201, R"({"other":"answer with its own arena"})");
        copyAssigned = *source;
        ApiResponse moveAssigned = ApiResponse::received(202, R"(["another","arena"])");
        moveAssigned = ApiResponse(*source);
        source.reset();
        // Other answers reuse the released blocks meanwhile.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(text(ApiResponse::received(200, R"({"filler":"values written over old blocks"})")),
                     R"({"filler":"values written over old blocks"})");

        for (const ApiResponse *survivor : {&copied, static_cast<const ApiResponse *>(&copyAssigned),
                                            static_cast<const ApiResponse *>(&moveAssigned)}) {
            QCOMPARE(survivor->statusCode, 200);
            QCOMPARE(text(*survivor), decoded);
            // The tree lives in the answer's own arena, never in one let go.
            if (survivor->arena)
                QCOMPARE(survivor->data.storage().get(),
                         static_cast<boost::json::memory_resource *>(survivor->arena.get()));
        }
    }

    // The direction controls a server's texts carry (embeddings, overrides,
    // isolates), written as UTF-8 or as JSON escapes, are gone from the
    // answer's text values; keys keep them, so that such a key stays another
    // key than the one without them (it must not stand in for it). Other
    // characters of the same lead byte, escaped backslashes and a body that
    // is no JSON keep their form.
    void directionControlsAreDropped_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("decoded");
        const QByteArray rlo = QStringLiteral("\u202E").toUtf8();
        QTest::newRow("override") << QByteArray(R"({"name":"Invoice )" + rlo + R"(gnp.exe"})")
                                  << QStringLiteral(R"({"name":"Invoice gnp.exe"})");
        QTest::newRow("escaped") << QByteArray(R"({"name":"Invoice \u202Egnp.exe"})")
                                 << QStringLiteral(R"({"name":"Invoice gnp.exe"})");
        QTest::newRow("escaped, lower case") << QByteArray(R"({"name":"Invoice \u202egnp.exe"})")
                                             << QStringLiteral(R"({"name":"Invoice gnp.exe"})");
        QTest::newRow("every control")
            << (QStringLiteral("[\"a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j\"]")
                    .toUtf8())
            << QStringLiteral(R"(["abcdefghij"])");
        QTest::newRow("in a key") << QByteArray(R"({"fire\u2067_cert":"a\u2067b"})")
                                  << QStringLiteral("{\"fire\u2067_cert\":\"ab\"}");
        QTest::newRow("a key that would stand for another")
            << QByteArray(R"({"notification_name":"Chiller","notification_\u202Ename":"X"})")
            << QStringLiteral("{\"notification_name\":\"Chiller\",\"notification_\u202Ename\":\"X\"}");
        QTest::newRow("nested") << QByteArray(R"({"rows":[{"name":"\u2066a"},["b\u2069"]]})")
                                << QStringLiteral(R"({"rows":[{"name":"a"},["b"]]})");
        QTest::newRow("after an escaped backslash")
            << QByteArray(R"({"path":"C:\\\u202Ex\\u202E"})") << QStringLiteral(R"({"path":"C:\\x\\u202E"})");
        QTest::newRow("neighbours kept")
            << QStringLiteral("[\"\u2013 \u20AC \u200E\u200F \u2060\u2065\u206A\", \"\\u2013\"]").toUtf8()
            << QStringLiteral("[\"\u2013 \u20AC \u200E\u200F \u2060\u2065\u206A\",\"\u2013\"]");
        QTest::newRow("not JSON") << QByteArray("<p>Bad " + rlo + "gateway</p>")
                                  << QStringLiteral(R"("<p>Bad gateway</p>")");
        QTest::newRow("cut at the end") << QByteArray("\"a\\u202") << QStringLiteral("\"\\\"a\\\\u202\"");
    }
    void directionControlsAreDropped()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, decoded);
        const ApiResponse answer = ApiResponse::received(200, body);
        QCOMPARE(text(answer), decoded);
        QCOMPARE(answer.bodySize, body.size());
    }

    // An answer made from a value (fakes, tests) keeps the value's storage.
    void madeFromAValue()
    {
        const ApiResponse made(404, boost::json::object{{"message", "Not found"}}, 9);
        ApiResponse copy = made;
        QCOMPARE(copy.statusCode, 404);
        QCOMPARE(text(copy), QStringLiteral(R"({"message":"Not found"})"));
        QVERIFY(!copy.arena);
    }
};

QTEST_GUILESS_MAIN(ApiResponseTest)
#include "test_api_response.moc"

/*
 * Pins how a logout answer is read from JSON and written back. Rows of JSON text go through
 * fromJson and are compared with the expected status and message; values of another JSON type must
 * throw, not be converted. A model written by toJson must read back the same.
 */
#include "app/data/model/userauth/logout_response_model.h"
#include "support/test_case.h"

#include <QTest>

#include <boost/json/parse.hpp>

#include <stdexcept>

class LogoutResponseModelTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void fromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("both") << QByteArray("{\"status\":true,\"message\":\"Logged out\"}") << true
                              << "Logged out";
        // A missing key and a null one read alike: the status as false, the message as "Internal
        // Error!".
        QTest::newRow("empty") << QByteArray("{}") << false << "Internal Error!";
        QTest::newRow("nulls") << QByteArray("{\"status\":null,\"message\":null}") << false
                               << "Internal Error!";
        // Each key falls back on its own, so a true status still comes with the message "Internal
        // Error!".
        QTest::newRow("status only") << QByteArray("{\"status\":true}") << true << "Internal Error!";
        QTest::newRow("extra keys") << QByteArray("{\"x\":1,\"message\":\"m\"}") << false << "m";
    }

    void fromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, status);
        QFETCH(QString, message);
        const auto model = LogoutResponseModel::fromJson(boost::json::parse(json.toStdString()).as_object());
        QCOMPARE(model.status, status);
        QCOMPARE(model.message, message);
    }

    void wrongTypesFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("status text") << QByteArray("{\"status\":\"true\"}");
        // Neither the number 1 nor the text "true" passes for the boolean true.
        QTest::newRow("status number") << QByteArray("{\"status\":1}");
        QTest::newRow("message number") << QByteArray("{\"message\":5}");
    }

    void wrongTypesFail()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            LogoutResponseModel::fromJson(boost::json::parse(json.toStdString()).as_object()));
    }

    void roundTrip()
    {
        LogoutResponseModel model;
        model.status = true;
        // Each é takes two bytes in UTF-8, so a narrower text conversion on the way would show
        // here.
        model.message = QStringLiteral("Déconnecté");
        const auto back = LogoutResponseModel::fromJson(model.toJson());
        QCOMPARE(back.status, true);
        QCOMPARE(back.message, model.message);
    }
};

QTEST_GUILESS_MAIN(LogoutResponseModelTest)
#include "test_logout_response_model.moc"

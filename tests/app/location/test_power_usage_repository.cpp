// The power usage requests: paths, bodies in key order, answers as records,
// and the two kinds of failure.

#include "location_env.h"
#include "support/test_case.h"

// Lets the query be used as a column type in QTest data tables. The macro has to stand at global
// scope, before the first use of the type in addColumn.
Q_DECLARE_METATYPE(MonthlyPowerUsageQuery)

using locationtest::LocationEnv;
using testsession::run;

class TestPowerUsageRepository : public testsupport::TestCase {
    Q_OBJECT
    testsupport::OpsFixture _ops;

private slots:
    // A zero field counts as not set and is left out of the body. Any other number is sent,
    // negative ones included, as building -1 shows.
    void monthlyBodyKeepsKeyOrderAndLeavesZerosOut_data()
    {
        QTest::addColumn<MonthlyPowerUsageQuery>("query");
        QTest::addColumn<QString>("body");
        MonthlyPowerUsageQuery alert;
        alert.notificationAlertId = 42;
        QTest::newRow("alert only") << alert << R"({"notification_alert_id":42})";
        MonthlyPowerUsageQuery device;
        device.building = 5;
        device.month1 = 3;
        device.year1 = 2024;
        device.month2 = 2;
        device.year2 = 2024;
        device.deviceId = 9;
        QTest::newRow("device of a month comparison")
            << device << R"({"building":5,"month1":3,"year1":2024,"month2":2,"year2":2024,"device_id":9})";
        // A copy of the device query, so months, years and device id carry over and only day and
        // building differ. The day goes last in the body.
        MonthlyPowerUsageQuery day = device;
        day.day = 14;
        day.building = -1;
        QTest::newRow("a day, negative sent")
            << day << R"({"building":-1,"month1":3,"year1":2024,"month2":2,"year2":2024,"device_id":9,"day":14})";
        MonthlyPowerUsageQuery alertDevice;
        alertDevice.deviceId = 9;
        alertDevice.notificationAlertId = 42;
        QTest::newRow("alert and device") << alertDevice << R"({"notification_alert_id":42,"device_id":9})";
    }
    void monthlyBodyKeepsKeyOrderAndLeavesZerosOut()
    {
        QFETCH(MonthlyPowerUsageQuery, query);
        QFETCH(QString, body);
        LocationEnv env(_ops);
        // No reply is set in this test, so the local server's own answer is used. What matters
        // here is the body that was sent and that the answer could be read.
        const auto outcome = run(env.repository->getMonthlyPowerUsage(query));
        QVERIFY(outcome.value);
        QCOMPARE(env.bodies(QStringLiteral("/monthly-power-usage")), QStringList{body});
        QCOMPARE(_ops.server.requests().first().method, QByteArray("POST"));
    }

    // Unlike the monthly body, zeros are kept here: a value type of 0 is still sent as
    // "bvo_value_type":0.
    void annualBodyAlwaysHasItsThreeKeys()
    {
        LocationEnv env(_ops);
        const auto outcome = run(env.repository->getAnnualPowerUsage(2, 0, 2025));
        QVERIFY(outcome.value);
        QCOMPARE(env.bodies(QStringLiteral("/annual-power-usage")),
                 QStringList{R"({"building":2,"bvo_value_type":0,"year":2025})"});
    }

    // Uses the local server's own filter answers, so the twelve months expected below come from
    // there.
    void filtersAreReadFromTheirAnswers()
    {
        LocationEnv env(_ops);
        const auto annual = run(env.repository->getAnnualPowerUsageFilter());
        QVERIFY(annual.value && annual.value->yearList);
        QVERIFY(!annual.value->yearList->empty());
        const auto monthly = run(env.repository->getMonthlyPowerUsageFilter());
        QCOMPARE(monthly.value->monthList->size(), size_t(12));
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/monthly-power-usage-filter")).first().method,
                 QByteArray("GET"));
    }

    // The answer is valid JSON, but a list where an object is needed. That must end in otherError,
    // without a message from the server, and must not end the session.
    void aListAnswerIsATypeErrorNotAMessage()
    {
        LocationEnv env(_ops);
        _ops.server.setReply("POST", "/monthly-power-usage", ops::Reply::json("[1,2]"));
        const auto outcome = run(env.repository->getMonthlyPowerUsage({}));
        QVERIFY(outcome.otherError);
        QVERIFY(!outcome.apiMessage);
        QCOMPARE(env.signIns, 0);
    }

    void refusedSessionSignsOutOnce()
    {
        LocationEnv env(_ops);
        _ops.server.setReply("GET", "/annual-power-usage-filter", ops::Reply::json("{}", 401));
        _ops.server.setReply("GET", "/monthly-power-usage-filter", ops::Reply::json("{}", 401));
        // Both requests are started before either is waited for, so two refusals come in for the
        // same session.
        auto a = testsession::catching(env.repository->getAnnualPowerUsageFilter());
        auto b = testsession::catching(env.repository->getMonthlyPowerUsageFilter());
        const auto first = QCoro::waitFor(a);
        const auto second = QCoro::waitFor(b);
        QCOMPARE(first.apiMessage, std::optional<QString>("Unauthorized"));
        QCOMPARE(second.apiMessage, std::optional<QString>("Unauthorized"));
        // Each caller gets its own error, but the user is sent to sign in only once. The wait
        // allows for this happening after the answers are in, and the token must be gone by then.
        QTRY_COMPARE(env.signIns, 1);
        QCOMPARE(env.session.token(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestPowerUsageRepository)
#include "test_power_usage_repository.moc"

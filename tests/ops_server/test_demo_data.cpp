// The demo server's data holds together and answers what is asked: alerts
// name datapoints the ticket master data has, and the reports follow their
// filters (months, years, spaces).

#include "network/tls_trust.h"
#include "ops_server/ops_server.h"
#include "support/ops_fixture.h"
#include "support/test_case.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using testsupport::OpsFixture;
using testsupport::waitForReply;

namespace {

// Reads a fixture straight from the server object with GET, without a network request. Bytes that
// do not parse give a null document, whose object and arrays come out empty, so callers check for
// emptiness before they loop.
QJsonDocument fixtureJson(const OpsFixture &f, const QString &endpoint, const QString &account = QString())
{
    return QJsonDocument::fromJson(f.server.fixture(endpoint, "GET", account));
}

// Key order does not matter to these checks, so QJsonObject serves here.
QJsonObject ask(OpsFixture &f, const QString &endpoint, const QByteArray &body,
                const QString &query = QString())
{
    // Must be declared before the reply: a reply is a child of its manager, so the unique_ptr has
    // to delete it first. In the opposite order the manager would delete it and the pointer would
    // delete it again.
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(f.baseUrl() + endpoint + query)};
    request.setSslConfiguration(network::TlsTrust::configuration());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // The body chooses the method: an empty one sends GET, with the filters in the query, and
    // anything else is posted as JSON.
    std::unique_ptr<QNetworkReply> reply(body.isEmpty() ? nam.get(request) : nam.post(request, body));
    // A request that fails gives an empty object rather than a failed check, so it only shows
    // where a caller tests the content.
    if (!waitForReply(reply.get()))
        return {};
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// Builds the body of a comparison of two months: months(11, 2026, 10, 2026) gives
// {"building":1,"month1":11,"year1":2026,"month2":10,"year2":2026}. The last argument is spliced
// in just before the closing brace, so it must bring its own leading comma, as in
// ,"device_id":101.
QByteArray months(int month1, int year1, int month2, int year2, const QByteArray &more = QByteArray())
{
    return QStringLiteral(R"({"building":1,"month1":%1,"year1":%2,"month2":%3,"year2":%4%5})")
        .arg(month1)
        .arg(year1)
        .arg(month2)
        .arg(year2)
        .arg(QString::fromLatin1(more))
        .toLatin1();
}

// An answer without widgets gives an empty object, since first() on an empty QJsonArray yields an
// undefined value.
QJsonObject firstWidget(const QJsonObject &answer)
{
    return answer.value("chart_data").toArray().first().toObject();
}

} // namespace

// The tests build their own OpsFixture and share no members, so they can run alone or in any
// order. Most ask over HTTP as a client would and compare answers with one another instead of with
// stored figures; a change of the demo values is fine as long as the relations between answers
// hold.
class DemoDataTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Create Ticket from an alert preselects the alert's datapoint type and datapoint.
    void alertsNameDatapointsOfTheTicketMasterData()
    {
        OpsFixture f;
        QSet<int> types;
        for (const QJsonValue &type :
             fixtureJson(f, "/get-ticket-actions").object().value("datapoint_type").toArray())
            types << type.toObject().value("id").toInt();
        // The keys of a JSON object are strings, so a type id has to be turned into text before
        // its datapoints can be looked up.
        const QJsonObject datapoints =
            QJsonDocument::fromJson(f.server.fixture("/tickets/datapoints")).object(); // by type id
        // Without master data the checks below would blame the first alert; these two name the
        // real cause.
        QVERIFY(!types.isEmpty());
        QVERIFY(!datapoints.isEmpty());
        for (const QString &account : {QString(), QStringLiteral("engineer")}) {
            const QJsonArray alerts =
                fixtureJson(f, "/user-alert-notification", account).object().value("data").toArray();
            // An empty list would skip the loop and pass without checking anything.
            QVERIFY(!alerts.isEmpty());
            for (const QJsonValue &value : alerts) {
                const QJsonObject alert = value.toObject();
                const int type = alert.value("datapoint_type_id").toInt();
                const QString id = QString::number(alert.value("notification_alert_id").toInt());
                QVERIFY2(types.contains(type), qPrintable(id));
                // Collected from the alert's own type only: a datapoint id that exists under
                // another type does not count. A type without an entry leaves the set empty, so
                // the check fails.
                QSet<int> ofType;
                for (const QJsonValue &datapoint : datapoints.value(QString::number(type)).toArray())
                    ofType << datapoint.toObject().value("id").toInt();
                QVERIFY2(ofType.contains(alert.value("datapoint_id").toInt()), qPrintable(id));
            }
        }
    }

    // The app reads server times in the user's zone: a ticket made just now
    // reads as made just now, for either demo account.
    void newTicketsAreStampedInTheUsersZone_data()
    {
        QTest::addColumn<QByteArray>("token"); // empty: the main demo user
        QTest::addColumn<int>("zoneMinutes");
        // The offset is in minutes: UTC+4 is 4 * 60 = 240.
        QTest::newRow("main user, UTC+4") << QByteArray() << 240;
        QTest::newRow("engineer, UTC+1") << QByteArray("demo-access-token-harbourview-0002") << 60;
    }
    // Creates a ticket, finds it again in the ticket list by its subject, and compares its
    // creation date with the present time in the account's zone.
    void newTicketsAreStampedInTheUsersZone()
    {
        QFETCH(QByteArray, token);
        QFETCH(int, zoneMinutes);
        OpsFixture f;
        QNetworkAccessManager nam;
        // Does the work of ask(), but adds the account's token when there is one, so that the
        // ticket is created and listed as the same user.
        const auto send = [&](const QString &endpoint, const QByteArray &body) {
            QNetworkRequest request{QUrl(f.baseUrl() + endpoint)};
            request.setSslConfiguration(network::TlsTrust::configuration());
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            if (!token.isEmpty())
                request.setRawHeader("Authorization", "Bearer " + token);
            std::unique_ptr<QNetworkReply> reply(body.isEmpty() ? nam.get(request) : nam.post(request, body));
            return waitForReply(reply.get()) ? QJsonDocument::fromJson(reply->readAll()).object()
                                             : QJsonObject();
        };
        const QJsonObject made = send(
            "/add-edit-ticket", R"({"subject":"Leak under sink","t_datapoint_type":3,"datapoint_id":111})");
        QVERIFY(made.value("status").toBool());
        // The user's wall clock written as if it were UTC: at 12:00 UTC an offset of 240 minutes
        // gives 16:00. The stamp carries no zone, so both sides are compared as plain clock
        // readings.
        const QDateTime expected = QDateTime::currentDateTimeUtc().addSecs(zoneMinutes * 60);
        // Stays empty if the new ticket is not listed; the date is then invalid and the validity
        // check fails.
        QString stamp;
        for (const QJsonValue &ticket : send("/ticket/list", {}).value("data").toArray())
            if (ticket.toObject().value("subject").toString() == QLatin1String("Leak under sink"))
                stamp = ticket.toObject().value("creation_date").toString();
        QDateTime stamped = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // fromString reads the text as local time of the machine running the test. This relabels
        // it as UTC with the same digits; otherwise the machine's own offset would enter the
        // difference.
        stamped.setTimeSpec(Qt::UTC);
        QVERIFY2(stamped.isValid(), qPrintable(stamp));
        // Two minutes leave room for slow requests, yet a stamp in the wrong zone is far outside:
        // the two accounts are already three hours apart.
        QVERIFY2(qAbs(stamped.secsTo(expected)) < 120, qPrintable(stamp));
    }

    void monthlyUsageFollowsTheMonths()
    {
        OpsFixture f;
        const QJsonObject novOct = ask(f, "/monthly-power-usage", months(11, 2026, 10, 2026));
        const QJsonObject janDec = ask(f, "/monthly-power-usage", months(1, 2026, 12, 2025));
        const QJsonObject same = ask(f, "/monthly-power-usage", months(3, 2025, 3, 2025));
        QVERIFY2(janDec.value("title").toString().endsWith("January 2026 against December 2025"),
                 qPrintable(janDec.value("title").toString()));
        const QJsonObject a = novOct.value("table_data").toArray().first().toObject();
        const QJsonObject b = janDec.value("table_data").toArray().first().toObject();
        // The figures below are only comparable if both first rows belong to the same device.
        QCOMPARE(a.value("device_name"), b.value("device_name"));
        // November 2026 against January 2026. Missing fields would both read as 0 and fail here
        // too.
        QVERIFY(a.value("first_month_kwh").toDouble() != b.value("first_month_kwh").toDouble());
        const QJsonObject c = same.value("table_data").toArray().first().toObject();
        QCOMPARE(c.value("first_month_kwh").toDouble(), c.value("second_month_kwh").toDouble());
        // The text also guards the line above, where two missing figures would compare equal as 0.
        QCOMPARE(c.value("percentage_diff").toString(), QStringLiteral("0.0%"));
        // A month in either slot is the same month.
        const QJsonObject decJan = ask(f, "/monthly-power-usage", months(12, 2025, 1, 2026));
        // December 2025 is the first month in this request and the second in janDec, so the figure
        // must move from one column to the other unchanged.
        QCOMPARE(decJan.value("table_data").toArray().first().toObject().value("first_month_kwh").toDouble(),
                 b.value("second_month_kwh").toDouble());
    }

    void dailyAndHourlyComparisonsFollowTheMonths()
    {
        // The same endpoint answers at two finer levels: a device_id in the body gives one row per
        // day, and a day added to it gives one row per hour.
        OpsFixture f;
        const QJsonObject daily =
            firstWidget(ask(f, "/monthly-power-usage", months(1, 2026, 2, 2026, R"(,"device_id":101)")));
        QCOMPARE(daily.value("month1").toString(), QStringLiteral("January 2026"));
        QCOMPARE(daily.value("month2").toString(), QStringLiteral("February 2026"));
        QCOMPARE(daily.value("title").toString(),
                 QStringLiteral("Daily usage — January 2026 against February 2026"));
        const QJsonArray days = daily.value("chart_data").toArray();
        // January sets the number of rows, although February 2026 has only 28 days.
        QCOMPARE(days.size(), 31);
        QCOMPARE(days.at(30).toObject().value("name1").toString(), QStringLiteral("2026-01-31"));
        QCOMPARE(days.at(30).toObject().value("name2").toString(), QString()); // February has no 31st
        // With one side missing there is nothing to average. The key must be there with an
        // explicit null: a missing key is undefined, for which isNull() is false.
        QVERIFY(days.at(30).toObject().value("average").isNull());
        const QJsonObject other =
            firstWidget(ask(f, "/monthly-power-usage", months(6, 2026, 2, 2026, R"(,"device_id":101)")));
        // Only the first month differs, June instead of January, so the first day's figure must
        // change with it.
        QVERIFY(other.value("chart_data").toArray().first().toObject().value("value") !=
                days.first().toObject().value("value"));

        const QJsonObject hourly = firstWidget(
            ask(f, "/monthly-power-usage", months(1, 2026, 2, 2026, R"(,"device_id":101,"day":12)")));
        QCOMPARE(hourly.value("title").toString(),
                 QStringLiteral("Hourly usage — 12 January 2026 against 12 February 2026"));
        QCOMPARE(hourly.value("chart_data").toArray().size(), 24);
    }

    void threeYearLegendsEndAtTheChosenYear()
    {
        OpsFixture f;
        // The legend texts are the titles of the graphs, in the order the answer lists them.
        const auto legends = [](const QJsonObject &answer) {
            QStringList names;
            for (const QJsonValue &graph : answer.value("graphs").toArray())
                names << graph.toObject().value("title").toString();
            return names;
        };
        const QString query = QStringLiteral("?building_id=101&purpose_id=1&year=");
        const QJsonObject y2025 = ask(f, "/three-year-report", {}, query + "2025");
        const QJsonObject y2026 = ask(f, "/three-year-report", {}, query + "2026");
        // The chosen year comes last, after the two years before it.
        QCOMPARE(legends(y2025), QStringList({"2023", "2024", "2025"}));
        QCOMPARE(legends(y2026), QStringList({"2024", "2025", "2026"}));
        // 2025 has the same values in both reports.
        const QJsonObject march2025 = y2025.value("chart_data").toArray().at(2).toObject();
        const QJsonObject march2026 = y2026.value("chart_data").toArray().at(2).toObject();
        // The value columns run in the order of the legends: 2025 is the third year of 2023 to
        // 2025 and the second of 2024 to 2026.
        QCOMPARE(march2025.value("value3").toDouble(), march2026.value("value2").toDouble());
        // Shows that the row holds real figures, as absent ones would read as 0 on both sides of
        // the comparison above.
        QVERIFY(march2025.value("value1").toDouble() > 0);
    }

    void spaceDevicesArePerSpaceWithTheirShares()
    {
        OpsFixture f;
        // The second argument is sent as is_total: with 1 the floor must list more devices than
        // with 0.
        const auto devices = [&f](const QString &space, int total) {
            return ask(f, "/space-device-list", {},
                       QStringLiteral("?space_id=%1&is_total=%2&type_accumulated=1").arg(space).arg(total))
                .value("datapoints")
                .toArray();
        };
        const auto names = [](const QJsonArray &list) {
            QStringList out;
            for (const QJsonValue &d : list)
                out << d.toObject().value("dp_name").toString();
            return out;
        };
        const QJsonArray floor = devices("11", 0);
        const QJsonArray room = devices("111", 0);
        QVERIFY(!floor.isEmpty());
        QVERIFY(names(floor) != names(room));
        QVERIFY(devices("11", 1).size() > floor.size());
        QCOMPARE(names(devices("11", 0)), names(floor)); // stable
        for (const QJsonArray &list : {floor, room}) {
            double sum = 0;
            for (const QJsonValue &d : list) {
                const QString share = d.toObject().value("percentage").toString();
                QVERIFY2(share.endsWith('%'), qPrintable(share));
                sum += share.chopped(1).toDouble();
            }
            // The tolerance absorbs the rounding of the single shares. An empty list fails as
            // well, with a sum of 0.
            QVERIFY2(qAbs(sum - 100) < 0.05, qPrintable(QString::number(sum)));
        }
    }

    // The interactive dashboard's reports answer per filter: another year, property, tower,
    // floor, room or building part gets other figures; the same request the same ones.
    void energyReportsFollowEveryFilter_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("annual energy") << QStringLiteral("/annual-energy-report");
        QTest::newRow("distribution by part") << QStringLiteral("/distribution-energy-report");
        QTest::newRow("distribution general") << QStringLiteral("/distribution-general-report");
        QTest::newRow("meter totals") << QStringLiteral("/meters-period-report");
    }
    // Runs once for each endpoint in the data table, with the same filters.
    void energyReportsFollowEveryFilter()
    {
        QFETCH(QString, endpoint);
        OpsFixture f;
        const QString base = QStringLiteral("?building_id=101&year=2026");
        const QJsonObject building = ask(f, endpoint, {}, base);
        QVERIFY(!building.isEmpty());
        QCOMPARE(ask(f, endpoint, {}, base), building); // stable
        // Answers are compared as compact JSON text. QJsonObject keeps its keys sorted, so equal
        // content gives equal bytes whatever order the server wrote.
        QSet<QByteArray> seen{QJsonDocument(building).toJson(QJsonDocument::Compact)};
        for (const QString &narrower :
             {QStringLiteral("?building_id=101&year=2025"), base + QStringLiteral("&property_id=201"),
              base + QStringLiteral("&property_id=202"), base + QStringLiteral("&property_id=201&tower_id=1"),
              base + QStringLiteral("&property_id=201&tower_id=1&floor_id=11"),
              base + QStringLiteral("&property_id=201&tower_id=1&floor_id=11&room_id=111"),
              base + QStringLiteral("&building_part_id=1"), base + QStringLiteral("&building_part_id=2"),
              base + QStringLiteral("&building_part_id=1&general_distribution_id=3")}) {
            const QByteArray answer =
                QJsonDocument(ask(f, endpoint, {}, narrower)).toJson(QJsonDocument::Compact);
            // The set grows with each answer, so a filter must differ from the whole building and
            // from all filters before it, not just from its neighbour. An ignored parameter shows
            // up as a repeat.
            QVERIFY2(!seen.contains(answer), qPrintable(narrower));
            seen.insert(answer);
        }
        // Totals stay numbers written as the server writes them.
        if (endpoint == QLatin1String("/meters-period-report")) {
            const QString total = building.value("total_usage")
                                      .toObject()
                                      .value("electricity")
                                      .toObject()
                                      .value("total")
                                      .toString();
            // Accepts "999.00" and "1,234.50" but not "1234.50". A total sent as a JSON number
            // fails too, because toString() gives an empty string for it.
            QVERIFY2(
                QRegularExpression(QStringLiteral("^\\d{1,3}(,\\d{3})*\\.\\d{2}$")).match(total).hasMatch(),
                qPrintable(total));
        }
    }

    void meterListsFollowTheBuildingPart_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("complex") << QStringLiteral("/complex-device-list?complex_id=101&type_accumulated=1");
        QTest::newRow("property") << QStringLiteral(
            "/property-device-list?property_id=201&type_accumulated=1");
    }
    void meterListsFollowTheBuildingPart()
    {
        QFETCH(QString, query);
        OpsFixture f;
        // Splits the row into path and query; the question mark stays with the query, so further
        // filters can be appended with &.
        const qsizetype mark = query.indexOf(QLatin1Char('?'));
        const auto devices = [&](const QString &more) {
            return ask(f, query.left(mark), {}, query.mid(mark) + more).value("datapoints").toArray();
        };
        const QJsonArray all = devices(QString());
        QSet<int> parts;
        for (const QJsonValue &d : all)
            parts << d.toObject().value("purpose_id").toInt();
        // With a single part the filtered list would equal the full one, and the size check below
        // could not hold.
        QVERIFY(parts.size() > 1);
        // The parts come from the unfiltered list, so each must have devices. Filtering by
        // building_part_id has to return fewer devices than the full list, all with that
        // purpose_id.
        for (int part : parts) {
            const QJsonArray ofPart = devices(QStringLiteral("&building_part_id=%1").arg(part));
            QVERIFY(!ofPart.isEmpty());
            QVERIFY(ofPart.size() < all.size());
            for (const QJsonValue &d : ofPart)
                QCOMPARE(d.toObject().value("purpose_id").toInt(), part);
        }
    }
};

// Creates the application object that the network requests need for their event loop.
QTEST_MAIN(DemoDataTest)
#include "test_demo_data.moc"

// The ticket records: what a ticket, a history or gallery row, the master
// data and the answers read, and what the request bodies write.

#include "app/data/model/tickets/ticket_add_images_model.h"
#include "app/data/model/tickets/ticket_cancel_model.h"
#include "app/data/model/tickets/ticket_close_model.h"
#include "app/data/model/tickets/ticket_gallery_full_image_model.h"
#include "app/data/model/tickets/ticket_history_model.h"
#include "app/data/model/tickets/ticket_list_model.h"
#include "app/data/model/tickets/ticket_master_model.h"
#include "app/data/model/tickets/ticket_new_model.h"
#include "app/data/model/tickets/ticket_status_model.h"
#include "app/data/record/json_codec.h"
#include "support/test_case.h"

#include <QTest>

#include <boost/json.hpp>

namespace {

// Returns a new object at each call, so a test can change or erase keys without touching the
// others. The longitude is written as the whole number 55 on purpose useful to
// ticketReadsEveryField, which expects 55.0, and action_count is text, as the record demands.
boost::json::object ticketJson()
{
    return boost::json::parse(R"({
        "record_id": 1532, "ticket_status_id": 2, "ticket_status": "In Progress", "action_count": "3",
        "last_action_name": "Inspection", "subject": "Boiler leak", "ticket_purpose_id": 5,
        "ticket_purpose": "Energy Saving", "ticket_priority_id": 3, "ticket_priority": "High",
        "description": "Water under the boiler", "device_type_id": 3, "device_type": "HVAC Control",
        "device_name": "HVT-F02 Boiler", "datapoint_id": 77, "sensor_number": 4, "latitude": 25.1,
        "longitude": 55, "altitude": 1.5, "workflow_name": "Standard", "workflow_id": 2,
        "assigned_user": "Priya Nair", "contract_name": "Harbour FM", "creation_from": "Web Portal",
        "creation_date": "2026-11-02 09:15:00", "time_since_creation": "42 days", "delete_status": 0})")
        .as_object();
}

// A Boost.JSON object keeps its keys in the order they were inserted, so comparing this text
// checks key order and the type of each value, "12" against 12, along with the content.
QString serialized(const boost::json::object &object)
{
    return QString::fromStdString(boost::json::serialize(object));
}

} // namespace

// Works on the records alone, without a server or session: fromJson is given objects built here,
// and toJson is compared as text. A read that must fail has to throw record::JsonError; another
// exception type does not pass.
class TestTicketRecords : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void ticketReadsEveryField()
    {
        const TicketListModel t = TicketListModel::fromJson(ticketJson());
        QCOMPARE(t.recordId, 1532);
        QCOMPARE(t.ticketStatus, QStringLiteral("In Progress"));
        QCOMPARE(t.actionCount, QStringLiteral("3"));
        QCOMPARE(t.ticketPurposeId, 5);
        QCOMPARE(t.datapointId, 77);
        QCOMPARE(t.sensorNumber, 4);
        QCOMPARE(t.longitude, 55.0);
        QCOMPARE(t.altitude, 1.5);
        QCOMPARE(t.creationDate, QStringLiteral("2026-11-02 09:15:00"));
        QVERIFY(t.isOpen());
    }

    // Status 6 is closed and 7 is cancelled, and neither flag implies the other. Zero and 1 set
    // neither.
    void derivedFlags_data()
    {
        QTest::addColumn<qint64>("statusId");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("closed") << qint64(6) << true << false;
        QTest::newRow("cancelled") << qint64(7) << false << true;
        QTest::newRow("zero") << qint64(0) << false << false;
        QTest::newRow("open") << qint64(1) << false << false;
    }
    void derivedFlags()
    {
        QFETCH(qint64, statusId);
        QFETCH(bool, closed);
        QFETCH(bool, cancelled);
        boost::json::object json = ticketJson();
        // Only the id changes. The status text stays "In Progress" in each row, so the flags must
        // come from the number.
        json["ticket_status_id"] = statusId;
        const TicketListModel t = TicketListModel::fromJson(json);
        QCOMPARE(t.isClosed, closed);
        QCOMPARE(t.isCancelled, cancelled);
    }

    // Each of the ten keys gets two rows, one with the key removed and one with it set to null,
    // because the two reach the reader in different ways and must both end as zero.
    void absentOrNullNumbersReadZero_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("asNull");
        for (const char *key : {"ticket_purpose_id", "ticket_priority_id", "device_type_id", "datapoint_id",
                                "sensor_number", "workflow_id", "delete_status", "latitude", "longitude",
                                "altitude"}) {
            QTest::addRow("%s absent", key) << QString::fromLatin1(key) << false;
            QTest::addRow("%s null", key) << QString::fromLatin1(key) << true;
        }
    }
    void absentOrNullNumbersReadZero()
    {
        QFETCH(QString, key);
        QFETCH(bool, asNull);
        boost::json::object json = ticketJson();
        if (asNull)
            json[key.toStdString()] = nullptr;
        else
            json.erase(key.toStdString());
        const TicketListModel t = TicketListModel::fromJson(json);
        // The field to check is found by position, so this list and the keys below must keep the
        // same order: "latitude" is at index 7 in both. A key added to the rows has to be added to
        // both lists, or indexOf gives -1 and at() is out of range.
        const QList<double> numbers{double(t.ticketPurposeId), double(t.ticketPriorityId), double(t.deviceTypeId),
                                    double(t.datapointId),     double(t.sensorNumber),     double(t.workflowId),
                                    double(t.deleteStatus),    t.latitude,                 t.longitude,
                                    t.altitude};
        const QStringList keys{"ticket_purpose_id", "ticket_priority_id", "device_type_id", "datapoint_id",
                               "sensor_number",     "workflow_id",        "delete_status",  "latitude",
                               "longitude",         "altitude"};
        QCOMPARE(numbers.at(keys.indexOf(key)), 0.0);
    }

    // These keys get no default: the required texts must be present and not null, and a value of
    // the wrong type is refused, not converted. So 3 fails where text is expected, "1532" where a
    // number is, and 2.5 where a whole number is. An optional number may be absent, yet latitude
    // as text still fails.
    void badTicketsFail_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // JSON text, empty: key removed
        QTest::newRow("no subject") << "subject" << "";
        QTest::newRow("null subject") << "subject" << "null";
        QTest::newRow("numeric action_count") << "action_count" << "3";
        QTest::newRow("text record_id") << "record_id" << "\"1532\"";
        QTest::newRow("real status id") << "ticket_status_id" << "2.5";
        QTest::newRow("numeric purpose text") << "ticket_purpose" << "5";
        QTest::newRow("text latitude") << "latitude" << "\"25.1\"";
    }
    void badTicketsFail()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        boost::json::object json = ticketJson();
        if (value.isEmpty())
            json.erase(key.toStdString());
        else
            json[key.toStdString()] = boost::json::parse(value.toStdString());
        QVERIFY_THROWS_EXCEPTION(record::JsonError, TicketListModel::fromJson(json));
    }

    // The server's answers are read leniently: an empty object gives status false, record id 0 and
    // the default message. A default stands for itself alone, so an answer with only status true
    // still carries "Internal Error!". A key that is present must have the right type, and "12" as
    // record id throws.
    void answersKeepTheirDefaults()
    {
        const TicketNewResponseModel created = TicketNewResponseModel::fromJson({});
        QCOMPARE(created.status, false);
        QCOMPARE(created.message, QStringLiteral("Internal Error!"));
        QCOMPARE(created.recordId, 0);
        const TicketStatusResponseModel status = TicketStatusResponseModel::fromJson({{"status", true}});
        QCOMPARE(status.status, true);
        QCOMPARE(status.message, QStringLiteral("Internal Error!"));
        QVERIFY_THROWS_EXCEPTION(record::JsonError, TicketNewResponseModel::fromJson({{"record_id", "12"}}));
    }

    // Unlike the answers above, this record has no default for status. With the key present, false
    // is read as an ordinary value and an empty image text is accepted.
    void fullImageNeedsItsStatus()
    {
        QVERIFY_THROWS_EXCEPTION(record::JsonError,
                                 TicketGalleryFullImageModel::fromJson({{"subject", "s"}, {"image", ""}}));
        const auto picture = TicketGalleryFullImageModel::fromJson({{"status", false}, {"subject", "s"}, {"image", ""}});
        QCOMPARE(picture.status, false);
    }

    // The whole row is read first, to show that it is valid, so the later throw can only come from
    // the erased action_by. An empty comment is fine, and time is text even when it holds a
    // number.
    void historyRowNeedsEveryKey()
    {
        boost::json::object row{{"id", 1},          {"record_id", 2},   {"status", "Open"},
                                {"action", "Repair"}, {"comment", ""},  {"time", "5"},
                                {"time_type", "Hours"}, {"action_by", "Priya"}, {"created_date", "x"}};
        QCOMPARE(TicketHistoryModel::fromJson(row).action, QStringLiteral("Repair"));
        row.erase("action_by");
        QVERIFY_THROWS_EXCEPTION(record::JsonError, TicketHistoryModel::fromJson(row));
    }

    void masterDataNeedsEveryList_data()
    {
        QTest::addColumn<QString>("missing");
        for (const char *key : {"ticket_action", "ticket_status", "ticket_time_type", "ticket_priority",
                                "ticket_purpose", "datapoint_type", "workflows"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    // All seven lists are filled with one item each and read before a key is removed, which proves
    // that the complete object is good.
    void masterDataNeedsEveryList()
    {
        QFETCH(QString, missing);
        boost::json::object json;
        for (const char *key : {"ticket_action", "ticket_status", "ticket_time_type", "ticket_priority",
                                "ticket_purpose", "datapoint_type", "workflows"})
            json[key] = boost::json::array{boost::json::object{{"id", 1}, {"name", "One"}}};
        const TicketMasterModel master = TicketMasterModel::fromJson(json);
        QCOMPARE(master.workflows.front().name, QStringLiteral("One"));
        // The round trip is compared as text, so toJson must write the seven lists in the order of
        // the loop above, and each item with id before name.
        QCOMPARE(serialized(master.toJson()), serialized(json));
        json.erase(missing.toStdString());
        QVERIFY_THROWS_EXCEPTION(record::JsonError, TicketMasterModel::fromJson(json));
    }

    // The six other lists are empty and valid, so only the text id "1" under ticket_priority can
    // fail. The error has to be caught by hand because its message is checked: it must name the
    // kind of item, since the seven lists hold items of the same shape.
    void masterItemFailureNamesItsKind()
    {
        boost::json::object json{{"ticket_action", boost::json::array{}}, {"ticket_status", boost::json::array{}},
                                 {"ticket_time_type", boost::json::array{}},
                                 {"ticket_priority", boost::json::array{boost::json::object{{"id", "1"}, {"name", "Low"}}}},
                                 {"ticket_purpose", boost::json::array{}}, {"datapoint_type", boost::json::array{}},
                                 {"workflows", boost::json::array{}}};
        try {
            TicketMasterModel::fromJson(json);
            QFAIL("a text id was accepted");
        } catch (const record::JsonError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("TicketPriority")), error.what());
        }
    }

    // The purpose and priority ids are numbers in the model but go out as text, 12 as "12", while
    // the datapoint type and id stay numbers. The id was never set and is written as 0.
    void newTicketBodyKeysAndTypes()
    {
        TicketNewModel body;
        body.subject = QStringLiteral("Boiler leak");
        body.description = QStringLiteral("Water");
        body.ticketPurposeId = 12;
        body.ticketPriorityId = 3;
        body.datapointType = 4;
        body.datapointId = 77;
        body.sensorNumber = 9; // never sent as anything but 0
        QCOMPARE(serialized(body.toJson()),
                 QStringLiteral(
                     R"({"id":0,"subject":"Boiler leak","description":"Water","ticket_purpose_id":"12","ticket_priority_id":"3","t_datapoint_type":4,"datapoint_id":77,"sensor_number":0})"));
    }

    void otherBodies()
    {
        // The values are given by position: record id, status, action, comment, time and time
        // type. Reordering the model's fields would shift them, and the two number pairs would
        // still compile. The time is text here and its type a number.
        TicketStatusModel status{1532, 2, 5, QStringLiteral("Done"), QStringLiteral("12"), 2};
        QCOMPARE(serialized(status.toJson()),
                 QStringLiteral(
                     R"({"id":1532,"ticket_status":2,"ticket_action":5,"comment":"Done","ticket_time":"12","ticket_time_type":2})"));
        TicketCancelModel cancel;
        cancel.ticketId = 1532;
        cancel.workflowId = 8; // always sent as 0
        cancel.comment = QStringLiteral("Raised twice");
        QCOMPARE(serialized(cancel.toJson()),
                 QStringLiteral(R"({"ticket_id":1532,"workflow_id":0,"comment":"Raised twice"})"));
        // An unset comment is still written, as an empty text, so the body has its three keys
        // either way.
        TicketCloseModel close;
        close.ticketId = 7;
        QCOMPARE(serialized(close.toJson()), QStringLiteral(R"({"ticket_id":7,"workflow_id":0,"comment":""})"));
        // Six bytes make two groups of three, so the base64 text has eight characters and no
        // padding. The prefix says image/jpeg although these bytes begin like a PNG: the type is
        // not taken from the data.
        TicketAddImagesModel image{42, TicketAddImagesModel::dataUrl(QByteArray("\x89PNG\r\n", 6))};
        QCOMPARE(serialized(image.toJson()),
                 QStringLiteral(R"({"ticket_id":42,"image":"data:image/jpeg;base64,iVBORw0K"})"));
    }
};

// The records need no window, so the test runs without a GUI application. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTicketRecords)
#include "test_ticket_records.moc"

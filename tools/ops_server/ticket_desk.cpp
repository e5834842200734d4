/*
 * Answers ticket requests from arrays held in memory, so a change made by one request is seen by
 * the next and lasts as long as the desk object. Control enters through answer(), which stores the
 * caller's zone, parses a POST body, loads the fixtures on first use and picks a handler. Handlers
 * find a ticket by position, change a copy and put it back, because Qt's JSON values are copied
 * out of their containers. Status changes also append a history row. Display names are looked up
 * by id in the master data, which is not kept between lookups.
 */
#include "ops_server/ticket_desk.h"

#include <QDateTime>
#include <algorithm>
#include <QJsonDocument>

namespace ops {
namespace {

// A JSON document has an array or an object at its root, so the value's kind decides which is
// built. Any other kind, such as a number or null, goes out as an empty object.
Reply jsonReply(const QJsonValue &value, int status = 200)
{
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return Reply::json(document.toJson(QJsonDocument::Compact), status);
}

// Refusals built here keep HTTP status 200, so the client must read "status" in the body to learn
// the outcome. "record_id" appears only when the caller passes one, as addEdit() does on success.
Reply answerOf(bool status, const QString &message, std::optional<qint64> recordId = std::nullopt)
{
    QJsonObject body{{"status", status}, {"message", message}};
    if (recordId)
        body.insert("record_id", *recordId);
    return jsonReply(body);
}

// Accepts an id sent either as text or as a number: "12" and 12 both give 12. A missing field or
// text that is no whole number gives 0, which addEdit() reads as "no ticket yet".
qint64 idOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().toLongLong();
    return qint64(value.toDouble());
}

} // namespace

// Shifts the UTC time by the stored offset and formats the result without a zone mark. With 240
// minutes, 20:30 UTC is written as 00:30 of the next day. The offset is that of the latest
// answer() call.
QString TicketDesk::now() const
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(qint64(_zoneMinutes) * 60)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

TicketDesk::TicketDesk(ReadFile readFile) : _readFile(std::move(readFile)) {}

// Loads the fixtures once per desk. A second load would discard every change made through the API,
// hence the flag. Content that does not parse gives an empty array or object, not an error.
void TicketDesk::seed()
{
    if (_seeded)
        return;
    _seeded = true;
    _tickets = QJsonDocument::fromJson(_readFile(QStringLiteral("tickets/tickets.json"))).array();
    _history = QJsonDocument::fromJson(_readFile(QStringLiteral("tickets/history.json"))).object();
    _datapoints = QJsonDocument::fromJson(_readFile(QStringLiteral("tickets/datapoints.json"))).object();
    for (const QJsonValue &row : QJsonDocument::fromJson(_readFile(QStringLiteral("tickets/gallery.json"))).array()) {
        QJsonObject picture = row.toObject();
        // The file name is taken out of the row, and its content goes in as "image" below. Seeded
        // rows then carry the same key as those added by addPicture().
        const QString file = picture.take(QStringLiteral("picture")).toString();
        QString image;
        if (file == QLatin1String("broken"))
            image = QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAAAEAAAAB"); // a PNG cut off after its header
        else if (!file.isEmpty())
            image = QString::fromLatin1(_readFile(QStringLiteral("assets/tickets/") + file).toBase64());
        picture.insert(QStringLiteral("image"), image);
        _gallery.append(picture);
    }
    // New ids start one above the highest seeded one: records 101, 107 and 104 give 108. With no
    // tickets the counter stays at 1.
    for (const QJsonValue &ticket : std::as_const(_tickets))
        _nextId = std::max(_nextId, qint64(ticket.toObject().value("record_id").toDouble()) + 1);
}

// Read and parsed again at each call, so one addEdit() that reaches its name lookups does this
// three times.
QJsonObject TicketDesk::master()
{
    return QJsonDocument::fromJson(_readFile(QStringLiteral("get-ticket-actions.json"))).object();
}

// The first entry with the id wins. An unknown list or id gives an empty name, which
// updateStatus() uses to refuse a request, while addEdit() stores it as it is.
QString TicketDesk::nameIn(const char *list, qint64 id)
{
    for (const QJsonValue &entry : master().value(QLatin1String(list)).toArray())
        if (qint64(entry.toObject().value("id").toDouble()) == id)
            return entry.toObject().value("name").toString();
    return {};
}

// The position holds only until a ticket is prepended, which moves all the others down by one, so
// look it up again for each request.
std::optional<int> TicketDesk::indexOf(qint64 recordId) const
{
    for (int i = 0; i < _tickets.size(); ++i)
        if (qint64(_tickets.at(i).toObject().value("record_id").toDouble()) == recordId)
            return i;
    return std::nullopt;
}

void TicketDesk::addHistory(qint64 recordId, const QString &status, const QString &action, const QString &comment,
                            const QString &time, const QString &timeType)
{
    const QString key = QString::number(recordId);
    QJsonArray rows = _history.value(key).toArray();
    // The row id comes from the ticket and the number of rows it already has: ticket 12 with 3
    // rows gives 120 + 3 + 100 = 223.
    rows.append(QJsonObject{{"id", recordId * 10 + rows.size() + 100},
                            {"record_id", recordId},
                            {"status", status},
                            {"action", action},
                            {"comment", comment},
                            {"time", time},
                            {"time_type", timeType},
                            {"action_by", "Olivia Marsh"},
                            {"created_date", now()}});
    // The rows above are a copy, so without this insert the new one would be lost. It also creates
    // the entry for a ticket that had no history.
    _history.insert(key, rows);
}

std::optional<Reply> TicketDesk::answer(const RecordedRequest &request, int zoneMinutes)
{
    // Must be set before any handler runs, since now() reads it for the times they stamp.
    _zoneMinutes = zoneMinutes;
    const QString &endpoint = request.endpoint;
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";
    // A body that is no JSON object becomes an empty one, so the handlers meet it as missing
    // fields and need no check of their own.
    const QJsonObject body = post ? QJsonDocument::fromJson(request.body).object() : QJsonObject();
    const auto query = [&](const char *key) { return request.query.queryItemValue(QLatin1String(key)); };

    // The comma operator runs seed() to its end before the handler is called, and the handler's
    // reply is the value returned.
    if (get && endpoint == QLatin1String("/ticket/list"))
        return (seed(), list(request));
    if (get && endpoint == QLatin1String("/datapoint-list")) {
        seed();
        return jsonReply(_datapoints.value(query("t_datapoint_type")).toArray());
    }
    if (get && endpoint == QLatin1String("/ticket-history")) {
        seed();
        return jsonReply(_history.value(query("ticket_id")).toArray());
    }
    if (get && endpoint == QLatin1String("/ticket-gallery")) {
        seed();
        QJsonArray rows;
        // Ids are compared as text, so "7" matches ticket 7 but "07" does not, and a request
        // without "id" gets an empty array.
        for (const QJsonValue &row : std::as_const(_gallery))
            if (QString::number(qint64(row.toObject().value("ticket_id").toDouble())) == query("id"))
                rows.append(row);
        return jsonReply(rows);
    }
    if (get && endpoint == QLatin1String("/load-full-ticket-image")) {
        seed();
        for (const QJsonValue &row : std::as_const(_gallery)) {
            const QJsonObject picture = row.toObject();
            if (QString::number(qint64(picture.value("asset_gallery_id").toDouble())) == query("asset_gallery_id"))
                return jsonReply(QJsonObject{
                    {"status", true}, {"subject", picture.value("subject")}, {"image", picture.value("image")}});
        }
        // An unknown picture gets the same three fields as a found one, with "status" false and
        // empty text.
        return jsonReply(QJsonObject{{"status", false}, {"subject", ""}, {"image", ""}});
    }
    if (!post)
        return std::nullopt;
    if (endpoint == QLatin1String("/add-edit-ticket"))
        return (seed(), addEdit(body));
    if (endpoint == QLatin1String("/update-ticket-status"))
        return (seed(), updateStatus(body));
    if (endpoint == QLatin1String("/cancel-ticket"))
        return (seed(), end(body, 7, QStringLiteral("Cancellation")));
    if (endpoint == QLatin1String("/close-ticket"))
        return (seed(), end(body, 6, QStringLiteral("Closure")));
    if (endpoint == QLatin1String("/add-edit-asset-gallery"))
        return (seed(), addPicture(body));
    return std::nullopt;
}

// "data" is an array of all tickets without "record_id", but a single object with it. An unknown
// id is answered with 404, unlike the refusals of the POST handlers.
Reply TicketDesk::list(const RecordedRequest &request)
{
    const QString recordId = request.query.queryItemValue(QStringLiteral("record_id"));
    if (recordId.isEmpty())
        return jsonReply(QJsonObject{{"status", true}, {"data", _tickets}});
    const std::optional<int> index = indexOf(recordId.toLongLong());
    if (!index)
        return jsonReply(QJsonObject{{"status", false}, {"message", "Ticket not found"}}, 404);
    return jsonReply(QJsonObject{{"status", true}, {"data", _tickets.at(*index)}});
}

Reply TicketDesk::addEdit(const QJsonObject &body)
{
    const QString subject = body.value("subject").toString();
    if (subject.isEmpty())
        return answerOf(false, QStringLiteral("The subject is required"));
    const qint64 id = idOf(body.value("id"));
    const qint64 purpose = idOf(body.value("ticket_purpose_id"));
    const qint64 priority = idOf(body.value("ticket_priority_id"));
    const qint64 type = idOf(body.value("t_datapoint_type"));
    const qint64 datapoint = idOf(body.value("datapoint_id"));
    QJsonObject ticket;
    std::optional<int> index;
    // An id of 0, or none, means a new ticket. Otherwise the stored ticket is the starting point,
    // so fields not set below, such as its status and creation date, survive the edit.
    if (id != 0) {
        index = indexOf(id);
        if (!index)
            return answerOf(false, QStringLiteral("Ticket not found"));
        ticket = _tickets.at(*index).toObject();
    } else {
        // "action_count" is text here because updateStatus() reads it as text before adding one.
        ticket = QJsonObject{{"record_id", _nextId++}, {"ticket_status_id", 1}, {"ticket_status", "Open"},
                             {"action_count", "0"}, {"last_action_name", "None"}, {"latitude", 25.08},
                             {"longitude", 55.14}, {"altitude", 0}, {"workflow_name", "Standard Maintenance"},
                             {"workflow_id", 1}, {"assigned_user", "Olivia Marsh"},
                             {"contract_name", "Harbour FM 2026"}, {"creation_from", "Mobile App"},
                             {"creation_date", now()}, {"time_since_creation", "0 days"}, {"delete_status", 0},
                             {"sensor_number", 0}};
    }
    // The device is searched only among the datapoints of the chosen type, so an id belonging to
    // another type leaves the name empty.
    QString device;
    for (const QJsonValue &row : _datapoints.value(QString::number(type)).toArray())
        if (idOf(row.toObject().value("id")) == datapoint)
            device = row.toObject().value("name").toString();
    // These fields are overwritten on edits too: one left out of the body becomes empty text or 0
    // rather than keeping its old value.
    ticket.insert("subject", subject);
    ticket.insert("description", body.value("description").toString());
    ticket.insert("ticket_purpose_id", purpose);
    ticket.insert("ticket_purpose", nameIn("ticket_purpose", purpose));
    ticket.insert("ticket_priority_id", priority);
    ticket.insert("ticket_priority", nameIn("ticket_priority", priority));
    ticket.insert("device_type_id", type);
    ticket.insert("device_type", nameIn("datapoint_type", type));
    ticket.insert("datapoint_id", datapoint);
    ticket.insert("device_name", device);
    const qint64 recordId = idOf(ticket.value("record_id"));
    if (index) {
        _tickets.replace(*index, ticket);
        return answerOf(true, QStringLiteral("Ticket updated successfully"), recordId);
    }
    // New tickets go to the front, so the list shows them first, while an edited one keeps its
    // place.
    _tickets.prepend(ticket);
    return answerOf(true, QStringLiteral("Ticket created successfully"), recordId);
}

Reply TicketDesk::updateStatus(const QJsonObject &body)
{
    const std::optional<int> index = indexOf(idOf(body.value("id")));
    if (!index)
        return answerOf(false, QStringLiteral("Ticket not found"));
    QJsonObject ticket = _tickets.at(*index).toObject();
    const qint64 status = idOf(body.value("ticket_status"));
    const QString statusName = nameIn("ticket_status", status);
    const QString action = nameIn("ticket_action", idOf(body.value("ticket_action")));
    // Both names are checked before anything is written, so a refused request leaves ticket and
    // history as they were.
    if (statusName.isEmpty() || action.isEmpty())
        return answerOf(false, QStringLiteral("Unknown status or action"));
    ticket.insert("ticket_status_id", status);
    ticket.insert("ticket_status", statusName);
    // The count goes from "2" to "3". A value that is not numeric text counts as 0 and becomes
    // "1".
    ticket.insert("action_count", QString::number(ticket.value("action_count").toString().toLongLong() + 1));
    ticket.insert("last_action_name", action);
    _tickets.replace(*index, ticket);
    addHistory(idOf(ticket.value("record_id")), statusName, action, body.value("comment").toString(),
               body.value("ticket_time").toString(),
               nameIn("ticket_time_type", idOf(body.value("ticket_time_type"))));
    return answerOf(true, QStringLiteral("Ticket status updated successfully"));
}

// Shared by cancelling (status 7) and closing (status 6). It adds a history row but leaves
// "action_count" and "last_action_name" alone.
Reply TicketDesk::end(const QJsonObject &body, qint64 statusId, const QString &action)
{
    const std::optional<int> index = indexOf(idOf(body.value("ticket_id")));
    if (!index)
        return answerOf(false, QStringLiteral("Ticket not found"));
    QJsonObject ticket = _tickets.at(*index).toObject();
    const qint64 current = idOf(ticket.value("ticket_status_id"));
    // A ticket that has reached either end state is refused, so a repeated request adds no second
    // history row.
    if (current == 6 || current == 7)
        return answerOf(false, QStringLiteral("The ticket is already ") + ticket.value("ticket_status").toString());
    const QString statusName = nameIn("ticket_status", statusId);
    ticket.insert("ticket_status_id", statusId);
    ticket.insert("ticket_status", statusName);
    _tickets.replace(*index, ticket);
    addHistory(idOf(ticket.value("record_id")), statusName, action, body.value("comment").toString(),
               QStringLiteral("0"), QStringLiteral("Minutes"));
    return answerOf(true, statusId == 6 ? QStringLiteral("Ticket closed successfully")
                                        : QStringLiteral("Ticket cancelled successfully"));
}

Reply TicketDesk::addPicture(const QJsonObject &body)
{
    const qint64 ticketId = idOf(body.value("ticket_id"));
    const std::optional<int> index = indexOf(ticketId);
    const QString image = body.value("image").toString();
    const qsizetype comma = image.indexOf(QLatin1Char(','));
    // The picture must arrive as a data URI. The part up to the comma is dropped on storing:
    // "data:image/png;base64,iVBO" is kept as "iVBO", the form the seeded pictures have.
    if (!index || !image.startsWith(QLatin1String("data:image/")) || comma < 0)
        return answerOf(false, QStringLiteral("The picture could not be attached"));
    // The id is one above the highest in the gallery, or 1 when it is empty.
    qint64 next = 1;
    for (const QJsonValue &row : std::as_const(_gallery))
        next = std::max(next, idOf(row.toObject().value("asset_gallery_id")) + 1);
    // The subject is copied as it stands now, so a later edit of the ticket does not change it in
    // the gallery.
    const QJsonObject ticket = _tickets.at(*index).toObject();
    _gallery.append(QJsonObject{{"asset_gallery_id", next},
                                {"ticket_id", ticketId},
                                {"subject", ticket.value("subject")},
                                {"description", "Attached from an alert"},
                                {"image", image.mid(comma + 1)},
                                {"created_by", "Olivia Marsh"},
                                {"created_date", now()}});
    return answerOf(true, QStringLiteral("Picture attached"));
}

} // namespace ops

// Looks at the path alone, whereas answer() also checks the method: a GET of "/close-ticket" is
// served according to this list, yet answer() returns nothing for it. An endpoint added to
// answer() must be added here as well.
bool ops::TicketDesk::serves(const QString &endpoint)
{
    static const QStringList endpoints = {"/ticket/list",       "/datapoint-list",     "/ticket-history",
                                          "/ticket-gallery",    "/load-full-ticket-image", "/add-edit-ticket",
                                          "/update-ticket-status", "/cancel-ticket",    "/close-ticket",
                                          "/add-edit-asset-gallery"};
    return endpoints.contains(endpoint);
}

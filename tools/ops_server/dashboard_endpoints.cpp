/*
 * Keeps dashboard definitions and their snapshots as two JSON arrays in memory and answers
 * requests from them. answer() loads the arrays on the first request it serves, then picks a
 * handler by path and method. refresh() and deletion() change both arrays together so that the
 * definition's count follows its snapshots. Rows are stored with their placeholders, and expand()
 * fills these in on the way out. An account with a name of its own owns no rows and gets empty
 * lists or refusals.
 */
#include "ops_server/dashboard_endpoints.h"

#include <QDateTime>
#include <QJsonDocument>

namespace ops {
namespace {

// Four hours ahead of UTC: 22:30 UTC is written as 02:30 of the next day.
constexpr int kServerZoneMinutes = 240;

// A missing key, a string or a boolean gives 0, which the handlers below treat as no id.
qint64 integer(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toInteger();
}

qint64 queryInteger(const RecordedRequest &request, const char *key, qint64 fallback = 0)
{
    bool ok = false;
    const qint64 value = request.query.queryItemValue(QLatin1String(key)).toLongLong(&ok);
    return ok ? value : fallback;
}

// The refusal is in the body; the HTTP status stays 200 unless the caller passes another one to
// json().
QJsonObject refused(const QString &message)
{
    return QJsonObject{{QStringLiteral("status"), false}, {QStringLiteral("message"), message}};
}

QString serverNow()
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(kServerZoneMinutes * 60)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

DashboardEndpoints::DashboardEndpoints(FileReader readFile) : _readFile(std::move(readFile)) {}

// Reads the fixtures once, after which the arrays are the state and later changes to the files go
// unnoticed. Loading waits for a request because the server builds this object in its constructor,
// before setFixtureDir() can be called.
void DashboardEndpoints::load()
{
    if (_loaded)
        return;
    // Set before reading, so a missing or malformed file leaves an empty array and is not tried
    // again.
    _loaded = true;
    _definitions = QJsonDocument::fromJson(_readFile(QStringLiteral("dashboards/definitions.json"))).array();
    _snapshots = QJsonDocument::fromJson(_readFile(QStringLiteral("dashboards/snapshots.json"))).array();
}

std::optional<Reply> DashboardEndpoints::answer(const RecordedRequest &request, const QString &account)
{
    const QString &endpoint = request.endpoint;
    const bool get = request.method == "GET";
    if (!serves(endpoint))
        return std::nullopt;
    load();
    // An empty account name stands for the main account.
    const bool ownsRows = account.isEmpty();
    if (endpoint == QLatin1String("/on-demand-user-notification") && get)
        return definitions(request, ownsRows);
    if (endpoint == QLatin1String("/user-dashboard") && get)
        return refresh(request, ownsRows);
    // Whatever is not a GET on this path is handled as a deletion.
    if (endpoint == QLatin1String("/user-notification"))
        return get ? snapshots(request, ownsRows) : deletion(request, ownsRows);
    if (endpoint == QLatin1String("/load-full-notification-image") && get)
        return fullImage(request, ownsRows);
    // Reached for a known path with another method; the server then goes on to its other sources.
    return std::nullopt;
}

Reply DashboardEndpoints::definitions(const RecordedRequest &request, bool ownsRows)
{
    // The query value passes through a number and back to text, so "07" matches a row's "7" and a
    // missing value looks for "0". Rows must hold type_id as a string, because toString() gives
    // empty text for a number.
    const QString kind = QString::number(queryInteger(request, "type_id"));
    QJsonArray rows;
    qint64 highest = 0;
    for (const QJsonValue &value : std::as_const(_definitions)) {
        const QJsonObject row = value.toObject();
        if (!ownsRows || row.value(QLatin1String("type_id")).toString() != kind)
            continue;
        // Taken from the matching rows alone, so a newer definition of another type does not
        // trigger a sync.
        highest = std::max(highest, integer(row, "notification_id"));
        rows.append(row);
    }
    // The presence of the parameter turns the request into a check without rows. With a highest id
    // of 12, a client that names 11 is told to sync and one that names 12 is not.
    if (request.query.hasQueryItem(QStringLiteral("sync_notification_id")))
        return json(QJsonObject{{QStringLiteral("sync"), highest > queryInteger(request, "sync_notification_id")}});
    return json(QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("data"), expand(rows)}});
}

Reply DashboardEndpoints::refresh(const RecordedRequest &request, bool ownsRows)
{
    const qint64 notificationUserId = queryInteger(request, "notification_user_id");
    // Without ownership the loop does not start and the request ends in the refusal below.
    for (qsizetype i = 0; ownsRows && i < _definitions.size(); ++i) {
        // A copy: changes to it count only once replace() puts it back into the array.
        QJsonObject definition = _definitions.at(i).toObject();
        if (integer(definition, "notification_user_id") != notificationUserId)
            continue;
        // Ids count up from 700001, so a later refresh has a higher id than an earlier one, which
        // the sync check in snapshots() relies on.
        const qint64 snapshotId = _nextSnapshotId++;
        const QString now = serverNow();
        // The picture is the definition's last one, as nothing is drawn anew here. frequency_time
        // takes five characters from position 11 of the time text, the hour and minute, such as
        // 14:07.
        QJsonObject snapshot{
            {QStringLiteral("user_notification_id"), snapshotId},
            {QStringLiteral("notification_id"), definition.value(QLatin1String("notification_id"))},
            {QStringLiteral("type"), definition.value(QLatin1String("type"))},
            {QStringLiteral("type_name"), definition.value(QLatin1String("type_name"))},
            {QStringLiteral("notification_name"), definition.value(QLatin1String("notification_name"))},
            {QStringLiteral("frequency_type"), definition.value(QLatin1String("frequency_type"))},
            {QStringLiteral("frequency_time"), now.mid(11, 5)},
            {QStringLiteral("image"), definition.value(QLatin1String("last_image"))},
            {QStringLiteral("created_time"), now},
            {QStringLiteral("short_message"), QStringLiteral("Refreshed on request")},
            {QStringLiteral("message"), QStringLiteral("Refreshed on request")},
            {QStringLiteral("is_unread"), true},
            {QStringLiteral("is_deleted"), false},
            {QStringLiteral("user_id"), definition.value(QLatin1String("user_id"))},
            {QStringLiteral("frequency_special_type"), 2},
            {QStringLiteral("frequency_type_id"), 7},
            {QStringLiteral("module_id"), 1},
            {QStringLiteral("is_chart_data"), definition.value(QLatin1String("is_chart_data"))}};
        if (definition.contains(QLatin1String("chart_data")))
            snapshot.insert(QStringLiteral("chart_data"), definition.value(QLatin1String("chart_data")));
        // Lists go out in array order, so putting it at the front keeps the newest first.
        _snapshots.prepend(snapshot);
        definition.insert(QStringLiteral("last_user_notification_id"), snapshotId);
        definition.insert(QStringLiteral("last_notification_time"), now);
        definition.insert(QStringLiteral("count_user_notifications"),
                          integer(definition, "count_user_notifications") + 1);
        _definitions.replace(i, definition);

        // The fields added from here on belong to the answer and stay out of the stored snapshot.
        QJsonObject answer = snapshot;
        answer.insert(QStringLiteral("status"), true);
        answer.insert(QStringLiteral("notification_user_id"), notificationUserId);
        // Stored as text but answered as a number; text that is not a number becomes 0.
        answer.insert(QStringLiteral("type_id"), definition.value(QLatin1String("type_id")).toString().toInt());
        answer.insert(QStringLiteral("last_image"), definition.value(QLatin1String("last_image")));
        return json(expand(answer));
    }
    return json(refused(QStringLiteral("Dashboard not found")));
}

// Serves three kinds of request: one snapshot by id, a sync check, or a list. The list goes out as
// a bare array, whereas definitions() wraps its rows in an object with a status.
Reply DashboardEndpoints::snapshots(const RecordedRequest &request, bool ownsRows)
{
    const qint64 snapshotId = queryInteger(request, "user_notification_id");
    if (snapshotId != 0) {
        for (const QJsonValue &value : std::as_const(_snapshots)) {
            if (ownsRows && integer(value.toObject(), "user_notification_id") == snapshotId)
                return json(expand(value));
        }
        // Unlike the other refusals here, this one carries status 404.
        return json(refused(QStringLiteral("Notification not found")), 404);
    }
    const qint64 definition = queryInteger(request, "notification_id");
    QJsonArray rows;
    qint64 highest = 0;
    for (const QJsonValue &value : std::as_const(_snapshots)) {
        const QJsonObject row = value.toObject();
        // Without a definition: the user's reports.
        const bool wanted = definition != 0 ? integer(row, "notification_id") == definition
                                            : row.value(QLatin1String("type")).toString() == QLatin1String("report");
        if (!ownsRows || !wanted)
            continue;
        highest = std::max(highest, integer(row, "user_notification_id"));
        rows.append(row);
    }
    if (request.query.hasQueryItem(QStringLiteral("sync_user_notification_id")))
        return json(
            QJsonObject{{QStringLiteral("sync"), highest > queryInteger(request, "sync_user_notification_id")}});
    return json(expand(rows));
}

// Removes one snapshot and lowers the count of its definition. A body that is not a JSON object
// reads as empty and ends at "Nothing to do".
Reply DashboardEndpoints::deletion(const RecordedRequest &request, bool ownsRows)
{
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const qint64 snapshotId = integer(body, "user_notification_id");
    // Needs the number 1; a JSON true reads as 0 and is refused.
    if (integer(body, "is_deleted") != 1)
        return json(refused(QStringLiteral("Nothing to do")));
    for (qsizetype i = 0; ownsRows && i < _snapshots.size(); ++i) {
        // Copied, so notification_id can still be read after the row has been removed.
        const QJsonObject snapshot = _snapshots.at(i).toObject();
        if (integer(snapshot, "user_notification_id") != snapshotId)
            continue;
        _snapshots.removeAt(i);
        // Goes on past the first match, so if several definitions share the notification_id, the
        // count of each is lowered. It stops at 0.
        for (qsizetype d = 0; d < _definitions.size(); ++d) {
            QJsonObject definition = _definitions.at(d).toObject();
            if (integer(definition, "notification_id") != integer(snapshot, "notification_id"))
                continue;
            definition.insert(QStringLiteral("count_user_notifications"),
                              std::max<qint64>(0, integer(definition, "count_user_notifications") - 1));
            _definitions.replace(d, definition);
        }
        return json(QJsonObject{{QStringLiteral("status"), true},
                                {QStringLiteral("message"), QStringLiteral("Notification deleted")}});
    }
    return json(refused(QStringLiteral("Notification not found")));
}

Reply DashboardEndpoints::fullImage(const RecordedRequest &request, bool ownsRows)
{
    const qint64 snapshotId = queryInteger(request, "user_notification_id");
    for (const QJsonValue &value : std::as_const(_snapshots)) {
        const QJsonObject snapshot = value.toObject();
        if (!ownsRows || integer(snapshot, "user_notification_id") != snapshotId)
            continue;
        QJsonObject answer;
        // Copies a chosen set of fields; a key the snapshot lacks is left out of the answer.
        for (const char *key : {"user_notification_id", "notification_name", "image", "type", "type_name",
                                "frequency_type", "frequency_time", "is_chart_data", "chart_data"}) {
            if (snapshot.contains(QLatin1String(key)))
                answer.insert(QLatin1String(key), snapshot.value(QLatin1String(key)));
        }
        answer.insert(QStringLiteral("status"), true);
        return json(expand(answer));
    }
    return json(refused(QStringLiteral("Notification not found")));
}

// Walks arrays and objects to any depth and returns a filled copy, leaving the stored rows as they
// are. Strings that are not placeholders, numbers, booleans and null come back unchanged.
QJsonValue DashboardEndpoints::expand(const QJsonValue &value) const
{
    if (value.isArray()) {
        QJsonArray items;
        for (const QJsonValue &item : value.toArray())
            items.append(expand(item));
        return items;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = expand(it.value());
        return object;
    }
    const QString text = value.toString();
    // Both prefixes are 8 characters long, so "{base64:logo.png}" is cut to "logo.png" and read
    // from assets/. A file that cannot be read gives empty text.
    if (text.startsWith(QLatin1String("{base64:")) && text.endsWith(QLatin1Char('}')))
        return QString::fromLatin1(_readFile(QStringLiteral("assets/") + text.mid(8).chopped(1)).toBase64());
    // The string is replaced by a whole object, or by an empty one if the file is missing or not a
    // JSON object. Placeholders inside the widget file are not expanded.
    if (text.startsWith(QLatin1String("{widget:")) && text.endsWith(QLatin1Char('}')))
        return QJsonDocument::fromJson(_readFile(QStringLiteral("widgets/") + text.mid(8).chopped(1) +
                                                 QStringLiteral(".json")))
            .object();
    return value;
}

Reply DashboardEndpoints::json(const QJsonValue &value, int status) const
{
    // A JSON document holds an array or an object at its top; any other value would go out as an
    // empty object.
    const QByteArray body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                            : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return Reply::json(body, status);
}

} // namespace ops

// answer() asks this first, so a path added to its branches has to be listed here too or it is not
// reached.
bool ops::DashboardEndpoints::serves(const QString &endpoint)
{
    return endpoint == QLatin1String("/on-demand-user-notification") || endpoint == QLatin1String("/user-dashboard") ||
           endpoint == QLatin1String("/user-notification") ||
           endpoint == QLatin1String("/load-full-notification-image");
}

/*
 * Answers alert requests by laying remembered changes over fixture rows. answer() picks the
 * handler by path and method; update() records read and deleted ids per account in _changes, and
 * list() applies them to a fresh reading of the fixture, which itself is not altered. attachment()
 * looks up one entry and puts the file's content in place of its name.
 */
#include "ops_server/alert_desk.h"

#include <boost/json.hpp>

#include <algorithm>

namespace ops {

namespace {

const QString kAlerts = QStringLiteral("/user-alert-notification");
const QString kAttachments = QStringLiteral("/alert-attachments");

Reply json(const boost::json::value &body, int status = 200)
{
    return Reply::json(QByteArray::fromStdString(boost::json::serialize(body)), status);
}

Reply notFound(const char *message)
{
    return json(boost::json::object{{"status", false}, {"message", message}}, 404);
}

// Empty input is a parse error too, so a fixture that yields no bytes and one that is malformed
// both come back as nothing.
std::optional<boost::json::value> parsed(const QByteArray &bytes)
{
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())), error);
    if (error)
        return std::nullopt;
    return value;
}

qint64 queryInt(const RecordedRequest &request, const char *key, qint64 fallback)
{
    bool ok = false;
    const qint64 value = request.query.queryItemValue(QString::fromLatin1(key)).toLongLong(&ok);
    return ok ? value : fallback;
}

// Gives 0 when the row is not an object or its id is missing or not an integer; an id written as a
// string, such as "5", counts as 0 as well.
qint64 idOf(const boost::json::value &row)
{
    const boost::json::value *id = row.is_object() ? row.get_object().if_contains("notification_alert_id") : nullptr;
    return id && id->is_int64() ? id->get_int64() : 0;
}

} // namespace

// An empty result tells the server to try its other sources, which also happens for these paths
// with a method not handled here.
std::optional<Reply> AlertDesk::answer(const RecordedRequest &request, const QString &account)
{
    if (request.endpoint == kAlerts && request.method == "GET")
        return list(request, account);
    if (request.endpoint == kAlerts && request.method == "POST")
        return update(request, account);
    if (request.endpoint == kAttachments && request.method == "GET")
        return attachment(request, account);
    return std::nullopt;
}

Reply AlertDesk::list(const RecordedRequest &request, const QString &account) const
{
    const std::optional<boost::json::value> fixture = parsed(_fixtures(kAlerts, account));
    const boost::json::value *rows = fixture && fixture->is_object() ? fixture->get_object().if_contains("data") : nullptr;
    if (!rows || !rows->is_array())
        return notFound("No alerts");
    // value() hands back an empty set of changes for an account without updates and adds no entry,
    // which operator[] would do.
    const Changes changes = _changes.value(account);
    std::vector<boost::json::value> alive;
    for (const boost::json::value &row : rows->get_array()) {
        const qint64 id = idOf(row);
        if (changes.deleted.contains(id))
            continue;
        boost::json::value copy = row;
        // get_object() needs an object here. That holds because update() puts only ids above 0
        // into read, while idOf() gives 0 for a row that is not an object.
        if (changes.read.contains(id))
            copy.get_object()["is_unread"] = false;
        alive.push_back(std::move(copy));
    }
    // Paging by last seen id relies on this order. With ids 3, 5, 8, 9 and two per page, asking
    // after 3 gives 5 and 8, and asking after 8 gives 9.
    std::sort(alive.begin(), alive.end(), [](const auto &a, const auto &b) { return idOf(a) < idOf(b); });

    const qint64 one = queryInt(request, "notification_alert_id", 0);
    // A deleted alert has already been left out above, so asking for it by id gives the 404.
    if (one > 0) {
        const auto found = std::find_if(alive.begin(), alive.end(), [one](const auto &row) { return idOf(row) == one; });
        if (found == alive.end())
            return notFound("Notification not found");
        return json(boost::json::object{{"status", true}, {"data", *found}});
    }
    const qint64 after = queryInt(request, "sync_notification_alert_id", 0);
    const qint64 perPage = std::max<qint64>(1, queryInt(request, "per_page", 10000));
    boost::json::array page;
    for (const boost::json::value &row : alive)
        if (idOf(row) > after && qint64(page.size()) < perPage)
            page.push_back(row);
    // Must be worked out before the page is moved into the answer, which leaves it empty.
    const bool sync = !page.empty();
    return json(boost::json::object{{"sync", sync}, {"data", std::move(page)}});
}

// A body that is not a JSON object gets status 400. Other refusals go out with status 200 and
// "status" false, so a client has to read the body to notice them.
Reply AlertDesk::update(const RecordedRequest &request, const QString &account)
{
    const std::optional<boost::json::value> body = parsed(request.body);
    if (!body || !body->is_object())
        return json(boost::json::object{{"status", false}, {"message", "Invalid request"}}, 400);
    const boost::json::object &fields = body->get_object();
    // Accepts the JSON value true alone; 1 or "true" count as not set.
    const auto flag = [&](const char *key) {
        const boost::json::value *value = fields.if_contains(key);
        return value && value->is_bool() && value->get_bool();
    };
    Changes &changes = _changes[account];
    // Tested first, so a request with this flag is a multiple delete even if it also names a
    // single alert.
    if (flag("is_multiple_delete")) {
        const boost::json::value *ids = fields.if_contains("multi_notification_alert_ids");
        if (!ids || !ids->is_array() || ids->get_array().empty())
            return json(boost::json::object{{"status", false}, {"message", "No notifications selected"}});
        for (const boost::json::value &id : ids->get_array())
            if (id.is_int64())
                changes.deleted.insert(id.get_int64());
        return json(boost::json::object{{"status", true}, {"message", "Notifications deleted successfully"}});
    }
    const boost::json::value *id = fields.if_contains("notification_alert_id");
    if (!id || !id->is_int64() || id->get_int64() <= 0)
        return json(boost::json::object{{"status", false}, {"message", "Notification not found"}});
    if (flag("is_deleted")) {
        changes.deleted.insert(id->get_int64());
        return json(boost::json::object{{"status", true}, {"message", "Notification deleted successfully"}});
    }
    // An update that asks for no deletion ends here and marks the alert as read. The id is not
    // compared with the fixture rows.
    changes.read.insert(id->get_int64());
    return json(boost::json::object{{"status", true}, {"message", "Notification marked as read"}});
}

Reply AlertDesk::attachment(const RecordedRequest &request, const QString &account) const
{
    const std::optional<boost::json::value> table = parsed(_fixtures(kAttachments, account));
    const QByteArray id = request.query.queryItemValue(QStringLiteral("attachment_id")).toUtf8();
    const boost::json::value *entry =
        table && table->is_object() ? table->get_object().if_contains(std::string_view(id.constData(), size_t(id.size())))
                                    : nullptr;
    if (!entry || !entry->is_object())
        return notFound("Attachment not found");
    boost::json::object answer = entry->get_object();
    if (const boost::json::value *file = answer.if_contains("attachment_file"); file && file->is_string()) {
        // The name is copied out before the object changes, since adding "attachment" may move its
        // members and leave the file pointer dangling.
        const QString name = QString::fromUtf8(file->get_string().data(), qsizetype(file->get_string().size()));
        // Without a file reader the attachment goes out as empty text.
        const QByteArray bytes = _files ? _files(QStringLiteral("assets/attachments/") + name) : QByteArray();
        answer["attachment"] = bytes.toBase64().toStdString();
        answer.erase("attachment_file");
    }
    return json(answer);
}

} // namespace ops

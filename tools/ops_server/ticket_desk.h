#pragma once

#include "ops_server/ops_server.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <optional>

namespace ops {

// The ticket endpoints of the local server, with state: tickets created,
// edited, acted on, cancelled or closed through the API are seen by the
// next list, history and gallery requests of the same server.
//
// Seeded from fixtures/tickets/: tickets.json (the list), history.json
// (rows by ticket id), gallery.json (rows whose "picture" names a file of
// fixtures/assets/tickets/, "" for a row without picture, "broken" for a
// damaged upload) and datapoints.json (datapoints by datapoint type id). The
// master data is the plain fixture get-ticket-actions.json.
class TicketDesk {
public:
    using ReadFile = std::function<QByteArray(const QString &name)>;

    explicit TicketDesk(ReadFile readFile);

    // The answer for a ticket endpoint, or nothing for any other request.
    // Times the desk stamps are the wall clock of the asking user's zone
    // (minutes east of UTC), as the server writes all times it sends.
    std::optional<Reply> answer(const RecordedRequest &request, int zoneMinutes = 240);
    // Whether the desk answers this endpoint from its own state (no fixture file).
    static bool serves(const QString &endpoint);

private:
    void seed();
    QString now() const;
    QJsonObject master();
    std::optional<int> indexOf(qint64 recordId) const;
    QString nameIn(const char *list, qint64 id);
    void addHistory(qint64 recordId, const QString &status, const QString &action, const QString &comment,
                    const QString &time, const QString &timeType);

    Reply list(const RecordedRequest &request);
    Reply addEdit(const QJsonObject &body);
    Reply updateStatus(const QJsonObject &body);
    Reply end(const QJsonObject &body, qint64 statusId, const QString &action);
    Reply addPicture(const QJsonObject &body);

    ReadFile _readFile;
    int _zoneMinutes = 240;
    bool _seeded = false;
    QJsonArray _tickets;
    QJsonObject _history;
    QJsonArray _gallery;
    QJsonObject _datapoints;
    qint64 _nextId = 1;
};

} // namespace ops

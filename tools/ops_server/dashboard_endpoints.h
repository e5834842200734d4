#pragma once

#include "ops_server/ops_server.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <optional>

namespace ops {

// The dashboard endpoints of the demo server, answered from the definitions
// and snapshots in fixtures/dashboards with state of their own: a refresh
// makes a new snapshot, a deletion removes one, and the sync checks compare
// with what the client names. Pictures ("{base64:<asset>}") and widgets
// ("{widget:<name>}") in the fixtures are filled in when answering.
//
// The demo user (the main account) owns the rows; a demo account of its own
// folder has none.
class DashboardEndpoints {
public:
    using FileReader = std::function<QByteArray(const QString &)>;

    explicit DashboardEndpoints(FileReader readFile);

    // The answer for a dashboard endpoint; none for any other request.
    std::optional<Reply> answer(const RecordedRequest &request, const QString &account);
    // Whether this endpoint is answered here from the server's own state.
    static bool serves(const QString &endpoint);

private:
    void load();
    Reply definitions(const RecordedRequest &request, bool ownsRows);
    Reply refresh(const RecordedRequest &request, bool ownsRows);
    Reply snapshots(const RecordedRequest &request, bool ownsRows);
    Reply deletion(const RecordedRequest &request, bool ownsRows);
    Reply fullImage(const RecordedRequest &request, bool ownsRows);
    // The value with its placeholders filled in.
    QJsonValue expand(const QJsonValue &value) const;
    Reply json(const QJsonValue &value, int status = 200) const;

    FileReader _readFile;
    bool _loaded = false;
    QJsonArray _definitions;
    QJsonArray _snapshots; // newest first per definition
    qint64 _nextSnapshotId = 700001;
};

} // namespace ops

#pragma once

// The alert endpoints of the local server, answered from the fixtures like a
// real server would: the alert list after a given id, one alert by id, the
// read, delete and multi-delete updates (remembered for as long as the
// server runs, per demo account) and single attachments by id.
//
// The alerts are the rows of the account's "user-alert-notification.json";
// the attachments are the entries of "alert-attachments.json", keyed by id;
// an entry's "attachment_file" names a file under fixtures/assets/attachments
// that is sent, Base64-encoded, as its "attachment".

#include "ops_server/ops_server.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <optional>

namespace ops {

class AlertDesk {
public:
    // Reads a fixture of an endpoint for a demo account ("" for the main one).
    using FixtureReader = std::function<QByteArray(const QString &endpoint, const QString &account)>;

    // Reads a fixture file by its path under the fixtures folder.
    using FileReader = std::function<QByteArray(const QString &path)>;

    explicit AlertDesk(FixtureReader fixtures, FileReader files = {})
        : _fixtures(std::move(fixtures)), _files(std::move(files))
    {
    }

    // The answer to an alert request; nothing for any other request.
    std::optional<Reply> answer(const RecordedRequest &request, const QString &account);

private:
    struct Changes {
        QSet<qint64> read;
        QSet<qint64> deleted;
    };

    Reply list(const RecordedRequest &request, const QString &account) const;
    Reply update(const RecordedRequest &request, const QString &account);
    Reply attachment(const RecordedRequest &request, const QString &account) const;

    FixtureReader _fixtures;
    FileReader _files;
    QHash<QString, Changes> _changes;
};

} // namespace ops

/*
 * Carries push messages between processes as small JSON files in one folder. A delivery turns a
 * message into bytes and writes them under a name that sorts by time. Taking lists those names in
 * order, removes each file and turns its bytes back into a message. The watcher takes whenever the
 * folder changes and passes what it got to its receiver. The two sides share nothing but the
 * folder and the JSON form, so the writing and reading functions must change together.
 */
#include "app/firebase/push_inbox.h"

#include "boxstore/side_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QUuid>

#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcPushInbox, "brevalo.push")

const QString kSuffix = QStringLiteral(".json");

// An absent notification is written as an explicit null, because decode refuses an object without
// that key. The data goes out as an array of pairs, since a JSON object would keep neither the
// order nor a repeated key.
QByteArray encode(const platform::RemoteMessage &message)
{
    QJsonObject object;
    object.insert(QStringLiteral("message_id"), message.messageId);
    if (message.notification) {
        object.insert(QStringLiteral("notification"),
                      QJsonObject{{QStringLiteral("title"), message.notification->title},
                                  {QStringLiteral("body"), message.notification->body}});
    } else {
        object.insert(QStringLiteral("notification"), QJsonValue::Null);
    }
    QJsonArray data;
    for (const auto &[key, value] : message.data)
        data.append(QJsonArray{key, value});
    object.insert(QStringLiteral("data"), data);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Accepts just the shape encode writes; one wrong part rejects the whole message, so no caller
// gets a partly filled one.
std::optional<platform::RemoteMessage> decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue id = object.value(QStringLiteral("message_id"));
    const QJsonValue notification = object.value(QStringLiteral("notification"));
    const QJsonValue data = object.value(QStringLiteral("data"));
    // A missing key yields an undefined value, which is neither null, object nor array, so it is
    // refused here too.
    if (!id.isString() || !(notification.isNull() || notification.isObject()) || !data.isArray())
        return std::nullopt;
    platform::RemoteMessage message;
    message.messageId = id.toString();
    if (notification.isObject()) {
        const QJsonValue title = notification[QStringLiteral("title")];
        const QJsonValue body = notification[QStringLiteral("body")];
        if (!title.isString() || !body.isString())
            return std::nullopt;
        message.notification = platform::RemoteMessage::Notification{title.toString(), body.toString()};
    }
    for (const QJsonValue &pair : data.toArray()) {
        // A value that is no array becomes an empty one here and fails the size test.
        const QJsonArray item = pair.toArray();
        if (item.size() != 2 || !item.at(0).isString() || !item.at(1).isString())
            return std::nullopt;
        message.data.append({item.at(0).toString(), item.at(1).toString()});
    }
    return message;
}

} // namespace

// Only works out the path; the folder is made by the first delivery or by the watcher.
PushInbox::PushInbox(const QString &documentsFolder) : _folder(QDir(documentsFolder).filePath(kFolderName)) {}

bool PushInbox::deliver(const platform::RemoteMessage &message) const
{
    if (!QDir().mkpath(_folder)) {
        qCWarning(lcPushInbox) << "The push inbox cannot be created:" << _folder;
        return false;
    }
    boxstore::keepEntryToOwner(_folder);
    // The time first, so the names sort in the order of arrival.
    const QString name = QStringLiteral("%1-%2%3")
                             .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                             .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), kSuffix);
    // The time is padded to 15 digits because names sort as text: unpadded, 1000 would come before
    // 999. The UUID keeps two messages of the same millisecond apart, in no particular order.
    QSaveFile file(QDir(_folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcPushInbox) << "A push message cannot be handed over:" << file.errorString();
        return false;
    }
    // Set before the content is written, so the text of the message is never in a file with wider
    // rights.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(encode(message));
    // QSaveFile remembers a failed write and then refuses to commit, so this one test covers the
    // write above as well.
    if (!file.commit()) {
        qCWarning(lcPushInbox) << "A push message cannot be handed over:" << file.errorString();
        return false;
    }
    return true;
}

std::vector<platform::RemoteMessage> PushInbox::take() const
{
    std::vector<platform::RemoteMessage> messages;
    const QDir dir(_folder);
    if (!dir.exists())
        return messages;
    // QSaveFile's temporary files do not end in the suffix: unfinished ones stay.
    const QStringList names = dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        std::optional<platform::RemoteMessage> message;
        // The size is tested before opening, so a file above 262144 bytes is never loaded; its
        // message stays empty and it is removed below like one that does not decode.
        if (file.size() <= kMaxFileBytes && file.open(QIODevice::ReadOnly))
            message = decode(file.readAll());
        file.close();
        if (!file.remove()) {
            // Left in place it would be delivered again: better skip it now.
            qCWarning(lcPushInbox) << "A handed-over push message cannot be removed:" << name;
            continue;
        }
        if (message)
            messages.push_back(std::move(*message));
        else
            qCWarning(lcPushInbox) << "An unreadable file in the push inbox was removed:" << name;
    }
    return messages;
}

PushInboxWatcher::PushInboxWatcher(const QString &documentsFolder, Receiver receiver, QObject *parent)
    : QObject(parent), _inbox(documentsFolder), _receiver(std::move(receiver)),
      _watcher(new QFileSystemWatcher(this))
{
    // QFileSystemWatcher can only watch a path that exists, so the folder is made first. Files
    // already waiting cause no change signal: they stay until drain is called or the folder next
    // changes.
    if (QDir().mkpath(_inbox.folder()))
        _watcher->addPath(_inbox.folder());
    connect(_watcher, &QFileSystemWatcher::directoryChanged, this, &PushInboxWatcher::drain);
}

void PushInboxWatcher::drain()
{
    const std::vector<platform::RemoteMessage> messages = _inbox.take();
    // Removing the taken files changes the folder as well and brings another call, which ends here
    // without a signal.
    if (messages.empty())
        return;
    for (const platform::RemoteMessage &message : messages)
        if (_receiver)
            _receiver(message);
    emit drained();
}

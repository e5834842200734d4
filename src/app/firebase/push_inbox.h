#pragma once

// The hand-over of push messages from the background entry point to the
// running application. The application holds the lock of its message box
// for as long as it runs, so a background delivery that finds the box
// locked writes the message as one file into the inbox folder beside the
// box store; the application takes the files out and stores their messages
// itself. Each file is written under a temporary name and renamed when
// complete, so a reader never sees half a message.
//
//   <documents>/push_inbox/<milliseconds since epoch>-<uuid>.json   owner-only
//
// File content: {"message_id": text, "notification": {"title", "body"} or
// null, "data": [[key, value], ...]} (pairs keep the order received).

#include "platform/services.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QFileSystemWatcher;

class PushInbox {
public:
    static inline const QString kFolderName = QStringLiteral("push_inbox");
    // Files above this size are not ours: they are removed unread.
    static constexpr qint64 kMaxFileBytes = 256 * 1024;

    // The inbox under a documents folder.
    explicit PushInbox(const QString &documentsFolder);

    QString folder() const { return _folder; }

    // Writes the message into the inbox; false (logged) when it cannot.
    bool deliver(const platform::RemoteMessage &message) const;
    // The waiting messages, oldest first, each file removed once read. A
    // file that cannot be read as a message is removed with a log line.
    std::vector<platform::RemoteMessage> take() const;

private:
    QString _folder;
};

// Watches the inbox of the documents folder while the application runs and
// hands every message that arrives to the receiver, oldest first.
class PushInboxWatcher : public QObject {
    Q_OBJECT
public:
    using Receiver = std::function<void(const platform::RemoteMessage &message)>;

    PushInboxWatcher(const QString &documentsFolder, Receiver receiver, QObject *parent = nullptr);

    // Takes what waits in the inbox now; the watcher also does this by itself
    // whenever the folder changes.
    void drain();

signals:
    // After a drain that handed at least one message to the receiver.
    void drained();

private:
    PushInbox _inbox;
    Receiver _receiver;
    QFileSystemWatcher *_watcher;
};

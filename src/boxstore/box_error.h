#pragma once

#include <QString>

#include <stdexcept>

namespace boxstore {

// Every failure of the box store: decoding, writing, locking and misuse.
class BoxError : public std::runtime_error {
public:
    // locked: the box is open in another process (another running copy).
    // unreadable: a frame with a good checksum that this version cannot
    // decode (written by a newer one, say); the file is left as it is.
    // diskFull: a write found no room left on the disk (or the user's quota).
    // damaged: a stored value could not be read back from the file, which
    // was damaged after the box was opened (Box::setDamageAside()).
    enum class Kind { other, locked, unreadable, diskFull, damaged };
    // What a failure on the file system was doing, so that the application
    // can tell it in the user's own words and language (the message is the
    // log's).
    // keepCutBytes: a damaged box whose damaged bytes could not be kept
    // beside it (path: the folder) is left as it is and not opened.
    enum class Action { none, createFolder, openLockFile, openFile, repairFile, keepCutBytes };

    explicit BoxError(const QString &message, Kind kind = Kind::other, const QString &box = {})
        : std::runtime_error(message.toStdString()), _kind(kind), _box(box)
    {
    }
    QString message() const { return QString::fromStdString(what()); }
    Kind kind() const { return _kind; }
    // The box the failure is about, in lower case, where one is known.
    QString box() const { return _box; }

    // Names the file (or folder) a failure is about and the system's reason.
    BoxError &at(Action action, const QString &path, const QString &reason = {})
    {
        _action = action;
        _path = path;
        _reason = reason;
        return *this;
    }
    Action action() const { return _action; }
    QString path() const { return _path; }
    // The operating system's reason, where it gave one.
    QString reason() const { return _reason; }

private:
    Kind _kind;
    QString _box;
    Action _action = Action::none;
    QString _path;
    QString _reason;
};

} // namespace boxstore

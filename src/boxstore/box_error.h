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
    enum class Kind { other, locked, unreadable, diskFull };

    explicit BoxError(const QString &message, Kind kind = Kind::other, const QString &box = {})
        : std::runtime_error(message.toStdString()), _kind(kind), _box(box)
    {
    }
    QString message() const { return QString::fromStdString(what()); }
    Kind kind() const { return _kind; }
    // The box the failure is about, in lower case, where one is known.
    QString box() const { return _box; }

private:
    Kind _kind;
    QString _box;
};

} // namespace boxstore

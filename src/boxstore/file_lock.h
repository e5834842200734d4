#pragma once

#include <QString>

namespace boxstore {

// An exclusive operating-system lock on a box's lock file, held while the box
// is open. A second holder (another process, or another store in this one)
// fails at once instead of waiting.
class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock() { release(); }

    // Creates the file if needed, locks it and empties it; throws when the
    // lock is held elsewhere or the file cannot be opened. Whatever stands
    // under the name that is no lock file of this user's (a link, a FIFO, a
    // second name of another file, a file the user may not open) loses the
    // name to a new one; a directory stays, and fails it.
    void acquire(const QString &path);
    // Deletes the lock file, then unlocks it. Does nothing when not held.
    void release();
    bool isHeld() const;

private:
    QString _path;
#ifdef Q_OS_WIN
    void *_handle = nullptr;
#else
    int _fd = -1;
#endif
};

} // namespace boxstore

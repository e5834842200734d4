#pragma once

#include <QFile>
#include <QString>

#include <optional>

namespace boxstore {

// The box file, under its name in the box folder, where anything may stand:
// a link to a file elsewhere, a FIFO, another user's file, a second name of
// a file elsewhere, a folder. A box keeps its records only in a regular
// file of this user's with that one name. It is opened without following a
// link or waiting on a FIFO and checked on its handle; its mode is changed
// through that handle, and a file that takes its name by a rename is held
// before the rename, never opened by name after it. So whatever is linked
// in the folder, no file outside it changes mode or bytes.

// What openBoxFile found under the box file's name.
enum class BoxFileFound {
    none,   // no file of the box's: nothing stood there, or what did was set aside; nothing is open
    own,    // the box's file, open; group and others have lost their rights to it
    shared, // a file of the user's with other names too, open and left as it is: the other
            // names share its bytes and mode, so the box must neither write to it nor change it
};

// Opens file (read and write, unbuffered) on the box file under path.
// Whatever stands there and is no regular file of this user's (a link, a
// FIFO, another user's file) is set aside whole (setNameAside), said once in
// the log, and none of it is opened. Throws BoxError (Action::openFile)
// where the user's own file may not be opened, a folder stands there (it
// stays), or what stands there cannot be set aside.
BoxFileFound openBoxFile(QFile &file, const QString &path);

// Which file a handle is open on.
struct FileId {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId &) const = default;
};
// Of the file open as file (nothing where it cannot tell).
std::optional<FileId> fileIdOf(const QFile &file);

// Opens file read-only (unbuffered) on the file under path only when that is
// the file id names, never through a link, never waiting on a FIFO. The
// reason where not.
std::optional<QString> openSameFile(QFile &file, const QString &path, const std::optional<FileId> &id);

// A handle of its own on the file a QFile has open, whatever its name
// becomes: a file renamed to the box's name goes on as the box's file
// through it, never opened by name, and a box file that a rename replaced
// is let go on a worker.
class HeldFile {
public:
    explicit HeldFile(const QFile &file);
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    // False where no handle could be had (too many open files, say).
    bool isHeld() const;
    // Opens file (closed first; read and write, unbuffered) on the held file,
    // at its start, under path's name for its messages; the handle is the
    // file's from then on. Throws BoxError where the handle cannot be taken.
    void moveInto(QFile &file, const QString &path);
    // Closes the handle on a worker: the last handle of a file that a rename
    // replaced frees its pages, which held the UI thread 10 to 30 ms for a
    // box of some 30 MB.
    void closeElsewhere();

private:
    int _fd = -1;
};

} // namespace boxstore

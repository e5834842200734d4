#pragma once

// Rows the server has deleted whose removal from a box the disk refused (it
// was full): the holder leaves them out of its reads, and its next write
// removes them first (a write that cannot is tried again at the next one).
// They are owed to the box that refused them: once the holder has opened
// another server's box, nothing is owed any more.
//
// They outlive the process: kept in a small file beside the box
// ("<box file>.owed"), room for which is taken when the box is opened, so
// that a full disk cannot refuse them. The keys are written in ranges where
// they run on; where they do not fit the room, the file says that the box's
// whole list is owed to the server instead (this run still knows the keys
// one by one; only the next start owes the list). Where not even that can be
// written (the disk was full before the room could be taken), an empty mark
// file ("<box file>.owed-list") says the same: it takes no room. The holder
// reads them back when it opens the box (restore), before anything lists the
// rows, and pays there. A box whose list is owed shows no row at all, drops
// every row at its next write, and shows rows again once the list has been
// taken from the server whole (listTaken).
//
// The room is a file the store created itself and keeps open by descriptor
// for as long as the box is open; a file found at its name is read and
// written only where it is a regular file of this user with one link and no
// larger than the room. Anything else there (a link, a pipe, a second name
// of another file, a folder, a larger file) is never read nor written
// through: the room is made under another name and renamed over it.
//
// \code
//   } catch (const boxstore::BoxError &error) {
//       if (error.kind() == boxstore::BoxError::Kind::diskFull)
//           _owed.add(box().shared(), keys);
//   }
//   ...
//   void boxOpened() override { _owed.restore(box().shared()); }
//   void putData(const Row &row) { _owed.pay(box().box()); box().put(row.id, row); }
// \endcode

#include "boxstore/box.h"
#include "boxstore/key.h"

#include <QString>

class QFile;

#include <memory>
#include <set>
#include <vector>

class OwedRemovals {
public:
    // The file that keeps what a box owes.
    static QString pathOf(const boxstore::Box &box);
    // The empty file that says that a box's whole list is owed.
    static QString listMarkOf(const boxstore::Box &box);
    // The room the file keeps, whatever it holds: what it takes to be
    // written in place on a full disk. No larger file is read.
    static constexpr qint64 kReservedBytes = 64 << 10;

    OwedRemovals();
    ~OwedRemovals();
    OwedRemovals(const OwedRemovals &) = delete;
    OwedRemovals &operator=(const OwedRemovals &) = delete;

    // What a box owes: some of its rows, or all of them.
    class Owed {
    public:
        bool contains(const boxstore::Key &key) const { return _all || _keys.contains(key); }

    private:
        friend class OwedRemovals;
        bool _all = false;
        std::set<boxstore::Key> _keys;
    };

    void add(const std::shared_ptr<boxstore::Box> &box, const std::vector<boxstore::Key> &keys);

    // Takes what the box owes from its file (left by an earlier run), makes
    // room for the file, and pays what it can at once. Never throws.
    void restore(const std::shared_ptr<boxstore::Box> &box);

    // What the box owes, for reads to leave out: null when nothing.
    const Owed *of(const boxstore::Box &box) const
    {
        return (_owed._all || !_owed._keys.empty()) && _box.lock().get() == &box ? &_owed : nullptr;
    }

    // Whether the box's whole list is owed to the server: an earlier run
    // could not keep which of its rows the server deleted.
    bool listOwed(const boxstore::Box &box) const
    {
        const Owed *owed = of(box);
        return owed && owed->_all;
    }

    // The keys a write removes to pay: those owed that the box holds (every
    // one where its list is owed).
    std::vector<boxstore::Key> keys(const boxstore::Box &box) const;

    // A write that removed these keys (as keys() gave them) too has paid them.
    void paid(const std::vector<boxstore::Key> &keys);

    // The current user's list has just been written whole from the server:
    // where the box's rows owed had gone before, nothing is owed any more.
    void listTaken(const boxstore::Box &box);

    // Removes the owed rows from the box in one write. Never throws: a write
    // that fails keeps them owed.
    void pay(boxstore::Box &box);

private:
    // Writes what is owed into the room (or the mark where it cannot);
    // false (logged) where neither could be written.
    bool save();
    void closeRoom();

    std::weak_ptr<boxstore::Box> _box;
    Owed _owed;
    // Where the list is owed: its rows have been removed since.
    bool _rowsDropped = false;
    // The room, open for as long as the box is (closed where there is none); its size.
    std::unique_ptr<QFile> _room;
    qint64 _roomSize = 0;
};

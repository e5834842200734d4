#pragma once

// Rows the server has deleted whose removal from a box the disk refused (it
// was full): the holder leaves them out of its reads, and its next write
// removes them first (a write that cannot is tried again at the next one).
// They are owed to the box that refused them: once the holder has opened
// another server's box, nothing is owed any more.
//
// They outlive the process: kept in a small file beside the box
// ("<box file>.owed"), room for which is taken when the box is opened, so
// that a full disk cannot refuse them. The holder reads it back when it opens
// the box (restore), before anything lists the rows, and pays them there.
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

#include <memory>
#include <set>
#include <vector>

class OwedRemovals {
public:
    // The file that keeps what a box owes.
    static QString pathOf(const boxstore::Box &box);
    // The room the file keeps, whatever it holds: what it takes to be
    // written in place on a full disk.
    static constexpr qint64 kReservedBytes = 64 << 10;

    void add(const std::shared_ptr<boxstore::Box> &box, const std::vector<boxstore::Key> &keys);

    // Takes what the box owes from its file (left by an earlier run), makes
    // room for the file, and pays what it can at once. Never throws.
    void restore(const std::shared_ptr<boxstore::Box> &box);

    // The keys owed to the box, for reads to leave out: null when none.
    const std::set<boxstore::Key> *of(const boxstore::Box &box) const
    {
        return !_keys.empty() && _box.lock().get() == &box ? &_keys : nullptr;
    }

    std::vector<boxstore::Key> keys(const boxstore::Box &box) const
    {
        const std::set<boxstore::Key> *owed = of(box);
        return owed ? std::vector<boxstore::Key>(owed->begin(), owed->end()) : std::vector<boxstore::Key>();
    }

    // A write that removed these keys too has paid them.
    void paid(const std::vector<boxstore::Key> &keys);

    // Removes the owed rows from the box in one write. Never throws: a write
    // that fails keeps them owed.
    void pay(boxstore::Box &box);

private:
    // Writes the keys into the box's file; false (logged) where it could not.
    bool save() const;

    std::weak_ptr<boxstore::Box> _box;
    std::set<boxstore::Key> _keys;
};

#pragma once

// Rows the server has deleted whose removal from a box the disk refused (it
// was full): the holder leaves them out of its reads, and its next write
// removes them first (a write that cannot is tried again at the next one).
// They are owed to the box that refused them: once the holder has opened
// another server's box, nothing is owed any more.
//
// \code
//   } catch (const boxstore::BoxError &error) {
//       if (error.kind() == boxstore::BoxError::Kind::diskFull)
//           _owed.add(box().shared(), keys);
//   }
//   ...
//   void putData(const Row &row) { _owed.pay(box().shared()); box().put(row.id, row); }
// \endcode

#include "boxstore/box.h"
#include "boxstore/box_error.h"
#include "boxstore/key.h"

#include <QDebug>

#include <memory>
#include <set>
#include <vector>

class OwedRemovals {
public:
    void add(const std::shared_ptr<boxstore::Box> &box, const std::vector<boxstore::Key> &keys)
    {
        if (_box.lock() != box) {
            _keys.clear();
            _box = box;
        }
        _keys.insert(keys.begin(), keys.end());
    }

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
    void paid(const std::vector<boxstore::Key> &keys)
    {
        for (const boxstore::Key &key : keys)
            _keys.erase(key);
    }

    // Removes the owed rows from the box in one write. Never throws: a write
    // that fails keeps them owed.
    void pay(boxstore::Box &box)
    {
        const std::vector<boxstore::Key> owed = keys(box);
        if (owed.empty())
            return;
        try {
            box.removeAll(owed);
            paid(owed);
        } catch (const boxstore::BoxError &error) {
            qWarning().noquote() << "The rows deleted on the server are still not removed from box"
                                 << box.name() << "-" << error.message();
        }
    }

private:
    std::weak_ptr<boxstore::Box> _box;
    std::set<boxstore::Key> _keys;
};

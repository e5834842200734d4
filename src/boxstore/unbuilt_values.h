#pragma once

#include "key.h"
#include "value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace boxstore {

class AdapterRegistry;
class Box;

// Stored values that a box has not built since it was opened (it builds a
// value when it is first read), taken out to be built on another thread:
// after a restart a list of 10,000 records read on the box's thread holds it
// for seconds. Made by Box::unbuiltValues() on the box's thread; read on any
// one thread (build(), forEachBuilt()); the values built go back with
// Box::adoptBuilt(). The bytes are read from what the box holds of its file,
// or from a handle on the file as it was when they were taken: a compaction
// that replaces the file meanwhile changes nothing for them.
//
// \code
//   boxstore::UnbuiltValues unbuilt = box->unbuiltValues();
//   // on a worker:
//   boxstore::UnbuiltValues::Built built = unbuilt.build();
//   // back on the box's thread:
//   box->adoptBuilt(std::move(built));
// \endcode
class UnbuiltValues {
public:
    // Values built, for the box that took them out.
    struct Built {
        const Box *box = nullptr;
        std::vector<std::pair<Key, Value>> values;
    };

    UnbuiltValues() = default;
    UnbuiltValues(UnbuiltValues &&other) noexcept;
    UnbuiltValues &operator=(UnbuiltValues &&other) noexcept;
    UnbuiltValues(const UnbuiltValues &) = delete;
    UnbuiltValues &operator=(const UnbuiltValues &) = delete;
    ~UnbuiltValues();

    bool isEmpty() const { return _items.empty(); }
    size_t size() const { return _items.size(); }
    // Their keys, in key order.
    std::vector<Key> keys() const;

    // Builds each value and hands it to f with its key, in the order of the
    // file. Throws BoxError where the file cannot be read.
    void forEachBuilt(const std::function<void(const Key &, Value &&)> &f) const;
    // Every value built; each, when given, is called with each one as it is
    // built (and may throw to stop).
    Built build(const std::function<void(const Value &)> &each = {}) const;
    // Each value's stored bytes (its tag, then its payload; checked when the
    // box was opened), for a reader that needs a few fields and builds
    // nothing (BinaryReader::readStoredFields), in the order of the file.
    void forEachStored(const std::function<void(const Key &, QByteArrayView)> &f) const;
    // The adapters the bytes are read with.
    const AdapterRegistry *registry() const { return _registry.get(); }

private:
    friend class Box;
    struct Item {
        Key key;
        qint64 at = 0; // where the value's bytes start in the file
        quint32 size = 0;
    };
    // Each value's bytes, in the order of the file: read a piece of up to
    // kLoadPieceBytes at a time where they are not in memory.
    void forEachItem(const std::function<void(const Item &, QByteArrayView)> &f) const;
    void readAt(qint64 at, char *into, qint64 count) const;

    const Box *_box = nullptr;
    QString _boxName;
    std::vector<Item> _items; // in key order
    std::shared_ptr<const AdapterRegistry> _registry;
    QByteArray _image; // the file's bytes, where the box holds them
    int _file = -1;    // else a handle of its own on the file
};

} // namespace boxstore

/*
 * Hands out the values of a box one at a time, from an image in memory or through a file
 * descriptor. Every walk runs through forEachItem(), which takes the image if there is one and
 * otherwise reads neighbouring values together with readAt(). One path decodes each value before
 * passing it on, and build() collects those; the other passes the bare bytes. An image is walked
 * in item order, a file by offset, so the order may differ from that of keys().
 */
#include "unbuilt_values.h"

#include "binary_reader.h"
#include "box.h"
#include "box_error.h"
#include "frame_loader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace boxstore {

namespace {

// A stored value that no longer reads back: the file was damaged since the
// box was opened (Box::setDamageAside()).
BoxError damaged(const QString &box, const BoxError &cause)
{
    return BoxError(
        QStringLiteral("The stored copy of box \"%1\" could not be read: %2").arg(box, cause.message()),
        BoxError::Kind::damaged, box);
}

} // namespace

// The other object is left with -1 for its descriptor, so its destructor closes nothing and the
// file has one owner.
UnbuiltValues::UnbuiltValues(UnbuiltValues &&other) noexcept
    : _box(std::exchange(other._box, nullptr)), _boxName(std::move(other._boxName)),
      _items(std::move(other._items)), _registry(std::move(other._registry)), _image(std::move(other._image)),
      _file(std::exchange(other._file, -1))
{
}

UnbuiltValues &UnbuiltValues::operator=(UnbuiltValues &&other) noexcept
{
    if (this != &other) {
        // Takes over the old state, and closes the old descriptor at the end of this block.
        // Without the self test above, an object assigned to itself would lose its own file this
        // way.
        UnbuiltValues gone(std::move(*this));
        _box = std::exchange(other._box, nullptr);
        _boxName = std::move(other._boxName);
        _items = std::move(other._items);
        _registry = std::move(other._registry);
        _image = std::move(other._image);
        _file = std::exchange(other._file, -1);
    }
    return *this;
}

UnbuiltValues::~UnbuiltValues()
{
#ifdef Q_OS_UNIX
    // 0 is a valid descriptor; only -1 stands for none.
    if (_file >= 0)
        ::close(_file);
#endif
}

std::vector<Key> UnbuiltValues::keys() const
{
    std::vector<Key> keys;
    keys.reserve(_items.size());
    for (const Item &item : _items)
        keys.push_back(item.key);
    return keys;
}

void UnbuiltValues::forEachBuilt(const std::function<void(const Key &, Value &&)> &f) const
{
    forEachItem([&](const Item &item, QByteArrayView bytes) {
        BinaryReader reader(bytes.data(), bytes.size(), _registry.get());
        // Checked when the box was opened: it fails only where the file was
        // damaged since, which the box's own read then tells.
        Value value;
        // Only the decoding is inside the try: a BoxError thrown by f itself passes on unchanged.
        try {
            value = reader.readValue();
        } catch (const BoxError &error) {
            throw damaged(_boxName, error);
        }
        f(item.key, std::move(value));
    });
}

UnbuiltValues::Built UnbuiltValues::build(const std::function<void(const Value &)> &each) const
{
    Built built{_box, {}};
    built.values.reserve(_items.size());
    forEachBuilt([&](const Key &key, Value &&value) {
        // Has to run before the move below, which empties value. An empty function is allowed and
        // skipped.
        if (each)
            each(value);
        built.values.emplace_back(key, std::move(value));
    });
    return built;
}

void UnbuiltValues::forEachStored(const std::function<void(const Key &, QByteArrayView)> &f) const
{
    forEachItem([&](const Item &item, QByteArrayView bytes) {
        // What f reads of the bytes was checked at opening, as for forEachBuilt.
        try {
            // Unlike in forEachBuilt(), f is inside the try, since it does the decoding here.
            f(item.key, bytes);
        } catch (const BoxError &error) {
            // An error that already has a more exact kind goes on as it is; one of kind other is
            // told as damage to this box.
            if (error.kind() != BoxError::Kind::other)
                throw;
            throw damaged(_boxName, error);
        }
    });
}

void UnbuiltValues::forEachItem(const std::function<void(const Item &, QByteArrayView)> &f) const
{
    // Asked once per walk, so a change of watching during the walk shows only in the next one.
    const bool watched = Box::watchingStoredReads();
    if (!_image.isNull()) {
        for (const Item &item : _items) {
            if (watched)
                Box::tellStoredRead(_boxName);
            f(item, QByteArrayView(_image.constData() + item.at, item.size));
        }
        return;
    }
    // From the file, in its order: the values that lie within one piece are
    // read with one read.
    std::vector<size_t> order(_items.size());
    // Indexes are sorted instead of the items, which keep their order for keys().
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return _items[a].at < _items[b].at; });
    QByteArray piece;
    for (size_t first = 0; first < order.size();) {
        const qint64 start = _items[order[first]].at;
        size_t last = first;
        // The first value is taken whatever its size, so one longer than kLoadPieceBytes still
        // gets read, in a piece of its own.
        qint64 end = start + _items[order[first]].size;
        while (last + 1 < order.size()) {
            const Item &next = _items[order[last + 1]];
            // If the limit were 100, values at 0 (40 bytes), 50 (30) and 90 (20) would give ends
            // of 40, 80 and 110: the first two share one read of 80 bytes, gap included, and the
            // third starts the next. The maximum keeps end from moving back when a value ends
            // before an earlier one does.
            const qint64 nextEnd = std::max(end, next.at + qint64(next.size));
            if (nextEnd - start > kLoadPieceBytes)
                break;
            end = nextEnd;
            ++last;
        }
        // The buffer is used again for the next group, so the view f receives holds only until f
        // returns.
        piece.resize(end - start);
        readAt(start, piece.data(), end - start);
        for (size_t i = first; i <= last; ++i) {
            const Item &item = _items[order[i]];
            if (watched)
                Box::tellStoredRead(_boxName);
            f(item, QByteArrayView(piece.constData() + (item.at - start), item.size));
        }
        // last is never below first, so each round moves on by at least one value.
        first = last + 1;
    }
}

void UnbuiltValues::readAt(qint64 at, char *into, qint64 count) const
{
#ifdef Q_OS_UNIX
    qint64 got = 0;
    while (got < count) {
        // pread() may give less than asked: after 30 of 80 bytes the next call asks for 50 at at +
        // 30. It takes its own offset and leaves the descriptor's position alone.
        const ssize_t n = ::pread(_file, into + got, size_t(count - got), off_t(at + got));
        if (n < 0 && errno == EINTR)
            continue;
        // 0 means the file ended before count bytes were read. That sets no errno, so it has its
        // own text.
        if (n <= 0)
            throw BoxError(QStringLiteral("Could not read from box \"%1\": %2")
                               .arg(_boxName, n < 0
                                                  ? QString::fromLocal8Bit(std::strerror(errno))
                                                  : QStringLiteral("the file is shorter than its entries")));
        got += n;
    }
#else
    // Off Unix there is no reading through the descriptor, so values can be walked only from an
    // image.
    Q_UNUSED(at);
    Q_UNUSED(into);
    Q_UNUSED(count);
    throw BoxError(QStringLiteral("Could not read from box \"%1\" here.").arg(_boxName));
#endif
}

} // namespace boxstore

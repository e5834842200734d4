#include "app/data/box/row_index.h"

#include "boxstore/binary_reader.h"
#include "boxstore/box_error.h"
#include "boxstore/type_adapter.h"
#include "boxstore/unbuilt_values.h"

#include <utility>

RowIndex::RowIndex(MarkOf markOf, StoredMark stored) : _markOf(std::move(markOf)), _stored(stored) {}

RowIndex::~RowIndex()
{
    QObject::disconnect(_following);
}

void RowIndex::follow(std::shared_ptr<boxstore::Box> box)
{
    QObject::disconnect(_following);
    _following = {};
    _box = std::move(box);
    ++_run;
    _marks.clear();
    _touched.clear();
    _ready = false;
    _building = false;
    // A build for the box before is left to end unheard; the calls waiting
    // for it wait for this box's marks.
    if (!_waiting.empty() && _box)
        build();
}

QCoro::Task<> RowIndex::ready(std::function<bool()> waited)
{
    if (_ready)
        co_return;
    if (!_box)
        throw boxstore::BoxError(QStringLiteral("The row index follows no box."));
    if (!_building)
        build();
    // Ready at once where the box had built every row.
    if (_ready)
        co_return;
    // Named: GCC 12 destroys a temporary awaiter twice.
    Waiting waiting{this, std::move(waited)};
    co_await waiting;
}

QCoro::Task<> RowIndex::build()
{
    _building = true;
    const quint64 run = _run;
    const std::shared_ptr<boxstore::Box> box = _box;
    if (!_following)
        _following = QObject::connect(box.get(), &boxstore::Box::changed,
                                      [this](const boxstore::BoxEvent &event) { changed(event); });
    _marks.clear();
    _touched.clear();
    auto unbuilt = std::make_shared<boxstore::UnbuiltValues>(box->unbuiltValues());
    // The rows in memory are marked here, the others on the worker.
    const std::vector<boxstore::Key> elsewhere = unbuilt->keys();
    size_t next = 0;
    for (const boxstore::Key &key : box->keys()) {
        if (next < elsewhere.size() && elsewhere[next] == key) {
            ++next;
            continue;
        }
        if (const std::optional<Mark> mark = _markOf(*box->find(key)))
            _marks.emplace(key, *mark);
    }
    std::vector<std::pair<boxstore::Key, Mark>> taken;
    std::exception_ptr failure;
    if (!unbuilt->isEmpty()) {
        auto mark = [unbuilt, stored = _stored] {
            std::vector<std::pair<boxstore::Key, Mark>> marks;
            marks.reserve(unbuilt->size());
            unbuilt->forEachStored([&](const boxstore::Key &key, QByteArrayView bytes) {
                off_ui_thread::stopIfAbandoned();
                if (const std::optional<Mark> found = markOfStored(bytes, unbuilt->registry(), stored))
                    marks.emplace_back(key, *found);
            });
            return marks;
        };
        unbuilt.reset();
        try {
            taken = co_await off_ui_thread::run(_life, std::move(mark));
        } catch (...) {
            failure = std::current_exception();
        }
        // Another box followed meanwhile: its own build answers the waiting calls.
        if (run != _run)
            co_return;
    }
    _building = false;
    if (!failure) {
        for (auto &[key, mark] : taken)
            if (!_touched.contains(key))
                _marks.insert_or_assign(key, mark);
        _ready = true;
    } else {
        _marks.clear();
    }
    _touched.clear();
    wake(failure);
}

std::optional<RowIndex::Mark> RowIndex::markOfStored(QByteArrayView bytes,
                                                     const boxstore::AdapterRegistry *registry,
                                                     const StoredMark &stored)
{
    boxstore::BinaryReader reader(bytes.data(), bytes.size(), registry);
    const boxstore::TypeAdapter *adapter = reader.recordAdapter(reader.readByte());
    if (!adapter || adapter->valueType() != stored.type)
        return std::nullopt;
    // Walked, not built; a later field of a number replaces an earlier one,
    // as when the record is read.
    boxstore::StoredFields fields;
    reader.readStoredFields(fields);
    const auto intOf = [&fields](int number) -> qint64 {
        const boxstore::StoredValue *value = fields.find(number);
        if (!value)
            return 0;
        if (value->kind() != boxstore::Value::Kind::Text)
            return value->toInt();
        // A number the record keeps as its decimal text.
        const QString text = value->decode().toText();
        bool ok = false;
        const qint64 parsed = text.toLongLong(&ok);
        return ok && QString::number(parsed) == text ? parsed : -1;
    };
    return Mark{intOf(stored.user), intOf(stored.group)};
}

void RowIndex::changed(const boxstore::BoxEvent &event)
{
    if (!_ready && !_building)
        return; // the next build takes it as it is
    if (_building)
        _touched.insert(event.key);
    const std::optional<Mark> mark = event.deleted ? std::nullopt : _markOf(event.value);
    if (mark)
        _marks.insert_or_assign(event.key, *mark);
    else
        _marks.erase(event.key);
}

void RowIndex::wake(std::exception_ptr failure)
{
    std::vector<Waiter> waiting = std::exchange(_waiting, {});
    for (Waiter &waiter : waiting) {
        // Its caller gone: never resumed into what is gone.
        if (waiter.waited && !waiter.waited())
            continue;
        *waiter.failure = failure;
        waiter.handle.resume();
    }
}

#pragma once

// Per key, what a holder counts or picks its rows by (a row's user and the
// group it belongs to, such as a snapshot's definition), so that a count, or
// a list of some of the rows, reads no record it does not give. After a
// restart a box has built none of its records, and building 10,000 of them
// to count a few held the window for seconds.
//
// Readied once, when first asked (ready()): the marks of the rows the box
// has not built are taken on the app's worker from the two fields of their
// stored bytes (nothing is built, so nothing is allocated and freed again),
// those of the others from the records in memory. From then on the index
// follows the box's changes, so it stays what the box holds. Made and used
// on the UI thread.
//
// \code
//   co_await _index.ready(stillHere());
//   for (const auto &[key, mark] : _index.marks())
//       if (mark.user == user) ...
// \endcode

#include "app/helpers/off_ui_thread.h"
#include "boxstore/box.h"

#include <QCoroTask>
#include <QMetaObject>

#include <coroutine>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>
#include <vector>

class RowIndex {
public:
    struct Mark {
        qint64 user = 0;
        qint64 group = 0;
    };
    // A row's mark; none for a value that is no row (of another type, say),
    // which the index leaves out.
    using MarkOf = std::function<std::optional<Mark>(const boxstore::Value &)>;
    // Where a stored row holds its mark: the record type, and the numbers of
    // the integer fields of its user and group (null or absent reads as 0,
    // as the records read them; a field kept as decimal text reads as its
    // number, another text as -1).
    struct StoredMark {
        std::type_index type;
        int user;
        int group;
    };

    RowIndex(MarkOf markOf, StoredMark stored);
    ~RowIndex();
    RowIndex(const RowIndex &) = delete;
    RowIndex &operator=(const RowIndex &) = delete;

    // Indexes this box from now on, forgetting what the index knew of another.
    void follow(std::shared_ptr<boxstore::Box> box);
    bool isReady() const { return _ready; }
    // Readies the index where it is not: resumes on the UI thread once every
    // row is marked, while waited says the caller is there (never once it has
    // gone). Throws boxstore::BoxError where the box's file cannot be read
    // or the index follows no box.
    QCoro::Task<> ready(std::function<bool()> waited);
    // Each row's mark in key order; complete while isReady().
    const std::map<boxstore::Key, Mark> &marks() const { return _marks; }

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        std::function<bool()> waited;
        std::exception_ptr *failure;
    };
    // Suspends a ready() until the marks are taken.
    struct Waiting {
        RowIndex *index;
        std::function<bool()> waited;
        std::exception_ptr failure = nullptr;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            index->_waiting.push_back({handle, waited, &failure});
        }
        void await_resume() const
        {
            if (failure)
                std::rethrow_exception(failure);
        }
    };

    // Takes every row's mark (those of unbuilt rows on the worker) and
    // wakes the waiting ready() calls.
    QCoro::Task<> build();
    // The mark of a stored value that the box has not built; on any thread.
    static std::optional<Mark> markOfStored(QByteArrayView bytes, const boxstore::AdapterRegistry *registry,
                                            const StoredMark &stored);
    void changed(const boxstore::BoxEvent &event);
    void wake(std::exception_ptr failure);

    MarkOf _markOf;
    StoredMark _stored;
    std::shared_ptr<boxstore::Box> _box;
    QMetaObject::Connection _following;
    std::map<boxstore::Key, Mark> _marks;
    // The keys changed while the worker takes the marks: theirs are newer.
    std::set<boxstore::Key> _touched;
    bool _ready = false;
    bool _building = false;
    quint64 _run = 0; // tells a build for a box followed before apart
    std::vector<Waiter> _waiting;
    off_ui_thread::Life _life;
};

#pragma once

// Controller state that views and other state can watch.
//
// Observable<T> holds one value and tells its watchers when it changes. An
// assignment of an equal value tells nobody. "Equal" is operator== for plain
// values (numbers, texts, lists of them) and identity for records: a record
// type without operator== counts as changed at every assignment, so a freshly
// read answer always reaches the screen even when it happens to match the old
// one; a std::shared_ptr compares the object it points to by address.
// std::optional, QList, std::vector and maps apply the same rule to their
// elements (two empty ones are equal).
//
// Watchers run synchronously inside set(), in the order they were added. A
// watcher may set other observables (their watchers run inside it, before
// set() returns) and may add or remove watchers. When a watcher sets the same
// observable again, the newer value is delivered to everyone and the older
// round stops, so no watcher is left with the older value last.
//
// GenerationGuard drops answers that arrive for a selection the user has left:
// each request takes a ticket, and a newer ticket makes the older stale.
//
// \code
//   class ReportController : public BaseController {
//   public:
//       core::Observable<int> selectedYear{2024};
//       core::Observable<std::optional<ReportModel>> report;
//
//       ReportController() {
//           // A new year loads its report; an answer for an older year is dropped.
//           selectedYear.watch(this, [this](int) { load(); });
//       }
//       QCoro::Task<> load() {
//           const auto ticket = _loads.next();
//           QPointer self(this);
//           ReportModel answer = co_await _repository->fetch(selectedYear());
//           if (!self || !_loads.isCurrent(ticket))
//               co_return;
//           report.set(std::move(answer));
//       }
//   private:
//       core::GenerationGuard _loads;
//   };
//
//   // A view: rebuild whenever the report changes, for as long as the view lives.
//   controller.report.watch(view, [view](const auto &) { view->rebuild(); });
// \endcode
//
// Never throws by itself; an exception thrown by a watcher leaves set() with
// the new value stored and the remaining watchers of that round not called.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace core {

namespace observable_detail {

// Declared together first so that each overload sees the others when nested.
template <class T> bool sameValue(const T &a, const T &b);
template <class T> bool sameValue(const std::optional<T> &a, const std::optional<T> &b);
template <class T> bool sameValue(const QList<T> &a, const QList<T> &b);
template <class T> bool sameValue(const std::vector<T> &a, const std::vector<T> &b);
template <class K, class V> bool sameValue(const std::map<K, V> &a, const std::map<K, V> &b);
template <class K, class V> bool sameValue(const QMap<K, V> &a, const QMap<K, V> &b);

template <class T> bool sameValue(const std::optional<T> &a, const std::optional<T> &b)
{
    if (!a || !b)
        return !a && !b;
    return sameValue(*a, *b);
}

template <class List> bool sameElements(const List &a, const List &b)
{
    if (a.size() != b.size())
        return false;
    auto i = a.begin();
    for (auto j = b.begin(); j != b.end(); ++i, ++j) {
        if (!sameValue(*i, *j))
            return false;
    }
    return true;
}

template <class T> bool sameValue(const QList<T> &a, const QList<T> &b)
{
    return sameElements(a, b);
}
template <class T> bool sameValue(const std::vector<T> &a, const std::vector<T> &b)
{
    return sameElements(a, b);
}

template <class Map> bool sameEntries(const Map &a, const Map &b)
{
    if (a.size() != b.size())
        return false;
    auto i = a.begin();
    for (auto j = b.begin(); j != b.end(); ++i, ++j) {
        if (!(i->first == j->first) || !sameValue(i->second, j->second))
            return false;
    }
    return true;
}
template <class K, class V> bool sameValue(const std::map<K, V> &a, const std::map<K, V> &b)
{
    return sameEntries(a, b);
}
template <class K, class V> bool sameValue(const QMap<K, V> &a, const QMap<K, V> &b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); j != b.end(); ++i, ++j) {
        if (!(i.key() == j.key()) || !sameValue(i.value(), j.value()))
            return false;
    }
    return true;
}

template <class T> bool sameValue(const T &a, const T &b)
{
    if constexpr (std::equality_comparable<T>)
        return a == b;
    else
        return false; // a record: a new assignment is a new identity
}

} // namespace observable_detail

// Keeps a watcher registered while it lives; moving it moves the registration.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription &&other) noexcept : _cancel(std::exchange(other._cancel, {})) {}
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto cancel = std::exchange(_cancel, {}))
            cancel();
    }

private:
    std::function<void()> _cancel;
};

template <class T> class Observable {
public:
    using Watcher = std::function<void(const T &)>;

    Observable() : Observable(T{}) {}
    explicit Observable(T initial) : _value(std::move(initial)), _state(std::make_shared<State>()) {}
    Observable(const Observable &) = delete;
    Observable &operator=(const Observable &) = delete;

    const T &value() const { return _value; }
    const T &operator()() const { return _value; }

    // Stores the value; when it differs from the current one, notifies every
    // watcher. Returns whether it changed.
    bool set(T value)
    {
        if (observable_detail::sameValue(_value, value))
            return false;
        _value = std::move(value);
        notify();
        return true;
    }

    // Changes the value in place and notifies, whatever the change was (for
    // maps and lists edited entry by entry).
    template <class Edit> void modify(Edit &&edit)
    {
        std::forward<Edit>(edit)(_value);
        notify();
    }

    // Notifies every watcher with the current value.
    void notify()
    {
        const std::shared_ptr<State> state = _state;
        const std::uint64_t round = ++state->round;
        // A copy: watchers may add or remove watchers while this round runs.
        const auto entries = state->entries;
        for (const auto &entry : entries) {
            if (state->round != round)
                return; // a watcher set a newer value, whose round told everyone
            if (entry->active)
                entry->watcher(_value);
        }
    }

    // Adds a watcher for as long as the returned subscription lives.
    [[nodiscard]] Subscription watch(Watcher watcher)
    {
        auto entry = std::make_shared<Entry>(Entry{std::move(watcher), true});
        _state->entries.push_back(entry);
        std::weak_ptr<State> weakState = _state;
        return Subscription([weakState, entry] {
            entry->active = false;
            if (auto state = weakState.lock())
                std::erase(state->entries, entry);
        });
    }

    // Adds a watcher for as long as the context object lives.
    void watch(QObject *context, Watcher watcher)
    {
        auto subscription = std::make_shared<Subscription>(watch(std::move(watcher)));
        QObject::connect(context, &QObject::destroyed, [subscription] { subscription->cancel(); });
    }

    int watcherCount() const { return int(_state->entries.size()); }

private:
    struct Entry {
        Watcher watcher;
        bool active;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t round = 0;
    };

    T _value;
    std::shared_ptr<State> _state;
};

// Marks the requests of one selection. next() starts a new selection and
// hands out its ticket; an answer is applied only while its ticket is current.
class GenerationGuard {
public:
    struct Ticket {
        std::uint64_t generation = 0;
    };

    [[nodiscard]] Ticket next() { return Ticket{++_generation}; }
    // Makes every ticket handed out so far stale (the selection was cleared).
    void invalidate() { ++_generation; }
    bool isCurrent(Ticket ticket) const { return ticket.generation == _generation; }

private:
    std::uint64_t _generation = 0;
};

} // namespace core

#include "app/data/box/read_ahead.h"

#include "app/helpers/later_turn.h"
#include "app/helpers/off_ui_thread.h"
#include "boxstore/box_error.h"
#include "boxstore/let_go.h"
#include "boxstore/unbuilt_values.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <coroutine>
#include <map>
#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcReadAhead, "brevalo.boxes.read_ahead")

// A read of a box's unbuilt records under way; the reads asked meanwhile
// wait for it instead of building the same records again.
struct Flight {
    std::weak_ptr<boxstore::Box> box;
    struct Waiter {
        std::coroutine_handle<> handle;
        std::function<bool()> waited;
    };
    std::vector<Waiter> waiting;
    bool failed = false; // the file could not be read
};

// The reads under way, by box; on the UI thread only.
std::map<const boxstore::Box *, std::shared_ptr<Flight>> &flights()
{
    static std::map<const boxstore::Box *, std::shared_ptr<Flight>> underWay;
    return underWay;
}

struct Landing {
    std::shared_ptr<Flight> flight;
    std::function<bool()> waited;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { flight->waiting.push_back({handle, waited}); }
    void await_resume() const noexcept {}
};

// Builds the values on the worker and hands them to the box, whoever waits:
// a caller that has gone meanwhile leaves the others waiting for it.
QCoro::Task<> fly(std::weak_ptr<boxstore::Box> target, const boxstore::Box *box,
                  std::shared_ptr<boxstore::UnbuiltValues> unbuilt, std::shared_ptr<Flight> flight,
                  std::function<void(const boxstore::Value &)> prepare)
{
    auto build = [unbuilt, prepare = std::move(prepare)]() -> std::optional<boxstore::UnbuiltValues::Built> {
        try {
            return unbuilt->build([&prepare](const boxstore::Value &value) {
                // The application's end gives the read up between two records.
                off_ui_thread::stopIfAbandoned();
                if (prepare)
                    prepare(value);
            });
        } catch (const off_ui_thread::Abandoned &) {
            return std::nullopt;
        } catch (const std::exception &error) {
            qCWarning(lcReadAhead) << "Reading ahead failed:" << error.what();
            return std::nullopt;
        }
    };
    unbuilt.reset();
    std::function<bool()> always = [] { return true; };
    std::optional<boxstore::UnbuiltValues::Built> built =
        co_await off_ui_thread::run(std::move(always), std::move(build));
    const auto found = flights().find(box);
    if (found != flights().end() && found->second == flight)
        flights().erase(found);
    flight->failed = !built;
    if (built) {
        const std::shared_ptr<boxstore::Box> still = target.lock();
        const size_t kept = still ? still->adoptBuilt(*built) : 0;
        // What the box did not keep (changed meanwhile) goes where it was made.
        if (kept < built->values.size())
            boxstore::letGoElsewhere(std::move(built->values));
    }
    // Each caller goes on in a turn of its own: what it does with the
    // records (a list built, a count) does not share this one, nor another's.
    for (Flight::Waiter &waiter : std::exchange(flight->waiting, {}))
        later_turn::run(QCoreApplication::instance(), [waiter] {
            if (!waiter.waited || waiter.waited())
                waiter.handle.resume();
        });
}

} // namespace

namespace box_reads {

QCoro::Task<> readAhead(std::shared_ptr<boxstore::Box> box, std::vector<boxstore::Key> keys,
                        std::function<bool()> waited, std::function<void(const boxstore::Value &)> prepare)
{
    for (;;) {
        if (!box->isOpen())
            co_return;
        std::shared_ptr<Flight> &underWay = flights()[box.get()];
        // One for a box gone since (its read never handed back) is no read of this one.
        if (underWay && underWay->box.expired())
            underWay.reset();
        const bool ours = !underWay;
        if (ours) {
            auto unbuilt = std::make_shared<boxstore::UnbuiltValues>(box->unbuiltValues(keys));
            if (unbuilt->isEmpty()) {
                flights().erase(box.get());
                co_return;
            }
            underWay = std::make_shared<Flight>();
            underWay->box = box;
            std::weak_ptr<boxstore::Box> target = box; // named: GCC 12 destroys a temporary argument twice
            fly(std::move(target), box.get(), std::move(unbuilt), underWay, prepare);
        }
        Landing landing{underWay, waited};
        co_await landing;
        // Another read than this one's may have been for other keys: they
        // are looked at again.
        if (ours || landing.flight->failed)
            co_return;
    }
}

} // namespace box_reads

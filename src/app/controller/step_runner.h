#pragma once

// Runs an asynchronous sequence of steps on behalf of an owner (usually a
// controller), one step at a time. After every step it checks that the owner
// still exists and that no sign-out happened meanwhile, and stops the
// sequence when either changed; it catches and logs every exception a step
// throws and turns it into the message the user is shown. Nothing it runs
// lets an exception out.
//
// A step that fetches something and stores it into the owner comes in two
// parts: the fetch, and the apply that runs only when the owner is still
// there. Capture the owner in the apply, never in the fetch.
//
// \code
//   QCoro::Task<> BuildingController::refresh()
//   {
//       StepRunner steps(this, "brevalo.buildings");
//       steps.fetch<std::vector<Building>>(
//           "the buildings", [repository = _repository] { return repository->getBuildings(); },
//           [this](std::vector<Building> rows) { setBuildings(std::move(rows)); });
//       steps.add("the alerts", [alerts = _alerts] { return alerts->sync(); },
//       StepRunner::OnFailure::ignore); const StepRunner::Result result = co_await steps.run(); if
//       (result.stopped())
//           co_return; // owner gone or signed out: touch nothing
//       if (result.failed())
//           setError(result.message);
//   }
// \endcode

#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/repository/base_repository.h"

#include <QCoroTask>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class StepRunner {
public:
    enum class OnFailure {
        stop,   // the sequence ends here, failed
        goOn,   // the next step runs; the sequence ends failed
        ignore, // the next step runs; the failure is only logged
    };

    enum class Outcome { completed, failed, ownerGone, signedOut };

    struct Failure {
        QString step;
        QString message;
    };

    struct Result {
        Outcome outcome = Outcome::completed;
        // The message of the first failure that counts (stop or goOn).
        QString message;
        // That failure was a box write that found the disk full.
        bool diskFull = false;
        // Every failure, in order, the ignored ones included.
        QList<Failure> failures;

        bool failed() const { return outcome == Outcome::failed; }
        // The owner went away or the user was signed out: nothing may be touched.
        bool stopped() const { return outcome == Outcome::ownerGone || outcome == Outcome::signedOut; }
    };

    // The message of a failure that is not a request's (an answer that cannot be read).
    static inline const QString kUnreadableAnswer = BaseRepository::kUnreadableAnswer;

    // owner may be null for a sequence without one. category names the log.
    explicit StepRunner(QObject *owner, const char *category = "brevalo.steps");

    StepRunner &add(QString name, std::function<QCoro::Task<>()> step, OnFailure policy = OnFailure::stop);

    template <class T>
    StepRunner &fetch(QString name, std::function<QCoro::Task<T>()> fetch, std::function<void(T)> apply,
                      OnFailure policy = OnFailure::stop)
    {
        auto value = std::make_shared<std::optional<T>>();
        Step step;
        step.name = std::move(name);
        step.policy = policy;
        step.run = [fetch = std::move(fetch), value]() -> QCoro::Task<> { value->emplace(co_await fetch()); };
        step.apply = [apply = std::move(apply), value] {
            if (*value)
                apply(std::move(**value));
            value->reset();
        };
        _steps.push_back(std::move(step));
        return *this;
    }

    // Runs the steps in order. Never throws.
    QCoro::Task<Result> run();

    // The message a step's exception shows: an ApiExceptions' message, the
    // unreadable-answer text for any other.
    static QString messageOf(const std::exception &error);

private:
    struct Step {
        QString name;
        OnFailure policy = OnFailure::stop;
        std::function<QCoro::Task<>()> run;
        std::function<void()> apply;
    };

    bool ownerGone() const { return _hasOwner && !_owner; }

    QPointer<QObject> _owner;
    bool _hasOwner;
    QLoggingCategory _log;
    std::vector<Step> _steps;
};

// One fetch on behalf of an owner, run through a StepRunner: the value, or
// the failure's message, or stopped when the owner went away or the user was
// signed out meanwhile (touch nothing then). Never throws.
//
// Start it in a statement of its own and then co_await the task: GCC 12
// destroys the temporaries of a co_await expression twice, and a lambda with
// captures (or a built text) passed there loses a reference each time.
//
// \code
//   auto loading = fetchOne<TicketMasterModel>(
//       this, "the master data", [repository] { return repository->getTicketMaster(); });
//   const auto fetched = co_await std::move(loading);
//   if (fetched.stopped) co_return;
//   if (!fetched.value) { status.set(LoadStatus<>::error(fetched.message)); co_return; }
// \endcode
template <class T> struct FetchResult {
    std::optional<T> value;
    QString message; // when it failed
    bool stopped = false;
};

template <class T>
QCoro::Task<FetchResult<T>> fetchOne(QObject *owner, QString name, std::function<QCoro::Task<T>()> fetch,
                                     const char *category = "brevalo.steps")
{
    FetchResult<T> out;
    StepRunner steps(owner, category);
    steps.fetch<T>(std::move(name), std::move(fetch), [&out](T value) { out.value = std::move(value); });
    const StepRunner::Result result = co_await steps.run();
    out.stopped = result.stopped();
    out.message = result.message;
    co_return out;
}

// A page's one load through fetchOne: the status shows loading, then the
// failure's message, or what `show` makes of the value (success, empty or an
// error of its own). Nothing is touched when the owner went away.
template <class T>
QCoro::Task<> loadPage(QObject *owner, core::Observable<LoadStatus<>> &status, QString name,
                       std::function<QCoro::Task<T>()> fetch, std::function<LoadStatus<>(T)> show,
                       const char *category = "brevalo.steps")
{
    QPointer<QObject> self(owner);
    status.set(LoadStatus<>::loading());
    auto fetchedTask = fetchOne<T>(owner, std::move(name), std::move(fetch), category);
    auto fetched = co_await std::move(fetchedTask);
    if (fetched.stopped || !self)
        co_return;
    status.set(fetched.value ? show(std::move(*fetched.value)) : LoadStatus<>::error(fetched.message));
}

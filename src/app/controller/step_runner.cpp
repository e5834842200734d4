/*
 * Awaits the added steps one after another and gathers their failures into a Result. After each
 * await run() checks for an interruption, and only then calls the step's apply part, if it has
 * one. A failure is recorded first; the step's policy then decides whether it counts and whether
 * the next step runs.
 */
#include "app/controller/step_runner.h"

#include "app/controller/base_controller.h"
#include "app/data/network/api_exceptions.h"

// Whether an owner was given is remembered separately, because a null QPointer alone could mean
// either no owner or a deleted one.
StepRunner::StepRunner(QObject *owner, const char *category)
    : _owner(owner), _hasOwner(owner != nullptr), _log(category)
{
}

StepRunner &StepRunner::add(QString name, std::function<QCoro::Task<>()> step, OnFailure policy)
{
    _steps.push_back({std::move(name), policy, std::move(step), {}});
    return *this;
}

QString StepRunner::messageOf(const std::exception &error)
{
    return BaseRepository::messageOf(error);
}

QCoro::Task<StepRunner::Result> StepRunner::run()
{
    Result result;
    // Compared with the live count later: isSigningOut() alone would miss a sign-out that began
    // and ended within one step.
    const quint64 signOuts = BaseController::signOutCount();
    const auto interrupted = [&]() -> bool {
        if (ownerGone()) {
            result.outcome = Outcome::ownerGone;
            return true;
        }
        if (BaseController::signOutCount() != signOuts || BaseController::isSigningOut()) {
            result.outcome = Outcome::signedOut;
            return true;
        }
        return false;
    };

    for (Step &step : _steps) {
        if (interrupted())
            break;
        std::optional<QString> failure;
        bool diskFull = false;
        try {
            co_await step.run();
        } catch (const std::exception &error) {
            failure = messageOf(error);
            diskFull = BaseRepository::isDiskFull(error);
            qCWarning(_log) << "Step failed:" << step.name << "-" << error.what();
        } catch (...) {
            failure = kUnreadableAnswer;
            qCWarning(_log) << "Step failed:" << step.name << "- unknown exception";
        }
        // Comes before the failure is recorded, so an error in a step that was interrupted is
        // logged but does not appear in the result.
        if (interrupted())
            break;
        if (!failure) {
            if (step.apply) {
                try {
                    step.apply();
                } catch (const std::exception &error) {
                    failure = messageOf(error);
                    diskFull = BaseRepository::isDiskFull(error);
                    qCWarning(_log) << "Step failed:" << step.name << "-" << error.what();
                }
            }
        }
        if (!failure)
            continue;
        result.failures.append({step.name, *failure});
        if (step.policy == OnFailure::ignore)
            continue;
        // If a goOn step fails and a stop step fails after it, the message stays that of the
        // first, while the failures list holds both.
        if (result.outcome != Outcome::failed) {
            result.outcome = Outcome::failed;
            result.message = *failure;
            result.diskFull = diskFull;
        }
        if (step.policy == OnFailure::stop)
            break;
    }
    co_return result;
}

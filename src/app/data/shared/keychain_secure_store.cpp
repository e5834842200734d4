#include "app/data/shared/keychain_secure_store.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

#include <functional>
#include <memory>

#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcSecureStore, "brevalo.securestore")

namespace {

struct Fallback {
    bool active = false;
    MemorySecureStore memory;
};

Fallback &fallback()
{
    static Fallback instance;
    return instance;
}

// Requests still running after their caller stopped waiting.
int &lateCount()
{
    static int count = 0;
    return count;
}

// Entry-not-found is an answer; every other failure means the store is not usable.
bool storeUnavailable(QKeychain::Error error)
{
    return error != QKeychain::NoError && error != QKeychain::EntryNotFound;
}

struct Outcome {
    bool answered = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

// Starts the job (which deletes itself once it has answered) and waits for
// its answer, at most `limit`. A job that has not answered by then is left to
// finish on its own; `onLate` then gets its answer.
QCoro::Task<Outcome> run(QKeychain::Job *job, std::chrono::milliseconds limit,
                         std::function<void(const Outcome &)> onLate = {})
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    auto outcome = std::make_shared<Outcome>();
    auto givenUp = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [job, outcome, givenUp, onLate] {
        outcome->answered = true;
        outcome->error = job->error();
        outcome->errorString = job->errorString();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
            outcome->text = read->textData();
        if (*givenUp) {
            --lateCount();
            if (onLate)
                onLate(*outcome);
        }
    });
    job->start();
    if (!outcome->answered)
        co_await qCoro(job, &QKeychain::Job::finished, limit);
    if (!outcome->answered) {
        *givenUp = true;
        ++lateCount();
        outcome->error = QKeychain::OtherError;
        outcome->errorString = QStringLiteral("no answer within %1 s").arg(double(limit.count()) / 1000);
    }
    co_return *outcome;
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds timeLimit)
    : _service(std::move(service)), _timeLimit(timeLimit)
{
}

bool KeychainSecureStore::usingMemoryFallback()
{
    return fallback().active;
}

void KeychainSecureStore::resetMemoryFallback()
{
    fallback() = Fallback{};
}

int KeychainSecureStore::lateRequests()
{
    return lateCount();
}

void KeychainSecureStore::fallBack(const QString &reason)
{
    if (fallback().active)
        return;
    fallback().active = true;
    qCWarning(lcSecureStore).noquote()
        << "No secure credential store is available (" + reason +
               "); the session is kept in memory and will not outlive this process.";
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    if (!fallback().active) {
        auto *job = new QKeychain::ReadPasswordJob(_service);
        job->setKey(key);
        const Outcome outcome = co_await run(job, _timeLimit);
        if (outcome.error == QKeychain::NoError)
            co_return outcome.text;
        if (outcome.error == QKeychain::EntryNotFound)
            co_return std::nullopt;
        fallBack(outcome.errorString);
    }
    co_return fallback().memory.value(key);
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    if (!fallback().active) {
        auto *job = new QKeychain::WritePasswordJob(_service);
        job->setKey(key);
        job->setTextData(value);
        // The session was said to end with this process: a write that lands
        // after the time limit is taken back out of the store.
        const auto takeBack = [service = _service, key](const Outcome &answer) {
            if (answer.error != QKeychain::NoError)
                return;
            auto *undo = new QKeychain::DeletePasswordJob(service);
            undo->setAutoDelete(true);
            undo->setInsecureFallback(false);
            undo->setKey(key);
            ++lateCount();
            QObject::connect(undo, &QKeychain::Job::finished, [] { --lateCount(); });
            undo->start();
        };
        const Outcome outcome = co_await run(job, _timeLimit, takeBack);
        if (!storeUnavailable(outcome.error))
            co_return;
        fallBack(outcome.errorString);
    }
    fallback().memory.setValue(key, value);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    if (!fallback().active) {
        auto *job = new QKeychain::DeletePasswordJob(_service);
        job->setKey(key);
        const Outcome outcome = co_await run(job, _timeLimit);
        if (!storeUnavailable(outcome.error))
            co_return;
        fallBack(outcome.errorString);
    }
    fallback().memory.removeValue(key);
}

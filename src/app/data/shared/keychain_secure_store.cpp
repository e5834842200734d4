#include "app/data/shared/keychain_secure_store.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QSet>

#include <functional>
#include <memory>

#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcSecureStore, "brevalo.securestore")

namespace {

// What this process knows of the keyring, for every holder of the store.
struct Fallback {
    // The keyring left a request unanswered and has not answered since.
    bool silent = false;
    // Values of this run that the keyring did not take, and the keys whose
    // value of this run is the one in memory.
    MemorySecureStore memory;
    QSet<QString> inMemory;
    // Writes started per key: a late write is taken back only when none followed it.
    QHash<QString, quint64> writes;
    bool told = false;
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

struct Outcome {
    bool answered = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;

    // The keyring answered: with the value, "none stored", or "done".
    bool isAnswer() const
    {
        return answered && (error == QKeychain::NoError || error == QKeychain::EntryNotFound);
    }
};

// Starts the job (which deletes itself once it has answered) and waits for
// its answer, at most `limit`. A job that has not answered by then is left to
// finish on its own; `onLate` then gets its answer. Any answer of the keyring
// tells that it answers again.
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
        if (!*givenUp)
            return;
        --lateCount();
        if (outcome->isAnswer())
            fallback().silent = false;
        if (onLate)
            onLate(*outcome);
    });
    job->start();
    if (!outcome->answered && limit.count() > 0)
        co_await qCoro(job, &QKeychain::Job::finished, limit);
    if (!outcome->answered) {
        *givenUp = true;
        ++lateCount();
        fallback().silent = true;
        Outcome late;
        late.error = QKeychain::OtherError;
        late.errorString = QStringLiteral("no answer within %1 s").arg(double(limit.count()) / 1000);
        co_return late;
    }
    if (outcome->isAnswer())
        fallback().silent = false;
    co_return *outcome;
}

// The value of this run goes to memory: the keyring did not take it.
SecureKept keepInMemory(const QString &key, const QString &value, const QString &reason)
{
    Fallback &state = fallback();
    state.memory.setValue(key, value);
    state.inMemory.insert(key);
    if (!state.told) {
        state.told = true;
        qCWarning(lcSecureStore).noquote()
            << "No secure credential store took a value (" + reason +
                   "); it is kept in memory and will not outlive this process.";
    }
    return SecureKept::thisRunOnly;
}

SecureRead fromMemory(const QString &key)
{
    const std::optional<QString> value = fallback().memory.value(key);
    return value ? SecureRead::found(*value) : SecureRead::absent();
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds timeLimit)
    : _service(std::move(service)), _timeLimit(timeLimit)
{
}

bool KeychainSecureStore::usingMemoryFallback()
{
    return !fallback().inMemory.isEmpty();
}

void KeychainSecureStore::resetMemoryFallback()
{
    fallback() = Fallback{};
}

int KeychainSecureStore::lateRequests()
{
    return lateCount();
}

QCoro::Task<SecureRead> KeychainSecureStore::read(QString key)
{
    // This run's value, where the keyring did not take it.
    if (fallback().inMemory.contains(key))
        co_return fromMemory(key);
    auto *job = new QKeychain::ReadPasswordJob(_service);
    job->setKey(key);
    const Outcome outcome = co_await run(job, _timeLimit);
    if (outcome.error == QKeychain::NoError)
        co_return SecureRead::found(outcome.text);
    if (outcome.error == QKeychain::EntryNotFound)
        co_return SecureRead::absent();
    if (!outcome.answered)
        co_return SecureRead::unanswered(outcome.errorString);
    co_return SecureRead::unreachable(outcome.errorString);
}

QCoro::Task<SecureKept> KeychainSecureStore::write(QString key, QString value)
{
    const quint64 generation = ++fallback().writes[key];
    if (fallback().silent)
        co_return keepInMemory(key, value, QStringLiteral("the keyring has not answered since it was asked"));
    auto *job = new QKeychain::WritePasswordJob(_service);
    job->setKey(key);
    job->setTextData(value);
    // The value went on in memory: a write that lands after the time limit
    // is taken back out of the keyring, unless a later write followed it.
    const auto takeBack = [service = _service, key, generation](const Outcome &answer) {
        if (answer.error != QKeychain::NoError || fallback().writes.value(key) != generation)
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
    if (outcome.isAnswer()) {
        fallback().inMemory.remove(key);
        fallback().memory.removeValue(key);
        co_return SecureKept::lasting;
    }
    co_return keepInMemory(key, value, outcome.errorString);
}

QCoro::Task<bool> KeychainSecureStore::remove(QString key)
{
    fallback().memory.removeValue(key);
    fallback().inMemory.remove(key);
    auto *job = new QKeychain::DeletePasswordJob(_service);
    job->setKey(key);
    // A keyring that left a request unanswered is not waited for again: the
    // removal waits in its queue and is done once it answers.
    const Outcome outcome = co_await run(job, fallback().silent ? std::chrono::milliseconds(0) : _timeLimit);
    co_return outcome.isAnswer();
}

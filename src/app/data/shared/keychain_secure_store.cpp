#include "app/data/shared/keychain_secure_store.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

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

// Entry-not-found is an answer; every other failure means the store is not usable.
bool storeUnavailable(QKeychain::Error error)
{
    return error != QKeychain::NoError && error != QKeychain::EntryNotFound;
}

QCoro::Task<> run(QKeychain::Job *job)
{
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, job, [&finished] { finished = true; });
    job->start();
    if (!finished)
        co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : _service(std::move(service)) {}

bool KeychainSecureStore::usingMemoryFallback()
{
    return fallback().active;
}

void KeychainSecureStore::resetMemoryFallback()
{
    fallback() = Fallback{};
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
        QKeychain::ReadPasswordJob job(_service);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(key);
        co_await run(&job);
        if (job.error() == QKeychain::NoError)
            co_return job.textData();
        if (job.error() == QKeychain::EntryNotFound)
            co_return std::nullopt;
        fallBack(job.errorString());
    }
    co_return fallback().memory.value(key);
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    if (!fallback().active) {
        QKeychain::WritePasswordJob job(_service);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(key);
        job.setTextData(value);
        co_await run(&job);
        if (!storeUnavailable(job.error()))
            co_return;
        fallBack(job.errorString());
    }
    fallback().memory.setValue(key, value);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    if (!fallback().active) {
        QKeychain::DeletePasswordJob job(_service);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(key);
        co_await run(&job);
        if (!storeUnavailable(job.error()))
            co_return;
        fallBack(job.errorString());
    }
    fallback().memory.removeValue(key);
}

#pragma once

// Holder of the secure credential store ("access_token", "login_pass").
//
// A read answers with the value, "none stored", or no answer (SecureRead:
// the store failed or did not answer): callers act on answers only. Where
// the backend finds no store to ask at all (no secret service on this
// desktop), a key that no lasting store is known to hold reads as none
// stored (what an earlier run kept lived in its memory), and one a keyring
// took (secure_ledger.h) brings no answer: that keyring may answer again.
//
// A value the app gives up (remove) is owed until the store confirms its
// removal: reads of the key answer "none stored" (the app gave it up) unless
// a later write put a new value in its place, and the removal is asked again
// whenever the store answers a later request, and at start-up
// (retryOwedRemovals), until the store confirms it. A write that a lasting
// store takes settles what was owed under its key.
//
// A platform store may take long to answer (a desktop keyring whose unlock
// prompt waits behind the window). Once a request has gone unanswered for
// kWaitNoticeDelay, waitingUntil() holds the moment (steady clock, ms) by
// which the store gives up on it, so a screen can say what it waits for and
// how long at most; it is empty again when no request is waiting.

#include "app/core/observable.h"
#include "app/data/shared/secure_store_backend.h"

#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class MySharedPreferences;

class MySecureStorage {
public:
    // Shorter waits pass unremarked.
    static constexpr std::chrono::milliseconds kWaitNoticeDelay{1000};

    // The platform's store (QtKeychain, with the in-memory fallback); what is
    // known of its keys is kept for this holder's life only.
    MySecureStorage();
    // `ledger`: the preferences that keep what is known of the keys across
    // restarts; without them it is kept for this holder's life only.
    explicit MySecureStorage(std::shared_ptr<SecureStoreBackend> backend,
                             std::shared_ptr<MySharedPreferences> ledger = nullptr);
    ~MySecureStorage();

    QCoro::Task<SecureRead> read(QString key);
    // Where the value went. Throws when no store took it.
    QCoro::Task<SecureKept> write(QString key, QString value);
    // Gives the value up. True when the store confirmed its removal; false
    // when the removal is owed (see above).
    QCoro::Task<bool> remove(QString key);
    // Asks the store again for the removals it owes, in the background.
    void retryOwedRemovals();
    // The keys whose removal is owed.
    QStringList owedRemovals() const;

    SecureStoreBackend &backend() const { return *_backend; }

    // The steady clock's time (ms) by which the longest-waiting request is
    // given up; empty while none has waited kWaitNoticeDelay.
    core::Observable<std::optional<qint64>> &waitingUntil() const;
    // The steady clock the times above are read on.
    static qint64 steadyNowMs();

    // True the first time it is asked after a write was kept for this run
    // only, so the user is told once that the session is not remembered.
    bool takeUnrememberedNotice(SecureKept kept)
    {
        if (_noticeGiven || kept == SecureKept::lasting)
            return false;
        _noticeGiven = true;
        return true;
    }

private:
    struct Waits;
    class Wait;
    struct Ledger;

    // Asks the store to remove the key, and settles what was owed under it
    // once the store confirms. Never throws.
    static QCoro::Task<bool> removeOwed(std::shared_ptr<Ledger> ledger,
                                        std::shared_ptr<SecureStoreBackend> backend, QString key);
    // Asks again for every owed removal that nothing under way stands for.
    static void retryOwed(const std::shared_ptr<Ledger> &ledger,
                          const std::shared_ptr<SecureStoreBackend> &backend);

    std::shared_ptr<SecureStoreBackend> _backend;
    std::shared_ptr<Waits> _waits;
    std::shared_ptr<Ledger> _ledger;
    bool _noticeGiven = false;
};

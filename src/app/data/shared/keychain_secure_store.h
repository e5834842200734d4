#pragma once

// The platform's credential store through QtKeychain (Secret Service, KWallet,
// Keychain, Credential Manager).
//
// Its answers ("this value", "none stored", "removed") are told apart from
// the keyring's failures: a read brings back no answer where the keyring does
// not answer within the time limit (its unlock prompt behind the window, its
// daemon stopped), and an unreachable store where QtKeychain fails before it
// (no secret service on this desktop: no session bus, or none on it, error 7
// at once; or a keyring that refuses); a removal is confirmed only by the
// keyring's answer.
//
// A write the keyring does not take (a failure, or no answer in time) keeps
// its value in this process's memory for the run, and one log line says so;
// values are never written to a plain file. Reads of that key answer from
// memory for the rest of the run. A write that lands after its time limit is
// taken back out of the keyring, unless a later write of the key followed it.
//
// Once the keyring has left a request unanswered, writes and removals do not
// wait for it again until it answers (a read it answers, or the late answer
// of an earlier request): the value is kept in memory, and a removal is left
// to the keyring's queue and reported unconfirmed. Reads always ask.

#include "app/data/shared/secure_store_backend.h"

#include <chrono>

class KeychainSecureStore : public SecureStoreBackend {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{15000};

    explicit KeychainSecureStore(QString service = QStringLiteral("Brevalo"),
                                 std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

    QCoro::Task<SecureRead> read(QString key) override;
    QCoro::Task<SecureKept> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;
    std::optional<std::chrono::milliseconds> answerTimeLimit() const override { return _timeLimit; }

    // True while this process keeps a value in memory (a write the keyring
    // did not take).
    static bool usingMemoryFallback();
    // Forgets the fallback and its values (tests).
    static void resetMemoryFallback();
    // Store requests still running after their caller stopped waiting: given
    // up at the time limit, or taking back a write that answered after it
    // (tests wait for none before they end).
    static int lateRequests();

private:
    QString _service;
    std::chrono::milliseconds _timeLimit;
};

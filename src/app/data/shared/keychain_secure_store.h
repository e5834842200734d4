#pragma once

// The platform's credential store through QtKeychain (Secret Service, KWallet,
// Keychain, Credential Manager). Where no backend answers, or none answers
// within the time limit (a desktop keyring whose unlock prompt hides behind
// the window), the values are kept in this process's memory instead and one
// log line says so; they are never written to a plain file.

#include "app/data/shared/secure_store_backend.h"

#include <chrono>

class KeychainSecureStore : public SecureStoreBackend {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{15000};

    explicit KeychainSecureStore(QString service = QStringLiteral("Brevalo"),
                                 std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    bool keepsAcrossRestarts() const override { return !usingMemoryFallback(); }
    // Once fallen back to memory, every request answers at once.
    std::optional<std::chrono::milliseconds> answerTimeLimit() const override
    {
        if (usingMemoryFallback())
            return std::nullopt;
        return _timeLimit;
    }

    // True once the process has fallen back to memory.
    static bool usingMemoryFallback();
    // Forgets the fallback and its values (tests).
    static void resetMemoryFallback();
    // Store requests still running after their caller stopped waiting: given
    // up at the time limit, or taking back a write that answered after it
    // (tests wait for none before they end).
    static int lateRequests();

private:
    void fallBack(const QString &reason);

    QString _service;
    std::chrono::milliseconds _timeLimit;
};

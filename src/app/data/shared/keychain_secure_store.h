#pragma once

// The platform's credential store through QtKeychain (Secret Service, KWallet,
// Keychain, Credential Manager). Where no backend answers, the values are kept
// in this process's memory instead and one log line says so; they are never
// written to a plain file.

#include "app/data/shared/secure_store_backend.h"

class KeychainSecureStore : public SecureStoreBackend {
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("Brevalo"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    bool keepsAcrossRestarts() const override { return !usingMemoryFallback(); }

    // True once the process has fallen back to memory.
    static bool usingMemoryFallback();
    // Forgets the fallback and its values (tests).
    static void resetMemoryFallback();

private:
    void fallBack(const QString &reason);

    QString _service;
};

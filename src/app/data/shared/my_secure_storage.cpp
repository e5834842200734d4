#include "app/data/shared/my_secure_storage.h"

#include "app/data/shared/keychain_secure_store.h"

MySecureStorage::MySecureStorage() : _backend(std::make_shared<KeychainSecureStore>()) {}

MySecureStorage::MySecureStorage(std::shared_ptr<SecureStoreBackend> backend) : _backend(std::move(backend))
{
}

#pragma once

#include "app/ui/theme/settings_store.h"

#include <memory>

namespace boxstore {
class Box;
}

// The settings store over the untyped box "settings": booleans, integers and texts
// as the box keeps them. A write that fails leaves the box as it was and throws.
class BoxSettingsStore final : public SettingsStore {
public:
    explicit BoxSettingsStore(std::shared_ptr<boxstore::Box> box);

    // Texts, booleans, integers and reals come back as such; a null value reads as absent,
    // any other kind as a value of another kind (typed reads then take their default).
    QVariant value(const QString &key) const override;
    void put(const QString &key, const QVariant &value) override;
    void putAll(const QList<std::pair<QString, QVariant>> &entries) override;

private:
    std::shared_ptr<boxstore::Box> _box;
};

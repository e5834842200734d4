#pragma once

// The key-value store behind the theme and language choices. Production backs
// it with the untyped "settings" box; tests use the in-memory store.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored value, or an invalid QVariant when the key is absent.
    virtual QVariant value(const QString &key) const = 0;
    virtual void put(const QString &key, const QVariant &value) = 0;
    // Several entries at once: all are written or, when the write fails, none.
    virtual void putAll(const QList<std::pair<QString, QVariant>> &entries);

    // Typed reads: the default when the key is absent or holds a value of another kind,
    // so a damaged entry falls back instead of turning into a wrong theme or language.
    bool boolValue(const QString &key, bool fallback) const;
    int intValue(const QString &key, int fallback) const;
    QString stringValue(const QString &key, const QString &fallback) const;
};

class MemorySettingsStore final : public SettingsStore {
public:
    QVariant value(const QString &key) const override { return _values.value(key); }
    void put(const QString &key, const QVariant &value) override { _values.insert(key, value); }
    bool contains(const QString &key) const { return _values.contains(key); }

private:
    QHash<QString, QVariant> _values;
};

// The keys of the "settings" box.
namespace settings_keys {
inline const QString darkMode = QStringLiteral("darkMode");
inline const QString useSystemTheme = QStringLiteral("useSystemTheme");
inline const QString themeColor = QStringLiteral("themeColor");
inline const QString colorHue = QStringLiteral("colorHue");
inline const QString cardGrad = QStringLiteral("cardGrad");
inline const QString bottomGrad = QStringLiteral("bottomGrad");
inline const QString lang = QStringLiteral("lang");
} // namespace settings_keys

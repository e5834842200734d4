#pragma once

// The preferences store: typed values (flag, integer, text) under text keys,
// kept by QSettings as an INI file in the application's config folder. Reads
// answer from memory; writes change memory at once and reach the file later
// (sync() forces it).

#include "app/constants/app_global.h"
#include "app/data/shared/preference_keys.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

class MySharedPreferences {
public:
    // The store of this user and application (QSettings' INI file).
    MySharedPreferences();
    // A store kept in the given INI file (tests, tools).
    explicit MySharedPreferences(const QString &iniFile);
    ~MySharedPreferences();
    MySharedPreferences(const MySharedPreferences &) = delete;
    MySharedPreferences &operator=(const MySharedPreferences &) = delete;

    // Raw typed reads: no value when the key is absent or holds another type.
    std::optional<bool> getBool(const QString &key) const;
    std::optional<int> getInt(const QString &key) const;
    std::optional<QString> getString(const QString &key) const;

    void setBool(const QString &key, bool value);
    void setInt(const QString &key, int value);
    void setString(const QString &key, const QString &value);

    // Reads through the key table, giving the key's value when absent. A text
    // key without such a value gives a null QString.
    bool get(const pref_keys::FlagKey &key) const;
    int get(const pref_keys::IntKey &key) const;
    QString get(const pref_keys::TextKey &key) const;

    void set(const pref_keys::FlagKey &key, bool value) { setBool(QString::fromLatin1(key.name), value); }
    void set(const pref_keys::IntKey &key, int value) { setInt(QString::fromLatin1(key.name), value); }
    void set(const pref_keys::TextKey &key, const QString &value)
    {
        setString(QString::fromLatin1(key.name), value);
    }

    bool containsKey(const QString &key) const;
    QStringList keys() const;
    void remove(const QString &key);
    void clear();
    // Writes pending changes to the file now.
    void sync();
    // The same, telling whether the file holds them: false when it could not
    // be written (a folder the user may not write to, say). The caller tells
    // the user: the write-failure handler is not called for it, nor later.
    bool save();
    // Called with the file's name the first time a write of the preferences
    // fails (a folder the user may not write to, say), once per process: the
    // values stay in memory for this run only, and the user has to know.
    using WriteFailure = std::function<void(const QString &fileName)>;
    void setWriteFailureHandler(WriteFailure handler);
    QString fileName() const;

    // Desktop start-up after an update: when the stored "appVersionLast" is
    // older than `currentVersion`, clears every preference and stores
    // `currentVersion`; what is known of the secure store (secure_ledger.h)
    // stays, and a session it ends owes its token's removal. Does nothing on
    // mobile. Returns whether it cleared.
    bool resetAfterUpdate(const QString &currentVersion = app_global::kAppVersion);

private:
    void restrictFileToOwner() const;
    // After a write: false when it failed, and then, the first time, the
    // handler told (when tellUser) or the failure marked as told.
    bool checkWritten(bool tellUser);

    std::unique_ptr<QSettings> _settings;
    WriteFailure _writeFailure;
    bool _failureTold = false;
};

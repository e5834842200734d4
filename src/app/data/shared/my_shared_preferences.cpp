#include "app/data/shared/my_shared_preferences.h"

#include "app/data/shared/secure_ledger.h"
#include "app/helpers/app_folders.h"
#include "app/helpers/version_number.h"
#include "platform/platform.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>

#include <functional>
#include <utility>

#include <chrono>

namespace {

Q_LOGGING_CATEGORY(lcPreferences, "brevalo.preferences")

// INI files keep every value as text, so a typed read accepts the text form
// that the matching typed write produced, and nothing else.
std::optional<bool> toBool(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

std::optional<int> toInt(const QVariant &value)
{
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toInt();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const int number = value.toString().toInt(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

// QSettings writes its file at the event loop's next pass after a change;
// every write takes a lock file and syncs both files to the disk. Here the
// changes made within a short while are written together, once: a reset or a
// sign-in storing its session costs one write, and the first start's write no
// longer comes before the first window is painted. sync() still writes at
// once (the app calls it on quitting), and so does the destructor.
class CoalescingSettings final : public QSettings {
public:
    using QSettings::QSettings;

    // Runs after each delayed write.
    std::function<void()> afterWrite;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QSettings::event(event);
        if (!_writeDue) {
            _writeDue = true;
            QTimer::singleShot(kWriteDelay, this, [this] {
                _writeDue = false;
                sync();
                if (afterWrite)
                    afterWrite();
            });
        }
        return true;
    }

private:
    static constexpr std::chrono::milliseconds kWriteDelay{500};
    bool _writeDue = false;
};

} // namespace

MySharedPreferences::MySharedPreferences()
{
    auto settings = std::make_unique<CoalescingSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                         app_folders::kOrganisation, app_folders::kApplication);
    settings->afterWrite = [this] { checkWritten(true); };
    _settings = std::move(settings);
    restrictFileToOwner();
}

MySharedPreferences::MySharedPreferences(const QString &iniFile)
{
    auto settings = std::make_unique<CoalescingSettings>(iniFile, QSettings::IniFormat);
    settings->afterWrite = [this] { checkWritten(true); };
    _settings = std::move(settings);
    restrictFileToOwner();
}

void MySharedPreferences::setWriteFailureHandler(WriteFailure handler)
{
    _writeFailure = std::move(handler);
}

bool MySharedPreferences::checkWritten(bool tellUser)
{
    if (_settings->status() == QSettings::NoError)
        return true;
    qCWarning(lcPreferences) << "The preferences could not be written to" << _settings->fileName();
    // Once: every later change fails for the same reason. A caller that tells
    // the user in words of its own still counts as told: no second message.
    if (!std::exchange(_failureTold, true) && tellUser && _writeFailure)
        _writeFailure(_settings->fileName());
    return false;
}

void MySharedPreferences::restrictFileToOwner() const
{
    // The file holds session keys. It is made (or made again) the owner's
    // only before anything is written: QSettings writes through a save file
    // that keeps the permissions of the file it replaces.
    const QString path = _settings->fileName();
    const QFileInfo info(path);
    if (!info.dir().exists()) {
        if (!QDir().mkpath(info.absolutePath()))
            return; // writing will fail and say so; reading still works
        QFile::setPermissions(info.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!info.exists()) {
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
    }
    // Group and others lose their rights; the owner's stay as they are.
    const QFile::Permissions now = QFile::permissions(path);
    const QFile::Permissions owner = now & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    if (now != owner && !QFile::setPermissions(path, owner))
        qCWarning(lcPreferences) << "Could not make" << path << "the owner's only";
}

MySharedPreferences::~MySharedPreferences() = default;

std::optional<bool> MySharedPreferences::getBool(const QString &key) const
{
    const QVariant value = _settings->value(key);
    return value.isValid() ? toBool(value) : std::nullopt;
}

std::optional<int> MySharedPreferences::getInt(const QString &key) const
{
    const QVariant value = _settings->value(key);
    return value.isValid() ? toInt(value) : std::nullopt;
}

std::optional<QString> MySharedPreferences::getString(const QString &key) const
{
    const QVariant value = _settings->value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

void MySharedPreferences::setBool(const QString &key, bool value)
{
    _settings->setValue(key, value);
}

void MySharedPreferences::setInt(const QString &key, int value)
{
    _settings->setValue(key, value);
}

void MySharedPreferences::setString(const QString &key, const QString &value)
{
    _settings->setValue(key, value);
}

bool MySharedPreferences::get(const pref_keys::FlagKey &key) const
{
    return getBool(QString::fromLatin1(key.name)).value_or(key.absent);
}

int MySharedPreferences::get(const pref_keys::IntKey &key) const
{
    return getInt(QString::fromLatin1(key.name)).value_or(key.absent);
}

QString MySharedPreferences::get(const pref_keys::TextKey &key) const
{
    if (auto value = getString(QString::fromLatin1(key.name)))
        return *value;
    return key.absent ? QString::fromUtf8(key.absent) : QString();
}

bool MySharedPreferences::containsKey(const QString &key) const
{
    return _settings->contains(key);
}

QStringList MySharedPreferences::keys() const
{
    return _settings->allKeys();
}

void MySharedPreferences::remove(const QString &key)
{
    _settings->remove(key);
}

void MySharedPreferences::clear()
{
    _settings->clear();
}

void MySharedPreferences::sync()
{
    _settings->sync();
}

bool MySharedPreferences::save()
{
    _settings->sync();
    // The caller tells the user, in words of its own.
    return checkWritten(false);
}

QString MySharedPreferences::fileName() const
{
    return _settings->fileName();
}

bool MySharedPreferences::resetAfterUpdate(const QString &currentVersion)
{
    if (!platform::isDesktop())
        return false;
    // A stored value that is not a version (hand-edited, truncated) counts as
    // older: it cannot have been written by this release.
    const auto stored = functions::getExtendedVersionNumber(get(pref_keys::appVersionLast));
    const auto current = functions::getExtendedVersionNumber(currentVersion);
    if (stored && current && *stored >= *current)
        return false;
    // What is known of the secure store outlives the reset (it tells of the
    // keyring, not of preferences): a secret the app gave up must still
    // leave the keyring. The session the reset ends gives its token up too.
    const QString ledger = get(pref_keys::secureStoreLedger);
    const bool signedIn = get(pref_keys::login);
    clear();
    set(pref_keys::appVersionLast, currentVersion);
    if (!ledger.isEmpty())
        set(pref_keys::secureStoreLedger, ledger);
    if (signedIn)
        secure_ledger::setState(*this, QString::fromLatin1(secure_keys::accessToken),
                                secure_ledger::State::owed);
    return true;
}

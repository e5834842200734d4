#include "app/data/shared/my_shared_preferences.h"

#include "app/helpers/app_folders.h"
#include "app/helpers/version_number.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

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

} // namespace

MySharedPreferences::MySharedPreferences()
    : _settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            app_folders::kOrganisation, app_folders::kApplication))
{
    restrictFileToOwner();
}

MySharedPreferences::MySharedPreferences(const QString &iniFile)
    : _settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
    restrictFileToOwner();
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
    clear();
    set(pref_keys::appVersionLast, currentVersion);
    return true;
}

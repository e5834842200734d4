#include "app/helpers/app_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

namespace {

Q_LOGGING_CATEGORY(lcFolders, "brevalo.folders")

void moveOnce(const QString &from, const QString &to)
{
    if (from == to || !QFileInfo::exists(from) || QFileInfo::exists(to))
        return;
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (QDir().rename(from, to))
        qCInfo(lcFolders) << "Moved" << from << "to" << to;
    else
        qCWarning(lcFolders) << "Could not move" << from << "to" << to << "- it stays where it is";
}

} // namespace

namespace app_folders {

QString preferencesFile(const QString &organisation)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, kApplication).fileName();
}

QString dataFolder(const QString &organisation)
{
    const QString savedOrganisation = QCoreApplication::organizationName();
    const QString savedApplication = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(kApplication);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setOrganizationName(savedOrganisation);
    QCoreApplication::setApplicationName(savedApplication);
    return folder;
}

void setNames()
{
    moveOnce(preferencesFile(kEarlierOrganisation), preferencesFile(kOrganisation));
    moveOnce(dataFolder(kEarlierOrganisation), dataFolder(kOrganisation));
    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setOrganizationDomain(kOrganisationDomain);
    QCoreApplication::setApplicationName(kApplication);
}

} // namespace app_folders

/*
 * Raises the full-disk message, at most one at a time, words the snackbar for data that was not
 * stored, and logs stored rows that could not be read back.
 */
#include "app/controller/full_disk.h"

#include "app/controller/failure_snackbar.h"
#include "app/core/registry.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"

#include <QDialog>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcFullDisk, "brevalo.full_disk")
} // namespace

namespace full_disk {

void tell()
{
    if (!core::Registry::isRegistered<navigation::Navigator>())
        return;
    auto &navigator = core::Registry::find<navigation::Navigator>();
    // One message is enough: a second sync on the same full disk adds no news.
    for (const QDialog *open : navigator.openDialogs())
        if (open->objectName() == QLatin1String("diskFull"))
            return;
    // The name given here is the one the loop above compares with, so the two must change together
    // or messages would pile up.
    navigator.showMessage(QStringLiteral("diskFull"),
                          [](const AppLocalizations &texts) { return texts.diskFull(); });
}

void tellShownNotStored(const std::exception &failure, QString (AppLocalizations::*notStored)() const)
{
    // Both branches are pointers to text members, not texts, so the snackbar picks the wording
    // from the window's own table.
    failure_snackbar::show(BaseRepository::isDiskFull(failure) ? &AppLocalizations::diskFullNewDataNotStored
                                                               : notStored);
}

void logUnreadable(const std::exception &error)
{
    qCWarning(lcFullDisk) << "The disk is full, and the stored rows could not be read either:"
                          << error.what();
}

} // namespace full_disk

/*
 * Keeps one process-wide dialog host and passes each dialog to it, or shows the dialog itself
 * while the host is empty.
 */
#include "platform/dialog_host.h"

#include <QApplication>
#include <QDialog>

namespace platform {

namespace {

DialogHost &host()
{
    static DialogHost installed;
    return installed;
}

} // namespace

void setDialogHost(DialogHost host)
{
    platform::host() = std::move(host);
}

void showDialog(QDialog *dialog, DialogDismiss dismiss)
{
    if (host()) {
        host()(dialog, dismiss);
        return;
    }
    // Qt::Dialog keeps the reparented dialog a window of its own instead of a child drawn inside
    // the active one.
    if (!dialog->parentWidget())
        dialog->setParent(QApplication::activeWindow(), dialog->windowFlags() | Qt::Dialog);
    if (dismiss == DialogDismiss::byButtons)
        dialog->open();
    else
        dialog->show();
}

} // namespace platform

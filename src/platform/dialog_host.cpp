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

void showDialog(QDialog *dialog)
{
    if (host()) {
        host()(dialog);
        return;
    }
    if (!dialog->parentWidget())
        dialog->setParent(QApplication::activeWindow(), dialog->windowFlags() | Qt::Dialog);
    dialog->show();
}

} // namespace platform

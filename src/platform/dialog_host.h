#pragma once

// Where the platform layer's own dialogs show (on the desktop, the "Saved to"
// answer of a share). The application hands them to its navigator, so that a
// dialog belongs to the page it came from and closes as the application's own
// dialogs do; with no host set, a dialog opens as a window over the active one.
//
// \code
//   platform::setDialogHost([&navigator](QDialog *dialog) { navigator.showDialog(dialog); });
//   ...
//   platform::setDialogHost({}); // before the navigator goes
// \endcode

#include <functional>

class QDialog;

namespace platform {

using DialogHost = std::function<void(QDialog *dialog)>;

// An empty host restores the default.
void setDialogHost(DialogHost host);

// Shows the dialog through the host, or over the active window. The dialog
// should delete itself when closed (Qt::WA_DeleteOnClose).
void showDialog(QDialog *dialog);

} // namespace platform

#pragma once

// Where dialogs from below the navigation layer show: the platform layer's own
// (on the desktop, the "Saved to" answer of a share) and the shared widgets'
// questions. The application's navigator makes itself the host when it is
// created and gives the place up when it goes, so that a dialog belongs to
// the page it came from and closes as the application's own dialogs do; with
// no host set, a dialog opens as a window over the active one.
//
// \code
//   platform::setDialogHost([this](QDialog *dialog, platform::DialogDismiss dismiss) {
//       showDialog(dialog, dismiss == platform::DialogDismiss::byButtons ? ... : ...);
//   });
//   ...
//   platform::setDialogHost({}); // in the host's destructor
// \endcode

#include <functional>

class QDialog;

namespace platform {

// How a dialog may be closed besides its own buttons.
enum class DialogDismiss {
    byButtons,      // only its buttons (and what the dialog itself allows)
    byOutsideClick, // also a click outside it, or leaving the page it came from
};

using DialogHost = std::function<void(QDialog *dialog, DialogDismiss dismiss)>;

// An empty host restores the default.
void setDialogHost(DialogHost host);

// Shows the dialog through the host, or over the active window. The dialog
// should delete itself when closed (Qt::WA_DeleteOnClose).
void showDialog(QDialog *dialog, DialogDismiss dismiss = DialogDismiss::byOutsideClick);

} // namespace platform

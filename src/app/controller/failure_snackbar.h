#pragma once

// The "Failed!" snackbar of a request that failed in the background, in the
// window's language, with the failure's message. Nothing is shown while a
// sign-out runs or nobody is signed in (a refused session has already gone
// back to the sign-in page), nor before the window has a navigator.

#include <QString>

class AppLocalizations;

namespace failure_snackbar {

void show(const QString &message);
// The same with a message of the window's language table.
void show(QString (AppLocalizations::*message)() const);

} // namespace failure_snackbar

#pragma once

// The small dialogs of the sign-in: a title, some content and text buttons,
// each closing the dialog with its own result. Opened through the navigator
// so tests can find and drive them.

#include "app/ui/widget/choice_dialog.h"

#include <QCoroTask>

namespace login_dialogs {

// Opens the dialog through the registered navigator (or on its own) and
// waits for its result.
inline QCoro::Task<int> ask(ChoiceDialog *dialog)
{
    return ChoiceDialog::ask(dialog);
}

// The biometric sign-in question: true for "Enable", false for "Not Now".
QCoro::Task<bool> askBiometricOptIn(QWidget *context);

} // namespace login_dialogs

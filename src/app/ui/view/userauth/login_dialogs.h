#pragma once

// The sign-in's own dialogs, built on the shared choice dialog.

#include "app/ui/widget/choice_dialog.h"

#include <QCoroTask>

namespace login_dialogs {

// The biometric sign-in question: true for "Enable", false for "Not Now".
QCoro::Task<bool> askBiometricOptIn(QWidget *context);

} // namespace login_dialogs

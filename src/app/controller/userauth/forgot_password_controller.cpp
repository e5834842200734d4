/*
 * Holds the text and signals only when it really changes.
 */
#include "app/controller/userauth/forgot_password_controller.h"

void ForgotPasswordController::setText(const QString &text)
{
    if (_text == text)
        return;
    _text = text;
    emit textChanged(text);
}

#pragma once

#include "app/controller/base_controller.h"

// Registered with the others; there is no password-recovery flow yet.
class ForgotPasswordController : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;

    QString text() const { return _text; }
    void setText(const QString &text);

signals:
    void textChanged(const QString &text);

private:
    QString _text;
};

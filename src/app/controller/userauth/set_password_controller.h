#pragma once

// The password change: checks the form, sends it once, and reports the
// server's answer in a snackbar. The passwords live only in the form's
// fields and in the one request.

#include "app/controller/base_controller.h"
#include "app/data/model/userauth/set_password_model.h"

#include <memory>
#include <optional>

class SetPasswordRepository;

class SetPasswordController : public BaseController {
    Q_OBJECT
public:
    // A confirmation that differs from the new password (the screens show it
    // in the interface language).
    static inline const QString kPasswordMismatch = QStringLiteral("Password didn't match");
    // The title over the server's message for an accepted change.
    static inline const QString kSuccessTitle = QStringLiteral("Successed!");

    explicit SetPasswordController(std::shared_ptr<SetPasswordRepository> repository);

    // True only after an accepted change. Empty fields send nothing and show
    // nothing; a confirmation that differs from the new password in any
    // character (blanks included) shows "Password didn't match". Ignored
    // while a change is being sent.
    QCoro::Task<bool> getStatus(QString oldPassword, QString password, QString confirmation, int userId);

    // The last answer.
    const std::optional<SetPasswordModel> &answer() const { return _answer; }

private:
    void snackbar(const QString &title, const QString &message) const;

    std::shared_ptr<SetPasswordRepository> _repository;
    std::optional<SetPasswordModel> _answer;
};

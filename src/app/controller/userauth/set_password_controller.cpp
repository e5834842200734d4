/*
 * Takes one password change from form to answer. Input checks return early, the busy flag brackets
 * the request, and exceptions become a message, so a single path after the wait clears the flag
 * and shows the outcome.
 */
#include "app/controller/userauth/set_password_controller.h"

#include "app/data/network/api_exceptions.h"
#include "app/data/repository/userauth/set_password_repository.h"
#include "app/navigation/navigator.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPassword, "brevalo.password")

SetPasswordController::SetPasswordController(std::shared_ptr<SetPasswordRepository> repository)
    : _repository(std::move(repository))
{
}

void SetPasswordController::snackbar(const QString &title, const QString &message) const
{
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showSnackbar(title, message);
}

QCoro::Task<bool> SetPasswordController::getStatus(QString oldPassword, QString password, QString confirmation,
                                                  int userId)
{
    if (isBusy())
        co_return false;
    // Trimming serves only this test; the values are compared and sent untrimmed. Returning before
    // setBusy(true) leaves no flag to reset.
    if (oldPassword.trimmed().isEmpty() || password.trimmed().isEmpty() || confirmation.isEmpty())
        co_return false;
    setBusy(true);
    // Compared exactly as the new password will be sent.
    if (password != confirmation) {
        snackbar(QStringLiteral("Failed!"), kPasswordMismatch);
        setBusy(false);
        co_return false;
    }

    SetPasswordPostModel request;
    request.oldPassword = oldPassword;
    request.password = password;
    request.userId = userId;
    // The controller may be deleted during the wait, after which no member may be touched.
    QPointer<SetPasswordController> self(this);
    std::optional<SetPasswordModel> answer;
    QString failure;
    try {
        answer = co_await _repository->postSetPassword(std::move(request));
    } catch (const ApiExceptions &error) {
        failure = error.message;
    } catch (const std::exception &error) {
        qCWarning(lcPassword) << "Password change answer unreadable:" << error.what();
        failure = QStringLiteral("Something went wrong : unknown");
    }
    if (!self)
        co_return false;
    setBusy(false);
    // No answer means an exception was caught, and failure holds its text.
    if (!answer) {
        snackbar(QStringLiteral("Failed!"), failure);
        co_return false;
    }
    // A refused change is kept too, while a failed request leaves the previous answer in place.
    _answer = answer;
    if (!answer->status) {
        snackbar(QStringLiteral("Failed!"), answer->message);
        co_return false;
    }
    snackbar(kSuccessTitle, answer->message);
    co_return true;
}

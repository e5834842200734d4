#pragma once

// The sign-in: checks the typed name and password, sends "/login", asks for
// the one-time code when the server wants a second factor, and completes the
// session before the post-sign-in synchronisation takes over. Storing the
// session, the language and the rights live in login_session.h, the biometric
// support and opt-in in login_biometrics.h.
//
// The answer's token does not outlive the sign-in: it is dropped once the
// sign-in completes, fails or is cancelled. The password is dropped once the
// sign-in completes; after a failure the form keeps it, as it keeps the name,
// so that the user can try again. At sign-out the controller itself is deleted.

#include "app/controller/base_controller.h"
#include "app/controller/userauth/login_biometrics.h"
#include "app/core/observable.h"
#include "app/data/model/userauth/login_model.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class LoginRepository;
class QWidget;

class LoginController : public BaseController {
    Q_OBJECT
public:
    using SupportState = LoginBiometrics::SupportState;
    using OptInPrompt = LoginBiometrics::OptInPrompt;

    // The failures the sign-in itself tells (the screens show them in the
    // interface language).
    static inline const QString kInvalidEmail = QStringLiteral("Invalid email address.");
    static inline const QString kOtpTemporaryIssue =
        QStringLiteral("We're encountering a temporary issue while trying to send verification code. Please "
                       "try again in a few "
                       "minutes. If the problem persists, contact our administrator.");

    explicit LoginController(std::shared_ptr<LoginRepository> repository, QObject *parent = nullptr);
    ~LoginController() override;

    void onInit() override;

    // The bound inputs of the sign-in screen.
    QString userName() const { return _userName; }
    void setUserName(const QString &text);
    QString password() const { return _password; }
    void setPassword(const QString &text);
    QString logoUrl() const { return _logoUrl; }
    SupportState supportState() const { return _biometrics->supportState(); }

    const std::optional<LoginModel> &loginModel() const { return _loginModel; }
    // The answer of the last code request, read by the code dialog.
    const std::optional<OTPLoginModel> &otpLoginModel() const { return _otpLoginModel; }

    // Milliseconds of a steady clock; the code's countdown runs on it, so it
    // keeps to the code's real lifetime however late its timer fires, and
    // tests can hold or move time.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { _clock = std::move(clock); }
    qint64 nowMs() const;
    const QList<int> &moduleIds() const { return _moduleIds; }
    const QList<int> &containerIds() const { return _containerIds; }
    const QList<int> &groupIds() const { return _groupIds; }
    // The synchronisation appends to these.
    QList<int> &moduleIds() { return _moduleIds; }
    QList<int> &containerIds() { return _containerIds; }
    QList<int> &groupIds() { return _groupIds; }

    void setOptInPrompt(OptInPrompt prompt) { _biometrics->setOptInPrompt(std::move(prompt)); }

    // While the secure store keeps the sign-in waiting (a keyring that does
    // not answer): when it gives up, on MySecureStorage::steadyNowMs().
    core::Observable<std::optional<qint64>> &keyringWaitingUntil() const;

    // The sign-in. True only when a one-time code was sent and the caller is
    // to open the code dialog. Never throws: failures become a snackbar.
    QCoro::Task<bool> getStatus(QWidget *context, bool isDirect = false);
    // Writes the session of the current sign-in answer (login_session::keepLogin).
    QCoro::Task<> keepLogin();
    QCoro::Task<bool> showConfirmationPopup(QWidget *context);
    // Asks "/otp_login" for a code (also a resend). Never throws.
    QCoro::Task<bool> sendOTP();
    // Completes the sign-in after an accepted one-time code. Never throws.
    QCoro::Task<> commanKeepLogin(QWidget *context);
    // The code dialog was cancelled: forgets the sign-in in progress (the
    // token and the code); the form keeps what was typed.
    void cancelSignIn();

    // The post-sign-in step: by default shows the root page and clears the
    // busy flag; the binding installs the synchronisation.
    using CommonCode = std::function<QCoro::Task<>(LoginController &)>;
    void setCommonCode(CommonCode step) { _commonCode = std::move(step); }
    QCoro::Task<> commonCode();

    // The e-mail rule of the user name.
    static bool isEmail(const QString &text);

signals:
    void userNameChanged(const QString &text);
    void passwordChanged(const QString &text);
    void logoUrlChanged(const QString &url);
    void supportStateChanged(LoginController::SupportState state);
    void loginModelChanged();

private:
    QCoro::Task<bool> signIn(QWidget *context, bool isDirect);
    // keepLogin, the biometric offer, the remembered password and the
    // synchronisation, run as one sequence; a failure ends the sign-in.
    QCoro::Task<> completeSignIn(QWidget *context, bool firstSignIn);
    // Drops the token and the code of the sign-in in progress.
    void forgetToken();
    // The same and the password: the sign-in is complete.
    void forgetSecrets();
    void resetIdLists();
    void showSnackbar(const QString &title, const QString &message) const;
    void showSnackbar(const QString &title, const QString &message, int durationMs) const;
    bool isFirstSignIn() const;

    std::shared_ptr<LoginRepository> _repository;
    LoginBiometrics *_biometrics;
    QString _userName;
    QString _password;
    QString _logoUrl;
    std::optional<LoginModel> _loginModel;
    std::optional<OTPLoginModel> _otpLoginModel;
    QList<int> _moduleIds{0};
    QList<int> _containerIds{0};
    QList<int> _groupIds{0};
    CommonCode _commonCode;
    Clock _clock;
};

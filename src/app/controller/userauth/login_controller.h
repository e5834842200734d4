#pragma once

// The sign-in: checks the typed name and password, sends "/login", asks for
// the one-time code when the server wants a second factor, and completes the
// session (preferences, secure store, language, ticket rights) before the
// post-sign-in step takes over.

#include "app/controller/base_controller.h"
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
    enum class SupportState { unknown, supported, unsupported };

    // Asks the user whether biometric sign-in is wanted, over the given
    // widget; the sign-in screen installs it, so the controller opens no window.
    using OptInPrompt = std::function<QCoro::Task<bool>(QWidget *context)>;

    explicit LoginController(std::shared_ptr<LoginRepository> repository, QObject *parent = nullptr);
    ~LoginController() override;

    void onInit() override;

    // The bound inputs of the sign-in screen.
    QString userName() const { return _userName; }
    void setUserName(const QString &text);
    QString password() const { return _password; }
    void setPassword(const QString &text);
    QString logoUrl() const { return _logoUrl; }
    SupportState supportState() const { return _supportState; }

    const std::optional<LoginModel> &loginModel() const { return _loginModel; }
    const std::optional<OTPLoginModel> &otpLoginModel() const { return _otpLoginModel; }
    const QList<int> &moduleIds() const { return _moduleIds; }
    const QList<int> &containerIds() const { return _containerIds; }
    const QList<int> &groupIds() const { return _groupIds; }
    // The synchronisation appends to these.
    QList<int> &moduleIds() { return _moduleIds; }
    QList<int> &containerIds() { return _containerIds; }
    QList<int> &groupIds() { return _groupIds; }

    void setOptInPrompt(OptInPrompt prompt) { _optInPrompt = std::move(prompt); }

    // The sign-in. True only when a one-time code was sent and the caller is
    // to open the code dialog. Never throws: failures become a snackbar.
    QCoro::Task<bool> getStatus(QWidget *context, bool isDirect = false);
    // Writes the session of the current sign-in answer.
    QCoro::Task<> keepLogin();
    QCoro::Task<bool> showConfirmationPopup(QWidget *context);
    // Asks "/otp_login" for a code (also a resend). Never throws.
    QCoro::Task<bool> sendOTP();
    // Completes the sign-in after an accepted one-time code.
    QCoro::Task<> commanKeepLogin(QWidget *context);
    // The code dialog was cancelled: forgets the sign-in in progress.
    void cancelSignIn();

    // The post-sign-in step: by default shows the root page and clears the
    // busy flag; replaceable until the synchronisation takes its place.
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
    QCoro::Task<> finishSignIn(QWidget *context, bool firstSignIn);
    QCoro::Task<> updateLanguage();
    QCoro::Task<> rememberPassword();
    QCoro::Task<SupportState> checkSupport();
    void applyTicketRights();
    void resetSessionState();
    void setSupportState(SupportState state);
    void showSnackbar(const QString &title, const QString &message) const;
    void showSnackbar(const QString &title, const QString &message, int durationMs) const;
    bool isFirstSignIn() const;

    std::shared_ptr<LoginRepository> _repository;
    QString _userName;
    QString _password;
    QString _logoUrl;
    std::optional<LoginModel> _loginModel;
    std::optional<OTPLoginModel> _otpLoginModel;
    QList<int> _moduleIds{0};
    QList<int> _containerIds{0};
    QList<int> _groupIds{0};
    SupportState _supportState = SupportState::unknown;
    OptInPrompt _optInPrompt;
    CommonCode _commonCode;
};

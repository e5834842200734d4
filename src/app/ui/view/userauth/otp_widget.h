#pragma once

// The content of the one-time-code dialog: where the code went, the six
// digit boxes with a countdown, the resend link once the code has expired,
// and help for a code that does not arrive.

#include "app/data/model/userauth/login_model.h"

#include <QPointer>
#include <QWidget>

class LoginController;
class OtpCodeField;
class QDialog;
class QLabel;
class QProgressBar;
class QTimer;

class OtpWidget : public QWidget {
    Q_OBJECT
public:
    // Takes the code's answer from the registry; dialog is closed when the
    // entry is accepted.
    OtpWidget(LoginController &controller, QDialog *dialog, QWidget *parent = nullptr);
    ~OtpWidget() override;

    // The longest countdown shown, whatever lifetime the server gives a code.
    static constexpr int kMaxCountdownSeconds = 10 * 60;
    // How often the countdown looks at the controller's clock.
    static constexpr int kTickMs = 250;

    int remainingSeconds() const { return _remaining; }
    bool isResending() const { return _resending; }
    const OTPLoginModel &answer() const { return _answer; }
    OtpCodeField *codeField() const { return _code; }
    // Gives the keyboard focus to the code boxes while they are shown.
    void focusCode();

    // "m:ss" of the remaining seconds.
    static QString countdownText(int seconds);

    void openResendDialog();
    void openHelpDialog();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    void startCountdown();
    void refresh();
    void onCompleted(const QString &entry);
    QString destination() const;

    QPointer<LoginController> _controller;
    QPointer<QDialog> _dialog;
    OTPLoginModel _answer;
    int _remaining = 0;
    qint64 _deadlineMs = 0; // on the controller's clock
    bool _resending = false;
    QTimer *_timer;

    QLabel *_title;
    QLabel *_sentInfo;
    QProgressBar *_progress;
    OtpCodeField *_code;
    QLabel *_error;
    QLabel *_expiry;
    QLabel *_continue;
    QLabel *_expired;
    QLabel *_newRequest;
    QLabel *_resendLink;
    QLabel *_resendDisabled;
    QLabel *_helpLink;
};

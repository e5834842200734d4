#pragma once

// The biometric side of the sign-in: whether the device supports biometric
// authentication, and the opt-in question after a first sign-in on mobile.

#include <QCoroTask>
#include <QObject>

#include <functional>

class QWidget;

class LoginBiometrics : public QObject {
    Q_OBJECT
public:
    enum class SupportState { unknown, supported, unsupported };

    // Asks the user whether biometric sign-in is wanted, over the given
    // widget; the sign-in screen installs it, so no controller opens a window.
    using OptInPrompt = std::function<QCoro::Task<bool>(QWidget *context)>;

    using QObject::QObject;

    SupportState supportState() const { return _supportState; }
    void setOptInPrompt(OptInPrompt prompt) { _optInPrompt = std::move(prompt); }

    // Asks the platform's biometric service. Never throws: a failure leaves
    // the state unsupported.
    QCoro::Task<SupportState> checkSupport();
    // The opt-in dialog; false at once without support or without a prompt.
    QCoro::Task<bool> showConfirmationPopup(QWidget *context);
    // Whether a biometric sign-in can read the password back later: mobile,
    // biometric sign-in enabled and supported (asked first when unknown).
    QCoro::Task<bool> canRememberPassword(bool enabled);

signals:
    void supportStateChanged(LoginBiometrics::SupportState state);

private:
    void setSupportState(SupportState state);

    SupportState _supportState = SupportState::unknown;
    OptInPrompt _optInPrompt;
};

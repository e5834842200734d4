/*
 * Caches the platform's biometric answer in one state, which both the opt-in prompt and the
 * password decision read. It starts as unknown, which allows neither: canRememberPassword then
 * runs checkSupport itself, while showConfirmationPopup just answers false.
 */
#include "app/controller/userauth/login_biometrics.h"

#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcBiometrics, "brevalo.login.biometrics")
}

void LoginBiometrics::setSupportState(SupportState state)
{
    if (_supportState == state)
        return;
    _supportState = state;
    emit supportStateChanged(state);
}

QCoro::Task<LoginBiometrics::SupportState> LoginBiometrics::checkSupport()
{
    // This object may be deleted while the platform answers, so members are touched only after
    // this pointer is checked.
    QPointer<LoginBiometrics> self(this);
    bool supported = false;
    try {
        supported = co_await platform::services().biometrics().isSupported();
    } catch (const std::exception &error) {
        qCWarning(lcBiometrics) << "Biometric support check failed:" << error.what();
    }
    if (!self)
        co_return SupportState::unknown;
    setSupportState(supported ? SupportState::supported : SupportState::unsupported);
    co_return _supportState;
}

QCoro::Task<bool> LoginBiometrics::showConfirmationPopup(QWidget *context)
{
    if (_supportState != SupportState::supported || !_optInPrompt)
        co_return false;
    co_return co_await _optInPrompt(context);
}

QCoro::Task<bool> LoginBiometrics::canRememberPassword(bool enabled)
{
    QPointer<LoginBiometrics> self(this);
    if (!platform::isMobile() || !enabled)
        co_return false;
    if (_supportState == SupportState::unknown)
        co_await checkSupport();
    // The check above may have suspended, so self is tested before the member is read.
    co_return self &&_supportState == SupportState::supported;
}

/*
 * Writes each changed setting to the preferences, announces it with settingsChanged() and, where
 * the server needs to know, sends it there. The notification setters all end in
 * sendNotificationSettings(), which returns without waiting; two flags make
 * sendNotificationSettingsInTurn() loop instead of letting requests overlap. The second-factor
 * setters hand a store and a restore function to changeUserSetting(), which holds the busy flag
 * during its request. The biometric methods make no request and keep the preference flag in step
 * with the password in the secure storage.
 */
#include "app/controller/settings/settings_controller.h"

#include "app/controller/failure_snackbar.h"
#include "app/controller/settings/time_of_day.h"
#include "app/data/network/api_exceptions.h"
#include "app/data/repository/notification_repository.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"

#include <QStackedWidget>

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSettings, "brevalo.settings")

namespace {

const QString kUnknownFailure = QStringLiteral("Something went wrong : unknown");

// A stored text that parse() does not accept, such as "23:00", counts as not stored, and the key's
// own default is used. The absent text of a key passed here must therefore have the form parse()
// accepts.
QTime storedTime(const MySharedPreferences &preferences, const pref_keys::TextKey &key)
{
    if (const auto time = time_of_day::parse(preferences.get(key)))
        return *time;
    return *time_of_day::parse(QString::fromLatin1(key.absent));
}

// Reports the notification settings; a refusal or a failure is shown, the
// local values stay as the user set them.
QCoro::Task<> reportNotificationSettings(std::shared_ptr<NotificationRepository> repository)
{
    // Both a refusal and an exception only fill this, so one place after the try block shows the
    // snackbar.
    std::optional<QString> failure;
    try {
        const NotificationResponseModel answer = co_await repository->updateNotificationSettings();
        if (!answer.status)
            failure = answer.message;
    } catch (const ApiExceptions &error) {
        // Caught ahead of std::exception so that the request's own message reaches the user; the
        // general text is for all other errors.
        failure = error.message;
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Notification settings update failed:" << error.what();
        failure = kUnknownFailure;
    }
    if (failure)
        failure_snackbar::show(*failure);
}

} // namespace

SettingsController::SettingsController(std::shared_ptr<NotificationRepository> repository)
    : _repository(std::move(repository))
{
}

void SettingsController::sendNotificationSettings()
{
    // Emitted ahead of the repository check, so the page follows the stored values even when there
    // is nothing to send with.
    emit settingsChanged();
    if (!_repository)
        return;
    // Each request carries the whole stored state: while one is on its way a
    // change only asks for one more, which then sends the newest state.
    // Requests that overlapped could reach the server in either order, and
    // an older state would win.
    if (_notificationSettingsSending) {
        // Three changes during one request set this flag three times but lead to one further
        // request, not three.
        _notificationSettingsPending = true;
        return;
    }
    // The task is not awaited: a QCoro coroutine starts at once and runs on after its task object
    // is dropped. The sending flag is therefore already set when a later change arrives.
    sendNotificationSettingsInTurn();
}

QCoro::Task<> SettingsController::sendNotificationSettingsInTurn()
{
    QPointer<SettingsController> self(this);
    // Held by the coroutine itself, so the repository outlives a controller that is deleted during
    // the request.
    const std::shared_ptr<NotificationRepository> repository = _repository;
    _notificationSettingsSending = true;
    do {
        // Cleared before the request, not after it: a change that arrives during the await sets it
        // again and brings the loop round once more. Clearing it afterwards would lose that
        // change.
        _notificationSettingsPending = false;
        co_await reportNotificationSettings(repository);
        // A controller deleted meanwhile (logout) sends nothing more.
        if (!self)
            co_return;
    } while (_notificationSettingsPending);
    // Nothing suspends between the loop's last test and this line, so no change from the same
    // thread can fall between them and be left unsent.
    _notificationSettingsSending = false;
}

void SettingsController::setNotificationsEnabled(bool on)
{
    preferences().set(pref_keys::isNotificationEnabled, on);
    if (!on) {
        // All flags are written before the single send below, so one request carries them
        // together. Turning notifications on again does not bring the mute back.
        preferences().set(pref_keys::isNotificationMuted, false);
        preferences().set(pref_keys::isNotificationMutedTime, false);
    }
    sendNotificationSettings();
}

void SettingsController::setVibrate(bool on)
{
    preferences().set(pref_keys::isNotificationVibrate, on);
    sendNotificationSettings();
}

void SettingsController::setMuted(bool on)
{
    preferences().set(pref_keys::isNotificationMuted, on);
    if (!on)
        preferences().set(pref_keys::isNotificationMutedTime, false);
    sendNotificationSettings();
}

QTime SettingsController::muteStart() const
{
    return storedTime(preferences(), pref_keys::notificationMutedTimeStart);
}

QTime SettingsController::muteEnd() const
{
    return storedTime(preferences(), pref_keys::notificationMutedTimeEnd);
}

void SettingsController::setMutePeriod(bool on)
{
    // A stored time that cannot be parsed is repaired here as well: storedTime() yields the
    // default, which is then written back in the proper form.
    const QTime start = muteStart();
    const QTime end = muteEnd();
    preferences().set(pref_keys::isNotificationMutedTime, on);
    preferences().set(pref_keys::notificationMutedTimeStart, time_of_day::format(start));
    preferences().set(pref_keys::notificationMutedTimeEnd, time_of_day::format(end));
    sendNotificationSettings();
}

void SettingsController::setMuteStart(const QTime &time)
{
    // Not compared with the end: a start later than the end is normal, as the default period
    // crosses midnight.
    preferences().set(pref_keys::notificationMutedTimeStart, time_of_day::format(time));
    sendNotificationSettings();
}

void SettingsController::setMuteEnd(const QTime &time)
{
    preferences().set(pref_keys::notificationMutedTimeEnd, time_of_day::format(time));
    sendNotificationSettings();
}

QCoro::Task<> SettingsController::changeUserSetting(std::function<void()> store,
                                                    std::function<void()> restore)
{
    // Checked before store() runs: a change let in now would have read the unconfirmed value as
    // its previous one and could restore that.
    if (isBusy())
        co_return;
    QPointer<SettingsController> self(this);
    setBusy(true);
    // updateUserSettings() is handed no value, so the new one has to be in the preferences before
    // the call.
    store();
    emit settingsChanged();
    std::optional<QString> failure;
    try {
        const UserSettingResponseModel answer = co_await _repository->updateUserSettings();
        if (!answer.status)
            failure = answer.message;
    } catch (const ApiExceptions &error) {
        failure = error.message;
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Profile settings update failed:" << error.what();
        failure = kUnknownFailure;
    }
    // restore() uses the controller, so this check must come before it. If the controller is gone,
    // the value stays as store() left it.
    if (!self)
        co_return;
    if (failure) {
        restore();
        failure_snackbar::show(*failure);
    }
    setBusy(false);
    emit settingsChanged();
}

QCoro::Task<> SettingsController::setTwoFactor(bool on)
{
    // Read before anything is stored and captured by value, since restore() runs when the
    // preference already holds the new value.
    const bool previous = preferences().get(pref_keys::isTwoFactorAuth);
    if (on == previous)
        co_return;
    co_await changeUserSetting([this, on] { preferences().set(pref_keys::isTwoFactorAuth, on); },
                               [this, previous] { preferences().set(pref_keys::isTwoFactorAuth, previous); });
}

QCoro::Task<> SettingsController::setOtpType(int type)
{
    const int previous = preferences().get(pref_keys::otpType);
    if (type == previous || (type == 1 && !preferences().get(pref_keys::mfaMobileStatus)))
        co_return;
    co_await changeUserSetting([this, type] { preferences().set(pref_keys::otpType, type); },
                               [this, previous] { preferences().set(pref_keys::otpType, previous); });
}

QCoro::Task<> SettingsController::enableBiometric(QString password)
{
    if (password.isEmpty())
        co_return;
    QPointer<SettingsController> self(this);
    // The password is written before the flag. If the write throws, the flag is not turned on, so
    // it does not promise a password that was not stored.
    co_await secureStorage().write(QString::fromLatin1(secure_keys::loginPass), password);
    if (!self)
        co_return;
    preferences().set(pref_keys::isBiomatricEnabled, true);
    emit settingsChanged();
}

QCoro::Task<> SettingsController::disableBiometric()
{
    QPointer<SettingsController> self(this);
    // The reverse order of enableBiometric(): the flag goes off first, so it is not on while the
    // password is being removed.
    preferences().set(pref_keys::isBiomatricEnabled, false);
    emit settingsChanged();
    co_await secureStorage().remove(QString::fromLatin1(secure_keys::loginPass));
}

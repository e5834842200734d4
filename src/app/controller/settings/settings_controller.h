#pragma once

// The settings the user changes on the settings page and what follows each
// change: the value is stored first, then the server is told. Notification
// settings are sent without waiting (a failure shows "Failed!"; the local
// value stays), one request at a time: changes made while one is on its way
// go in one more request after it, with the state as it is then. The second factor and its channel wait for the server and
// go back to their previous value when it refuses or the request fails.
// Biometric sign-in keeps the remembered password only while it is on.

#include "app/controller/base_controller.h"

#include <QTime>

#include <functional>
#include <memory>

class NotificationRepository;

class SettingsController : public BaseController {
    Q_OBJECT
public:
    explicit SettingsController(std::shared_ptr<NotificationRepository> repository);

    // Off also turns the mute and the mute period off.
    void setNotificationsEnabled(bool on);
    void setVibrate(bool on);
    // Off also turns the mute period off.
    void setMuted(bool on);
    // Stores the flag and the shown start and end, so the defaults become stored.
    void setMutePeriod(bool on);
    void setMuteStart(const QTime &time);
    void setMuteEnd(const QTime &time);
    // The stored period ("11:00 PM" to "8:00 AM" until one is stored).
    QTime muteStart() const;
    QTime muteEnd() const;

    // Ignored while a second-factor change waits for the server.
    QCoro::Task<> setTwoFactor(bool on);
    // Ignored for the stored channel, for mobile while the server does not
    // offer it, and while a change waits for the server.
    QCoro::Task<> setOtpType(int type);

    // Turns biometric sign-in on and keeps the password it will send.
    QCoro::Task<> enableBiometric(QString password);
    // Turns it off and forgets the password.
    QCoro::Task<> disableBiometric();

signals:
    // A stored setting changed; the page shows the stored values again.
    void settingsChanged();

private:
    void sendNotificationSettings();
    // Sends the stored state until no change came in while a request was on its way.
    QCoro::Task<> sendNotificationSettingsInTurn();
    QCoro::Task<> changeUserSetting(std::function<void()> store, std::function<void()> restore);

    std::shared_ptr<NotificationRepository> _repository;
    bool _notificationSettingsSending = false;
    bool _notificationSettingsPending = false;
};

#pragma once

// The settings page: theme (accent colour, dark mode), biometric sign-in and
// notifications with a mute period (both on mobile only), language, the
// modules page, about with the version dialog, and the user's second factor,
// password change and logout. Shows the stored values at every build and
// builds again when they, the language or the theme change, keeping its
// place and the focus of the control just used.

#include "app/ui/widget/menu_page_scaffold.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QScrollArea;
class QVBoxLayout;
class SettingsController;
class UserController;

class SettingPage : public MenuPageScaffold {
    Q_OBJECT
public:
    enum class SupportState { unknown, supported, unsupported };

    explicit SettingPage(QWidget *parent = nullptr);

    SupportState biometricSupport() const { return _support; }
    // A switch or a tappable row by object name.
    QCheckBox *switchNamed(const QString &name) const;
    QWidget *rowNamed(const QString &name) const;
    QComboBox *languageBox() const;

    // Opens the dialogs (tests and the rows use them).
    void openColourPicker();
    void openVersionDialog();
    void pickMuteTime(bool isStartTime);
    // The maker's web site ("Visit Us").
    static QUrl makerSite();

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<> checkDeviceStatus();
    void scheduleBuild();
    void build();
    // Scrolls the anchor back to where it stood while it holds the focus.
    void keepAnchorInPlace();
    QWidget *themeCard();
    QWidget *biometricCard();
    QWidget *notificationCard();
    QWidget *muteRow();
    QWidget *languageCard();
    QWidget *modulesCard();
    QWidget *aboutCard();
    QWidget *userCard();
    void setBiometric(bool on);
    void visitUs();

    std::shared_ptr<SettingsController> _controller;
    std::shared_ptr<UserController> _user;
    SupportState _support = SupportState::unknown;
    bool _notificationsOpen = false;
    bool _mfaOpen = false;
    bool _buildPending = false;
    QVBoxLayout *_column = nullptr;
    QScrollArea *_scroll = nullptr;
    // The control used before the last build and where it stood in the view.
    QPointer<QWidget> _anchor;
    int _anchorAt = 0;
};

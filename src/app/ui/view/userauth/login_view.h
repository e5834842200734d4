#pragma once

// The sign-in screen: logo, user name and password, the sign-in button, on
// mobile the biometric sign-in, the way back to the server set-up and on the
// desktop a large background picture. While the controller is busy only the
// waiting animation shows, so no second sign-in can start.

#include "app/controller/userauth/login_controller.h"
#include "app/ui/widget/keyring_wait_label.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class Header;
class MakerLogoFooter;
class MyBiometric;
class MySharedPreferences;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class ThreeDotAnimation;

class LoginView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kBiometricReason =
        QStringLiteral("Scan your fingerprint or face to authenticate");
    static inline const QString kBackgroundAsset = QStringLiteral(":/assets/images/brevalo_background.png");

    explicit LoginView(bool isLoggedOut, QWidget *parent = nullptr);
    ~LoginView() override;

    bool isLoggedOut() const { return _isLoggedOut; }
    LoginController::SupportState supportState() const { return _supportState; }
    bool biometricSetting() const { return _biometricSetting; }
    QString rememberedUserName() const { return _rememberedUserName; }
    QString backgroundUrl() const { return _backgroundUrl; }

    QLineEdit *userField() const { return _user; }
    QLineEdit *passwordField() const { return _password; }
    QPushButton *loginButton() const { return _login; }
    MyBiometric *biometricButton() const { return _biometric; }
    QPushButton *goToServerButton() const { return _goToServer; }
    // The maker's logo under the form, left out while the on-screen keyboard is open.
    MakerLogoFooter *footer() const { return _footer; }
    QLabel *backgroundPanel() const { return _background; }
    ThreeDotAnimation *busyIndicator() const { return _busy; }
    // Under the busy dots while the secure store keeps the sign-in waiting.
    KeyringWaitLabel *keyringWaitLabel() const { return _keyringWait; }
    bool isShowingBusy() const;
    // The on-screen keyboard; tests set it, the input method drives it otherwise.
    void setKeyboardOpen(bool open);

    // The sign-in button's action (also Enter in the fields).
    void signIn();
    void biometricCheck();
    void bioMetricProcess();
    void otpPopup();

signals:
    void goToServerRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The user types at once: the user name takes the keyboard focus.
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void refresh();
    void retranslate();
    void biometricsProcess();
    QCoro::Task<bool> authenticateWithBiometrics();
    void goToServer();
    // Gives the keyboard focus to the user name, its text selected so that
    // what is typed replaces a remembered name.
    void focusUserName();

    bool _isLoggedOut;
    QPointer<LoginController> _controller;
    std::shared_ptr<MySharedPreferences> _preferences;
    bool _biometricSetting = false;
    QString _rememberedUserName;
    LoginController::SupportState _supportState = LoginController::SupportState::unknown;
    QString _backgroundUrl;
    bool _keyboardOpen = false;
    bool _showingBusy = false;
    // The field that has the focus again when the form comes back after a
    // failed sign-in.
    QPointer<QLineEdit> _focusBeforeBusy;

    QStackedLayout *_stack = nullptr;
    ThreeDotAnimation *_busy = nullptr;
    KeyringWaitLabel *_keyringWait = nullptr;
    QVBoxLayout *_column = nullptr; // header, form, footer, room below
    Header *_header = nullptr;
    QWidget *_formBox = nullptr;
    QLineEdit *_user = nullptr;
    QLineEdit *_password = nullptr;
    QPushButton *_login = nullptr;
    MyBiometric *_biometric = nullptr;
    QPushButton *_goToServer = nullptr;
    MakerLogoFooter *_footer = nullptr;
    QLabel *_background = nullptr;
};

#include "app/ui/view/userauth/login_view.h"

#include "app/controller/server/server_controller.h"
#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/picture_decoding.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/ui/style/my_style.h"
#include "app/ui/view/userauth/login_dialogs.h"
#include "app/ui/view/userauth/login_header.h"
#include "app/ui/view/userauth/login_texts.h"
#include "app/ui/view/userauth/my_biometric.h"
#include "app/ui/view/userauth/otp_dialog.h"
#include "app/ui/widget/keyring_wait_label.h"
#include "app/ui/widget/maker_logo_footer.h"
#include "app/ui/widget/three_dot_animation.h"
#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kRowWidth = 800;

// The app's own background (1200 x 1200 pixels) is decoded on the pictures'
// worker once, and kept: decoding it held the turn that built this page,
// at every sign-out, for 30 ms and more.
void showOwnBackground(QLabel *panel)
{
    static QImage decoded; // on the UI thread only
    if (!decoded.isNull()) {
        panel->setPixmap(QPixmap::fromImage(decoded));
        return;
    }
    picture_decoding::decodeFile(LoginView::kBackgroundAsset, panel, [panel](const QImage &image) {
        decoded = image;
        panel->setPixmap(QPixmap::fromImage(image));
    });
}

// The column's shares of the screen height with the on-screen keyboard closed and open.
constexpr ColumnShares kKeyboardClosed{30, 60, 10, 0};
constexpr ColumnShares kKeyboardOpen{25, 40, 0, 35};

QFont pixelFont(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

} // namespace

LoginView::LoginView(bool isLoggedOut, QWidget *parent)
    : QWidget(parent), _isLoggedOut(isLoggedOut), _controller(&core::Registry::find<LoginController>()),
      _preferences(core::Registry::findShared<MySharedPreferences>())
{
    setObjectName(QStringLiteral("loginView"));
    _controller->setOptInPrompt(&login_dialogs::askBiometricOptIn);
    buildForm();

    connect(_controller, &LoginController::busyChanged, this, &LoginView::refresh);
    _controller->keyringWaitingUntil().watch(this, [this](const auto &) { _keyringWait->refresh(); });
    connect(_controller, &LoginController::userNameChanged, this, [this](const QString &text) {
        if (_user->text() != text)
            _user->setText(text);
    });
    connect(_controller, &LoginController::passwordChanged, this, [this](const QString &text) {
        if (_password->text() != text)
            _password->setText(text);
    });
    connect(_user, &QLineEdit::textChanged, _controller, &LoginController::setUserName);
    connect(_password, &QLineEdit::textChanged, _controller, &LoginController::setPassword);
    if (QInputMethod *input = QGuiApplication::inputMethod())
        connect(input, &QInputMethod::visibleChanged, this,
                [this, input] { setKeyboardOpen(input->isVisible()); });

    _backgroundUrl = _preferences->get(pref_keys::homeBackgroundUrl);
    if (platform::isMobile()) {
        _biometricSetting = _preferences->get(pref_keys::isBiomatricEnabled);
        bioMetricProcess();
        // An application start with biometric sign-in on prompts without a tap.
        if (!_isLoggedOut)
            biometricCheck();
    }
    if (platform::isDesktop()) {
        if (_backgroundUrl.isEmpty()) {
            showOwnBackground(_background);
        } else {
            QPointer<QLabel> panel(_background);
            login_pictures::load(_background, _backgroundUrl, 0, qMax(400, width() / 2), [panel] {
                if (panel)
                    showOwnBackground(panel);
            });
        }
    }
    retranslate();
    refresh();
}

LoginView::~LoginView() = default;

void LoginView::buildForm()
{
    _stack = new QStackedLayout(this);
    _busy = new ThreeDotAnimation;
    auto *busyPage = new QWidget;
    auto *busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addStretch(1);
    busyLayout->addWidget(_busy, 0, Qt::AlignCenter);
    _keyringWait = new KeyringWaitLabel(
        [controller = _controller] {
            return controller ? controller->keyringWaitingUntil()() : std::nullopt;
        },
        busyPage);
    busyLayout->addWidget(_keyringWait);
    busyLayout->addStretch(1);

    auto *formPage = new QWidget;
    auto *row = new QHBoxLayout(formPage);
    row->setContentsMargins(0, 0, 0, 0);
    _column = new QVBoxLayout;
    _column->setSpacing(0);
    _header = new Header(*_controller, formPage);
    _column->addWidget(_header);

    _formBox = new QWidget(formPage);
    auto *formColumn = new QVBoxLayout(_formBox);
    formColumn->addStretch();
    formColumn->setContentsMargins(10, 0, 10, 0);
    auto addRow = [&](QWidget *widget, Qt::Alignment alignment = {}) {
        widget->setMaximumWidth(kRowWidth);
        formColumn->addWidget(widget, 0, alignment);
        formColumn->addSpacing(10);
    };
    _user = new QLineEdit(_controller->userName(), _formBox);
    _user->setObjectName(QStringLiteral("loginUser"));
    _user->setFont(pixelFont(_user->font(), 15));
    _user->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhEmailCharactersOnly);
    _password = new QLineEdit(_controller->password(), _formBox);
    _password->setObjectName(QStringLiteral("loginPassword"));
    _password->setFont(pixelFont(_password->font(), 15));
    _password->setEchoMode(QLineEdit::Password);
    _password->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData |
                                   Qt::ImhHiddenText);
    _login = new QPushButton(_formBox);
    _login->setObjectName(QStringLiteral("loginButton"));
    _biometric = new MyBiometric(_formBox);
    _goToServer = new QPushButton(_formBox);
    _goToServer->setObjectName(QStringLiteral("goToServer"));
    _goToServer->setFlat(true);
    _goToServer->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    _goToServer->setFont(pixelFont(_goToServer->font(), 14));
    for (QWidget *widget :
         {static_cast<QWidget *>(_user), static_cast<QWidget *>(_password), static_cast<QWidget *>(_login)}) {
        widget->setMinimumWidth(qMin(kRowWidth, 320));
        addRow(widget);
    }
    // The fields take the form's width, up to kRowWidth: at 1024 pixels the
    // picture keeps its two thirds and the window may be narrower still.
    for (QWidget *field : {static_cast<QWidget *>(_user), static_cast<QWidget *>(_password)})
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addRow(_biometric);
    _biometric->setSizePolicy(QSizePolicy::Expanding, _biometric->sizePolicy().verticalPolicy());
    // A list entry: the icon, then its text right beside it, from the reading side.
    _goToServer->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    addRow(_goToServer, Qt::AlignHCenter);
    formColumn->addStretch();
    _column->addWidget(_formBox);
    _footer = new MakerLogoFooter(formPage);
    _column->addWidget(_footer);
    _column->addStretch();
    kKeyboardClosed.applyTo(_column);
    row->addLayout(_column, 1);

    _background = new QLabel(formPage);
    _background->setObjectName(QStringLiteral("loginBackground"));
    _background->setAlignment(Qt::AlignCenter);
    _background->setScaledContents(true);
    _background->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    _background->setVisible(platform::isDesktop());
    row->addWidget(_background, 2);

    _stack->addWidget(formPage);
    _stack->addWidget(busyPage);

    // Tab goes from the user name to the password, then to the button.
    setTabOrder(_user, _password);
    setTabOrder(_password, _login);

    connect(_login, &QPushButton::clicked, this, &LoginView::signIn);
    connect(_user, &QLineEdit::returnPressed, this, &LoginView::signIn);
    connect(_password, &QLineEdit::returnPressed, this, &LoginView::signIn);
    connect(_biometric, &MyBiometric::tapped, this, &LoginView::biometricCheck);
    connect(_goToServer, &QPushButton::clicked, this, &LoginView::goToServer);
}

bool LoginView::isShowingBusy() const
{
    return _stack->currentWidget() == _busy->parentWidget();
}

void LoginView::setKeyboardOpen(bool open)
{
    if (_keyboardOpen == open)
        return;
    _keyboardOpen = open;
    refresh();
}

void LoginView::refresh()
{
    if (!_controller)
        return;
    const bool busy = _controller->isBusy();
    if (busy && !_showingBusy) {
        // The field typed in last; after a click on "Login", the password.
        _focusBeforeBusy = QApplication::focusWidget() == _user ? _user : _password;
    }
    _stack->setCurrentIndex(busy ? 1 : 0);
    if (!busy && _showingBusy && _focusBeforeBusy && isVisible())
        _focusBeforeBusy->setFocus(Qt::OtherFocusReason);
    _showingBusy = busy;
    _login->setEnabled(!busy);
    _biometric->setVisible(_supportState == LoginController::SupportState::supported &&
                           !_rememberedUserName.isEmpty() && _isLoggedOut && _biometricSetting &&
                           !_keyboardOpen);
    _goToServer->setVisible(!_keyboardOpen);
    _footer->setVisible(!_keyboardOpen);
    (_keyboardOpen ? kKeyboardOpen : kKeyboardClosed).applyTo(_column);
    // Only what sits inside the blocks follows the page's size; the blocks
    // themselves take their shares, so the page never asks for more room
    // than it has.
    const int screenHeight = height();
    // On the desktop the form's column is a third of the page, beside the picture.
    _footer->fitTo(QSize(platform::isDesktop() ? width() / 3 : width(), screenHeight));
    _header->setScreenHeight(screenHeight);
}

void LoginView::retranslate()
{
    const AppLocalizations &texts = loginTexts(this);
    mystyle::myInputDecoration(texts.username()).applyTo(_user);
    mystyle::myInputDecoration(texts.password()).applyTo(_password);
    _login->setText(texts.login());
    _goToServer->setText(texts.goToServer());
}

void LoginView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    mystyle::myButtonStyle(qBound(120, width() / 5, 360)).applyTo(_login);
    refresh();
}

void LoginView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_controller && !_controller->isBusy())
        focusUserName();
}

void LoginView::focusUserName()
{
    _user->setFocus(Qt::OtherFocusReason);
    _user->selectAll();
}

void LoginView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QWidget::changeEvent(event);
}

void LoginView::signIn()
{
    if (!_controller || _controller->isBusy())
        return;
    QPointer<LoginView> self(this);
    QCoro::connect(_controller->getStatus(this), this, [self](bool codeSent) {
        if (self && codeSent)
            self->otpPopup();
    });
}

void LoginView::bioMetricProcess()
{
    QPointer<LoginView> self(this);
    auto check = [](QPointer<LoginView> view) -> QCoro::Task<> {
        bool supported = false;
        try {
            supported = co_await platform::services().biometrics().isSupported();
        } catch (const std::exception &) {
        }
        if (!view)
            co_return;
        view->_supportState =
            supported ? LoginController::SupportState::supported : LoginController::SupportState::unsupported;
        view->_rememberedUserName = view->_preferences->get(pref_keys::loginName);
        view->refresh();
    };
    QCoro::connect(check(self), this, [] {});
}

void LoginView::biometricCheck()
{
    if (_biometricSetting)
        biometricsProcess();
}

void LoginView::biometricsProcess()
{
    QPointer<LoginView> self(this);
    auto process = [](QPointer<LoginView> view) -> QCoro::Task<> {
        const bool approved = co_await view->authenticateWithBiometrics();
        if (!view || !approved || !view->_controller)
            co_return;
        const bool codeSent = co_await view->_controller->getStatus(view, true);
        if (view && codeSent)
            view->otpPopup();
    };
    QCoro::connect(process(self), this, [] {});
}

QCoro::Task<bool> LoginView::authenticateWithBiometrics()
{
    try {
        const platform::BiometricResult result =
            co_await platform::services().biometrics().authenticate(kBiometricReason);
        co_return result == platform::BiometricResult::Approved;
    } catch (const std::exception &) {
        co_return false;
    }
}

void LoginView::otpPopup()
{
    if (_controller)
        OtpDialog::open(*_controller, this);
}

void LoginView::goToServer()
{
    // A later sign-in screen starts with a fresh controller.
    _controller->setOptInPrompt({});
    core::Registry::delete_<LoginController>();
    emit goToServerRequested();
    if (core::Registry::isRegistered<navigation::Navigator>() &&
        core::Registry::isRegistered<ServerController>())
        if (QWidget *page = navigation::Routes::serverPage())
            core::Registry::find<navigation::Navigator>().replaceAll(page);
}

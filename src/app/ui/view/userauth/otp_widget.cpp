/*
 * Takes a one-time code from the digit boxes and puts it to the answer copied from the controller.
 * The state is _remaining, _resending and _answer; refresh turns it into texts and visible parts,
 * so handlers change the state first and call refresh after. startCountdown sets a deadline and
 * tick counts down to it; at zero the boxes give way to the resend link. An accepted entry closes
 * the dialog and lets the controller go on with the sign-in, while a successful resend brings a
 * new answer and a new countdown.
 */
#include "app/ui/view/userauth/otp_widget.h"

#include "app/controller/userauth/login_controller.h"
#include "app/core/registry.h"
#include "app/helpers/string_functions.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/userauth/login_dialogs.h"
#include "app/ui/view/userauth/login_texts.h"
#include "app/ui/view/userauth/otp_code_field.h"
#include "platform/platform.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace {

// Returns the label without text; refresh fills it. Rich text is what lets an anchor in that text
// act as a link and raise linkActivated.
QLabel *link(const QString &objectName, QWidget *parent, const QString &colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::RichText);
    // The frame is always there, so the text does not move when it shows the focus.
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; border: 2px solid transparent; border-radius: 4px; }"
                       " QLabel:focus { border-color: palette(highlight); }")
            .arg(colour));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// With no navigator registered the message is dropped and the caller carries on.
void showSnackbar(const QString &title, const QString &message)
{
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showSnackbar(title, message);
}

// The font comes in by value, so the caller's own is untouched and its family is kept.
QFont sized(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

OtpWidget::OtpWidget(LoginController &controller, QDialog *dialog, QWidget *parent)
    : QWidget(parent), _controller(&controller), _dialog(dialog), _timer(new QTimer(this))
{
    setObjectName(QStringLiteral("otpWidget"));
    // A copy: the code being entered is judged by this answer until a successful resend replaces
    // it. If the controller has no model, the default answer stays.
    if (controller.otpLoginModel())
        _answer = *controller.otpLoginModel();

    _title = new QLabel(this);
    _title->setFont(sized(font(), 24, true));
    _title->setWordWrap(true);
    _sentInfo = new QLabel(this);
    _sentInfo->setFont(sized(font(), 16));
    _sentInfo->setWordWrap(true);
    _progress = new QProgressBar(this);
    // An empty range turns the bar into a busy indicator, as the length of a resend is not known.
    _progress->setRange(0, 0);
    _progress->setTextVisible(false);
    _progress->setMaximumWidth(200);
    _code = new OtpCodeField(this);
    _error = new QLabel(this);
    _error->setObjectName(QStringLiteral("otpError"));
    _error->setStyleSheet(QStringLiteral("color: red;"));
    _expiry = new QLabel(this);
    _expiry->setObjectName(QStringLiteral("otpExpiry"));
    _expiry->setWordWrap(true);
    _continue = new QLabel(this);
    _expired = new QLabel(this);
    _expired->setObjectName(QStringLiteral("otpExpired"));
    _expired->setStyleSheet(QStringLiteral("color: red;"));
    _expired->setWordWrap(true);
    _newRequest = new QLabel(this);
    _newRequest->setWordWrap(true);
    _resendLink = link(QStringLiteral("resendLink"), this, QStringLiteral("#4caf50"));
    _resendDisabled = link(QStringLiteral("resendDisabled"), this, QStringLiteral("gray"));
    _resendDisabled->setCursor(Qt::ArrowCursor);
    _helpLink = link(QStringLiteral("helpLink"), this, QStringLiteral("gray"));
    // Tab reaches the two live links (a click leaves the focus where it
    // was); Return, Enter or Space follows them.
    for (QLabel *live : {_resendLink, _helpLink}) {
        live->setFocusPolicy(Qt::TabFocus);
        // A plain label does not act on these keys, so eventFilter handles them.
        live->installEventFilter(this);
    }

    // The reference number is the server's text: plain text only.
    for (QLabel *label : {_title, _sentInfo, _error, _expiry, _continue, _expired, _newRequest})
        label->setTextFormat(Qt::PlainText);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(_title);
    layout->addWidget(_sentInfo);
    layout->addWidget(_progress, 0, Qt::AlignHCenter);
    layout->addWidget(_code, 0, Qt::AlignHCenter);
    layout->addWidget(_error, 0, Qt::AlignHCenter);
    layout->addWidget(_expiry);
    layout->addWidget(_continue);
    layout->addWidget(_expired);
    // One below the other on mobile, side by side on the desktop.
    auto *resendRow =
        new QBoxLayout(platform::isMobile() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    resendRow->addWidget(_newRequest, 1);
    resendRow->addWidget(_resendLink);
    resendRow->addWidget(_resendDisabled);
    layout->addLayout(resendRow);
    layout->addWidget(_helpLink);

    connect(_code, &OtpCodeField::completed, this, &OtpWidget::onCompleted);
    // The length test keeps the message while the entry is full. Erasing one digit of a wrong code
    // removes it.
    connect(_code, &OtpCodeField::textChanged, this, [this](const QString &text) {
        if (text.size() < OtpCodeField::kLength)
            _error->clear();
    });
    connect(_resendLink, &QLabel::linkActivated, this, [this] { openResendDialog(); });
    connect(_helpLink, &QLabel::linkActivated, this, [this] { openHelpDialog(); });
    connect(_timer, &QTimer::timeout, this, &OtpWidget::tick);
    // Last, because it calls refresh, which uses the labels, the boxes and the progress bar
    // created above.
    startCountdown();
}

OtpWidget::~OtpWidget() = default;

// 125 gives "2:05", 600 gives "10:00", and a negative number gives "0:00".
QString OtpWidget::countdownText(int seconds)
{
    seconds = qMax(0, seconds);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
}

void OtpWidget::startCountdown()
{
    // The lifetime is the server's: a negative one has expired, an absurd one
    // is held to what a code can sensibly last.
    _remaining = std::clamp(_answer.otpTimer, 0, kMaxCountdownSeconds);
    // The countdown follows the controller's clock, not the count of timer
    // ticks: a tick that comes late (a busy or suspended machine) does not
    // stretch the code's lifetime.
    _deadlineMs = (_controller ? _controller->nowMs() : 0) + qint64(_remaining) * 1000;
    // The timer starts even for a lifetime of zero: refresh shows the code as expired at once and
    // the first tick stops the timer.
    _timer->start(kTickMs);
    refresh();
}

void OtpWidget::tick()
{
    // Without the controller there is no clock to compare with, so the countdown stops where it
    // is.
    if (_remaining < 1 || !_controller) {
        _timer->stop();
        return;
    }
    const qint64 left = _deadlineMs - _controller->nowMs();
    // Rounded up, so zero means the deadline has really come: 59001 ms left shows 60, 59000 shows
    // 59, and 1 ms still shows 1.
    const int remaining = left <= 0 ? 0 : int((left + 999) / 1000);
    // Several ticks fall within one second, and those that change nothing skip the refresh. A
    // clock that steps back does not raise the number shown.
    if (remaining < _remaining) {
        _remaining = remaining;
        refresh();
    }
    if (_remaining < 1)
        _timer->stop();
}

// Names the kind of destination, not the number or address itself. The sent notice, the resend
// question and its success message share it.
QString OtpWidget::destination() const
{
    const AppLocalizations &texts = loginTexts(this);
    return _answer.codeGoesToMobile() ? texts.mobileNumber() : texts.emailAddress();
}

// Three situations: while counting, the boxes and the time left show; after expiry, the notice and
// the live resend link; during a resend, the progress bar takes the place of the boxes and the
// live link is hidden. It depends on the stored state alone, so repeating it does no harm.
void OtpWidget::refresh()
{
    const AppLocalizations &texts = loginTexts(this);
    const bool counting = _remaining > 0;
    const QString reference = texts.yourOTP() + QStringLiteral(" [ ") + texts.referenceNumber() +
                              QStringLiteral(" : ") + string_functions::isolated(_answer.otpRefNumber) +
                              QStringLiteral(" ] ");
    _title->setText(texts.otpVerification());
    _sentInfo->setText(texts.otpSendInfo() + QLatin1Char(' ') + destination());
    _progress->setVisible(_resending);
    _code->setVisible(!_resending && counting);
    // An empty message is hidden too, so that it takes no room in the layout.
    _error->setVisible(!_resending && counting && !_error->text().isEmpty());
    _expiry->setVisible(counting);
    _expiry->setText(reference + QLatin1Char('\n') + texts.willExpireIn() + QLatin1Char(' ') +
                     countdownText(_remaining));
    _continue->setVisible(counting);
    _continue->setText(texts.loginContinue());
    _expired->setVisible(!counting);
    _expired->setText(reference + texts.expired());
    _newRequest->setText(texts.newOTPRequest());
    // The translation is escaped because the label reads markup: an ampersand or angle bracket in
    // it must appear as text. The href has no target and only makes the words a link.
    _resendLink->setText(QStringLiteral("<a href=\"#\" style=\"color:#4caf50;\">%1</a>")
                             .arg(texts.resendCode().toHtmlEscaped()));
    // Live and disabled links exclude each other through counting. A resend after expiry shows
    // neither.
    _resendLink->setVisible(!counting && !_resending);
    _resendDisabled->setText(QStringLiteral("<u>%1</u>").arg(texts.resendOTP().toHtmlEscaped()));
    _resendDisabled->setVisible(counting);
    _helpLink->setText(QStringLiteral("<a href=\"#\" style=\"color:gray;\">%1</a>")
                           .arg(texts.havingTroubleOTP().toHtmlEscaped()));
}

void OtpWidget::focusCode()
{
    // isHidden asks about the boxes themselves; isVisible would also be false while a parent is
    // not yet shown. After expiry or during a resend this does nothing.
    if (!_code->isHidden())
        _code->setFocus(Qt::OtherFocusReason);
}

void OtpWidget::onCompleted(const QString &entry)
{
    if (!_answer.accepts(entry)) {
        // The message must be set before refresh, which shows the label only when it has text. The
        // countdown keeps running, so another attempt is possible until it ends.
        _error->setText(loginTexts(this).otpIncorrect());
        _code->setErrorState(true);
        refresh();
        // The field gave up the focus with its last digit: Backspace must
        // reach it again without a click.
        focusCode();
        return;
    }
    _timer->stop();
    const AppLocalizations &texts = loginTexts(this);
    showSnackbar(texts.success(), texts.otpValidated());
    // Both are taken into locals before accept: closing may bring the end of the dialog and of
    // this widget inside it, so no member is used after that. The context is the dialog's parent,
    // since the dialog itself is closing.
    QPointer<LoginController> controller = _controller;
    QWidget *context = _dialog ? _dialog->parentWidget() : nullptr;
    if (_dialog)
        _dialog->accept();
    if (!controller)
        return;
    controller->setBusy(true);
    // Tied to the controller rather than to this widget, because the sign-in goes on after the
    // dialog has closed.
    QCoro::connect(controller->commanKeepLogin(context), controller.data(), [] {});
}

void OtpWidget::openResendDialog()
{
    const AppLocalizations &texts = loginTexts(this);
    auto *dialog = new ChoiceDialog(texts.resendingCode(), true, this);
    dialog->setObjectName(QStringLiteral("resendDialog"));
    auto *info = new QLabel(texts.newOTPInfo() + QLatin1Char(' ') + destination(), dialog);
    info->setWordWrap(true);
    dialog->content()->addWidget(info);
    dialog->addChoice(texts.yesPlease(), 1, QStringLiteral("yesPlease"));
    dialog->addChoice(texts.cancel(), 0, QStringLiteral("cancel"));
    // The answer and the result of sending both arrive later, when this widget may be gone; each
    // step checks the pointer first.
    QPointer<OtpWidget> self(this);
    QCoro::connect(ChoiceDialog::ask(dialog), this, [self](int result) {
        if (!self || result != 1 || !self->_controller)
            return;
        // Set before refresh, which hides the live link, so that a second request cannot be
        // started from it meanwhile.
        self->_resending = true;
        self->refresh();
        QCoro::connect(self->_controller->sendOTP(), self.data(), [self](bool sent) {
            if (!self)
                return;
            const AppLocalizations &texts = loginTexts(self);
            if (sent) {
                // The order counts: startCountdown reads the lifetime from the new answer, its
                // refresh shows the boxes only once _resending is false, and focusCode skips boxes
                // that are still hidden.
                if (self->_controller && self->_controller->otpLoginModel())
                    self->_answer = *self->_controller->otpLoginModel();
                self->_timer->stop();
                self->_code->clear();
                self->_error->clear();
                self->_resending = false;
                self->startCountdown();
                self->focusCode();
                showSnackbar(texts.success(), texts.newOTPSent() + QLatin1Char(' ') + self->destination());
            } else {
                // The old answer and the expired state stay, and refresh brings the link back for
                // another try.
                showSnackbar(texts.failed(), texts.otpSentFailed());
                self->_resending = false;
                self->refresh();
            }
        });
    });
}

void OtpWidget::openHelpDialog()
{
    const AppLocalizations &texts = loginTexts(this);
    auto *heading = new QLabel(texts.someOptions());
    heading->setFont(sized(heading->font(), 18, true));
    auto *dialog = new ChoiceDialog(heading, true, this);
    dialog->setObjectName(QStringLiteral("helpDialog"));
    QStringList bullets;
    // Type 0 gives two bullets and type 1 gives three; for another type only the general advice
    // below is left.
    if (_answer.otpType == 0)
        bullets << texts.checkSpamOTP();
    else if (_answer.otpType == 1)
        bullets << texts.checkPhone() << texts.phoneSignal();
    bullets << texts.tryAgainOTP();
    for (const QString &bullet : bullets) {
        auto *label = new QLabel(QStringLiteral("\u2022 ") + bullet, dialog);
        label->setObjectName(QStringLiteral("helpBullet"));
        label->setWordWrap(true);
        dialog->content()->addWidget(label);
    }
    auto *contact = new QLabel(texts.contactAdministrator(), dialog);
    contact->setStyleSheet(QStringLiteral("color: gray; font-weight: bold;"));
    contact->setWordWrap(true);
    dialog->content()->addWidget(contact);
    dialog->addChoice(texts.ok(), 0, QStringLiteral("ok"));
    // However the help closes, the next digits typed go into the boxes.
    QPointer<OtpWidget> self(this);
    // The result does not matter here. If the code expired while the help was open, focusCode
    // leaves the hidden boxes alone.
    QCoro::connect(ChoiceDialog::ask(dialog), this, [self](int) {
        if (self)
            self->focusCode();
    });
}

bool OtpWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == _resendLink || watched == _helpLink)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (watched == _helpLink)
                openHelpDialog();
            else
                openResendDialog();
            // Consumed, so that Return does not travel on to the dialog and press a default button
            // there.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OtpWidget::changeEvent(QEvent *event)
{
    // Texts are fetched anew in the new language, while the digits typed and the countdown stay as
    // they are.
    if (event->type() == QEvent::LocaleChange)
        refresh();
    QWidget::changeEvent(event);
}

/*
 * Builds the password change form and sends it through a shared SetPasswordController. Each change
 * of the new password runs through the rule checker, whose success or failure signal sets
 * _rulesMet, and submit() looks at that flag before anything is sent. The controller's busyChanged
 * signal alone drives the busy sign. After a refusal fieldToCorrect() picks where the focus goes;
 * after an accepted change the form is emptied and a timer swaps the page for a new one.
 */
#include "app/ui/view/userauth/set_password_page.h"

#include "app/controller/userauth/set_password_controller.h"
#include "app/navigation/navigator.h"
#include "app/ui/style/my_style.h"
#include "app/ui/view/userauth/password_rule_checker.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The field is made without a parent; the form's layout gives it one when the constructor adds it.
QLineEdit *passwordField(const char *name)
{
    auto *field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setEchoMode(QLineEdit::Password);
    // The echo mode only masks what is shown; the hints also ask an input method not to store,
    // predict or capitalise the password.
    field->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase |
                               Qt::ImhHiddenText);
    // As wide as the column allows, up to 400: the hints must read whole.
    field->setMaximumWidth(400);
    field->setMinimumWidth(260);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return field;
}

} // namespace

SetPasswordPage::SetPasswordPage(int userId, QWidget *parent)
    : MenuPageScaffold(QString(), parent), _userId(userId),
      _controller(core::Registry::findShared<SetPasswordController>()), _old(passwordField("oldPassword")),
      _new(passwordField("newPassword")), _confirm(passwordField("confirmPassword")),
      _rules(new PasswordRuleChecker), _submit(new QPushButton), _busy(new ThreeDotAnimation)
{
    setObjectName(QStringLiteral("setPasswordPage"));
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(_old, 0, Qt::AlignHCenter);
    column->addWidget(_new, 0, Qt::AlignHCenter);
    column->addWidget(_rules, 0, Qt::AlignHCenter);
    column->addWidget(_confirm, 0, Qt::AlignHCenter);
    _submit->setObjectName(QStringLiteral("submit"));
    _submit->setFixedSize(150, 50);
    column->addWidget(_submit, 0, Qt::AlignHCenter);
    // The sign that the change is on its way comes under Submit: Submit
    // stays where it was pressed, and a second press there sends nothing.
    _busy->setObjectName(QStringLiteral("submitBusy"));
    _busy->hide();
    column->addWidget(_busy, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setScrollingBody(form);

    connect(_new, &QLineEdit::textChanged, _rules, &PasswordRuleChecker::setPassword);
    connect(_rules, &PasswordRuleChecker::success, this, [this] { _rulesMet = true; });
    connect(_rules, &PasswordRuleChecker::failure, this, [this] { _rulesMet = false; });
    connect(_submit, &QPushButton::clicked, this, [this] { submit(); });
    // The form's last field sends it, as Submit does.
    connect(_confirm, &QLineEdit::returnPressed, this, [this] { submit(); });
    connect(_controller.get(), &BaseController::busyChanged, this, &SetPasswordPage::showBusy);
    // The controller is shared and may already be busy when this page is made, and busyChanged
    // reports only later changes.
    showBusy(_controller->isBusy());
    applyTexts();
}

// Runs once from the constructor and again at each LocaleChange. The field decorations are built
// from the texts, so they are applied anew with them.
void SetPasswordPage::applyTexts()
{
    const AppLocalizations &texts = localizedTexts(this);
    titleLabel()->setText(texts.changePassword());
    mystyle::myInputDecoration(texts.oldPassword()).applyTo(_old);
    mystyle::myInputDecoration(texts.newPassword()).applyTo(_new);
    mystyle::myInputDecoration(texts.confirmNewPassword()).applyTo(_confirm);
    _submit->setText(texts.submit());
    mystyle::myButtonStyle(150).applyTo(_submit);
}

void SetPasswordPage::showBusy(bool busy)
{
    _busy->setVisible(busy);
}

// Defined here because the header only forward-declares ThreeDotAnimation, and turning it into a
// QWidget pointer needs the full type.
QWidget *SetPasswordPage::busySign() const
{
    return _busy;
}

// The checks run in a fixed order and the first that fails decides, so the result is never null.
// An old or new password of spaces alone counts as empty.
QLineEdit *SetPasswordPage::fieldToCorrect() const
{
    if (!_rulesMet)
        return _new;
    if (_old->text().trimmed().isEmpty())
        return _old;
    if (_new->text().trimmed().isEmpty())
        return _new;
    // Compared untrimmed: "abc1 " against "abc1" differs and sends the user to the confirmation.
    if (_confirm->text().isEmpty() || _confirm->text() != _new->text())
        return _confirm;
    // The form was sound: the server refused the old password.
    return _old;
}

QCoro::Task<> SetPasswordPage::submit()
{
    // Submit and Return in the last field both end here, so this one test stops a second request
    // while the first is under way.
    if (_controller->isBusy())
        co_return;
    if (!_rulesMet) {
        _new->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    // The page can be destroyed while the coroutine waits for the answer; after the co_await no
    // member may be touched until this pointer has been tested.
    QPointer<SetPasswordPage> self(this);
    const bool accepted =
        co_await _controller->getStatus(_old->text(), _new->text(), _confirm->text(), _userId);
    if (!self)
        co_return;
    if (!accepted) {
        // What the user types next belongs in what needs correcting.
        fieldToCorrect()->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    _old->clear();
    _new->clear();
    _confirm->clear();
    // The form starts again from its first field.
    _old->setFocus(Qt::OtherFocusReason);
    // With the page as its context the timer is dropped if the page is destroyed within the
    // second.
    QTimer::singleShot(kReopenDelayMs, this, [this] {
        if (!core::Registry::isRegistered<navigation::Navigator>())
            return;
        auto &navigator = core::Registry::find<navigation::Navigator>();
        // The user may have moved to another page meanwhile; popping then would take away the
        // wrong one.
        if (navigator.current() != this)
            return;
        // _userId is read before the pop; after it only the locals navigator and fresh are used,
        // so the lambda does not depend on this page outliving the pop.
        auto *fresh = new SetPasswordPage(_userId);
        fresh->showBackButton();
        navigator.pop();
        navigator.push(fresh);
        fresh->oldPasswordField()->setFocus(Qt::OtherFocusReason);
    });
}

void SetPasswordPage::changeEvent(QEvent *event)
{
    MenuPageScaffold::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        applyTexts();
}

void SetPasswordPage::resizeEvent(QResizeEvent *event)
{
    MenuPageScaffold::resizeEvent(event);
    // The form is laid out afresh for the new size: the rules count again
    // only once the new password changes.
    _rulesMet = false;
}

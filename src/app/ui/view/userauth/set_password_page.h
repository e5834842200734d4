#pragma once

// The password change page: the old password, the new one with its live
// rule checker, the confirmation and "Submit", which stays where it is while
// the change waits for the server, with a busy sign under it. An accepted
// change empties the form; a second later a fresh page takes this one's
// place. Either way the focus is on the old password, ready for another
// change.

#include "app/ui/widget/menu_page_scaffold.h"

#include <QCoroTask>

#include <memory>

class PasswordRuleChecker;
class QLineEdit;
class QPushButton;
class SetPasswordController;
class ThreeDotAnimation;

class SetPasswordPage : public MenuPageScaffold {
    Q_OBJECT
public:
    static constexpr int kReopenDelayMs = 1000;

    // userId: the navigation argument "user_id", the user's login id.
    explicit SetPasswordPage(int userId, QWidget *parent = nullptr);

    int userId() const { return _userId; }
    QLineEdit *oldPasswordField() const { return _old; }
    QLineEdit *newPasswordField() const { return _new; }
    QLineEdit *confirmationField() const { return _confirm; }
    PasswordRuleChecker *ruleChecker() const { return _rules; }
    QPushButton *submitButton() const { return _submit; }
    // The sign under Submit while the change waits for the server.
    QWidget *busySign() const;
    bool rulesMet() const { return _rulesMet; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> submit();
    // After a submit that was not accepted: the first field the user must
    // change (an empty one, the new password short of its rules, a
    // confirmation that differs); the old password when the server refused.
    QLineEdit *fieldToCorrect() const;
    void applyTexts();
    void showBusy(bool busy);

    int _userId;
    std::shared_ptr<SetPasswordController> _controller;
    QLineEdit *_old;
    QLineEdit *_new;
    QLineEdit *_confirm;
    PasswordRuleChecker *_rules;
    QPushButton *_submit;
    ThreeDotAnimation *_busy;
    bool _rulesMet = false;
};

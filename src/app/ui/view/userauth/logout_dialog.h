#pragma once

// The logout confirmation: "Logout!", "Are you sure you want to log out?" and
// a single "Yes". Closing it any other way (a click outside, Escape) does nothing else.

#include <QDialog>
#include <QPointer>

class BaseController;
class QPushButton;

namespace navigation {
class Navigator;
}

class LogoutDialog : public QDialog {
    Q_OBJECT
public:
    explicit LogoutDialog(QWidget *parent = nullptr);

    QPushButton *yesButton() const { return _yes; }

    // Opens the dialog through the navigator; "Yes" starts the user's
    // sign-out on the controller. The dialog stays until the sign-in page
    // replaces every page.
    static LogoutDialog *open(navigation::Navigator &navigator, BaseController &controller);

signals:
    void confirmed();

private:
    QPushButton *_yes;
};

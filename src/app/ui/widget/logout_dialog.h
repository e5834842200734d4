#pragma once

// The logout confirmation: "Logout!", "Are you sure you want to log out?" and
// a single "Yes", which holds the focus from the start. Closing it any other way (a click outside, Escape)
// does nothing else. The navigator opens it (Navigator::showLogoutDialog) and wires "Yes" to the sign-out.

#include <QDialog>

class QPushButton;

class LogoutDialog : public QDialog {
    Q_OBJECT
public:
    explicit LogoutDialog(QWidget *parent = nullptr);

    QPushButton *yesButton() const { return _yes; }

signals:
    void confirmed();

private:
    QPushButton *_yes;
};

#pragma once

// The sign-in page. isLoggedOut is false when the application start opens
// it, true after a sign-out or a server set-up.

#include <QWidget>

class LoginView;

class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(bool isLoggedOut, QWidget *parent = nullptr);

    bool isLoggedOut() const { return _isLoggedOut; }
    LoginView *view() const { return _view; }

private:
    bool _isLoggedOut;
    LoginView *_view;
};

#pragma once

// The sign-in screen's header: the server's logo, a progress indicator while
// no logo address is known, an error icon when the logo cannot be loaded.

#include <QPointer>

#include <QWidget>
#include <functional>

class LoginController;
class QLabel;
class QProgressBar;

class Header : public QWidget {
    Q_OBJECT
public:
    Header(LoginController &controller, QWidget *parent = nullptr);

    // Height from the screen height: 0.3 of it, 0.25 while the keyboard is open.
    void setScreenHeight(int screenHeight, bool keyboardOpen);

    QLabel *logo() const { return _logo; }
    QProgressBar *progress() const { return _progress; }

private:
    void showLogoUrl(const QString &url);

    QPointer<LoginController> _controller;
    QLabel *_logo;
    QProgressBar *_progress;
    int _logoHeight = 40;
};

namespace login_pictures {
// Loads an absolute http(s) picture into the label, scaled to the given
// height (or width when height is 0); calls failed() when it cannot.
void load(QLabel *label, const QString &url, int height, int width, std::function<void()> failed);
} // namespace login_pictures

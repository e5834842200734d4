#pragma once

// The sign-in screen's header: the server's logo, a progress indicator while
// no logo address is known, an error icon (its tooltip says why) when the
// logo cannot be loaded. Each address is fetched once; a new height scales
// the picture already received. The logo is always shown whole: where the
// header is short it is scaled down, never cut.

#include "app/ui/widget/network_image_loader.h"

#include <QPixmap>
#include <QPointer>

#include <QWidget>
#include <functional>

class LoginController;
class QLabel;
class QProgressBar;

class Header : public QWidget {
    Q_OBJECT
public:
    // The logo's share of the screen height.
    static constexpr double kLogoShare = 0.08;

    Header(LoginController &controller, QWidget *parent = nullptr);

    // The logo's height from the screen height (0.08 of it). The header's own
    // height is its share of the sign-in column (0.3 of the screen, 0.25
    // while the keyboard is open), given by the column.
    void setScreenHeight(int screenHeight);

    QLabel *logo() const { return _logo; }
    QProgressBar *progress() const { return _progress; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Narrower insets where the header is too short for the logo and them.
    void fitInsets();
    void showLogoUrl(const QString &url);
    // Where the logo is decoded for: the largest it is drawn on this screen.
    NetworkImageLoader::Box logoBox() const;
    // Where the logo may be drawn: its height, at most the label's size.
    QSize logoRoom() const;
    // The received logo at the current height, or the error icon.
    void showLogo();

    QPointer<LoginController> _controller;
    QLabel *_logo;
    QProgressBar *_progress;
    int _logoHeight = 40;
    QString _logoUrl; // the address fetched, or being fetched
    QPixmap _logoPicture;
    NetworkImageLoader::Failure _logoFailure = NetworkImageLoader::Failure::none;
};

namespace login_pictures {
// Loads an absolute http(s) picture into the label, scaled to the given
// height (or width when height is 0); calls failed() when it cannot.
void load(QLabel *label, const QString &url, int height, int width, std::function<void()> failed);
} // namespace login_pictures

#include "app/ui/view/userauth/login_header.h"

#include "app/controller/userauth/login_controller.h"
#include "app/ui/widget/localized_texts.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace login_pictures {

void load(QLabel *label, const QString &url, int height, int width, std::function<void()> failed)
{
    QPointer<QLabel> target(label);
    NetworkImageLoader::load(
        QUrl(url), false, label, [target, height, width, failed](const NetworkImageLoader::Result &result) {
            if (result.image.isNull()) {
                failed();
                return;
            }
            if (!target)
                return;
            const QPixmap picture = QPixmap::fromImage(result.image);
            target->setPixmap(height > 0 ? picture.scaledToHeight(height, Qt::SmoothTransformation)
                                         : picture.scaledToWidth(qMax(1, width), Qt::SmoothTransformation));
        });
}

} // namespace login_pictures

Header::Header(LoginController &controller, QWidget *parent) : QWidget(parent), _controller(&controller)
{
    setObjectName(QStringLiteral("loginHeader"));
    _logo = new QLabel(this);
    _logo->setObjectName(QStringLiteral("loginLogo"));
    _logo->setAlignment(Qt::AlignCenter);
    // The logo takes the room the header has: a picture arriving later must
    // not change how small the page, and so the window, may be.
    _logo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    _progress = new QProgressBar(this);
    _progress->setRange(0, 0);
    _progress->setTextVisible(false);
    _progress->setMaximumWidth(120);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(50, 50, 50, 50);
    layout->addWidget(_progress, 0, Qt::AlignCenter);
    layout->addWidget(_logo, 0, Qt::AlignCenter);
    connect(&controller, &LoginController::logoUrlChanged, this, &Header::showLogoUrl);
    showLogoUrl(controller.logoUrl());
}

void Header::setScreenHeight(int screenHeight)
{
    const int logoHeight = qMax(16, int(screenHeight * 0.08));
    if (logoHeight != _logoHeight) {
        _logoHeight = logoHeight;
        showLogo();
    }
}

void Header::showLogoUrl(const QString &url)
{
    _progress->setVisible(url.isEmpty());
    _logo->setVisible(!url.isEmpty());
    if (url.isEmpty() || url == _logoUrl)
        return;
    _logoUrl = url;
    _logoPicture = QPixmap();
    _logoFailure = NetworkImageLoader::Failure::none;
    _logo->clear();
    _logo->setToolTip(QString());
    NetworkImageLoader::load(QUrl(url), false, this, [this, url](const NetworkImageLoader::Result &result) {
        if (url != _logoUrl)
            return; // an answer for an address given up since
        _logoPicture = QPixmap::fromImage(result.image);
        _logoFailure = result.image.isNull() && result.failure == NetworkImageLoader::Failure::none
                           ? NetworkImageLoader::Failure::notAPicture
                           : result.failure;
        showLogo();
    });
}

void Header::showLogo()
{
    if (!_logoPicture.isNull()) {
        _logo->setPixmap(_logoPicture.scaledToHeight(_logoHeight, Qt::SmoothTransformation));
        return;
    }
    if (_logoFailure == NetworkImageLoader::Failure::none)
        return; // still on its way
    _logo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    _logo->setToolTip(NetworkImageLoader::describe(_logoFailure, localizedTexts(this)));
}

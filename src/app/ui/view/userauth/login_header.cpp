#include "app/ui/view/userauth/login_header.h"

#include "app/controller/userauth/login_controller.h"
#include "app/data/network/network_module.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace login_pictures {

void load(QLabel *label, const QString &url, int height, int width, std::function<void()> failed)
{
    const QUrl address(url);
    if (!address.isValid() || address.isRelative() ||
        (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http"))) {
        failed();
        return;
    }
    const network::Module *module = network_module::get();
    if (!module) {
        failed();
        return;
    }
    QPointer<QLabel> target(label);
    module->fetch(address, false, label, [target, height, width, failed](std::optional<QByteArray> bytes) {
        QPixmap picture;
        if (!bytes || !picture.loadFromData(*bytes)) {
            failed();
            return;
        }
        if (!target)
            return;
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

void Header::setScreenHeight(int screenHeight, bool keyboardOpen)
{
    setFixedHeight(int(screenHeight * (keyboardOpen ? 0.25 : 0.3)));
    const int logoHeight = qMax(16, int(screenHeight * 0.08));
    if (logoHeight != _logoHeight) {
        _logoHeight = logoHeight;
        if (_controller)
            showLogoUrl(_controller->logoUrl());
    }
}

void Header::showLogoUrl(const QString &url)
{
    _progress->setVisible(url.isEmpty());
    _logo->setVisible(!url.isEmpty());
    if (url.isEmpty())
        return;
    QPointer<QLabel> logo(_logo);
    login_pictures::load(_logo, url, _logoHeight, 0, [logo] {
        if (logo)
            logo->setPixmap(logo->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    });
}

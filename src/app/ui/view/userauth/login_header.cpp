#include "app/ui/view/userauth/login_header.h"

#include "app/controller/userauth/login_controller.h"
#include "app/ui/widget/localized_texts.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// Around the logo where the header has room for it.
constexpr int kInset = 50;

} // namespace

namespace login_pictures {

void load(QLabel *label, const QString &url, int height, int width, std::function<void()> failed)
{
    QPointer<QLabel> target(label);
    // Decoded no larger than it is drawn, at the screen's ratio.
    const qreal ratio = label->devicePixelRatioF();
    const NetworkImageLoader::Box box = height > 0
                                            ? NetworkImageLoader::Box{0, qCeil(height * ratio)}
                                            : NetworkImageLoader::Box{qCeil(qMax(1, width) * ratio), 0};
    NetworkImageLoader::load(
        QUrl(url), box, false, label,
        [target, height, width, failed](const NetworkImageLoader::Result &result) {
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
    layout->setContentsMargins(kInset, kInset, kInset, kInset);
    layout->addWidget(_progress, 0, Qt::AlignCenter);
    layout->addWidget(_logo, 1);
    _logo->installEventFilter(this);
    connect(&controller, &LoginController::logoUrlChanged, this, &Header::showLogoUrl);
    showLogoUrl(controller.logoUrl());
}

void Header::setScreenHeight(int screenHeight)
{
    const int logoHeight = qMax(16, int(screenHeight * kLogoShare));
    if (logoHeight != _logoHeight) {
        _logoHeight = logoHeight;
        fitInsets();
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
    NetworkImageLoader::load(
        QUrl(url), logoBox(), false, this, [this, url](const NetworkImageLoader::Result &result) {
            if (url != _logoUrl)
                return; // an answer for an address given up since
            _logoPicture = QPixmap::fromImage(result.image);
            _logoFailure = result.image.isNull() && result.failure == NetworkImageLoader::Failure::none
                               ? NetworkImageLoader::Failure::notAPicture
                               : result.failure;
            showLogo();
        });
}

NetworkImageLoader::Box Header::logoBox() const
{
    // The largest the logo is drawn: its share of the screen's height, at
    // most the screen's width, whatever height the page takes on it.
    const QScreen *on = screen();
    if (!on)
        return {};
    const QSize most = on->availableSize() * on->devicePixelRatio();
    return {most.width(), qCeil(most.height() * kLogoShare)};
}

void Header::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitInsets();
}

void Header::fitInsets()
{
    // The insets give way first: in a short header (a small screen, the
    // keyboard open) the logo keeps its height as long as it can.
    const int vertical = qBound(0, (height() - _logoHeight) / 2, kInset);
    const int horizontal = qBound(0, (width() - _logoHeight) / 2, kInset);
    layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
}

bool Header::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _logo && event->type() == QEvent::Resize)
        showLogo();
    return QWidget::eventFilter(watched, event);
}

QSize Header::logoRoom() const
{
    // Before the layout has placed the label, the logo's own height.
    if (_logo->width() <= 0 || _logo->height() <= 0)
        return {QWIDGETSIZE_MAX, _logoHeight};
    return {_logo->width(), qMin(_logoHeight, _logo->height())};
}

void Header::showLogo()
{
    if (!_logoPicture.isNull()) {
        // Whole, at its height, or smaller where the header has less room.
        const QSize room = logoRoom();
        const QSize size = _logoPicture.size().scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        const qreal ratio = devicePixelRatioF();
        QPixmap picture = _logoPicture.scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
        _logo->setPixmap(picture);
        return;
    }
    if (_logoFailure == NetworkImageLoader::Failure::none)
        return; // still on its way
    const int side = qMin(32, qMin(logoRoom().width(), logoRoom().height()));
    _logo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(side, side));
    _logo->setToolTip(NetworkImageLoader::describe(_logoFailure, localizedTexts(this)));
}

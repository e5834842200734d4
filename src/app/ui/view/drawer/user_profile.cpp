/*
 * Fills the user header with a round avatar button beside the name, title and company. Data flows
 * one way: the controller's change signals call showPicture or showTexts, which read the values
 * afresh from the controller. A picture passes through decodePicture, falls back to a placeholder
 * if that yields a null image, and is cut to a circle by round before it becomes the button's
 * icon. A click on the avatar opens the password change page.
 */
#include "app/ui/view/drawer/user_profile.h"

#include "app/controller/userauth/user_controller.h"
#include "app/helpers/string_functions.h"
#include "app/helpers/untrusted_bytes.h"
#include "app/navigation/menu_page.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/localized_texts.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {

const QString kPlaceholderPicture = QStringLiteral(":/assets/images/account.png");

// A neutral head and shoulders on a grey disc, where the asset is missing.
QImage drawnPlaceholder(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xBD, 0xBD, 0xBD));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // With a side of 100 the head is centred at (50, 38) with a radius of 18, so it ends at y =
    // 56. The shoulders' ellipse runs from y = 62 to 122 and the image's lower edge cuts it off.
    painter.drawEllipse(QPointF(side / 2.0, side * 0.38), side * 0.18, side * 0.18);
    painter.drawEllipse(QRectF(side * 0.2, side * 0.62, side * 0.6, side * 0.6));
    return image;
}

// An asset that exists but can't be read falls through to the drawn picture as well. The asset
// comes back in its own size; round does the scaling.
QImage placeholderPicture(int side)
{
    if (QFile::exists(kPlaceholderPicture)) {
        const QImage asset(kPlaceholderPicture);
        if (!asset.isNull())
            return asset;
    }
    return drawnPlaceholder(side);
}

// The picture cut to a circle of the given diameter.
QPixmap round(const QImage &picture, int diameter)
{
    QPixmap pixmap(diameter, diameter);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, diameter, diameter));
    painter.setClipPath(clip);
    // Expanding makes the shorter side fill the circle and centres the overhang. A 200x100 picture
    // at diameter 50 becomes 100x50 and is drawn from x = -25, so 25 pixels go on either side.
    const QImage scaled =
        picture.scaled(diameter, diameter, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage(QPoint((diameter - scaled.width()) / 2, (diameter - scaled.height()) / 2), scaled);
    return pixmap;
}

QLabel *textLabel(int pixelSize, bool bold)
{
    auto *label = new QLabel;
    // Without this QLabel guesses the format, and a name that looks like markup would be rendered
    // as such.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

// A failed decode gives a null image, which showPicture takes as the sign to use the placeholder.
QImage UserProfile::decodePicture(const QString &base64, int side)
{
    return untrusted_bytes::decodeBase64Image(base64, nullptr, {side, side, true}).value_or(QImage());
}

UserProfile::UserProfile(qreal screenHeight, std::shared_ptr<UserController> controller, QWidget *parent)
    : QWidget(parent), _controller(std::move(controller)), _avatar(new QToolButton),
      _name(textLabel(11, false)), _title(textLabel(13, true)), _company(textLabel(11, true))
{
    setObjectName(QStringLiteral("userProfile"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    _avatar->setObjectName(QStringLiteral("avatar"));
    _avatar->setAutoRaise(true);
    _avatar->setIconSize(QSize(2 * kAvatarRadius, 2 * kAvatarRadius));
    _name->setObjectName(QStringLiteral("profileName"));
    _title->setObjectName(QStringLiteral("profileTitle"));
    _company->setObjectName(QStringLiteral("profileCompany"));
    // showTexts reads this limit back as the width to elide to.
    _company->setMaximumWidth(200);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    texts->addWidget(_name);
    texts->addWidget(_title);
    texts->addWidget(_company);
    texts->addStretch();
    // The labels and the avatar were created without a parent; adding them to this widget's layout
    // makes the widget their owner.
    auto *row = new QHBoxLayout(this);
    row->addStretch();
    row->addWidget(_avatar);
    row->addStretch();
    row->addLayout(texts);
    row->addStretch();
    // Its share of the screen, but never less than the picture and the texts need.
    setFixedHeight(qMax(row->minimumSize().height(), qRound(screenHeight * kHeightShare)));

    // The login id is read at the click, so it is the controller's current one.
    connect(_avatar, &QToolButton::clicked, this,
            [this] { pushMenuPage(MenuPage::passwordChange(_controller->userLoginId())); });
    connect(_controller.get(), &UserController::profileImageChanged, this, &UserProfile::showPicture);
    connect(_controller.get(), &UserController::nameChanged, this, &UserProfile::showTexts);
    connect(_controller.get(), &UserController::titleChanged, this, &UserProfile::showTexts);
    connect(_controller.get(), &UserController::companyDetailChanged, this, &UserProfile::showTexts);
    // The signals report only later changes, so the first state has to be shown by hand.
    nameAvatar();
    showPicture();
    showTexts();
}

void UserProfile::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        nameAvatar();
}

// A picture says nothing to a screen reader: the avatar is named by what it opens.
void UserProfile::nameAvatar()
{
    const QString opens = localizedTexts(this).changePassword();
    _avatar->setToolTip(opens);
    _avatar->setAccessibleName(opens);
}

void UserProfile::showPicture()
{
    const int diameter = 2 * kAvatarRadius;
    // The side is rounded up: a diameter of 50 at a pixel ratio of 1.25 asks for 63, not 62.
    QImage picture =
        decodePicture(_controller->profileImage(), qCeil(diameter * _avatar->devicePixelRatioF()));
    _placeholder = picture.isNull();
    if (_placeholder)
        picture = placeholderPicture(diameter);
    _avatar->setIcon(QIcon(round(picture, diameter)));
}

void UserProfile::showTexts()
{
    for (QLabel *label : {_name, _title, _company})
        alignToReadingSide(label);
    _name->setText(_controller->name());
    _title->setText(string_functions::truncateString(_controller->title()));
    const QString company = string_functions::truncateString(_controller->companyDetail());
    // The company is cut twice, first by truncateString and then to the label's pixel width. The
    // tooltip keeps the text from before the second cut.
    _company->setText(_company->fontMetrics().elidedText(company, Qt::ElideRight, _company->maximumWidth()));
    _company->setToolTip(company);
}

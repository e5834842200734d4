#include "app/ui/view/home_modules/module_tile.h"

#include "app/helpers/picture_decoding.h"
#include "app/helpers/string_functions.h"
#include "app/ui/widget/elided_label.h"
#include "app/ui/widget/focus_mark.h"
#include "platform/accessible_role.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Modules share a few pictures: each is decoded once (a missing one is
// remembered as null).
QHash<QString, QImage> &decodedPictures()
{
    static QHash<QString, QImage> decoded;
    return decoded;
}

QImage assetPicture(const QString &path)
{
    QHash<QString, QImage> &decoded = decodedPictures();
    auto found = decoded.constFind(path);
    if (found == decoded.constEnd())
        found = decoded.insert(path, QImage(QStringLiteral(":/") + path));
    return *found;
}

// The folder of the module pictures among the assets.
constexpr QLatin1StringView kPictures("assets/images/modules");

} // namespace

ModulePicture::ModulePicture(std::shared_ptr<const HomeModulesListModel> module, QWidget *parent)
    : QWidget(parent), _module(std::move(module)), _picture(assetPicture(assetPath()))
{
    setObjectName(QStringLiteral("modulePicture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (!isFaded())
        setCursor(Qt::PointingHandCursor);
}

void ModulePicture::readAhead()
{
    if (!QCoreApplication::instance())
        return;
    for (const QString &name : QDir(QStringLiteral(":/") + kPictures).entryList(QDir::Files)) {
        const QString path = kPictures + QLatin1Char('/') + name;
        if (!decodedPictures().contains(path))
            picture_decoding::decodeFile(
                QStringLiteral(":/") + path, QCoreApplication::instance(),
                [path](const QImage &picture) { decodedPictures().insert(path, picture); });
    }
}

QString ModulePicture::assetPath() const
{
    return QStringLiteral("assets") + _module->image;
}

void ModulePicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    painter.setOpacity(isFaded() ? kFadedOpacity : 1.0);
    if (_picture.isNull()) {
        // No such picture among the assets: the module's initial on a plain field.
        painter.fillRect(rect(), palette().color(QPalette::Midlight));
        QFont font = this->font();
        font.setPixelSize(qMax(12, height() / 2));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawText(rect(), Qt::AlignCenter, initial());
        return;
    }
    // Scaled to cover the whole area, centred.
    const QSize scaled = _picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawImage(target, _picture);
}

QString ModulePicture::initial() const
{
    return string_functions::firstVisibleCharacter(_module->name).toUpper();
}

void ModulePicture::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !isFaded())
        emit tapped();
}

ModuleTile::ModuleTile(std::shared_ptr<const HomeModulesListModel> module, QWidget *parent)
    : QWidget(parent), _module(std::move(module)), _picture(new ModulePicture(_module)),
      _name(new ElidedLabel(_module->name))
{
    setObjectName(QStringLiteral("moduleTile"));
    setFixedHeight(kHeight + 2 * kInset);
    // Tab only: a click opens the module at once, a mark would only flash.
    setFocusPolicy(_picture->isFaded() ? Qt::NoFocus : Qt::TabFocus);
    // A button named by the whole name, though the label may show it cut.
    setAccessibleName(_module->name);
    accessible_role::set(this, QAccessible::Button);
    auto *column = new QVBoxLayout(this);
    // The frame sits kInset inside the grid cell; the picture kInset inside the frame.
    column->setContentsMargins(2 * kInset + 1, 2 * kInset + 1, 2 * kInset + 1, kInset + 1);
    column->setSpacing(4);
    column->addWidget(_picture, 1);
    QFont font = _name->font();
    font.setBold(true);
    _name->setFont(font);
    _name->setAlignment(Qt::AlignCenter);
    _name->setObjectName(QStringLiteral("moduleName"));
    column->addWidget(_name);
    connect(_picture, &ModulePicture::tapped, this, [this] { emit tapped(*_module); });
}

void ModuleTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(kInset + 0.5, kInset + 0.5, -kInset - 0.5, -kInset - 0.5));
    // Around the frame, in the gap the grid leaves between tiles.
    if (hasFocus())
        drawFocusMark(painter, QRectF(rect()).adjusted(kInset - 6, kInset - 6, 6 - kInset, 6 - kInset),
                      palette(), 4);
}

void ModuleTile::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !_picture->isFaded()) {
        emit tapped(*_module);
        return;
    }
    QWidget::keyPressEvent(event);
}

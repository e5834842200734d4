/*
 * Shows a menu page whose body is a faint tinted picture with a bold message over it. The page
 * owns the message and renews it when the language or the parent changes, while the nested body
 * only paints what it was last given. The picture is drawn afresh on each paint, in white or black
 * to suit the palette.
 */
#include "app/ui/view/under_development/under_development.h"

#include "app/ui/widget/localized_texts.h"

#include <QEvent>
#include <QFile>
#include <QPainter>

namespace {
constexpr int kInset = 20;
constexpr qreal kPictureOpacity = 0.1;

// Lightness runs from 0 to 255, so a window colour in the lower half counts as dark.
bool isDarkPalette(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

// The user picture tinted with one colour; a plain person outline when the
// picture is not among the assets.
QImage tintedPicture(const QSize &size, const QColor &tint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The transparent ground matters for the tint at the end, which colours only what has been
    // drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (QFile::exists(UnderDevelopment::kPicture)) {
        const QImage picture(UnderDevelopment::kPicture);
        // Fits the picture inside the size without distortion, then centres it: 200x100 in a 50x50
        // area becomes 50x25, drawn 12 pixels down.
        const QSize scaled = picture.size().scaled(size, Qt::KeepAspectRatio);
        painter.drawImage(
            QRect(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled),
            picture);
    } else {
        // Proportions follow the shorter side. With a side of 100, the head has a radius of 20 and
        // its centre 18 above the middle, and the shoulders are 76 wide.
        const qreal side = qMin(size.width(), size.height());
        const QPointF centre(size.width() / 2.0, size.height() / 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPointF(centre.x(), centre.y() - side * 0.18), side * 0.2, side * 0.2);
        // Angles are in sixteenths of a degree, so this is the upper half of the ellipse, closed
        // by a straight line.
        painter.drawChord(QRectF(centre.x() - side * 0.38, centre.y() + side * 0.05, side * 0.76, side * 0.7),
                          0, 180 * 16);
    }
    // SourceIn keeps the alpha already drawn and replaces the colour, so the black brush or the
    // picture's own colours do not show.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), tint);
    return image;
}
} // namespace

class UnderDevelopment::Body : public QWidget {
public:
    using QWidget::QWidget;
    QString message;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect area = rect().adjusted(kInset, 0, -kInset, 0);
        // The insets take 40 pixels, so a body no wider than that has no room and paints nothing.
        if (area.width() <= 0)
            return;
        const int side = qMin(area.width(), area.height());
        const QRect pictureRect(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        painter.setOpacity(kPictureOpacity);
        painter.drawImage(
            pictureRect, tintedPicture(pictureRect.size(), isDarkPalette(palette()) ? Qt::white : Qt::black));
        // Back to full opacity, as the faintness is meant for the picture and not for the message.
        painter.setOpacity(1.0);
        QFont font = this->font();
        font.setPixelSize(20);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, message);
    }
};

UnderDevelopment::UnderDevelopment(const QString &title, QWidget *parent)
    : MenuPageScaffold(title, parent), _body(new Body)
{
    _body->setObjectName(QStringLiteral("underDevelopmentBody"));
    setBody(_body);
    _body->message = localizedTexts(this).noPrivileges();
}

QString UnderDevelopment::message() const
{
    return _body->message;
}

// The body holds the message as finished text, so it must be fetched again and repainted. The base
// class goes first, which keeps the title's alignment working.
void UnderDevelopment::changeEvent(QEvent *event)
{
    MenuPageScaffold::changeEvent(event);
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::ParentChange) {
        _body->message = localizedTexts(this).noPrivileges();
        _body->update();
    }
}

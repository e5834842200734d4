/*
 * The logo needs two things that arrive separately: a box size from fitTo and a picture read after
 * the first paint. Both paths end in showLogo, which does nothing until it has both, so their
 * order does not matter.
 */
#include "app/ui/widget/maker_logo_footer.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

MakerLogoFooter::MakerLogoFooter(QWidget *parent) : QWidget(parent), _logo(new QLabel)
{
    setObjectName(QStringLiteral("makerLogoFooter"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _logo->setObjectName(QStringLiteral("makerLogo"));
    _logo->setAlignment(Qt::AlignCenter);
    column->addWidget(_logo, 0, Qt::AlignCenter);
}

void ColumnShares::applyTo(QBoxLayout *column) const
{
    column->setStretch(0, header);
    column->setStretch(1, form);
    column->setStretch(2, footer);
    column->setStretch(3, rest);
}

void MakerLogoFooter::fitTo(QSize screen)
{
    // A screen of 1000 by 800 gives a box of 400 by 32.
    _logo->setFixedSize(qRound(screen.width() * 0.4), qRound(screen.height() * 0.04));
    showLogo();
}

QPixmap MakerLogoFooter::logo() const
{
    return _logo->pixmap();
}

void MakerLogoFooter::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!_requested) {
        _requested = true;
        // The footer is the timer's context, so the call is dropped if the footer is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            _picture = QPixmap(kMakerLogo);
            showLogo();
        });
    }
}

void MakerLogoFooter::showLogo()
{
    const QSize box = _logo->size();
    if (_picture.isNull() || box.isEmpty())
        return;
    // Scaled in device pixels: at ratio 2 a 400 by 32 box is filled from up to 800 by 64 pixels,
    // and the ratio set next brings it back to logical size.
    QPixmap scaled = _picture.scaled(box * devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio());
    _logo->setPixmap(scaled);
}

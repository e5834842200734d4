#include "app/ui/view/userauth/my_biometric.h"

#include "app/ui/view/userauth/login_texts.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// U+263A, a smiling face, where the icon font has no face glyph of its own.
const QChar kFace(0x263A);

} // namespace

MyBiometricSymbol::MyBiometricSymbol(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    setObjectName(QStringLiteral("myBiometricSymbol"));
}

void MyBiometricSymbol::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.7);
    const QColor color = palette().color(QPalette::WindowText);
    constexpr qreal length = 20;
    constexpr qreal thick = 2.5;
    const qreal far = kSize - thick;
    const qreal farLong = kSize - length;
    // Each corner: one horizontal and one vertical bar.
    const QRectF bars[] = {
        {0, 0, length, thick},         {0, 0, thick, length},         // top left
        {farLong, 0, length, thick},   {far, 0, thick, length},       // top right
        {0, far, length, thick},       {0, farLong, thick, length},   // bottom left
        {farLong, far, length, thick}, {far, farLong, thick, length}, // bottom right
    };
    for (const QRectF &bar : bars)
        painter.fillRect(bar, color);
    QFont font = painter.font();
    font.setPixelSize(40);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, QString(kFace));
}

MyBiometric::MyBiometric(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("myBiometric"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(divider(this));
    layout->addStretch();
    _caption = new QLabel(this);
    _caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(_caption);
    layout->addSpacing(10);
    layout->addWidget(new MyBiometricSymbol(this), 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(divider(this));
    retranslate();
}

void MyBiometric::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

void MyBiometric::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::ParentChange)
        retranslate();
    QWidget::changeEvent(event);
}

void MyBiometric::retranslate()
{
    _caption->setText(QStringLiteral("or ") + loginTexts(this).biometricLogin());
}

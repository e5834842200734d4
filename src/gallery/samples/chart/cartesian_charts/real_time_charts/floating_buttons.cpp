#include "gallery/samples/chart/cartesian_charts/real_time_charts/floating_buttons.h"

#include "charts/core/chart_view.h"

#include <QHash>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

FloatingButtonsFrame::FloatingButtonsFrame(QMargins inset, int spacing, QWidget *parent)
    : QWidget(parent), _inset(inset), _spacing(spacing)
{
}

void FloatingButtonsFrame::paintEvent(QPaintEvent *)
{
    // The chart's own background around it, so the inset reads as part of the
    // chart in either theme; the page's base colour while the body is no chart.
    const auto *chart = qobject_cast<const charts::ChartView *>(_body);
    QPainter(this).fillRect(rect(), chart ? chart->theme().background : palette().color(QPalette::Base));
}

void FloatingButtonsFrame::setBody(QWidget *body)
{
    if (body == _body)
        return;
    _body = body;
    if (_body) {
        _body->setParent(this);
        _body->show();
        _body->lower();
    }
    place();
}

void FloatingButtonsFrame::addButton(QToolButton *button, QSize box)
{
    button->setParent(this);
    button->setFixedSize(box);
    button->show();
    _buttons.emplace_back(button, box);
    // A screen reader reads the buttons in the order the frame holds them,
    // which raising sets: from the reading start, as Tab takes them (they are
    // added from the corner out, which reads the other way). Above the body.
    for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it)
        it->first->raise();
    place();
}

void FloatingButtonsFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void FloatingButtonsFrame::place()
{
    if (_body)
        _body->setGeometry(rect().marginsRemoved(_inset));
    // Right to left the corner is the lower left one.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int edge = rtl ? 0 : width();
    for (const auto &[button, box] : _buttons) {
        const int x = rtl ? edge : edge - box.width();
        button->move(x, height() - box.height());
        edge = rtl ? edge + box.width() + _spacing : edge - box.width() - _spacing;
    }
    // Tab goes as the screen reads: the body, then the buttons from the reading
    // start. They are added from the corner out, which reads the other way.
    QWidget *previous = _body;
    for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it) {
        if (previous)
            setTabOrder(previous, it->first);
        previous = it->first;
    }
}

void FloatingButtonsFrame::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        place();
}

namespace {

QIcon drawnIcon(FloatingGlyph glyph, int size, const QColor &colour)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QPointF centre(s / 2, s / 2);
    if (glyph == FloatingGlyph::Refresh) {
        // An open ring with an arrow head at its end.
        QPen pen(colour, s * 0.1, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(pen);
        const QRectF ring(s * 0.22, s * 0.22, s * 0.56, s * 0.56);
        painter.drawArc(ring, 60 * 16, 290 * 16);
        QPainterPath head;
        head.moveTo(s * 0.62, s * 0.12);
        head.lineTo(s * 0.84, s * 0.34);
        head.lineTo(s * 0.56, s * 0.40);
        head.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(head);
        return QIcon(pixmap);
    }
    // A filled disc with a white bar (and for add a second, upright one) cut out.
    QPainterPath disc;
    disc.addEllipse(centre, s * 0.42, s * 0.42);
    const double a = s * 0.27, b = s * 0.45, c = s * 0.55, d = s * 0.73;
    QPolygonF bar;
    if (glyph == FloatingGlyph::AddCircle)
        bar << QPointF(b, a) << QPointF(c, a) << QPointF(c, b) << QPointF(d, b) << QPointF(d, c)
            << QPointF(c, c) << QPointF(c, d) << QPointF(b, d) << QPointF(b, c) << QPointF(a, c)
            << QPointF(a, b) << QPointF(b, b);
    else
        bar << QPointF(a, b) << QPointF(d, b) << QPointF(d, c) << QPointF(a, c);
    QPainterPath cut;
    cut.addPolygon(bar);
    cut.closeSubpath();
    painter.fillPath(disc.subtracted(cut), colour);
    return QIcon(pixmap);
}

void nameButton(QToolButton *button, const QString &objectName, const QString &name)
{
    button->setObjectName(objectName);
    button->setAccessibleName(name);
    button->setToolTip(name);
}

// A round action button, drawn: its disc (a pill in a box wider than high),
// the glyph at its centre and, while it holds the focus, a ring inside its
// edge in black or white, whichever stands out from the disc. A style sheet's
// border for the ring was drawn at the disc's edge, where a white ring on the
// white page only made the disc look smaller.
class ActionButton : public QToolButton {
public:
    explicit ActionButton(const QColor &background) : _background(background) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor fill =
            isEnabled() ? (isDown() ? _background.darker(115) : _background) : QColor::fromRgba(0xFF757575);
        const QRectF disc(rect());
        const qreal radius = std::min(disc.width(), disc.height()) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(disc, radius, radius);
        const QRect glyph(QPoint(0, 0), iconSize());
        icon().paint(&painter, glyph.translated(rect().center() - glyph.center()));
        if (hasFocus()) {
            const qreal inset = 4;
            const QColor ring = fill.lightnessF() > 0.6 ? Qt::black : Qt::white;
            painter.setPen(QPen(ring, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(disc.adjusted(inset, inset, -inset, -inset), radius - inset,
                                    radius - inset);
        }
    }

private:
    QColor _background;
};

} // namespace

QIcon floatingIcon(FloatingGlyph glyph, int size, const QColor &colour)
{
    // Each icon is drawn once and shared. A new icon per opening of a sample would
    // leave its scaled pictures in Qt's pixmap cache, under a key no later icon
    // asks for: memory that grew with every opening. (Never freed: the icons must
    // not outlive the application's pixmap support in a static's destructor.)
    static auto *icons = new QHash<QString, QIcon>;
    const QString key = QStringLiteral("%1/%2/%3").arg(int(glyph)).arg(size).arg(colour.rgba());
    auto found = icons->constFind(key);
    if (found == icons->constEnd())
        found = icons->insert(key, drawnIcon(glyph, size, colour));
    return *found;
}

QToolButton *floatingButton(const QString &objectName, const QString &name, FloatingGlyph glyph, int iconSize,
                            const QColor &colour, std::function<void()> onClick)
{
    auto *button = new QToolButton;
    nameButton(button, objectName, name);
    button->setAutoRaise(true);
    button->setIcon(floatingIcon(glyph, iconSize, colour));
    button->setIconSize(QSize(iconSize, iconSize));
    // A keyboard user sees which button Return presses.
    button->setStyleSheet(
        QStringLiteral("QToolButton:focus { border: 2px solid palette(highlight); border-radius: 4px; }"));
    QObject::connect(button, &QToolButton::clicked, button, std::move(onClick));
    return button;
}

QToolButton *floatingActionButton(const QString &objectName, const QString &name, FloatingGlyph glyph,
                                  int diameter, const QColor &background, std::function<void()> onClick)
{
    auto *button = new ActionButton(background);
    nameButton(button, objectName, name);
    button->setIcon(floatingIcon(glyph, diameter / 2, Qt::white));
    button->setIconSize(QSize(diameter / 2, diameter / 2));
    QObject::connect(button, &QToolButton::clicked, button, std::move(onClick));
    return button;
}

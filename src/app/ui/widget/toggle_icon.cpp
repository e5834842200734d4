/*
 * Draws a sun or crescent button whose state lives in the settings box rather than in the widget.
 * A click runs toggle(), which stores the negated flag and then calls the callback. The icon
 * itself is redrawn by rebuild(), reached through the box's changed signal, a palette change or
 * the constructor, so writes made elsewhere show up in the same way.
 */
#include "app/ui/widget/toggle_icon.h"

#include "app/core/registry.h"
#include "app/helpers/box_functions.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"

#include <QDebug>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

std::shared_ptr<boxstore::Box> registeredSettingsBox()
{
    return core::Registry::find<boxstore::BoxStore>().box(
        QString::fromLatin1(box_functions::kSettingsBoxName));
}

// The outlined light-mode and dark-mode icons, drawn in the button's text colour.
QIcon outlinedIcon(bool sun, const QColor &colour)
{
    const int size = ToggleIcon::kIconSize;
    // The pixmap is 80 by 80 pixels for a 20-unit icon; the painter's scale of 4 lets the shapes
    // below use the 20-unit coordinates.
    QPixmap pixmap(size * 4, size * 4); // sharp on high-density screens
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(4.0, 4.0);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF centre(size / 2.0, size / 2.0);
    if (sun) {
        painter.drawEllipse(centre, 4.0, 4.0);
        for (int i = 0; i < 8; ++i) {
            const qreal angle = qDegreesToRadians(i * 45.0);
            const QPointF direction(qCos(angle), qSin(angle));
            // With the centre at 10, a ray runs from 6.5 to 8.5 units out, clear of the disc of
            // radius 4 and inside the 20-unit edge.
            painter.drawLine(centre + direction * 6.5, centre + direction * 8.5);
        }
    } else {
        QPainterPath disc;
        disc.addEllipse(centre, 7.5, 7.5);
        QPainterPath bite;
        bite.addEllipse(centre + QPointF(4.5, -3.5), 6.5, 6.5);
        painter.drawPath(disc.subtracted(bite));
    }
    painter.end();
    return QIcon(pixmap);
}

} // namespace

ToggleIcon::ToggleIcon(QString settingsKey, bool defaultValue, OnToggle onToggle, QWidget *parent)
    : ToggleIcon(registeredSettingsBox(), std::move(settingsKey), defaultValue, std::move(onToggle), parent)
{
}

ToggleIcon::ToggleIcon(std::shared_ptr<boxstore::Box> settingsBox, QString settingsKey, bool defaultValue,
                       OnToggle onToggle, QWidget *parent)
    : QToolButton(parent), _box(std::move(settingsBox)), _settingsKey(std::move(settingsKey)),
      _defaultValue(defaultValue), _onToggle(std::move(onToggle))
{
    setAutoRaise(true);
    setIconSize(QSize(kIconSize, kIconSize));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, &ToggleIcon::toggle);
    // The box is dereferenced here and in value(), so it must not be null.
    connect(_box.get(), &boxstore::Box::changed, this, &ToggleIcon::rebuild);
    rebuild();
}

bool ToggleIcon::value() const
{
    const boxstore::Value stored = _box->get(_settingsKey);
    return stored.kind() == boxstore::Value::Kind::Bool ? stored.toBool() : _defaultValue;
}

void ToggleIcon::toggle()
{
    // With no flag stored, this negates the default, so the first click already changes the state.
    const bool val = !value();
    try {
        _box->put(_settingsKey, val);
    } catch (const boxstore::BoxError &error) {
        // Nothing changed: the button keeps its icon and the theme stays.
        qWarning().noquote() << "Could not store" << _settingsKey << ":" << error.what();
        return;
    }
    // Reached only once the flag is stored, so the callback never acts on a value that failed to
    // save. An empty callback is allowed.
    if (_onToggle)
        _onToggle(*_box, val);
}

void ToggleIcon::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}

void ToggleIcon::rebuild()
{
    const bool on = value();
    setIcon(outlinedIcon(on, palette().color(QPalette::ButtonText)));
    setProperty("lightModeIcon", on);
}

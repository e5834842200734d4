/*
 * Draws a flat map in a graphics scene and serves as view and camera controller at once. create()
 * builds the widget and wraps it in a handle whose callbacks lead back to setMarkers() and
 * setMapType(). Pins and info boxes are scene items tagged through their data slots: slot 0 marks
 * what setMarkers() clears away, slot 2 carries the marker id by which mousePressEvent() finds the
 * tap action. showInfoWindow() works from the markers last set, so setMarkers() has to come first.
 */
#include "stand_in_map.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>

#include <cmath>

namespace {
constexpr double kScale = 10; // scene units per degree
}

StandInMap::StandInMap(platform::LatLng start, double zoom, QWidget *parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setMapType(platform::MapType::normal);
    drawGraticule();
    animateTo(start, zoom);
}

platform::MapViewHandle StandInMap::create(platform::LatLng start, double zoom)
{
    // The callbacks in the handle hold this raw pointer, so they must not be called once the
    // widget is deleted.
    auto *map = new StandInMap(start, zoom);
    // The widget owns the map; the handle's controller must not delete it.
    std::shared_ptr<platform::MapViewController> controller(std::shared_ptr<void>(), map);
    return {map, controller, [map](const QList<platform::MapMarker> &markers) { map->setMarkers(markers); },
            [map](platform::MapType type) { map->setMapType(type); }};
}

QPointF StandInMap::scenePoint(platform::LatLng where)
{
    // Scene y grows downwards, hence the minus that puts north at the top: latitude 25, longitude
    // 55 becomes (550, -250).
    return {where.longitude * kScale, -where.latitude * kScale};
}

void StandInMap::drawGraticule()
{
    // A pen of width 0 is cosmetic and stays one pixel wide at any zoom.
    const QPen line(QColor(0x9e, 0xb8, 0xc8), 0);
    for (int lng = -180; lng <= 180; lng += 15)
        scene()->addLine(lng * kScale, -90 * kScale, lng * kScale, 90 * kScale, line);
    for (int lat = -90; lat <= 90; lat += 15)
        scene()->addLine(-180 * kScale, -lat * kScale, 180 * kScale, -lat * kScale, line);
}

void StandInMap::setMapType(platform::MapType type)
{
    const QColor colours[] = {Qt::white, QColor(0xe8, 0xf1, 0xf6), QColor(0x2b, 0x3a, 0x2f),
                              QColor(0xd9, 0xe4, 0xc8), QColor(0x3b, 0x4a, 0x3f)};
    // The enum value is the index, so a new map type needs a colour at its place in the array.
    setBackgroundBrush(colours[int(type)]);
}

void StandInMap::setMarkers(const QList<platform::MapMarker> &markers)
{
    // The scene lists items topmost first, so a box's text is visited before the box whose
    // deletion takes the text with it.
    for (QGraphicsItem *item : scene()->items())
        if (item->data(0).toBool())
            delete item;
    _markers = markers;
    _openInfo.clear();
    for (const platform::MapMarker &marker : markers) {
        QPixmap icon;
        icon.loadFromData(marker.icon, "PNG");
        auto *pin = scene()->addPixmap(icon.scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pin->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        // Puts the bottom centre of a 30 by 30 icon, not its corner, on the position.
        pin->setOffset(-15, -30);
        pin->setPos(scenePoint(marker.position));
        pin->setData(0, true);
        pin->setData(1, marker.id);
    }
}

void StandInMap::showInfoWindow(const QString &markerId)
{
    for (const platform::MapMarker &marker : _markers) {
        if (marker.id != markerId)
            continue;
        // A second call for an open box changes nothing; setMarkers() empties this list along with
        // the boxes.
        if (_openInfo.contains(markerId))
            return;
        _openInfo << markerId;
        auto *text = new QGraphicsSimpleTextItem(
            marker.snippet.isEmpty() ? marker.title : marker.title + QLatin1Char('\n') + marker.snippet);
        auto *box = scene()->addRect(text->boundingRect().adjusted(-6, -4, 6, 4), QPen(Qt::gray), Qt::white);
        text->setParentItem(box);
        box->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        box->setPos(scenePoint(marker.position));
        // Centres the box above the pin. For a text 20 high the shift is 60 up, so the padded box
        // ends 36 above the position, clear of the 30 high icon.
        box->setTransform(QTransform::fromTranslate(-text->boundingRect().width() / 2,
                                                    -text->boundingRect().height() - 40));
        box->setData(0, true);
        box->setData(2, markerId);
        return;
    }
    throw platform::MapError("No marker " + markerId.toStdString());
}

void StandInMap::mousePressEvent(QMouseEvent *event)
{
    for (QGraphicsItem *item : items(event->position().toPoint())) {
        // A click on the text has to climb to the box, which holds the id.
        while (item->parentItem())
            item = item->parentItem();
        const QString id = item->data(2).toString();
        if (id.isEmpty())
            continue;
        for (const platform::MapMarker &marker : _markers)
            if (marker.id == id && marker.onInfoTap) {
                // The copy keeps the function alive if the tap replaces the markers while it runs.
                const auto tap = marker.onInfoTap;
                tap();
                return;
            }
    }
    QGraphicsView::mousePressEvent(event);
}

void StandInMap::animateToBounds(platform::LatLng southWest, platform::LatLng northEast, double padding)
{
    const QRectF box = QRectF(scenePoint({northEast.latitude, southWest.longitude}),
                              scenePoint({southWest.latitude, northEast.longitude}))
                           .normalized();
    const double margin = padding / std::max(1.0, transform().m11());
    fitInView(box.adjusted(-margin, -margin, margin, margin), Qt::KeepAspectRatio);
}

void StandInMap::animateTo(platform::LatLng target, double zoom)
{
    // scale() multiplies the current transform, so it is reset to make zoom absolute: zoom 4 gives
    // scale 1, zoom 6 gives 4.
    resetTransform();
    const double scale = std::pow(2.0, zoom) / 16;
    QGraphicsView::scale(scale, scale);
    centerOn(scenePoint(target));
}

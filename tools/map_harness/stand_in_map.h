#pragma once

// An offline stand-in for the map view: a plain graticule in an
// equirectangular projection, markers drawn from their PNG icons with their
// info windows above them (a click on one runs its tap action), and camera
// moves that fit a box or centre a position at a zoom.

#include "platform/map_view.h"

#include <QGraphicsView>

class StandInMap : public QGraphicsView, public platform::MapViewController {
    Q_OBJECT
public:
    StandInMap(platform::LatLng start, double zoom, QWidget *parent = nullptr);

    void setMarkers(const QList<platform::MapMarker> &markers);
    void setMapType(platform::MapType type);

    void animateToBounds(platform::LatLng southWest, platform::LatLng northEast, double padding) override;
    void animateTo(platform::LatLng target, double zoom) override;
    void showInfoWindow(const QString &markerId) override;
    void dispose() override {}

    static platform::MapViewHandle create(platform::LatLng start, double zoom);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    static QPointF scenePoint(platform::LatLng where);
    void drawGraticule();

    QList<platform::MapMarker> _markers;
    QStringList _openInfo;
};

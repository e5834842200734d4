#pragma once

// The map view of the building map: an outside map service's view with
// custom markers and info windows. Debian has no map component, so the
// application sees the map only through these operations; the desktop build
// shows no map at all, tests use the recording fake, and a developer
// harness plugs in an offline stand-in.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

namespace platform {

struct LatLng {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const LatLng &, const LatLng &) = default;
};

enum class MapType { none, normal, satellite, terrain, hybrid };

// A marker: its icon's bottom centre on the position, an info window with a
// title, an optional snippet and a tap action above it.
struct MapMarker {
    QString id;
    LatLng position;
    QByteArray icon; // PNG
    QString title;
    QString snippet;
    std::function<void()> onInfoTap;
};

class MapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the map view hands over once it exists.
class MapViewController {
public:
    virtual ~MapViewController() = default;
    // Moves the camera so that the box fits the view, with padding in logical pixels.
    virtual void animateToBounds(LatLng southWest, LatLng northEast, double padding) = 0;
    // Moves the camera to the position (bearing 0, tilt 0).
    virtual void animateTo(LatLng target, double zoom) = 0;
    // Throws MapError when no marker has the id.
    virtual void showInfoWindow(const QString &markerId) = 0;
    virtual void dispose() = 0;
};

// A map view as a page embeds it.
struct MapViewHandle {
    QWidget *widget = nullptr;
    std::shared_ptr<MapViewController> controller;
    std::function<void(const QList<MapMarker> &)> setMarkers;
    std::function<void(MapType)> setMapType;
};

// Builds a map view at a starting position and zoom. None is installed in
// the product; the page then shows that the map is unavailable.
using MapViewFactory = std::function<MapViewHandle(LatLng start, double zoom)>;
void setMapViewFactory(MapViewFactory factory);
const MapViewFactory &mapViewFactory();

// Records every call; showInfoWindow fails for ids markerIds() does not list.
class FakeMapViewController : public MapViewController {
public:
    QStringList calls;
    std::function<QStringList()> markerIds;
    void animateToBounds(LatLng southWest, LatLng northEast, double padding) override;
    void animateTo(LatLng target, double zoom) override;
    void showInfoWindow(const QString &markerId) override;
    void dispose() override;
};

} // namespace platform

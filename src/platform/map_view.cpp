/*
 * Holds the one process-wide map view factory, and implements the fake controller that turns each
 * successful call into a line of text.
 */
#include "platform/map_view.h"

namespace platform {

namespace {
// A function-local static is built on first use, so the slot is ready even for a call made during
// static initialisation.
MapViewFactory &factorySlot()
{
    static MapViewFactory factory;
    return factory;
}
} // namespace

void setMapViewFactory(MapViewFactory factory)
{
    factorySlot() = std::move(factory);
}

// The factory is empty until one is set; test it before calling, since calling an empty
// std::function throws.
const MapViewFactory &mapViewFactory()
{
    return factorySlot();
}

void FakeMapViewController::animateToBounds(LatLng southWest, LatLng northEast, double padding)
{
    // Corners 1,2 and 3,4 with padding 50 give "bounds 1,2 3,4 padding 50".
    calls << QStringLiteral("bounds %1,%2 %3,%4 padding %5")
                 .arg(southWest.latitude)
                 .arg(southWest.longitude)
                 .arg(northEast.latitude)
                 .arg(northEast.longitude)
                 .arg(padding);
}

void FakeMapViewController::animateTo(LatLng target, double zoom)
{
    calls << QStringLiteral("to %1,%2 zoom %3").arg(target.latitude).arg(target.longitude).arg(zoom);
}

void FakeMapViewController::showInfoWindow(const QString &markerId)
{
    // An unset markerIds counts as no markers. The throw comes before the recording, so a failed
    // call leaves no entry.
    if (!markerIds || !markerIds().contains(markerId))
        throw MapError("No marker " + markerId.toStdString());
    calls << QStringLiteral("info ") + markerId;
}

void FakeMapViewController::dispose()
{
    calls << QStringLiteral("dispose");
}

} // namespace platform

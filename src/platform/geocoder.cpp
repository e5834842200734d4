/*
 * A desktop look-up that fails by throwing, and a fake that answers from its fields.
 */
#include "platform/geocoder.h"

namespace platform {

QCoro::Task<QList<Place>> DesktopGeocoder::locate(QString address)
{
    Q_UNUSED(address);
    throw GeocoderError("No geocoder on this platform");
    // Not reached, but co_return makes the function a coroutine, so the error surfaces where the
    // task is awaited, not at the call.
    co_return {};
}

QCoro::Task<QList<Place>> FakeGeocoder::locate(QString address)
{
    asked << address;
    if (fails)
        throw GeocoderError("Nothing found");
    co_return places;
}

} // namespace platform

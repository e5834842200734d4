#pragma once

// Looking up a free-text address. Mobile platforms ask their geocoding
// service; the desktop has none, so its look-up always fails.

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace platform {

struct Place {
    double latitude = 0;
    double longitude = 0;
};

class GeocoderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Geocoder {
public:
    virtual ~Geocoder() = default;
    // The places found, maybe none. Throws GeocoderError when the look-up
    // itself fails (no service, no network).
    virtual QCoro::Task<QList<Place>> locate(QString address) = 0;
};

class DesktopGeocoder : public Geocoder {
public:
    QCoro::Task<QList<Place>> locate(QString address) override;
};

// Answers what the test set, and records every address asked.
class FakeGeocoder : public Geocoder {
public:
    QStringList asked;
    QList<Place> places;
    bool fails = false;
    QCoro::Task<QList<Place>> locate(QString address) override;
};

} // namespace platform

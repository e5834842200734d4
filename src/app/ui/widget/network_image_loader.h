#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>

// Fetches pictures by address with a disk cache shared by the whole process,
// trusting the same certificate authorities as the HTTP client.
class NetworkImageLoader {
public:
    // Calls done with the decoded picture, or with a null picture when the
    // address is not http(s), the fetch fails or the bytes are no picture.
    // Nothing is called once context is destroyed.
    static void fetch(const QUrl &url, QObject *context, std::function<void(const QImage &)> done);
};

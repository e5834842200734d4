#pragma once

#include "app/helpers/untrusted_bytes.h"

#include <QImage>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>

class AppLocalizations;

// Fetches pictures by address with a disk cache shared by the whole process,
// trusting the same certificate authorities as the HTTP client. A picture
// is at most limits().maxBytes long: a larger one is refused as soon as its
// length is announced or, without one, as soon as that much has arrived, and
// its address is not fetched again while the application runs. A fetch that
// has not ended by limits().deadline is aborted.
//
// Every request names the box the picture is drawn in (device pixels), and
// the picture is decoded, on the pictures' worker (picture_decoding.h), no
// larger than that box needs: a 4000 x 3000 photo shown in a card 600
// pixels wide is kept 600 pixels wide.
//
// A cached picture is asked for once per run: the decoded picture is kept
// (up to kKeptKiB in all, at the largest box asked for it so far) and a
// later request whose box needs no more pixels is answered from memory (made
// smaller on the worker where its box is smaller); a request made while the
// address is being fetched waits for that fetch, which is then decoded for
// the largest box waiting. Only a box that needs more pixels than are kept
// (a window grown wider) fetches the address again. A failure is not kept:
// the next request asks again.
//
// \code
//   const qreal ratio = label->devicePixelRatioF();
//   NetworkImageLoader::fetch(url, {0, qCeil(32 * ratio)}, label, [label, ratio](QImage image) {
//       image.setDevicePixelRatio(ratio);
//       label->setPixmap(QPixmap::fromImage(image)); // 32 high, sharp on any screen
//   });
// \endcode
class NetworkImageLoader {
public:
    enum class Failure {
        none,
        notAnAddress, // not an http(s) address with a host
        tooLarge,     // over the size limit
        unreachable,  // no answer, a failed status, or the deadline passed
        notAPicture,  // bytes that do not decode into a picture within the allocation limit
    };
    struct Result {
        QImage image; // null on failure
        Failure failure = Failure::none;
    };
    struct Limits {
        qint64 maxBytes = qint64(8) << 20;
        std::chrono::milliseconds deadline{120000};
    };
    using Box = untrusted_bytes::Box;
    // The process's limits; tests make them small.
    static Limits &limits();
    // How much of the decoded pictures of this run is kept.
    static constexpr qsizetype kKeptKiB = 64 * 1024;

    // Calls done, in a later turn of the event loop, with the picture decoded
    // for the box, or with a null picture when the address is not http(s),
    // the fetch fails or the bytes are no picture. Nothing is called once
    // context is destroyed.
    static void fetch(const QUrl &url, const Box &box, QObject *context,
                      std::function<void(const QImage &)> done);
    // The same, with why it failed; cached false always asks the server
    // (the picture it gets is kept for the cached requests that follow).
    static void load(const QUrl &url, const Box &box, bool cached, QObject *context,
                     std::function<void(const Result &)> done);

    // Why a picture is missing, in a sentence for people; empty for none.
    static QString describe(Failure failure, const AppLocalizations &texts);
};

#pragma once

// The pictures that list cards show (a snapshot's, a definition's latest)
// come as Base64 inside the stored records, and decoding one photo takes
// 10 to 20 ms: a screen of such cards held the window for a fifth of a
// second. They are decoded on a worker of their own, a few at once, beside
// the app's worker (which may be reading a large answer for seconds); the
// card shows its picture's box empty meanwhile. The pictures decoded last
// stay in a small cache, so that a card built again (scrolled back to, a
// theme or language changed) shows its picture at once. The same picture
// asked for by several cards is decoded once.
//
// On the UI thread only; the callback is never called once its context has
// gone, nor after the application's end.
//
// \code
//   const picture_decoding::Request request{record->image, 215};
//   if (const auto decoded = picture_decoding::cached(request))
//       box->show(*decoded);
//   else
//       picture_decoding::decode(request, box, [box](const picture_decoding::Decoded &d) { box->show(d); });
// \endcode

#include "app/helpers/untrusted_bytes.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QThreadPool;

namespace picture_decoding {

struct Request {
    QString base64;
    // The rows beyond this height are not kept (0: all of them): a card that
    // shows a thumbnail does not hold a full-size photo.
    int maxHeight = 0;
};

struct Decoded {
    QImage image; // null when the bytes gave no picture
    untrusted_bytes::Refusal why = untrusted_bytes::Refusal::unreadable;
};

// The pictures' worker. Tests hold it to look at a card before its picture.
QThreadPool &pool();

// The picture decoded already, when the cache holds it.
std::optional<Decoded> cached(const Request &request);

// Decodes on the pictures' worker; done runs on the UI thread while context lives.
void decode(const Request &request, QObject *context, std::function<void(const Decoded &)> done);

// What decode() does, here and now.
Decoded decodeNow(const Request &request);

// A picture file of the app's own (an asset) decoded on the pictures'
// worker, not cached; done runs on the UI thread while context lives, with
// a null image where the file is no picture.
void decodeFile(const QString &path, QObject *context, std::function<void(const QImage &)> done);

} // namespace picture_decoding

#pragma once

// The pictures that list cards show (a snapshot's, a definition's latest)
// come as Base64 inside the stored records, and decoding one photo takes
// 10 to 20 ms: a screen of such cards held the window for a fifth of a
// second. They are decoded on a worker of their own, a few at once, beside
// the app's worker (which may be reading a large answer for seconds); the
// card shows its picture's box empty meanwhile. The pictures decoded last
// stay in a small cache, so that a card built again (scrolled back to, a
// theme or language changed) shows its picture at once. The same picture
// asked for by several cards is decoded once. A picture is decoded at the
// size of the box it is drawn in (untrusted_bytes::Box), never whole for a
// thumbnail.
//
// On the UI thread only; the callback is never called once its context has
// gone, nor after the application's end.
//
// \code
//   const picture_decoding::Request request{record->image, {0, qCeil(215 * ratio)}};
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
#include <vector>

class QObject;
class QThreadPool;

namespace picture_decoding {

struct Request {
    QString base64;
    // Where it is drawn, in device pixels: a card that shows a thumbnail
    // does not hold a full-size photo.
    untrusted_bytes::Box box;
};

struct Decoded {
    QImage image; // null when the bytes gave no picture
    untrusted_bytes::Refusal why = untrusted_bytes::Refusal::unreadable;
    QSize whole; // the picture's own size, when it decoded
};

// The pictures' worker. Tests hold it to look at a card before its picture.
QThreadPool &pool();

// The picture decoded already, when the cache holds it.
std::optional<Decoded> cached(const Request &request);

// Decodes on the pictures' worker; done runs on the UI thread while context lives.
void decode(const Request &request, QObject *context, std::function<void(const Decoded &)> done);

// What decode() does, here and now.
Decoded decodeNow(const Request &request);

// Bytes fetched from outside, decoded on the pictures' worker for the
// largest of the boxes (the one that needs the most pixels of this
// picture), not cached; done runs on the UI thread while context lives. The
// bytes are let go there, and the memory freed given back to the system
// once the application is quiet.
void decodeBytes(QByteArray bytes, std::vector<untrusted_bytes::Box> boxes, QObject *context,
                 std::function<void(const Decoded &)> done);

// A decoded picture scaled to size on the pictures' worker; done runs on
// the UI thread while context lives (a null picture when memory ran out).
void scale(QImage image, QSize size, QObject *context, std::function<void(const QImage &)> done);

// A picture file of the app's own (an asset) decoded on the pictures'
// worker, not cached; done runs on the UI thread while context lives, with
// a null image where the file is no picture.
void decodeFile(const QString &path, QObject *context, std::function<void(const QImage &)> done);

} // namespace picture_decoding

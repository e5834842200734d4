#pragma once

// Checks for bytes that come from outside (server answers, attachments)
// before anything decodes or shows them. Pictures decode through QImageReader
// with an allocation limit, so a small file that claims a huge picture is
// refused before memory is taken; a PDF must start with "%PDF-" (whether it
// loads is checked by the PDF viewer that opens it). Never throws.
//
// A picture is decoded no larger than the box it is drawn in: a 4000 x 3000
// photo shown 300 pixels wide is decoded 300 pixels wide (a JPEG is read at a
// fraction of its size, a format that cannot do that is decoded whole and
// scaled down at once), so what is kept of it is what is drawn.
//
// \code
//   const untrusted_bytes::Box box{qCeil(300 * ratio), 0}; // 300 wide, any height
//   const std::optional<QImage> picture = untrusted_bytes::decodeBase64Image(record.image, nullptr, box);
//   if (!picture)
//       label->setText(texts.failed()); // "Failed!"
// \endcode

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace untrusted_bytes {

// At most this many megabytes for one decoded picture (8192 × 8192 at 32 bits
// fits, 20000 × 20000 does not).
inline constexpr int kImageAllocationLimitMb = 256;

// Strict Base64: whitespace and line breaks are skipped, any other character
// outside the alphabet refuses the whole text. Empty text gives nothing.
std::optional<QByteArray> fromBase64(QStringView text);

// Why bytes gave no picture.
enum class Refusal {
    tooLarge,   // a picture whose decoded size passes the allocation limit
    unreadable, // no bytes, bad Base64, or not a picture that decodes
};

// The box a picture is drawn in, in device pixels (the widget's size times
// its device pixel ratio). A side of 0 or less sets no limit that way; the
// default box takes the picture whole. A contained picture fits inside the
// box; a covering one fills it and is cut at its edges, so it needs to be
// as large as the box on both sides.
struct Box {
    int width = 0;
    int height = 0;
    bool cover = false;

    bool isWhole() const { return width <= 0 && height <= 0; }
    friend bool operator==(const Box &, const Box &) = default;
};

// The box of a picture decoded only to learn whether it decodes (a JPEG is
// then read at an eighth of its size).
inline constexpr Box kCheckBox{64, 64};

// The size a picture of this size is decoded at for the box: as large as the
// box needs, never larger than the picture itself, keeping its proportions.
QSize fittedSize(QSize picture, const Box &box);

// The size the picture's header gives; an invalid size when the bytes do
// not tell one.
QSize pictureSize(const QByteArray &bytes);

// A decoded picture at another size, smoothly; a palette picture is scaled
// in full colour (Qt scales a 1-bit picture into dithered black and white,
// whatever its two colours).
QImage scaledTo(QImage image, QSize size);

// The picture, when the bytes are a picture whose decoded size stays within
// the limit and that decodes without error; otherwise nothing, and why in
// *why when given. The size limit applies to the picture as it is, whatever
// the box.
std::optional<QImage> decodeImage(const QByteArray &bytes, Refusal *why = nullptr, const Box &box = {});
std::optional<QImage> decodeBase64Image(QStringView text, Refusal *why = nullptr, const Box &box = {});

// Whether the bytes can be a PDF file at all: they start with "%PDF-".
bool hasPdfSignature(const QByteArray &bytes);

} // namespace untrusted_bytes

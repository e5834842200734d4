#pragma once

// Checks for bytes that come from outside (server answers, attachments)
// before anything decodes or shows them. Pictures decode through QImageReader
// with an allocation limit, so a small file that claims a huge picture is
// refused before memory is taken; a PDF must start with "%PDF-" (whether it
// loads is checked by the PDF viewer that opens it). Never throws.
//
// \code
//   const std::optional<QImage> picture = untrusted_bytes::decodeBase64Image(record.image);
//   if (!picture)
//       label->setText(texts.failed()); // "Failed!"
// \endcode

#include <QByteArray>
#include <QImage>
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

// The picture, when the bytes are a picture whose decoded size stays within
// the limit and that decodes without error; otherwise nothing, and why in
// *why when given.
std::optional<QImage> decodeImage(const QByteArray &bytes, Refusal *why = nullptr);
std::optional<QImage> decodeBase64Image(QStringView text, Refusal *why = nullptr);

// Whether the bytes can be a PDF file at all: they start with "%PDF-".
bool hasPdfSignature(const QByteArray &bytes);

} // namespace untrusted_bytes

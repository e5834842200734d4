#pragma once

// The pictures that the share actions write into the share folder
// (platform::ShareService): a caption band drawn from a text, a picture with
// its caption band below it, and a chart's PNG.
//
// \code
//   const QString picture = share_images::writeShareFile("brevalo_image1.png", bytes);
//   const QString caption = share_images::writeShareFile("brevalo_image2.png",
//   share_images::getCanvasImage(text)); const QString merged = share_images::mergeImage(picture, caption);
//   // "brevalo_image.png"
// \endcode
//
// Never throws: a failure gives an empty path (or empty bytes) and a log line.

#include <QByteArray>
#include <QString>

namespace share_images {

inline constexpr int kCaptionWidth = 1080;
inline constexpr int kCaptionHeight = 80;
inline const QString kMergedName = QStringLiteral("brevalo_image.png");
inline const QString kChartName = QStringLiteral("brevalo_chart.png");

// The text as one bold paragraph (size 22) laid out 1080 pixels wide, on an
// opaque white band 1080 × 80 in dark text so it stays readable in any
// viewer; a text that wraps below the band is cut. PNG bytes.
QByteArray getCanvasImage(const QString &text);

// Writes bytes to the share folder under a fixed name of ours, replacing an
// earlier file. The absolute path, or empty.
QString writeShareFile(const QString &fileName, const QByteArray &bytes);

// Decodes both pictures and writes one as wide as the first and as tall as
// both, the first at the top left and the second below it, as PNG under
// "brevalo_image.png". The path, or empty when a picture cannot be decoded
// or the file cannot be written. The two parts, files of the share folder,
// are removed either way.
QString mergeImage(const QString &firstPath, const QString &secondPath);

// Removes a file of the share folder; a path elsewhere is left alone.
void removeShareFile(const QString &path);

// Writes a chart's PNG bytes as "brevalo_chart.png"; the path or empty.
QString prepareImage(const QByteArray &png);

} // namespace share_images

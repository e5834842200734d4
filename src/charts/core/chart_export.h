#pragma once

#include <QByteArray>
#include <QImage>

namespace charts {

// A one-page PDF holding image over the whole page: the page is as many points wide and
// high as the image has pixels, landscape when the image is wider than high, without
// margins, its pixels kept without loss. Empty for an empty image.
//
// \code
// const QByteArray pdf = imageToPdf(chart->toImage(3.0));
// \endcode
QByteArray imageToPdf(const QImage &image);

// image as PNG bytes; empty for an empty image. Both may run on any thread.
QByteArray imageToPng(const QImage &image);

} // namespace charts

#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>

namespace testsupport {

// The first page of a document rendered through Qt PDF, scale pixels a point,
// on white (Qt PDF leaves what nothing covers transparent); null when the
// bytes are no document it can open.
inline QImage renderFirstPage(const QByteArray &bytes, double scale)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready)
        return {};
    QImage page((document.pagePointSize(0) * scale).toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, document.render(0, page.size()));
    return page;
}

} // namespace testsupport

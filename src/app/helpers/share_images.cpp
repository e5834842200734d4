/*
 * Draws, merges and stores the PNG pictures to be shared. Writes go through writeShareFile(),
 * which turns empty bytes or a failed write into an empty path and a warning, so mergeImage()
 * passes on the result of png() unchecked. Reading a picture never reports why it failed: a
 * missing file and a broken one both end as a null image.
 */
#include "app/helpers/share_images.h"

#include "app/helpers/untrusted_bytes.h"
#include "platform/platform_services.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

namespace share_images {
namespace {

Q_LOGGING_CATEGORY(lcShareImages, "brevalo.share")

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Empty bytes mark the failure; writeShareFile() refuses them.
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QImage readPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return untrusted_bytes::decodeImage(file.readAll()).value_or(QImage());
}

} // namespace

QByteArray getCanvasImage(const QString &text)
{
    QImage band(kCaptionWidth, kCaptionHeight, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before anything is drawn.
    band.fill(Qt::white);
    QPainter painter(&band);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    QTextDocument paragraph;
    paragraph.setDefaultFont(font);
    paragraph.setDocumentMargin(0);
    paragraph.setTextWidth(kCaptionWidth);
    paragraph.setPlainText(text);
    painter.setClipRect(band.rect());
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout takes its text colour from this palette, not from the painter's pen.
    context.palette.setColor(QPalette::Text, QColor(0x1d, 0x27, 0x33));
    paragraph.documentLayout()->draw(&painter, context);
    // The painter must let go of the image before it is encoded.
    painter.end();
    return png(band);
}

QString writeShareFile(const QString &fileName, const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        qCWarning(lcShareImages) << "Nothing to write as" << fileName;
        return {};
    }
    const QString path = platform::services().share().writeFile(fileName, bytes);
    if (path.isEmpty())
        qCWarning(lcShareImages) << "Could not write" << fileName;
    return path;
}

void removeShareFile(const QString &path)
{
    const QString folder = platform::services().share().folderPath();
    // Only a direct child of the folder is removed: with /data/share, /data/share/a.png goes,
    // while /data/share/sub/a.png stays because its parent differs.
    if (path.isEmpty() || folder.isEmpty() ||
        QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath())
        return;
    // A file that was gone already is no failure, so it gives no warning.
    if (!QFile::remove(path) && QFile::exists(path))
        qCWarning(lcShareImages) << "Could not remove" << path;
}

QString mergeImage(const QString &firstPath, const QString &secondPath)
{
    // Both parts are held in memory before their files are removed below.
    const QImage first = readPicture(firstPath);
    const QImage second = readPicture(secondPath);
    // The two parts were written only for this merge: only the merged picture is shared.
    removeShareFile(firstPath);
    removeShareFile(secondPath);
    if (first.isNull() || second.isNull()) {
        qCWarning(lcShareImages) << "A picture to merge cannot be decoded";
        return {};
    }
    // A first picture of 1080 × 600 and a caption of 1080 × 80 give 1080 × 680. White shows beside
    // a narrower second picture.
    QImage merged(first.width(), first.height() + second.height(), QImage::Format_RGB32);
    merged.fill(Qt::white);
    QPainter painter(&merged);
    painter.drawImage(0, 0, first);
    painter.drawImage(0, first.height(), second);
    painter.end();
    return writeShareFile(kMergedName, png(merged));
}

QString prepareImage(const QByteArray &pngBytes)
{
    return writeShareFile(kChartName, pngBytes);
}

} // namespace share_images

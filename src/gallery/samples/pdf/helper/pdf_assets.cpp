/*
 * Hands out the samples' files by path, making their bytes on first request and keeping them for
 * later ones. readPdfAsset() looks among the kept results, then in the table of makers(), then
 * asks templateMaker(), and throws when none of them knows the path. A mutex guards the kept bytes
 * but is released while a maker runs.
 */
#include "gallery/samples/pdf/helper/pdf_assets.h"

#include "gallery/samples/pdf/helper/pdf_templates.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <stdexcept>

namespace pdf_samples {

namespace {

// The buffer writes into bytes, so the picture is encoded in memory without a file; 90 is the
// quality on Qt's scale of 0 to 100.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

QImage canvas(int width, int height, QColor fill = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(fill);
    return image;
}

// The book's cover: a dark blue page with the title's first letters in outline.
QByteArray cover()
{
    QImage image = canvas(425, 642);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 642);
    gradient.setColorAt(0, QColor(28, 48, 96));
    gradient.setColorAt(1, QColor(58, 94, 170));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 3));
    // Each frame moves in by 12 and down by 16 and loses twice that in size, so the six share one
    // centre: the first is 345 x 300 at (40, 120), the last 225 x 140 at (100, 200).
    for (int i = 0; i < 6; ++i)
        painter.drawRect(40 + i * 12, 120 + i * 16, 345 - i * 24, 300 - i * 32);
    QFont font(QStringLiteral("DejaVu Sans"), 54, QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 210, 425, 90), Qt::AlignCenter, QStringLiteral("PDF"));
    font.setPointSize(22);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 300, 425, 50), Qt::AlignCenter, QStringLiteral("Explained"));
    painter.fillRect(QRect(0, 560, 425, 82), QColor(240, 160, 40));
    return encoded(image, "JPG");
}

QByteArray rule()
{
    // Twice the 435 x 5 at which the book draws it; a change of proportions here has to be matched
    // there, or the picture is stretched.
    QImage image = canvas(870, 10, QColor(91, 126, 215));
    return encoded(image, "JPG");
}

// A figure of stacked boxes with labels (the four parts of a file, the table...).
QByteArray boxesFigure(int width, int height, const QStringList &labels, QColor color)
{
    QImage image = canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 16));
    const int margin = 30;
    // Each label gets an equal share of the height, less a gap of 12: a height of 1200 with four
    // labels gives 1140 / 4 - 12 = 273, and the boxes start at 30, 315, 600 and 885. The lower
    // limit of 1 avoids a division by zero for an empty list, which leaves the picture blank.
    const int boxHeight = (height - 2 * margin) / std::max<int>(int(labels.size()), 1) - 12;
    for (int i = 0; i < labels.size(); ++i) {
        const QRect box(margin, margin + i * (boxHeight + 12), width - 2 * margin, boxHeight);
        painter.setPen(QPen(color.darker(130), 3));
        painter.setBrush(color.lighter(100 + 25 * i));
        painter.drawRoundedRect(box, 8, 8);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, labels[i]);
    }
    return encoded(image, "JPG");
}

// A pen nib with a stroke: the picture at the left of a visible signature.
QByteArray signaturePicture()
{
    // The alpha channel, which PNG keeps, lets what lies under the picture show through round the
    // stroke.
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath stroke;
    stroke.moveTo(6, 44);
    stroke.cubicTo(16, 20, 24, 58, 34, 34);
    stroke.cubicTo(40, 22, 46, 40, 54, 30);
    painter.setPen(QPen(QColor(20, 60, 160), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(stroke);
    painter.setPen(QPen(QColor(20, 60, 160), 2));
    painter.drawLine(6, 52, 54, 52);
    return encoded(image, "PNG");
}

QByteArray systemFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1 cannot be read").arg(path).toStdString());
    return file.readAll();
}

// The table holds functions, not bytes, so nothing is drawn until its path is asked for.
const QHash<QString, std::function<QByteArray()>> &makers()
{
    static const QHash<QString, std::function<QByteArray()>> table{
        {QStringLiteral("images/pdf/cover.jpg"), cover},
        {QStringLiteral("images/pdf/rule.jpg"), rule},
        {QStringLiteral("images/pdf/structure.jpg"),
         [] {
             return boxesFigure(990, 1200,
                                {QStringLiteral("Header"), QStringLiteral("Body"),
                                 QStringLiteral("Cross-reference table"), QStringLiteral("Trailer")},
                                QColor(120, 160, 230));
         }},
        {QStringLiteral("images/pdf/xref.jpg"),
         [] {
             return boxesFigure(600, 800,
                                {QStringLiteral("xref"), QStringLiteral("0 6"),
                                 QStringLiteral("0000000000 65535 f"), QStringLiteral("0000000017 00000 n"),
                                 QStringLiteral("0000000081 00000 n")},
                                QColor(150, 200, 150));
         }},
        {QStringLiteral("images/pdf/trailer.jpg"),
         [] {
             return boxesFigure(990, 800,
                                {QStringLiteral("trailer << /Size 6 /Root 1 0 R >>"),
                                 QStringLiteral("startxref"), QStringLiteral("%%EOF")},
                                QColor(230, 180, 120));
         }},
        {QStringLiteral("images/pdf/signature.png"), signaturePicture},
        {QStringLiteral("assets/fonts/Roboto-Regular.ttf"),
         [] { return systemFile(QStringLiteral(":/gallery/pdf/fonts/Roboto-Regular.ttf")); }},
    };
    return table;
}

} // namespace

QByteArray readPdfAsset(const QString &path)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> made;
    QMutexLocker lock(&mutex);
    if (const auto found = made.constFind(path); found != made.constEnd())
        return found.value();
    // value() gives an empty function for a path not in the table, and that counts as false in the
    // tests below.
    std::function<QByteArray()> maker = makers().value(path);
    if (!maker)
        maker = templateMaker(path);
    if (!maker)
        throw std::runtime_error(QStringLiteral("the asset %1 does not exist").arg(path).toStdString());
    // The mutex is not recursive: a maker that asked for another asset with the lock held would
    // wait for ever. The price is that two threads may make the same asset at once; the later
    // insert then replaces the earlier one. When a maker throws, nothing is kept and the next
    // request tries again.
    lock.unlock();
    const QByteArray bytes = maker();
    lock.relock();
    made.insert(path, bytes);
    return bytes;
}

} // namespace pdf_samples

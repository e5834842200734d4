/*
 * Loads a picture in the background once per process and paints bars with it as a tiled overlay.
 * The painter gets the picture through a function and asks again at each paint, so bars are plain
 * until the load finishes and patterned from the next repaint on.
 */
#include "gallery/samples/chart/cartesian_charts/chart_types/bar/bar_samples.h"

#include "gallery/samples/sample_pictures.h"

#include <QFutureWatcher>
#include <QPainter>

#include <cmath>

BarPatternPicture &BarPatternPicture::instance()
{
    static BarPatternPicture *picture = new BarPatternPicture;
    return *picture;
}

void BarPatternPicture::ensureLoading()
{
    // The counter is raised at the start and never reset, so a failed load is not tried again.
    if (_loadsStarted > 0)
        return;
    ++_loadsStarted;
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
        // A future that finished without a result has nothing to read, so the count is checked
        // before result() is called.
        _image = watcher->future().resultCount() > 0 ? watcher->result() : QImage();
        _loaded = !_image.isNull();
        watcher->deleteLater();
        emit arrived();
    });
    // Set after the connection, so that a load finishing at once is still noticed.
    watcher->setFuture(sample_pictures::loadAsync(QStringLiteral("images/dashline.png")));
}

BarCustomPainter::BarCustomPainter(std::function<QImage()> pattern) : _pattern(std::move(pattern)) {}

QRectF BarCustomPainter::grownRect(const charts::SegmentPaintArgs &args)
{
    QRectF rect = args.rect;
    const double factor = std::clamp(args.animationFactor, 0.0, 1.0);
    // The base edge is the one nearer to the value axis' origin.
    double base = rect.left();
    // Without geometry the left edge counts as the base.
    if (args.geometry)
        base = args.geometry->yMap.toPixel(0);
    const double width = rect.width() * factor;
    // The edge at the base stays put and the other one moves. At factor 0.5 with the base at 100,
    // a bar from 100 to 300 becomes 100 to 200, and a negative one from 40 to 100 becomes 70 to
    // 100.
    if (std::abs(rect.right() - base) < std::abs(rect.left() - base))
        rect.setLeft(rect.right() - width);
    else
        rect.setRight(rect.left() + width);
    return rect;
}

QBrush BarCustomPainter::patternBrush(const QImage &picture)
{
    QBrush brush(picture);
    // 0.05 in both directions with a homogeneous 2: the picture at 1/40 size.
    brush.setTransform(QTransform(0.05, 0, 0, 0, 0.05, 0, 0, 0, 2));
    return brush;
}

void BarCustomPainter::paint(QPainter &painter, const charts::SegmentPaintArgs &args) const
{
    if (args.rect.isNull())
        return;
    const QRectF bar = grownRect(args);
    painter.fillRect(bar, args.fill);
    const QImage picture = _pattern ? _pattern() : QImage();
    if (picture.isNull())
        return;
    painter.fillRect(bar, patternBrush(picture));
}

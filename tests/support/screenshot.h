#pragma once

// Saves a picture of a window under $BREVALO_SHOTS, when that is set, for a
// person to look at; test runs without it write no files.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QWidget>

namespace testsupport {

// False only when a folder is named and the picture could not be written there.
inline bool shoot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("BREVALO_SHOTS");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    QCoreApplication::processEvents();
    return window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The same for a picture made otherwise (a shared file, a rendered chart).
inline bool shootImage(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("BREVALO_SHOTS");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    return image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A written document kept under $BREVALO_PDF_OUT, when that is set, for a
// look with other tools.
inline void keepDocument(const QString &name, const QByteArray &bytes)
{
    const QString folder = qEnvironmentVariable("BREVALO_PDF_OUT");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// How many colours part (a child of area) shows where its window draws it
// within area, up to a few: one for a part drawn as empty background, or not
// drawn at all. The whole window is drawn, as it is on screen.
inline int coloursShown(QWidget *area, const QWidget *part)
{
    QWidget *window = area->window();
    const QImage drawn = window->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    const QRect place = QRect(part->mapTo(window, QPoint(0, 0)), part->size()) &
                        QRect(area->mapTo(window, QPoint(0, 0)), area->size());
    QSet<QRgb> colours;
    for (int y = place.top(); y <= place.bottom() && colours.size() < 8; ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            colours.insert(drawn.pixel(QPoint(x, y) * ratio));
    return int(colours.size());
}

} // namespace testsupport

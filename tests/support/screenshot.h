#pragma once

// Saves a picture of a window under $BREVALO_SHOTS, when that is set, for a
// person to look at; test runs without it write no files.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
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

} // namespace testsupport

#pragma once

// Saves a picture of a window under $BREVALO_SHOTS, when that is set, for a
// person to look at.

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace apptest {

inline void shoot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("BREVALO_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QCoreApplication::processEvents();
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace apptest

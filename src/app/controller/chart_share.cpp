/*
 * Hands a chart's PNG bytes to the platform's share service under one fixed file name and passes
 * back the path it reports.
 */
#include "app/controller/chart_share.h"

#include "platform/platform_services.h"

#include <QLoggingCategory>
#include <QRect>

namespace {
Q_LOGGING_CATEGORY(lcChartShare, "brevalo.chart_share")
}

namespace chart_share {

QString shareChartPng(const QByteArray &png, const QSize &screen)
{
    // Integer division drops the odd half: a height of 801 gives 400.
    const QRect origin(0, 0, screen.width(), screen.height() / 2);
    const QString path = platform::services().share().shareFile(kFileName, png, QString(), origin);
    if (path.isEmpty())
        qCWarning(lcChartShare) << "The chart could not be written for sharing";
    return path;
}

} // namespace chart_share

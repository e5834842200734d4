#pragma once

// Shares a chart picture: writes the PNG bytes to "brevalo_chart.png" in the
// share folder (replacing the earlier one) and offers that one file, the
// sheet anchored to the top half of the screen. Returns the file's path, or
// an empty text when nothing could be written. Never throws.

#include <QByteArray>
#include <QSize>
#include <QString>

namespace chart_share {

inline const QString kFileName = QStringLiteral("brevalo_chart.png");

QString shareChartPng(const QByteArray &png, const QSize &screen);

} // namespace chart_share

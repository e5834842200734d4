#pragma once

// Captures drawn charts for sharing: the chart found by its key renders
// itself, finished and without overlays, at pixel ratio 3.0 and is encoded as
// PNG. Only cartesian charts are captured; any other kind, or a key with no
// chart on screen, gives nothing and the caller skips the share.
//
// \code
//   chart->setChartKey(QStringLiteral("chart_0"));
//   if (const auto png = renderChartAsPng(QStringLiteral("chart_0")))
//       controller.shareFilePlusChart(*png);
// \endcode

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

inline constexpr double kChartSharePixelRatio = 3.0;

// PNG bytes of the cartesian chart with this key (3 × its width and height).
std::optional<QByteArray> renderChartAsPng(const QString &chartKey);

// The PNGs of the keys' charts joined in key order; nothing when no key has a
// cartesian chart on screen.
std::optional<QByteArray> renderChartsAsPng(const QStringList &chartKeys);

#pragma once

// Captures drawn widgets for sharing: the chart, pie, doughnut or gauge found
// by its key renders itself, finished and without overlays, at pixel ratio 3.0
// and is encoded as PNG; an HTML block with the key is drawn as it is shown,
// at the same ratio. A key with nothing on screen gives nothing and the caller
// skips the share.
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

// PNG bytes of the drawn widget with this key (3 × its width and height).
std::optional<QByteArray> renderChartAsPng(const QString &chartKey);

// The PNGs of the keys' widgets joined in key order; nothing when no key has a
// drawn widget.
std::optional<QByteArray> renderChartsAsPng(const QStringList &chartKeys);

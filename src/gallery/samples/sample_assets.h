#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <optional>

// The gallery's non-picture assets ("assets/chart_data.json"), bundled with the
// samples beside the pictures and found under the same root
// (sample_pictures::setRoot points both at a test's folder).
//
//     std::optional<QByteArray> text = co_await
//     sample_assets::readAsync(QStringLiteral("assets/chart_data.json"));
namespace sample_assets {

// The whole asset, read off the UI thread; nothing when it cannot be read.
QFuture<std::optional<QByteArray>> readAsync(const QString &assetPath);

} // namespace sample_assets

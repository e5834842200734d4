#pragma once

// A dashboard's history of large photos, as the local operations server
// serves it: the nine snapshots of one definition each show two of twelve
// photos in HTML picture widgets, named by address on the server (the
// newest snapshot's on the definition's card of the list too). Shared by
// the tests of the pictures' memory and the bench that measures it.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace testsupport {

inline constexpr qint64 kPhotoDefinition = 107; // "Harbour Tower daily usage", nine snapshots
inline constexpr int kHistoryPhotos = 12;

// Where the server serves a photo, below its fixture folder.
inline QString photoPath(int photo)
{
    return QStringLiteral("/assets/photos/photo%1.jpg").arg(photo);
}

// A picture widget whose HTML shows one photo of the server at origin.
inline QJsonObject photoWidget(const QString &origin, int photo)
{
    return {{QStringLiteral("title"), QStringLiteral("Photo %1").arg(photo)},
            {QStringLiteral("status"), true},
            {QStringLiteral("basic_widget_id"), 18},
            {QStringLiteral("basic_widget_group_id"), 2},
            {QStringLiteral("y_label"), QString()},
            {QStringLiteral("titleField"), QString()},
            {QStringLiteral("valueField"), QString()},
            {QStringLiteral("categoryField"), QString()},
            {QStringLiteral("month1"), QString()},
            {QStringLiteral("month2"), QString()},
            {QStringLiteral("graphs"), QJsonArray()},
            {QStringLiteral("chart_data"), QStringLiteral("<p><img src=\"%1%2\" alt=\"Photo %3\"></p>")
                                               .arg(origin, photoPath(photo))
                                               .arg(photo)}};
}

namespace detail {

inline QJsonArray dashboardRows(const QString &name)
{
    QFile file(QStringLiteral(":/ops/fixtures/dashboards/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

inline bool writeRows(const QString &path, const QJsonArray &rows)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(rows).toJson(QJsonDocument::Compact)) > 0;
}

} // namespace detail

// Writes the dashboards' fixtures into folder (its dashboards/ below it),
// the definition's snapshots and card showing the photos of the server at
// origin; the photos themselves are the caller's, under photoPath().
inline bool writePhotoHistory(const QString &folder, const QString &origin)
{
    if (!QDir(folder).mkpath(QStringLiteral("dashboards")))
        return false;
    QJsonArray snapshots = detail::dashboardRows(QStringLiteral("snapshots.json"));
    QJsonArray newest;
    int slot = 0;
    for (auto it = snapshots.begin(); it != snapshots.end(); ++it) {
        QJsonObject snapshot = it->toObject();
        if (snapshot.value(QLatin1String("notification_id")).toInteger() != kPhotoDefinition)
            continue;
        const QJsonArray widgets{photoWidget(origin, slot % kHistoryPhotos),
                                 photoWidget(origin, (slot + 9) % kHistoryPhotos)};
        if (slot++ == 0)
            newest = widgets;
        snapshot.insert(QStringLiteral("chart_data"), widgets);
        *it = snapshot;
    }
    QJsonArray definitions = detail::dashboardRows(QStringLiteral("definitions.json"));
    for (auto it = definitions.begin(); it != definitions.end(); ++it) {
        QJsonObject definition = it->toObject();
        if (definition.value(QLatin1String("notification_id")).toInteger() == kPhotoDefinition) {
            definition.insert(QStringLiteral("chart_data"), newest);
            *it = definition;
        }
    }
    return slot > 0 && detail::writeRows(folder + QStringLiteral("/dashboards/snapshots.json"), snapshots) &&
           detail::writeRows(folder + QStringLiteral("/dashboards/definitions.json"), definitions);
}

} // namespace testsupport

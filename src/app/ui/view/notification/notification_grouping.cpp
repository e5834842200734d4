#include "app/ui/view/notification/notification_grouping.h"

#include "app/helpers/time_functions.h"

#include <algorithm>

namespace notification_grouping {

namespace {

const QString kSource = QStringLiteral("alert_source_id");

QString keyOf(NotificationGroupBy groupBy)
{
    switch (groupBy) {
    case NotificationGroupBy::alertType:
        return QStringLiteral("notification_type_name");
    case NotificationGroupBy::interface:
        return QStringLiteral("interface_name");
    case NotificationGroupBy::deviceName:
        return QStringLiteral("device_name");
    case NotificationGroupBy::deviceType:
        return QStringLiteral("device_type_name");
    case NotificationGroupBy::time:
        break;
    }
    return QStringLiteral("created_time");
}

} // namespace

QString sourceIdOf(NotificationUserType type)
{
    return type == NotificationUserType::admin ? QStringLiteral("8") : QStringLiteral("2");
}

std::vector<NotificationGroupBy> allGroupings()
{
    return {NotificationGroupBy::time, NotificationGroupBy::alertType, NotificationGroupBy::interface,
            NotificationGroupBy::deviceName, NotificationGroupBy::deviceType};
}

bool isOffered(NotificationGroupBy groupBy, int notificationType)
{
    return notificationType == 1 || groupBy == NotificationGroupBy::time || groupBy == NotificationGroupBy::alertType;
}

QString timeSectionOf(const QString &createdTime, int serverOffsetMinutes, const QDateTime &now)
{
    const std::optional<QDateTime> created = time_functions::parseDateTime(createdTime, now);
    if (!created)
        return QStringLiteral("Older");
    // The device's offset in whole minutes, the remainder dropped toward zero.
    const qint64 deviceMinutes = qint64(now.offsetFromUtc()) / 60;
    const QDate day = created->toOffsetFromUtc(now.offsetFromUtc())
                          .addSecs((deviceMinutes - serverOffsetMinutes) * 60)
                          .date();
    const QDateTime today = now.toOffsetFromUtc(now.offsetFromUtc());
    if (day == today.date())
        return QStringLiteral("Today");
    if (day == today.addSecs(-24 * 3600).date())
        return QStringLiteral("Yesterday");
    return QStringLiteral("Older");
}

std::vector<Section> categorize(const std::vector<Entry> &tabEntries, NotificationUserType userType,
                                NotificationGroupBy groupBy, QHash<QString, bool> &collapsed,
                                int serverOffsetMinutes, const QDateTime &now)
{
    const QString source = sourceIdOf(userType);
    const QString key = keyOf(groupBy);
    std::vector<Section> sections;
    for (const Entry &entry : tabEntries) {
        if (entry->dataText(kSource) != source)
            continue;
        QString name;
        if (groupBy == NotificationGroupBy::time) {
            name = timeSectionOf(entry->dataText(key), serverOffsetMinutes, now);
        } else {
            name = entry->dataText(key);
            if (name.isEmpty())
                name = QStringLiteral("Unknown");
        }
        auto section = std::find_if(sections.begin(), sections.end(), [&](const Section &s) { return s.name == name; });
        if (section == sections.end()) {
            if (!collapsed.contains(name))
                collapsed.insert(name, true);
            sections.push_back({name, {}});
            section = sections.end() - 1;
        }
        section->entries.push_back(entry);
    }
    for (Section &section : sections) {
        if (!collapsed.value(section.name))
            continue;
        std::stable_sort(section.entries.begin(), section.entries.end(), [](const Entry &a, const Entry &b) {
            return a->dataText(QStringLiteral("notification_id")) < b->dataText(QStringLiteral("notification_id"));
        });
    }
    return sections;
}

int pileInset(int position)
{
    return position >= 1 && position <= 5 ? 3 * position : 15;
}

} // namespace notification_grouping

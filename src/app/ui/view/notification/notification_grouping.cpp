#include "app/ui/view/notification/notification_grouping.h"

#include "app/helpers/time_functions.h"

#include <QTimeZone>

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
    return notificationType == 1 || groupBy == NotificationGroupBy::time ||
           groupBy == NotificationGroupBy::alertType;
}

namespace {

// Now in the system's time zone when it is in local time: the same wall
// clock, read through a zone kept in memory rather than the C library's
// local time, which looks at the zone file again for every time it converts.
QDateTime zoned(const QDateTime &now)
{
    if (now.timeSpec() != Qt::LocalTime)
        return now;
    const QTimeZone system = QTimeZone::systemTimeZone();
    return system.isValid() ? now.toTimeZone(system) : now;
}

// What the time sections of a grouping share: now's zone, offset, day and
// the day before, worked out once rather than for every one of thousands of
// entries.
class TimeSections {
public:
    TimeSections(int serverOffsetMinutes, const QDateTime &now)
        // The device's offset in whole minutes, the remainder dropped toward zero.
        : _now(zoned(now)), _offset(now.offsetFromUtc()),
          _shift((qint64(_offset) / 60 - serverOffsetMinutes) * 60),
          // Reading a time moves its day by the shift and by two offsets
          // (its own or the device zone's then, and the device's now), each
          // less than a day.
          _margin(2 + (qAbs(_shift) + 2 * 24 * 3600) / (24 * 3600))
    {
        const QDateTime today = now.toOffsetFromUtc(_offset);
        _today = today.date();
        _yesterday = today.addSecs(-24 * 3600).date();
    }

    QString of(const QString &createdTime) const
    {
        // Most of a long list lies days back: a day further from today than
        // any reading can move it is "Older", whatever its time, zone or form,
        // and is not read as a time.
        if (const std::optional<QDate> day = dayOf(createdTime);
            day && (day->daysTo(_yesterday) > _margin || _today.daysTo(*day) > _margin))
            return QStringLiteral("Older");
        const std::optional<QDateTime> created = time_functions::parseDateTime(createdTime, _now);
        if (!created)
            return QStringLiteral("Older");
        const QDate day = created->toOffsetFromUtc(_offset).addSecs(_shift).date();
        if (day == _today)
            return QStringLiteral("Today");
        if (day == _yesterday)
            return QStringLiteral("Yesterday");
        return QStringLiteral("Older");
    }

private:
    // The day a time's text begins with ("yyyy-MM-dd"); none for any other text.
    static std::optional<QDate> dayOf(const QString &text)
    {
        if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
            return std::nullopt;
        int digits[8];
        for (int i = 0, d = 0; i < 10; ++i) {
            if (i == 4 || i == 7)
                continue;
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            digits[d++] = c - u'0';
        }
        const QDate day(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                        digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
        return day.isValid() ? std::optional(day) : std::nullopt;
    }

    QDateTime _now;
    int _offset;
    qint64 _shift;
    qint64 _margin; // days
    QDate _today;
    QDate _yesterday;
};

} // namespace

QString timeSectionOf(const QString &createdTime, int serverOffsetMinutes, const QDateTime &now)
{
    return TimeSections(serverOffsetMinutes, now).of(createdTime);
}

std::vector<Section> categorize(const std::vector<Entry> &tabEntries, NotificationUserType userType,
                                NotificationGroupBy groupBy, QHash<QString, bool> &collapsed,
                                int serverOffsetMinutes, const QDateTime &now)
{
    const QString source = sourceIdOf(userType);
    const QString key = keyOf(groupBy);
    const TimeSections times(serverOffsetMinutes, now);
    std::vector<Section> sections;
    for (const Entry &entry : tabEntries) {
        if (entry->facts().sourceId != source)
            continue;
        QString name;
        if (groupBy == NotificationGroupBy::time) {
            name = times.of(entry->facts().createdTime);
        } else {
            name = entry->dataText(key);
            if (name.isEmpty())
                name = QStringLiteral("Unknown");
        }
        auto section =
            std::find_if(sections.begin(), sections.end(), [&](const Section &s) { return s.name == name; });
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
        // Each id read once, not at every comparison.
        std::vector<std::pair<QString, Entry>> keyed;
        keyed.reserve(section.entries.size());
        for (const Entry &entry : section.entries)
            keyed.emplace_back(entry->dataText(QStringLiteral("notification_id")), entry);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i)
            section.entries[i] = std::move(keyed[i].second);
    }
    return sections;
}

TabListing listTab(const std::vector<Entry> &list, int type, const Choices &choices,
                   QHash<QString, bool> &collapsed)
{
    const QString source = sourceIdOf(choices.userType);
    TabListing listing;
    for (const Entry &entry : list) {
        if (entry->facts().type != type)
            continue;
        if (entry->facts().sourceId == source)
            ++listing.total;
        listing.entries.push_back(entry);
    }
    listing.sections = categorize(listing.entries, choices.userType, choices.groupBy, collapsed,
                                  choices.serverOffsetMinutes, choices.now);
    return listing;
}

int pileInset(int position)
{
    return position >= 1 && position <= 5 ? 3 * position : 15;
}

} // namespace notification_grouping

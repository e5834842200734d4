#pragma once

// How a tab of the notification centre sorts its entries into sections: the
// user or admin source, the grouping choice, the section names ("Today",
// "Yesterday" and "Older" by the server time shifted into the device's zone,
// or a data text, "Unknown" when empty) and the piles of collapsed sections.
// Pure functions of the entries, the choices and a clock, so the rules can be
// checked without building the screen.

#include "app/data/model/fcm/app_remote_message_model.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

enum class NotificationUserType { user, admin };
enum class NotificationGroupBy { time, alertType, interface, deviceName, deviceType };

namespace notification_grouping {

using Entry = std::shared_ptr<AppRemoteMessageModel>;

struct Section {
    QString name;
    std::vector<Entry> entries;
};

// The "alert_source_id" a source keeps: "2" for user, "8" for admin.
QString sourceIdOf(NotificationUserType type);
// The choices in the selector's order, and those a tab (1 alerts, 2 reports) offers.
std::vector<NotificationGroupBy> allGroupings();
bool isOffered(NotificationGroupBy groupBy, int notificationType);

// "Today", "Yesterday" or "Older" for a server time: the time less the
// server's offset (minutes) plus the device's present offset (whole minutes,
// read from now), compared by calendar day with now. A time that does not
// read goes to "Older".
QString timeSectionOf(const QString &createdTime, int serverOffsetMinutes, const QDateTime &now);

// The non-empty sections of a tab's entries (newest first) of the chosen
// source, in the order their names first occur. A name seen for the first
// time starts collapsed (collapsed[name] = true); a collapsed section's
// entries are ordered by "notification_id" compared as texts.
std::vector<Section> categorize(const std::vector<Entry> &tabEntries, NotificationUserType userType,
                                NotificationGroupBy groupBy, QHash<QString, bool> &collapsed,
                                int serverOffsetMinutes, const QDateTime &now);

// What a tab (1 alerts, 2 reports) lists of the centre's list (newest
// first) under the choices: its entries of either source in the list's
// order, how many of them are of the chosen source, and their sections
// (categorize). Reads nothing but its arguments: it may run on a worker
// while the entries' facts are taken (AppRemoteMessageModel::facts).
struct Choices {
    NotificationUserType userType = NotificationUserType::user;
    NotificationGroupBy groupBy = NotificationGroupBy::time;
    int serverOffsetMinutes = 0;
    QDateTime now;
};
struct TabListing {
    std::vector<Entry> entries;
    int total = 0;
    std::vector<Section> sections;
};
TabListing listTab(const std::vector<Entry> &list, int type, const Choices &choices,
                   QHash<QString, bool> &collapsed);

// The inset from the left and the top of the tile at a position of a pile:
// 15 for position 0 and above 5, three times the position for 1 to 5.
int pileInset(int position);

} // namespace notification_grouping

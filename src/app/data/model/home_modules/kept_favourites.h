#pragma once

// The favourites of users whose rows another user's sign-in replaced. A menu
// box holds one row per key for every user of the server, so a sign-in of
// user B writes B's row over user A's under the same group id, and A's
// favourite flag would go with it. The replaced favourite is parked here,
// per box and user, and put back on A's row at A's next sign-in; B never
// sees it. The rows themselves stay as the box file format has them.
//
// Kept in the preferences under "kept_favourites_" + the box's name, as
// "user:key,key;user:key" (user 9 with groups 543 and 546: "9:543,546").
// Pieces that do not read as numbers are passed over.
//
// \code
//   KeptFavourites kept(preferences, box.getBoxName());
//   if (stored->userId != row->userId && stored->isFavourite)
//       kept.park(stored->userId, key);
//   if (kept.takeBack(row->userId, key))
//       row->isFavourite = true;
//   kept.save();
// \endcode

#include <QMap>
#include <QSet>
#include <QString>

class MySharedPreferences;

class KeptFavourites {
public:
    // Reads what is kept for the box.
    KeptFavourites(MySharedPreferences &preferences, const QString &boxName);

    static QString preferenceKey(const QString &boxName);

    void park(int userId, int key);
    // Whether the user had a favourite parked under the key; it is no longer
    // kept here (the user's row holds it again).
    bool takeBack(int userId, int key);

    // Writes the preference when something changed; removes it when nothing
    // is kept any more.
    void save();

    static QMap<int, QSet<int>> parse(const QString &text);
    static QString format(const QMap<int, QSet<int>> &kept);

private:
    MySharedPreferences &_preferences;
    QString _key;
    QMap<int, QSet<int>> _kept;
    bool _changed = false;
};

/*
 * Keeps a set of keys per user in memory, loaded from one preference at construction. park() and
 * takeBack() change only that memory and mark it changed; nothing reaches the preferences until
 * save() is called.
 */
#include "app/data/model/home_modules/kept_favourites.h"

#include "app/data/shared/my_shared_preferences.h"

#include <QStringList>

#include <algorithm>

// The initialisers rely on the declaration order in the class: _key must be set before _kept,
// which reads the preference under it.
KeptFavourites::KeptFavourites(MySharedPreferences &preferences, const QString &boxName)
    : _preferences(preferences), _key(preferenceKey(boxName)),
      _kept(parse(preferences.getString(_key).value_or(QString())))
{
}

QString KeptFavourites::preferenceKey(const QString &boxName)
{
    return QStringLiteral("kept_favourites_") + boxName;
}

void KeptFavourites::park(int userId, int key)
{
    QSet<int> &keys = _kept[userId];
    // Parking a key twice leaves _changed alone, so save() does not write for it.
    if (!keys.contains(key)) {
        keys.insert(key);
        _changed = true;
    }
}

bool KeptFavourites::takeBack(int userId, int key)
{
    const auto user = _kept.find(userId);
    if (user == _kept.end() || !user->remove(key))
        return false;
    // Dropping an emptied set lets save() see an empty map and remove the preference rather than
    // write an empty text.
    if (user->isEmpty())
        _kept.erase(user);
    _changed = true;
    return true;
}

void KeptFavourites::save()
{
    if (!_changed)
        return;
    if (_kept.isEmpty())
        _preferences.remove(_key);
    else
        _preferences.setString(_key, format(_kept));
    _changed = false;
}

// "9:543,x,546;bad;7:1:2" gives user 9 the keys 543 and 546: "x" is skipped alone, while "bad" has
// no colon and "7:1:2" one too many, so both entries are dropped whole.
QMap<int, QSet<int>> KeptFavourites::parse(const QString &text)
{
    QMap<int, QSet<int>> kept;
    for (const QString &entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList userAndKeys = entry.split(QLatin1Char(':'));
        bool userRead = false;
        const int user = userAndKeys.value(0).trimmed().toInt(&userRead);
        if (userAndKeys.size() != 2 || !userRead)
            continue;
        for (const QString &piece : userAndKeys[1].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool keyRead = false;
            const int key = piece.trimmed().toInt(&keyRead);
            if (keyRead)
                kept[user].insert(key);
        }
    }
    return kept;
}

QString KeptFavourites::format(const QMap<int, QSet<int>> &kept)
{
    QStringList entries;
    for (auto user = kept.cbegin(); user != kept.cend(); ++user) {
        if (user->isEmpty())
            continue;
        QList<int> keys(user->cbegin(), user->cend());
        // A QSet has no fixed order; sorting makes equal contents give equal text, with the users
        // already ascending from the QMap.
        std::sort(keys.begin(), keys.end());
        QStringList pieces;
        for (int key : keys)
            pieces << QString::number(key);
        entries << QString::number(user.key()) + QLatin1Char(':') + pieces.join(QLatin1Char(','));
    }
    return entries.join(QLatin1Char(';'));
}

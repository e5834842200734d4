/*
 * Keeps a small key-to-state table inside a single text preference. Each read parses that text
 * afresh and each change writes the whole of it back, so there is no cached copy to fall out of
 * step with the preferences. Unknown states pass through parsing and writing as raw text; they
 * become State::none only when a caller asks.
 */
#include "app/data/shared/secure_ledger.h"

#include "app/data/shared/my_shared_preferences.h"

#include <utility>
#include <vector>

namespace secure_ledger {
namespace {

// Each key with its state as written: an entry this version cannot read (a
// state a later one wrote) is kept as it is.
using Entries = std::vector<std::pair<QString, QString>>;

// "access_token=kept login_pass=owed"
Entries entries(const MySharedPreferences &preferences)
{
    Entries read;
    // The first '=' ends the key, the rest is the state: "a=b=c" gives "a" and "b=c", and a bare
    // "a" gives an empty state. A key must therefore contain neither a space nor '='.
    for (const QString &entry :
         preferences.get(pref_keys::secureStoreLedger).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        read.emplace_back(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    return read;
}

State stateOf(const QString &written)
{
    if (written == QLatin1String("kept"))
        return State::kept;
    if (written == QLatin1String("owed"))
        return State::owed;
    return State::none;
}

void store(MySharedPreferences &preferences, const Entries &entries)
{
    QStringList written;
    for (const auto &[key, state] : entries)
        written << (state.isEmpty() ? key : key + QLatin1Char('=') + state);
    // With no entries left the preference itself goes, so containsKey() does not report an empty
    // ledger.
    if (written.isEmpty())
        preferences.remove(QString::fromLatin1(pref_keys::secureStoreLedger.name));
    else
        preferences.set(pref_keys::secureStoreLedger, written.join(QLatin1Char(' ')));
}

} // namespace

State state(const MySharedPreferences &preferences, const QString &key)
{
    for (const auto &[name, state] : entries(preferences))
        if (name == key)
            return stateOf(state);
    return State::none;
}

void setState(MySharedPreferences &preferences, const QString &key, State state)
{
    // An unchanged state keeps its entry's place. Asking for none also leaves an unreadable entry
    // alone, since that already reads as none; kept or owed replaces it.
    if (secure_ledger::state(preferences, key) == state)
        return;
    Entries all = entries(preferences);
    // The changed key moves to the end, which gives owed() its order: giving up access_token in
    // "access_token=kept login_pass=owed" leaves "login_pass=owed access_token=owed".
    std::erase_if(all, [&key](const auto &entry) { return entry.first == key; });
    if (state != State::none)
        all.emplace_back(key, state == State::kept ? QStringLiteral("kept") : QStringLiteral("owed"));
    store(preferences, all);
}

QStringList owed(const MySharedPreferences &preferences)
{
    QStringList keys;
    for (const auto &[key, state] : entries(preferences))
        if (stateOf(state) == State::owed)
            keys << key;
    return keys;
}

} // namespace secure_ledger

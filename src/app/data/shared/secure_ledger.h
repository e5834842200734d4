#pragma once

// What the app knows of each key of the secure store, kept in the
// preferences (names and states only, never a value), so that it outlives
// the process:
// - kept: a store that outlives the process took the key's current value
//   (a keyring). A store that cannot be reached at a later start does not
//   make it "none stored": the keyring that holds it may answer again.
// - owed: the app gave the value up (a sign-out, a dropped session, a
//   password no longer remembered) and the store has not confirmed its
//   removal yet; it is asked again until it does.
// No entry: nothing is known to outlive the process (never written, written
// for one run only, or removed for sure). An entry this version cannot read
// counts as none and is kept as it is.

#include <QStringList>

class MySharedPreferences;

namespace secure_ledger {

enum class State { none, kept, owed };

State state(const MySharedPreferences &preferences, const QString &key);
void setState(MySharedPreferences &preferences, const QString &key, State state);
// The keys whose removal is owed, in the order they were given up.
QStringList owed(const MySharedPreferences &preferences);

} // namespace secure_ledger

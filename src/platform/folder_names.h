#pragma once

// Reading a folder through a descriptor, for walks that must not follow a
// link put in the folder or swapped in while they run.

#include <QByteArray>
#include <QList>

namespace platform {

#ifdef Q_OS_UNIX
// Adds the names in the folder open as fd to names ("." and ".." left out);
// false where the folder cannot be read. fd stays open and unmoved.
bool namesIn(int folder, QList<QByteArray> &names);
#endif

} // namespace platform

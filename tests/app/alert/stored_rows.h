#pragma once

// The server ids that the notification centre's entries and the alert
// stores hold, sorted, in memory and as a restart reads them from the
// stores' files; and the restart itself.

#include "app/alert/alert_env.h"

#include "app/helpers/box_functions.h"
#include "app/helpers/off_ui_thread.h"
#include "boxstore/box_store.h"
#include "support/app_globals.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace alerttest {

inline QList<qint64> sorted(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

inline QList<qint64> serverIdsOf(const std::vector<NotificationController::Entry> &entries)
{
    QList<qint64> ids;
    for (const auto &entry : entries)
        ids << NotificationController::serverIdOf(*entry).value_or(-1);
    return sorted(ids);
}

// The rows of a box as a restart reads them: its file, copied, opened afresh.
template <class T> QList<qint64> rowsOnDisk(const QString &path, const std::function<qint64(const T &)> &idOf)
{
    QTemporaryDir copy;
    const QString name = QFileInfo(path).completeBaseName();
    if (!QFile::copy(path, copy.filePath(QFileInfo(path).fileName())))
        return {-1};
    boxstore::BoxStore store(copy.path());
    for (auto &adapter : box_functions::recordAdapters())
        store.registerAdapter(std::move(adapter));
    QList<qint64> ids;
    for (const auto &row : store.openTypedBox<T>(name).values())
        ids << idOf(*row);
    return sorted(ids);
}

// Ends the application, once the work it handed to the worker has ended (a
// card reading its alert there, say), and starts it again over the same
// folder, shown, with the server's requests forgotten.
inline void restartApp(AlertEnv &env)
{
    QTRY_COMPARE(off_ui_thread::unfinished(), 0);
    env.app.reset();
    testsupport::resetAppGlobals();
    env.ops.server.clearRequests();
    env.runStartUp();
    env.showApp();
}

} // namespace alerttest

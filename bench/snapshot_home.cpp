// Writes a home folder in which the app starts with a server set up (code 12)
// and the given number of stored snapshots in that server's snapshot box, for
// `startup_bench --seed <folder>`: the start then opens the box as a user's
// start would.
//
//   snapshot_home <folder> <snapshots>

#include "app/constants/app_global.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/box_functions.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "snapshot_records.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: snapshot_home <folder> <snapshots>\n");
        return 2;
    }
    const QString home = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    constexpr int kServerCode = 12;
    {
        QDir().mkpath(home + QStringLiteral("/.config/Quenlith"));
        MySharedPreferences preferences(home + QStringLiteral("/.config/Quenlith/Brevalo.ini"));
        preferences.set(pref_keys::appVersionLast, app_global::kAppVersion);
        preferences.set(pref_keys::host, true);
        preferences.set(pref_keys::code, kServerCode);
        if (!preferences.save()) {
            std::fprintf(stderr, "could not write the preferences\n");
            return 1;
        }
    }
    boxstore::BoxStore store(home + QStringLiteral("/.local/share/Quenlith/Brevalo/") +
                             boxstore::kStoreFolderName);
    for (auto &adapter : box_functions::recordAdapters())
        store.registerAdapter(std::move(adapter));
    auto box = store.openBox(QStringLiteral("UserNotificationModelBoxV3_%1").arg(kServerCode));
    for (int from = 0; from < count; from += 1000) {
        std::vector<std::pair<boxstore::Key, boxstore::Value>> entries;
        for (int i = from; i < std::min(count, from + 1000); ++i)
            entries.emplace_back(i, bench_records::snapshot(i));
        box->putAll(entries);
    }
    std::printf("%d snapshots, %lld bytes: %s\n", count, box->writeOffset(), qPrintable(box->path()));
    return 0;
}

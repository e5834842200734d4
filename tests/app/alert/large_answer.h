#pragma once

// What the tests of large alert answers share: an answer of a few thousand
// alerts of about 2 KB each, what both alert stores hold and their files,
// the stores read again from their files, the moment a box begins a sliced
// write, the notification centre opened on screen, and the session ended
// while an answer is stored.

#include "app/alert/alert_env.h"
#include "support/waits.h"

#include "app/navigation/menu_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/view/notification/notification_view.h"
#include "boxstore/box_store.h"
#include "boxstore/box_test_support.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>
#include <vector>

namespace alerttest {

// Alerts of about 2 KB each: a few thousand fill several slices of a write.
constexpr int kLargeAnswerRows = 4000;
constexpr qint64 kFirstLargeId = 10001;

inline boost::json::array largeRows()
{
    std::string content;
    while (content.size() < 1500)
        content += "Current usage 512.4 kWh against a mean of 380.2 kWh on Chiller 2. ";
    boost::json::array rows;
    for (qint64 id = kFirstLargeId; id < kFirstLargeId + kLargeAnswerRows; ++id) {
        boost::json::object row = alertJson(id);
        row["alert_content"] = content;
        rows.push_back(std::move(row));
    }
    return rows;
}

inline std::shared_ptr<boxstore::Box> boxOf(const BoxHolder &holder)
{
    return core::Registry::find<boxstore::BoxStore>().box(holder.getBoxName());
}

inline QByteArray bytesOf(const boxstore::Box &box)
{
    QFile file(box.path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What both stores hold, of every user: the alert box's keys and the
// notification ids of the entries, each with its message id.
struct Held {
    std::vector<boxstore::Key> alertKeys;
    QStringList entries;
    bool operator==(const Held &) const = default;
};

// QCOMPARE's words for a difference: how many rows, the first and last of each.
inline char *toString(const Held &held)
{
    const auto ends = [](const QStringList &list) {
        return list.isEmpty() ? QString() : list.first() + QStringLiteral(" .. ") + list.last();
    };
    QStringList keys;
    for (const boxstore::Key &key : held.alertKeys)
        keys << key.toDebugString();
    return QTest::toString(QStringLiteral("%1 alerts (%2), %3 entries (%4)")
                               .arg(keys.size())
                               .arg(ends(keys))
                               .arg(held.entries.size())
                               .arg(ends(held.entries)));
}

inline Held heldBy(AlertEnv &env)
{
    Held held{boxOf(env.alerts())->keys(), {}};
    for (const boxstore::Value &value : boxOf(env.messages())->values())
        if (const auto entry = value.as<AppRemoteMessageModel>())
            held.entries << entry->dataText(QStringLiteral("notification_id")) + QLatin1Char('@') +
                                entry->messageId;
    held.entries.sort();
    return held;
}

// Both boxes read again from their files.
inline void reopen(AlertEnv &env)
{
    boxOf(env.alerts())->close();
    boxOf(env.messages())->close();
    QCoro::waitFor(env.alerts().openBox());
    QCoro::waitFor(env.messages().openBox());
}

inline NotificationView *openCentre(AlertEnv &env)
{
    openMenuPage(MenuPage::of(MenuPage::Kind::notifications));
    auto *page = qobject_cast<NotificationPage *>(env.current());
    if (!page)
        return nullptr;
    auto &controller = core::Registry::find<NotificationController>();
    testsupport::waitOrFail(
        [&controller] { return controller.status() != NotificationController::Status::loading; }, 10000);
    return page->view();
}

// Ends the signed-in session: a sign-out, or another user signed in.
inline void endSession(AlertEnv &env, bool signOut)
{
    if (signOut)
        env.prefs->set(pref_keys::login, false);
    else
        env.prefs->set(pref_keys::userId, 2);
}

// Ends the session as soon as box has taken a write's rows: it tells its
// listeners of them then.
inline void endSessionWhenTakenIn(AlertEnv &env, boxstore::Box &box, QObject *context, bool signOut)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&box, &boxstore::Box::changed, context, [&env, connection, signOut] {
        QObject::disconnect(*connection);
        endSession(env, signOut);
    });
}

} // namespace alerttest

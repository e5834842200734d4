// The hand-over folder between the background entry point and the running
// application: messages come out as they went in, oldest first, once; what
// is not a message is removed without stopping the others.

#include "app/firebase/push_inbox.h"
#include "support/test_case.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// With withNotification false the optional stays empty and has to come back empty. Otherwise the
// title follows the id and the body is a null QString, which compares equal to an empty one, so
// reading it back as "" passes.
platform::RemoteMessage message(const QString &id, bool withNotification = true)
{
    platform::RemoteMessage m;
    m.messageId = id;
    if (withNotification)
        m.notification = platform::RemoteMessage::Notification{QStringLiteral("Title ") + id, QString()};
    // Keys out of alphabetical order, a key with quotes and non-Latin text.
    m.data = {{"notification_type", "2"}, {"created_time", "2026-12-14 09:30:00"},
              {"device_name", QStringLiteral("مبرد \"2\"")}};
    return m;
}

// Data is compared as a list of pairs, so a changed order of keys fails as a changed value does. A
// failing QCOMPARE leaves this helper, not the calling test, which goes on to its next line.
void compareMessages(const platform::RemoteMessage &actual, const platform::RemoteMessage &expected)
{
    QCOMPARE(actual.messageId, expected.messageId);
    // A mismatch returns here, so the branch below does not dereference an empty
    // actual.notification.
    QCOMPARE(actual.notification.has_value(), expected.notification.has_value());
    if (expected.notification) {
        QCOMPARE(actual.notification->title, expected.notification->title);
        QCOMPARE(actual.notification->body, expected.notification->body);
    }
    QCOMPARE(actual.data, expected.data);
}

} // namespace

class TestPushInbox : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void messagesComeOutAsTheyWentIn()
    {
        QTemporaryDir dir;
        PushInbox inbox(dir.path());
        QVERIFY(inbox.take().empty()); // no folder yet
        const QList<platform::RemoteMessage> sent{message("a"), message("b", false), message("c")};
        for (const auto &m : sent) {
            QVERIFY(inbox.deliver(m));
            QTest::qWait(2); // distinct milliseconds in the names
        }
        const QFileInfo file(QDir(inbox.folder()).entryInfoList(QDir::Files).first());
        // The mask keeps three bits of the mode: 0600 leaves nothing and passes, 0644 leaves
        // ReadGroup and ReadOther and fails.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        const auto taken = inbox.take();
        QCOMPARE(taken.size(), size_t(3));
        for (int i = 0; i < 3; ++i)
            compareMessages(taken[size_t(i)], sent[i]);
        // The first take() consumed the files, so nothing is handed out twice.
        QVERIFY(inbox.take().empty());
    }

    void whatIsNoMessageIsRemoved_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"message_id\": ");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("id not a text") << QByteArray("{\"message_id\": 4, \"notification\": null, \"data\": []}");
        // The id is well formed here, so the pair with three members is the sole reason for
        // refusal.
        QTest::newRow("pair of three") << QByteArray("{\"message_id\": \"x\", \"notification\": null, \"data\": [[\"a\", \"b\", \"c\"]]}");
        QTest::newRow("value not a text") << QByteArray("{\"message_id\": \"x\", \"notification\": null, \"data\": [[\"a\", 1]]}");
        QTest::newRow("title missing") << QByteArray("{\"message_id\": \"x\", \"notification\": {\"body\": \"\"}, \"data\": []}");
        // The JSON is well formed. The padding alone is kMaxFileBytes long, so the text around it
        // takes the file past the limit.
        QTest::newRow("too large") << QByteArray("{\"message_id\": \"x\", \"notification\": null, \"data\": [], \"pad\": \"") +
                                          QByteArray(PushInbox::kMaxFileBytes, 'x') + QByteArray("\"}");
    }
    void whatIsNoMessageIsRemoved()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        PushInbox inbox(dir.path());
        // Delivered first because this creates the folder; the two files below could not be opened
        // in it otherwise.
        QVERIFY(inbox.deliver(message("first")));
        // By name this sorts ahead of a file named after the present time, so a reader going in
        // name order has to get past it to reach "first".
        QFile bad(QDir(inbox.folder()).filePath(QStringLiteral("0000000000000001-bad.json")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(content);
        bad.close();
        // A file still being written has another suffix and stays.
        QFile partial(QDir(inbox.folder()).filePath(QStringLiteral("0000000000000002-x.json.tmp")));
        // Opening and closing leaves an empty file, which would be no message either if its suffix
        // did not exclude it.
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.close();

        const auto taken = inbox.take();
        QCOMPARE(taken.size(), size_t(1));
        compareMessages(taken[0], message("first"));
        QVERIFY(!bad.exists());
        QVERIFY(partial.exists());
    }
};

QTEST_MAIN(TestPushInbox)
#include "test_push_inbox.moc"

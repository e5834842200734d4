// Pictures fetched by address: a picture over the size limit is refused
// whether its length is announced or only seen while it streams, and is not
// fetched again; a picture that trickles in past the deadline is given up;
// each failure says why; a cached picture is fetched once in a run, decoded
// no larger than the box it is drawn in.

#include "app/l10n/app_localizations.h"
#include "app/ui/widget/network_image_loader.h"
#include "support/ops_fixture.h"
#include "support/photo_bytes.h"
#include "support/png_bytes.h"
#include "support/test_case.h"

#include <QBuffer>
#include <QTest>

using namespace std::chrono_literals;
using Failure = NetworkImageLoader::Failure;

Q_DECLARE_METATYPE(ops::Reply)

namespace {

ops::Reply picture(QByteArray body)
{
    ops::Reply reply{200, std::move(body)};
    reply.contentType = "image/png";
    return reply;
}

ops::Reply photo(QByteArray body)
{
    ops::Reply reply{200, std::move(body)};
    reply.contentType = "image/jpeg";
    return reply;
}

} // namespace

class NetworkImageLoaderTest : public testsupport::TestCase {
    Q_OBJECT

private:
    // Loads the address once and waits for the result.
    std::optional<NetworkImageLoader::Result> load(const QString &path, bool cached = false,
                                                   const NetworkImageLoader::Box &box = {})
    {
        std::optional<NetworkImageLoader::Result> result;
        QObject context;
        NetworkImageLoader::load(QUrl(QStringLiteral("https://") + _ops.host() + path), box, cached, &context,
                                 [&result](const NetworkImageLoader::Result &r) { result = r; });
        if (!QTest::qWaitFor([&result] { return result.has_value(); }, 60000))
            return std::nullopt;
        return result;
    }

    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const ops::RecordedRequest &request : _ops.server.requests())
            count += request.path == path;
        return count;
    }

    testsupport::OpsFixture _ops;
    int _row = 0;

private slots:
    void init()
    {
        _ops.server.clearOverrides();
        _ops.server.clearRequests();
        NetworkImageLoader::limits() = {16 * 1024, 5s};
    }

    void cleanupTestCase() { NetworkImageLoader::limits() = {}; }

    void answers_data()
    {
        QTest::addColumn<ops::Reply>("reply");
        QTest::addColumn<int>("failure");
        const QByteArray small = testsupport::pngBytes(40, 20);
        const QByteArray large =
            testsupport::pngBytes(40, 20) + QByteArray(64 * 1024, 'x'); // a picture, then more

        QTest::newRow("within the limit") << picture(small) << int(Failure::none);
        QTest::newRow("exactly the limit")
            << picture(small + QByteArray(16 * 1024 - small.size(), '\0')) << int(Failure::none);
        // Refused on the announcement alone: only a little of the body comes.
        ops::Reply announced = picture(large);
        announced.cutAfter = 1000;
        QTest::newRow("length announced over the limit") << announced << int(Failure::tooLarge);
        ops::Reply unannounced = picture(large);
        unannounced.announceLength = false;
        QTest::newRow("no length, streams over the limit") << unannounced << int(Failure::tooLarge);
        ops::Reply trickle = picture(large);
        trickle.announceLength = false;
        trickle.dripBytes = 4096;
        trickle.dripMs = 1;
        QTest::newRow("no length, trickles over the limit") << trickle << int(Failure::tooLarge);
        ops::Reply shortUnannounced = picture(small);
        shortUnannounced.announceLength = false;
        QTest::newRow("no length, within the limit") << shortUnannounced << int(Failure::none);
        QTest::newRow("not a picture") << picture("<html>hello</html>") << int(Failure::notAPicture);
        QTest::newRow("not found") << ops::Reply::json(R"({"status":false})", 404)
                                   << int(Failure::unreachable);
    }

    void answers()
    {
        QFETCH(ops::Reply, reply);
        QFETCH(int, failure);
        const QString path = QStringLiteral("/assets/tests/answer%1.png").arg(++_row);
        _ops.server.setReply("GET", path, reply);
        const auto result = load(path);
        QVERIFY(result);
        QCOMPARE(int(result->failure), failure);
        QCOMPARE(result->image.isNull(), failure != int(Failure::none));
    }

    // The refusal is remembered: the same address fails again at once,
    // cached or not, without asking the server.
    void aRefusedPictureIsFetchedOnce()
    {
        const QString path = QStringLiteral("/assets/tests/refused.png");
        _ops.server.setReply("GET", path, picture(QByteArray(64 * 1024, 'x')));
        QCOMPARE(int(load(path)->failure), int(Failure::tooLarge));
        QCOMPARE(int(load(path)->failure), int(Failure::tooLarge));
        QCOMPARE(int(load(path, true)->failure), int(Failure::tooLarge));
        QCOMPARE(requestsTo(path), 1);
    }

    // The limit the application runs with when no test sets one: a picture of
    // 8 MB is shown, one byte more is refused on its announced length.
    void theDefaultLimitIsEightMegabytes_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("failure");
        QTest::newRow("8 MB") << qint64(8) * 1024 * 1024 << int(Failure::none);
        QTest::newRow("8 MB and one byte") << qint64(8) * 1024 * 1024 + 1 << int(Failure::tooLarge);
    }

    void theDefaultLimitIsEightMegabytes()
    {
        QFETCH(qint64, size);
        QFETCH(int, failure);
        NetworkImageLoader::limits() = {};
        const QByteArray small = testsupport::pngBytes(40, 20);
        ops::Reply reply = picture(small + QByteArray(size - small.size(), '\0'));
        if (failure == int(Failure::tooLarge))
            reply.cutAfter = 1000; // refused on the announcement, before the body
        const QString path = QStringLiteral("/assets/tests/default%1.png").arg(++_row);
        _ops.server.setReply("GET", path, reply);
        const auto result = load(path);
        QVERIFY(result);
        QCOMPARE(int(result->failure), failure);
    }

    // The transfer time-out restarts with every piece; the deadline does not.
    void aTrickleIsGivenUpAtTheDeadline()
    {
        NetworkImageLoader::limits().deadline = 300ms;
        ops::Reply trickle = picture(testsupport::pngBytes(40, 20) + QByteArray(1024, '\0'));
        trickle.dripBytes = 16;
        trickle.dripMs = 100; // ten seconds in all, a piece every 0.1 s
        const QString path = QStringLiteral("/assets/tests/trickle.png");
        _ops.server.setReply("GET", path, trickle);
        const auto result = load(path);
        QVERIFY(result);
        QCOMPARE(int(result->failure), int(Failure::unreachable));
    }

    // A cached picture is asked for once in a run: the requests made while
    // it is coming wait for that fetch (not for whoever asked first), and
    // later ones are answered from memory, each in a later turn, never
    // inside the call.
    void aPictureIsFetchedOncePerRun()
    {
        const QString path = QStringLiteral("/assets/tests/once.png");
        const QUrl url(QStringLiteral("https://") + _ops.host() + path);
        _ops.server.setReply("GET", path, picture(testsupport::pngBytes(40, 20)));
        _ops.server.holdAnswers(path);
        QList<QSize> answered;
        const auto record = [&answered](const NetworkImageLoader::Result &result) {
            answered << result.image.size();
        };
        QObject second;
        auto first = std::make_unique<QObject>();
        auto gone = std::make_unique<QObject>();
        NetworkImageLoader::load(url, {}, true, first.get(), record);
        QTRY_COMPARE(_ops.server.heldAnswers(path), 1);
        NetworkImageLoader::load(url, {}, true, gone.get(), [](const NetworkImageLoader::Result &) {
            QFAIL("an answer for a context that is gone");
        });
        NetworkImageLoader::load(url, {}, true, &second, record);
        gone.reset();
        first.reset(); // the fetch goes on for the one still waiting
        _ops.server.releaseAnswers(path);
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(answered.first(), QSize(40, 20));
        QCOMPARE(requestsTo(path), 1);

        NetworkImageLoader::load(url, {}, true, &second, record);
        QCOMPARE(answered.size(), 1);
        QTRY_COMPARE(answered.size(), 2);
        QCOMPARE(answered.last(), QSize(40, 20));
        QCOMPARE(requestsTo(path), 1);

        QVERIFY(!load(path, false)->image.isNull());
        QCOMPARE(requestsTo(path), 2);
    }

    // A picture is decoded no larger than the box it is drawn in: a photo
    // of 4000 x 3000 shown in a box 300 wide is kept 300 wide.
    void aLargePictureIsDecodedAtItsBox()
    {
        NetworkImageLoader::limits() = {};
        const QString path = QStringLiteral("/assets/tests/photo.jpg");
        _ops.server.setReply("GET", path, photo(testsupport::jpegPhoto(4000, 3000)));
        const auto result = load(path, true, {300, 0});
        QVERIFY(result);
        QCOMPARE(int(result->failure), int(Failure::none));
        QCOMPARE(result->image.size(), QSize(300, 225));
    }

    // What is kept of a picture is what its box needs, so that twelve photos
    // of 4000 x 3000 (48 MB each, decoded whole) fit in what the loader keeps:
    // asked for again in the run, the first asks the server nothing. A box
    // that needs fewer pixels is answered from them too; one that needs more
    // fetches the address again, once.
    void twelveLargePicturesAreFetchedOnce()
    {
        NetworkImageLoader::limits() = {};
        const auto path = [](int i) { return QStringLiteral("/assets/tests/twelve%1.jpg").arg(i); };
        for (int i = 0; i < 12; ++i) {
            _ops.server.setReply("GET", path(i), photo(testsupport::jpegPhoto(4000, 3000, i)));
            const auto result = load(path(i), true, {600, 450});
            QVERIFY(result);
            QCOMPARE(result->image.size(), QSize(600, 450));
        }
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(load(path(i), true, {600, 450})->image.size(), QSize(600, 450));
            QCOMPARE(requestsTo(path(i)), 1);
        }
        QCOMPARE(load(path(0), true, {300, 0})->image.size(), QSize(300, 225));
        QCOMPARE(requestsTo(path(0)), 1);
        QCOMPARE(load(path(0), true, {1200, 0})->image.size(), QSize(1200, 900));
        QCOMPARE(requestsTo(path(0)), 2);
        QCOMPARE(load(path(0), true, {600, 450})->image.size(), QSize(600, 450));
        QCOMPARE(requestsTo(path(0)), 2);
    }

    // Requests for the same address while it is coming wait for one fetch,
    // decoded for the largest of their boxes; each gets its own size.
    void waitingRequestsShareOneFetchAtTheLargestBox()
    {
        NetworkImageLoader::limits() = {};
        const QString path = QStringLiteral("/assets/tests/shared.jpg");
        const QUrl url(QStringLiteral("https://") + _ops.host() + path);
        _ops.server.setReply("GET", path, photo(testsupport::jpegPhoto(4000, 3000)));
        _ops.server.holdAnswers(path);
        QObject context;
        QList<QSize> small;
        QList<QSize> large;
        NetworkImageLoader::load(url, {100, 0}, true, &context,
                                 [&small](const NetworkImageLoader::Result &r) { small << r.image.size(); });
        QTRY_COMPARE(_ops.server.heldAnswers(path), 1);
        NetworkImageLoader::load(url, {800, 0}, true, &context,
                                 [&large](const NetworkImageLoader::Result &r) { large << r.image.size(); });
        _ops.server.releaseAnswers(path);
        QTRY_COMPARE(small.size() + large.size(), 2);
        QCOMPARE(small, QList<QSize>{QSize(100, 75)});
        QCOMPARE(large, QList<QSize>{QSize(800, 600)});
        QCOMPARE(requestsTo(path), 1);
    }

    // An uncached load asks the server every time; the picture it gets
    // serves the cached requests that follow.
    void anUncachedPictureServesTheCachedRequests()
    {
        const QString path = QStringLiteral("/assets/tests/uncached.png");
        _ops.server.setReply("GET", path, picture(testsupport::pngBytes(40, 20)));
        QVERIFY(!load(path, false)->image.isNull());
        QVERIFY(!load(path, false)->image.isNull());
        QCOMPARE(requestsTo(path), 2);
        QCOMPARE(load(path, true)->image.size(), QSize(40, 20));
        QCOMPARE(requestsTo(path), 2);
    }

    // A failure is not kept: the next request asks the server again, and
    // gets the picture once there is one.
    void aFailureIsAskedForAgain_data()
    {
        QTest::addColumn<ops::Reply>("reply");
        QTest::newRow("not found") << ops::Reply::json(R"({"status":false})", 404);
        QTest::newRow("not a picture") << picture("<html>hello</html>");
    }
    void aFailureIsAskedForAgain()
    {
        QFETCH(ops::Reply, reply);
        const QString path = QStringLiteral("/assets/tests/again%1.png").arg(++_row);
        _ops.server.setReply("GET", path, reply);
        QVERIFY(load(path, true)->image.isNull());
        _ops.server.setReply("GET", path, picture(testsupport::pngBytes(40, 20)));
        QCOMPARE(load(path, true)->image.size(), QSize(40, 20));
        QCOMPARE(requestsTo(path), 2);
    }

    void failuresSayWhy_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << int(Failure::none) << QString();
        QTest::newRow("too large") << int(Failure::tooLarge)
                                   << QStringLiteral("The picture is too large to be shown.");
        QTest::newRow("not a picture")
            << int(Failure::notAPicture) << QStringLiteral("The file is not a picture that can be shown.");
        QTest::newRow("unreachable") << int(Failure::unreachable)
                                     << QStringLiteral("The picture could not be loaded.");
        QTest::newRow("no address") << int(Failure::notAnAddress)
                                    << QStringLiteral("The picture could not be loaded.");
    }

    void failuresSayWhy()
    {
        QFETCH(int, failure);
        QFETCH(QString, text);
        const auto texts = lookupAppLocalizations(QLocale(QLocale::English));
        QCOMPARE(NetworkImageLoader::describe(Failure(failure), *texts), text);
    }
};

QTEST_MAIN(NetworkImageLoaderTest)
#include "test_network_image_loader.moc"

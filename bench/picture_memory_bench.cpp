// Memory of a definition's history whose snapshots show large photos: twelve
// photos of 4000 x 3000 (JPEG of about 7 MB each, 46.9 MiB each decoded
// whole) in the nine snapshots of one dashboard, each snapshot's two HTML
// picture widgets naming two of them by address on the local operations
// server (the newest snapshot's on the definition's card of the list too).
// The bench serves them; each run is a process of its own (offscreen, a home
// folder of its own, signed in, the window 1366 x 900), so that its memory is
// the app's alone: the Dashboards list opened and left to
// settle, its pictures shown, and its resident memory taken; then the
// definition's history opened five times, each time both pages of every
// card's carousel shown, and closed back to the list; the resident memory
// taken again once the pictures' worker is idle and the freed memory given
// back. Printed: both figures, the difference, and how many times the
// server was asked for each photo; the medians of the runs on lines of
// their own with their goals (at most 150 MB more than on the list, each
// photo asked for once).
//
//   picture_memory_bench [--runs N]   N runs (3 by default)

#include "bench_start_up.h"
#include "bench_support.h"
#include "local_server.h"

#include "app/app_root.h"
#include "app/helpers/off_ui_thread.h"
#include "app/helpers/picture_decoding.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/dashboard/snapshot_card.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/widget/carousel.h"
#include "app/ui/widget/safe_html_browser.h"
#include "boxstore/let_go.h"
#include "support/ops_fixture.h"
#include "support/photo_bytes.h"
#include "support/photo_history.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench_support::median;
using bench_support::settle;

constexpr int kPhotos = testsupport::kHistoryPhotos;
constexpr int kOpenings = 5;
constexpr qint64 kGoalKiB = 150 * 1000 * 1000 / 1024;

using testsupport::photoPath;

bool waitFor(const std::function<bool()> &done)
{
    return bench_support::runEventsUntil(done, 180000, "The road did not end within three minutes");
}

// A photo of 4000 x 3000 whose grain is coarse enough that the JPEG takes about 7 MB.
QByteArray photo(int seed)
{
    return testsupport::jpegPhoto(4000, 3000, seed, 95, 41);
}

// The fixtures of the server at origin: the definition's snapshots with two
// of the photos each, the photos (in the folder photos) beside them.
bool writeFixtures(const QString &folder, const QString &photos, const QString &origin)
{
    QDir(folder).mkpath(QStringLiteral("assets"));
    return QFile::link(photos, folder + QStringLiteral("/assets/photos")) &&
           testsupport::writePhotoHistory(folder, origin);
}

// Every HTML picture shown in the window has come.
bool picturesShown(QWidget *window)
{
    for (SafeHtmlBrowser *browser : window->findChildren<SafeHtmlBrowser *>()) {
        if (!browser->isVisible())
            continue;
        for (const QUrl &url : browser->requestedResources())
            if (url.scheme() == QLatin1String("https") &&
                browser->document()->resource(QTextDocument::ImageResource, url).isNull())
                return false;
    }
    return true;
}

// The window shows its pictures, no work is in flight, the freed memory is given back.
bool settled(QMainWindow *window)
{
    if (!waitFor([window] {
            return picturesShown(window) && off_ui_thread::unfinished() == 0 &&
                   picture_decoding::pool().activeThreadCount() == 0;
        }))
        return false;
    settle(window);
    return boxstore::waitUntilMemoryGivenBack(60000);
}

// One run in this process against the server at host: prints "list-KiB after-KiB".
int runOnce(const QString &host)
{
    bench_support::Session session(true, host);
    App app;
    app.window()->resize(1366, 900);
    app.show();
    settle(app.window());
    navigation::Navigator &navigator = app.navigator();
    openMenuPage(MenuPage::list(QStringLiteral("Dashboards"), 1));
    QWidget *list = nullptr;
    // The definition's history link on the list (its nine snapshots).
    const auto historyLink = [&]() -> QAbstractButton * {
        for (auto *link : list->findChildren<QAbstractButton *>(QStringLiteral("historyLink")))
            if (link->text().contains(QLatin1String("(9)")))
                return link;
        return nullptr;
    };
    if (!waitFor([&] {
            list = navigator.current();
            return historyLink() != nullptr;
        }) ||
        !settled(app.window()))
        return 1;
    const qint64 onList = bench_support::statusKiB("VmRSS:");

    for (int opening = 0; opening < kOpenings; ++opening) {
        historyLink()->click();
        auto *history = qobject_cast<UserNotificationView *>(navigator.current());
        if (!history || !waitFor([history] { return history->cards().size() == 9; }))
            return 1;
        for (int page : {0, 1}) {
            for (SnapshotCard *card : history->cards())
                if (auto *carousel = card->findChild<Carousel *>())
                    carousel->setCurrentPage(page, false);
            if (!waitFor([&] { return picturesShown(app.window()); }))
                return 1;
            settle(app.window());
        }
        navigator.pop();
        if (!waitFor([&] { return navigator.current() == list && historyLink(); }))
            return 1;
    }
    if (!settled(app.window()))
        return 1;
    const qint64 after = bench_support::statusKiB("VmRSS:");
    std::printf("%lld %lld\n", static_cast<long long>(onList), static_cast<long long>(after));
    std::fflush(stdout);
    return 0;
}

// Runs the child until it ends, serving its requests meanwhile; its output,
// or nothing when it failed.
QByteArray runChild(const QStringList &arguments, const QString &home)
{
    QProcess child;
    child.setProcessEnvironment(bench_support::homeEnvironment(home));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForStarted())
        return {};
    if (child.state() != QProcess::NotRunning)
        loop.exec();
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? child.readAllStandardOutput()
                                                                               : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList arguments = bench_support::offscreenArguments(argc, argv);
    QApplication application(argc, argv);
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--child")); at >= 0) {
        bench_support::trustAsSystemAuthority(QSslCertificate::fromPath(arguments.value(at + 2)));
        return runOnce(arguments.value(at + 1));
    }

    const qsizetype runsAt = arguments.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt >= 0 ? std::max(1, arguments.value(runsAt + 1).toInt()) : 3;
    QTemporaryDir photos;
    qint64 sent = 0;
    for (int i = 0; i < kPhotos; ++i) {
        const QByteArray bytes = photo(i);
        sent += bytes.size();
        QFile file(photos.filePath(QStringLiteral("photo%1.jpg").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    std::printf("%d photos of 4000 x 3000, %.1f MB of JPEG each on average, %.1f MiB each decoded whole\n",
                kPhotos, double(sent) / kPhotos / 1e6, 4000.0 * 3000 * 4 / (1024 * 1024));

    testsupport::OpsFixture ops;
    QTemporaryDir fixtures;
    if (!writeFixtures(fixtures.path(), photos.path(), QStringLiteral("https://") + ops.host()))
        return 1;
    ops.server.setFixtureDir(fixtures.path());
    const QString authority = fixtures.filePath(QStringLiteral("authority.pem"));
    QFile pem(authority);
    if (!pem.open(QIODevice::WriteOnly) || pem.write(ops.server.identity().ca.toPem()) < 0)
        return 1;
    pem.close();

    std::vector<qint64> onList, after, added;
    int mostAsked = 0;
    for (int run = 0; run < runs; ++run) {
        ops.server.clearRequests();
        QTemporaryDir home;
        const QList<QByteArray> figures =
            runChild({QStringLiteral("--child"), ops.host(), authority}, home.path()).trimmed().split(' ');
        if (figures.size() != 2) {
            std::fprintf(stderr, "run %d failed\n", run + 1);
            return 1;
        }
        onList.push_back(figures[0].toLongLong());
        after.push_back(figures[1].toLongLong());
        added.push_back(after.back() - onList.back());
        QStringList asked;
        for (int photo = 0; photo < kPhotos; ++photo) {
            int count = 0;
            for (const ops::RecordedRequest &request : ops.server.requests())
                count += request.path == photoPath(photo);
            asked << QString::number(count);
            mostAsked = std::max(mostAsked, count);
        }
        std::printf("run %d: on the list %.1f MiB, after %d openings of the history %.1f MiB (%+.1f MiB); "
                    "requests per photo: %s\n",
                    run + 1, onList.back() / 1024.0, kOpenings, after.back() / 1024.0, added.back() / 1024.0,
                    qPrintable(asked.join(QLatin1Char(' '))));
    }
    std::printf("resident memory on the list %.1f MiB, after %d openings of the history %.1f MiB, medians\n",
                median(onList) / 1024.0, kOpenings, median(after) / 1024.0);
    std::printf("added by %d openings of the history: %.1f MiB (goal at most %.1f MiB, 150 MB)\n", kOpenings,
                median(added) / 1024.0, kGoalKiB / 1024.0);
    std::printf("requests for one photo over a run: at most %d (goal 1)\n", mostAsked);
    return 0;
}

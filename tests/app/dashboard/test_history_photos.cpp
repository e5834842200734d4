// A definition's history whose snapshots show large photos through their
// HTML picture widgets, in the running application against the local
// operations server: each photo is decoded at the size its card draws it,
// each address is fetched once in the run, and a card's carousel shows one
// whole page at a time.

#include "app/root/app_env.h"
#include "support/ops_fixture.h"
#include "support/photo_bytes.h"
#include "support/photo_history.h"
#include "support/screenshot.h"
#include "support/test_case.h"
#include "support/waits.h"

#include "app/constants/app_global.h"
#include "app/navigation/menu_page.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/dashboard/load_full_notification_image_view.h"
#include "app/ui/view/dashboard/on_demand_user_notification_list_view.h"
#include "app/ui/view/dashboard/snapshot_card.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/widget/carousel.h"
#include "app/ui/widget/safe_html_browser.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>

namespace {

constexpr qint64 kDefinition = testsupport::kPhotoDefinition;
constexpr int kPhotos = testsupport::kHistoryPhotos;
// The photos are decoded on the pictures' worker, two at a time: on a busy
// machine (or with the worker started late) a screen of them takes a while.
constexpr int kPicturesMs = 60000;

using testsupport::photoPath;

// The fixtures with the definition's snapshots each showing two of twelve
// photos of 4000 x 3000 (the newest, the definition's card too), the photos
// among the pictures the server sends.
class PhotoFixtures {
public:
    explicit PhotoFixtures(const QString &host, QSize size = QSize(4000, 3000))
    {
        QDir(_dir.path()).mkpath(QStringLiteral("assets/photos"));
        for (int photo = 0; photo < kPhotos; ++photo) {
            QFile file(_dir.path() + photoPath(photo));
            if (file.open(QIODevice::WriteOnly))
                file.write(testsupport::jpegPhoto(size.width(), size.height(), photo));
        }
        if (!testsupport::writePhotoHistory(_dir.path(), QStringLiteral("https://") + host))
            qWarning("the photo history's fixtures were not written");
    }

    QString path() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
};

class PhotoEnv : public apptest::AppEnv {
public:
    explicit PhotoEnv(QSize size = QSize(1366, 900))
    {
        ops.server.setFixtureDir(fixtures.path());
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        runStartUp();
        showApp(size);
    }

    OnDemandUserNotificationListPage *openList()
    {
        openMenuPage(MenuPage::list(QStringLiteral("Dashboards"), 1));
        auto *page = qobject_cast<OnDemandUserNotificationListPage *>(current());
        if (page)
            testsupport::waitOrFail([page] { return page->controller().status().is(LoadState::success); },
                                    10000);
        return page;
    }

    int fetches(int photo) const
    {
        int count = 0;
        for (const ops::RecordedRequest &request : ops.server.requests())
            count += request.path == photoPath(photo);
        return count;
    }

    testsupport::OpsFixture ops;
    PhotoFixtures fixtures{ops.host()};
};

DefinitionCard *photoCard(OnDemandUserNotificationListPage *page)
{
    for (DefinitionCard *card : page->view()->cards())
        if (card->record()->notificationId == kDefinition)
            return card;
    return nullptr;
}

// The Dashboards list opened and the definition's history opened from it,
// as the user opens it; null (the test failed) if either never loaded.
UserNotificationView *openHistory(PhotoEnv &env)
{
    OnDemandUserNotificationListPage *page = env.openList();
    if (!page)
        return nullptr;
    if (!testsupport::waitOrFail([page] { return photoCard(page) != nullptr; }, 10000))
        return nullptr;
    QTest::mouseClick(photoCard(page)->historyLink(), Qt::LeftButton);
    auto *history = qobject_cast<UserNotificationView *>(env.current());
    if (history)
        testsupport::waitOrFail([history] { return history->controller().status().is(LoadState::success); },
                                10000);
    return history;
}

// The picture a browser shows of its one web picture; null before it comes.
QImage shownPicture(SafeHtmlBrowser *browser)
{
    for (const QUrl &url : browser->requestedResources())
        if (url.scheme() == QLatin1String("https"))
            return browser->document()->resource(QTextDocument::ImageResource, url).value<QImage>();
    return {};
}

// The browsers shown on the current pages of the cards' carousels.
QList<SafeHtmlBrowser *> shownBrowsers(const QList<SnapshotCard *> &cards)
{
    QList<SafeHtmlBrowser *> shown;
    for (SnapshotCard *card : cards)
        for (SafeHtmlBrowser *browser : card->findChildren<SafeHtmlBrowser *>())
            if (browser->isVisible())
                shown << browser;
    return shown;
}

bool allShowTheirPictures(const QList<SnapshotCard *> &cards)
{
    const QList<SafeHtmlBrowser *> shown = shownBrowsers(cards);
    return !shown.isEmpty() && std::all_of(shown.begin(), shown.end(),
                                           [](SafeHtmlBrowser *b) { return !shownPicture(b).isNull(); });
}

// Turns every card's carousel to the page, at once.
void turnTo(const QList<SnapshotCard *> &cards, int page)
{
    for (SnapshotCard *card : cards)
        if (auto *carousel = card->findChild<Carousel *>())
            carousel->setCurrentPage(page, false);
}

} // namespace

class TestHistoryPhotos : public testsupport::TestCase {
    Q_OBJECT

    static void looks()
    {
        QTest::addColumn<QString>("look");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("arabic") << QStringLiteral("arabic");
    }

    static void takeLook(PhotoEnv &env, const QString &look)
    {
        core::Locator::get<MyTheme>().switchTheme(look != QLatin1String("light"));
        if (look == QLatin1String("arabic")) {
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
            QTRY_COMPARE(env.app->window()->layoutDirection(), Qt::RightToLeft);
        }
    }

private slots:
    // Each photo is decoded no larger than its card draws it (the text's
    // width and the page's height, at the screen's ratio), and a card's page
    // shows all of its block, the photo whole, nothing of the next page.
    void aCardShowsItsPhotoWholeAtItsSize_data() { looks(); }
    void aCardShowsItsPhotoWholeAtItsSize()
    {
        QFETCH(QString, look);
        PhotoEnv env;
        takeLook(env, look);
        UserNotificationView *history = openHistory(env);
        QVERIFY(history);
        QTRY_VERIFY_WITH_TIMEOUT(allShowTheirPictures(history->cards()), kPicturesMs);
        testsupport::shoot(env.app->window(), QStringLiteral("history_photos_") + look);
        const QList<SafeHtmlBrowser *> shown = shownBrowsers(history->cards());
        QCOMPARE(shown.size(), history->cards().size());
        for (SafeHtmlBrowser *browser : shown) {
            const QImage picture = shownPicture(browser);
            const qreal ratio = browser->devicePixelRatioF();
            QVERIFY2(picture.width() <= qCeil(browser->viewport()->width() * ratio) &&
                         picture.height() <= qCeil(browser->pictureHeight() * ratio),
                     qPrintable(QStringLiteral("%1 x %2 in a text %3 wide, %4 high")
                                    .arg(picture.width())
                                    .arg(picture.height())
                                    .arg(browser->viewport()->width())
                                    .arg(browser->pictureHeight())));
            QVERIFY(picture.sizeInBytes() < 4000 * 3000 * 4 / 100);
            // The page is all in view: its block does not scroll, and the
            // page stands where the carousel shows it.
            auto *scroll =
                qobject_cast<QScrollArea *>(browser->parentWidget()->parentWidget()->parentWidget());
            QVERIFY(scroll);
            QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
            QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
            auto *carousel = qobject_cast<Carousel *>(scroll->parentWidget()->parentWidget());
            QVERIFY(carousel);
            QCOMPARE(scroll->pos(), QPoint(0, 0));
            QCOMPARE(scroll->width(), scroll->parentWidget()->width());
            QCOMPARE(carousel->page(carousel->currentPage()), static_cast<QWidget *>(scroll));
        }
    }

    // Opening the history five times, every page of every card shown each
    // time, and going back to the list in between, asks the server for each
    // photo once.
    void eachPhotoIsFetchedOnceInTheRun()
    {
        PhotoEnv env;
        for (int opening = 0; opening < 5; ++opening) {
            UserNotificationView *history = openHistory(env);
            QVERIFY(history);
            for (int shown : {0, 1}) {
                QTRY_VERIFY(!history->cards().isEmpty());
                turnTo(history->cards(), shown);
                QTRY_VERIFY_WITH_TIMEOUT(allShowTheirPictures(history->cards()), kPicturesMs);
            }
            QTest::mouseClick(history->leadingButton(), Qt::LeftButton);
            QTRY_VERIFY(qobject_cast<OnDemandUserNotificationListPage *>(env.current()));
        }
        for (int photo = 0; photo < kPhotos; ++photo)
            QVERIFY2(
                env.fetches(photo) == 1,
                qPrintable(QStringLiteral("photo %1 fetched %2 times").arg(photo).arg(env.fetches(photo))));
    }

    // On the full screen each widget's block, its photo whole, fits in the
    // window: the page scrolls from one whole block to the next.
    void theFullScreenShowsEachPhotoWhole_data() { looks(); }
    void theFullScreenShowsEachPhotoWhole()
    {
        QFETCH(QString, look);
        PhotoEnv env;
        takeLook(env, look);
        UserNotificationView *history = openHistory(env);
        QVERIFY(history);
        QTRY_VERIFY(!history->cards().isEmpty());
        QTest::mouseClick(history->cards().front()->viewLink(), Qt::LeftButton);
        auto *full = qobject_cast<LoadFullNotificationImageView *>(env.current());
        QVERIFY(full);
        QTRY_COMPARE(full->findChildren<SafeHtmlBrowser *>().size(), 2);
        const QList<SafeHtmlBrowser *> browsers = full->findChildren<SafeHtmlBrowser *>();
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(browsers.begin(), browsers.end(),
                                             [](SafeHtmlBrowser *b) { return !shownPicture(b).isNull(); }),
                                 kPicturesMs);
        auto *scroll = full->findChild<QScrollArea *>();
        QVERIFY(scroll);
        for (SafeHtmlBrowser *browser : browsers) {
            QWidget *block = browser->parentWidget();
            QWidget *box = block->parentWidget();
            QTRY_VERIFY2_WITH_TIMEOUT(box->height() <= scroll->viewport()->height(),
                                      qPrintable(QStringLiteral("a block %1 high in a view %2 high")
                                                     .arg(box->height())
                                                     .arg(scroll->viewport()->height())),
                                      kPicturesMs);
            const QImage picture = shownPicture(browser);
            QVERIFY(picture.width() <= qCeil(browser->viewport()->width() * browser->devicePixelRatioF()));
        }
        testsupport::shoot(env.app->window(), QStringLiteral("history_photos_full_screen_") + look);
    }
};

QTEST_MAIN(TestHistoryPhotos)
#include "test_history_photos.moc"

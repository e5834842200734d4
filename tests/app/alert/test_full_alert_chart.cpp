// The full-screen alert chart over the local operations server: the load
// from the store or the server with its outcomes, the three buttons, the
// information dialog's safe HTML, and the share of the chart's picture.
// Screenshots in light, dark and Arabic.

#include "app/alert/alert_card_env.h"

#include "app/constants/app_global.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/alert/load_full_notification_alert_view.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/safe_html_browser.h"
#include "charts/core/chart_view.h"
#include "support/charts_at_rest.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace alerttest;

namespace {

// Opens the chart page as a pushed route, with the alert id as its only argument. One round of the
// event loop runs whatever the push queued, but the load may still be under way on return, so
// callers wait for the controller's status with QTRY_VERIFY.
LoadFullNotificationAlertView *openChart(AlertEnv &env, qint64 id)
{
    auto *view =
        new LoadFullNotificationAlertView(QVariantMap{{QStringLiteral("notification_alert_id"), id}});
    env.navigator().push(view);
    QCoreApplication::processEvents();
    return view;
}

// Wraps the alert in the "data" object of a server answer. It has to be called before openChart,
// since opening the page is what starts the request. The body is the whole alert even with an
// error status, so a 404 row fails by its status alone.
void answerAlert(AlertEnv &env, const boost::json::object &alert, int status = 200)
{
    env.ops.server.setReply(
        "GET", "/user-alert-notification",
        ops::Reply::json(
            QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"data", alert}})), status));
}

// A file that can't be opened gives empty bytes. QImage::fromData then yields a null image of size
// 0 by 0, so the size comparison in the share tests fails plainly.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test builds its own AlertEnv and puts the alert in the store, or the reply on the server,
// before it opens the page. Functions ending in _data supply the rows for the test of the same
// name, which Qt Test runs once per row.
class TestFullAlertChart : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void aStoredAlertOpensWithoutARequest()
    {
        AlertEnv env;
        env.alerts().putData(alertOf(cardAlertJson(41)));
        LoadFullNotificationAlertView *view = openChart(env, 41);
        QTRY_VERIFY(view->controller().status().is(LoadState::success));
        // No reply was set up for this alert, and the empty request list shows that the success
        // came from the store.
        QVERIFY(env.listRequests().isEmpty());
        QVERIFY(view->chart());
        // On success the chart itself is the page's content, with no widget wrapped around it.
        QCOMPARE(view->content(), view->chart());
        QVERIFY(view->closeButton()->isVisible());
        QVERIFY(view->infoButton()->isVisible());
        QVERIFY(view->shareButton()->isVisible());
    }

    void anAlertMissingFromTheStoreIsFetchedOnceAndStored()
    {
        AlertEnv env;
        answerAlert(env, cardAlertJson(77));
        LoadFullNotificationAlertView *view = openChart(env, 77);
        QTRY_VERIFY(view->controller().status().is(LoadState::success));
        QCOMPARE(env.listRequests().size(), 1);
        QCOMPARE(env.listRequests().front().query.queryItemValue(QStringLiteral("notification_alert_id")),
                 QStringLiteral("77"));
        // The second opening builds a new view with its own controller. The request list keeps
        // growing over the whole test, so a size that is still 1 means the second load was served
        // from what the first one stored.
        env.navigator().pop();
        LoadFullNotificationAlertView *again = openChart(env, 77);
        QTRY_VERIFY(again->controller().status().is(LoadState::success));
        QCOMPARE(env.listRequests().size(), 1);
    }

    void theLoadEndsByTheAlert_data()
    {
        // "change" names the edit made to a valid alert, and an empty one leaves it whole. The
        // state travels as an int so that it can be a plain column. An empty "text" stands for a
        // content that is no label, or a label without text.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("no chart data") << QStringLiteral("no chart data") << 200 << int(LoadState::error)
                                       << QStringLiteral("A error occurred: Status Failed");
        QTest::newRow("widget not valid")
            << QStringLiteral("status false") << 200 << int(LoadState::empty) << QString();
        QTest::newRow("flagged without a widget")
            << QStringLiteral("no widget") << 200 << int(LoadState::error)
            << QStringLiteral("A error occurred: The alert has no chart");
        QTest::newRow("unknown alert")
            << QString() << 404 << int(LoadState::error) << QStringLiteral("A error occurred: Not found");
    }
    void theLoadEndsByTheAlert()
    {
        QFETCH(QString, change);
        QFETCH(int, httpStatus);
        QFETCH(int, state);
        QFETCH(QString, text);
        AlertEnv env;
        boost::json::object alert = cardAlertJson(78);
        if (change == QLatin1String("no chart data"))
            alert["is_chart_data"] = false;
        else if (change == QLatin1String("status false"))
            alert["chart_data"] = boost::json::array{chartWidget(kColumnChart, false)};
        else if (change == QLatin1String("no widget"))
            alert["chart_data"] = boost::json::array{};
        answerAlert(env, alert, httpStatus);
        LoadFullNotificationAlertView *view = openChart(env, 78);
        // Waits for the end of loading, not for the expected state: a load that ends wrongly then
        // fails at once in the next comparison, which prints both values, and not by a timeout.
        QTRY_VERIFY(!view->controller().status().is(LoadState::loading));
        QCOMPARE(int(view->controller().status().kind), state);
        QVERIFY(!view->chart());
        // Close leaves the page in every state; there is nothing to share.
        QVERIFY(view->closeButton()->isVisible());
        QVERIFY(!view->shareButton()->isVisible());
        // The cast gives null where the content is not a QLabel, and the comparison then reads an
        // empty text, as the "widget not valid" row expects.
        const auto *label = qobject_cast<QLabel *>(view->content());
        QCOMPARE(label ? label->text() : QString(), text);
    }

    void closeReturnsToThePageBelow()
    {
        AlertEnv env;
        env.alerts().putData(alertOf(cardAlertJson(41)));
        // Taken before the push, so that the pointer identifies the page that must be current
        // again after Close.
        QWidget *below = env.current();
        LoadFullNotificationAlertView *view = openChart(env, 41);
        QCOMPARE(view->closeButton()->toolTip(), QStringLiteral("Close this view"));
        QTest::mouseClick(view->closeButton(), Qt::LeftButton);
        QCOMPARE(env.current(), below);
    }

    void theButtonsStackAtTheTopEndCorner()
    {
        AlertEnv env;
        env.alerts().putData(alertOf(cardAlertJson(41)));
        LoadFullNotificationAlertView *view = openChart(env, 41);
        // Positions are mapped into the page's coordinates, since a button's own position is
        // relative to its parent. The three tops lie 35 pixels apart, and Close must touch the
        // right edge: in a page 1000 wide, a button 30 wide would have to start at x 970.
        const QPoint close = view->closeButton()->mapTo(view, QPoint(0, 0));
        QCOMPARE(close.y(), 0);
        QCOMPARE(view->infoButton()->mapTo(view, QPoint(0, 0)).y(), 35);
        QCOMPARE(view->shareButton()->mapTo(view, QPoint(0, 0)).y(), 70);
        QCOMPARE(close.x() + view->closeButton()->width(), view->width());
    }

    void informationShowsBothTextsAsSafeHtml()
    {
        AlertEnv env;
        QList<QUrl> fetched;
        SafeHtmlBrowser::ImageFetch previous = SafeHtmlBrowser::imageFetcher();
        // The fetcher is shared by all browsers, so it is swapped for one that just records the
        // address and never delivers an image. It must be in place before the dialog is opened.
        SafeHtmlBrowser::imageFetcher() = [&fetched](const QUrl &url, auto, QObject *, auto) {
            fetched << url;
        };
        boost::json::object alert = cardAlertJson(41);
        // The bold tag shows that the HTML is rendered, the image points at a local file that must
        // not be requested, and the script's text must not appear as content.
        alert["alert_content"] =
            "Usage <b>534.5 kWh</b><img src=\"file:///etc/hostname\"><script>alert(1)</script>";
        env.alerts().putData(alertOf(alert));
        LoadFullNotificationAlertView *view = openChart(env, 41);
        QTest::mouseClick(view->infoButton(), Qt::LeftButton);
        // Put back before the first check after the click: a failing check returns from the test,
        // and the recording function would be left behind with a reference to the destroyed list.
        SafeHtmlBrowser::imageFetcher() = previous;
        QCOMPARE(env.navigator().openDialogs().size(), 1);
        QDialog *dialog = env.navigator().openDialogs().front();
        QCOMPARE(dialog->findChild<SafeHtmlBrowser *>("informationText")->toPlainText(),
                 QStringLiteral("High Consumption: Chiller 2"));
        // The content is rendered as HTML here, unlike on the card.
        const QString content = dialog->findChild<SafeHtmlBrowser *>("informationContent")->toPlainText();
        QVERIFY(content.startsWith(QStringLiteral("Usage 534.5 kWh")));
        QVERIFY(!content.contains(QStringLiteral("alert(1)")));
        QVERIFY(fetched.isEmpty());
        env.navigator().closeDialogs();
    }

    void shareOffersTheChartAtThreeTimesItsSize()
    {
        AlertEnv env;
        env.app->window()->resize(1000, 800);
        env.alerts().putData(alertOf(cardAlertJson(41)));
        // An earlier share's file is replaced.
        env.fakes.share->writeFile(QStringLiteral("brevalo_chart.png"), QByteArray("an older chart"));
        LoadFullNotificationAlertView *view = openChart(env, 41);
        const QWidget *chart = charts::ChartView::findByKey(view->chartKey());
        // Guards the size comparison below, which reads through this pointer.
        QVERIFY(chart);
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        QCOMPARE(env.fakes.share->offers.size(), 1);
        const auto offer = env.fakes.share->offers.front();
        QVERIFY(offer.paths.front().endsWith(QStringLiteral("/brevalo_chart.png")));
        // With the window at 1000 by 800, the origin handed to the share is the full width and the
        // upper half.
        QCOMPARE(offer.origin, QRect(0, 0, 1000, 400));
        // The bytes of the older file are no PNG, so if they were still there the image would be
        // null and the size check would fail. A chart of 900 by 500 has to give a picture of 2700
        // by 1500.
        const QImage picture = QImage::fromData(fileBytes(offer.paths.front()), "PNG");
        QCOMPARE(picture.size(), chart->size() * 3);
        // A second press renders and shares again.
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        QCOMPARE(env.fakes.share->offers.size(), 2);
    }

    void aGaugeOrHtmlChartIsSharedToo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("gauge") << kGauge;
        QTest::newRow("html") << kHtml;
    }
    void aGaugeOrHtmlChartIsSharedToo()
    {
        QFETCH(int, kind);
        AlertEnv env;
        boost::json::object alert = cardAlertJson(41);
        alert["chart_data"] = boost::json::array{chartWidget(kind)};
        env.alerts().putData(alertOf(alert));
        LoadFullNotificationAlertView *view = openChart(env, 41);
        QWidget *chart = view->chart();
        QVERIFY(chart);
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        // Waits for the offer, which for these kinds need not be there when the click returns.
        QTRY_COMPARE(env.fakes.share->offers.size(), 1);
        const QString path = env.fakes.share->offers.front().paths.front();
        QVERIFY(path.endsWith(QStringLiteral("/brevalo_chart.png")));
        const QImage rendered = QImage::fromData(fileBytes(path), "PNG");
        QCOMPARE(rendered.size(), chart->size() * 3);
    }

    // The loading and error pages in the dark and light themes and in Arabic:
    // the spinner and the message in the middle of the page, the message in
    // the page's text colour, the way back at the top end corner.
    void loadingAndErrorPages_data()
    {
        QTest::addColumn<QString>("look");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("arabic") << QStringLiteral("arabic");
    }
    void loadingAndErrorPages()
    {
        QFETCH(QString, look);
        AlertEnv env;
        env.app->window()->resize(1100, 700);
        // Only the "dark" row uses the dark theme; the Arabic row is shown in the light one.
        core::Locator::get<MyTheme>().switchTheme(look == QLatin1String("dark"));
        if (look == QLatin1String("arabic")) {
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
            // The direction has to have turned before the pages are opened, as the frame checks
            // depend on it.
            QTRY_COMPARE(env.app->window()->layoutDirection(), Qt::RightToLeft);
        }
        // A failing check in here returns from the lambda only: the test is marked as failed but
        // goes on to its screenshot.
        const auto checkFrame = [&](LoadFullNotificationAlertView *view) {
            // A new content is shown by a queued call once it is in the layout.
            QTRY_VERIFY(view->content() && view->content()->isVisible());
            QWidget *content = view->content();
            const QPoint middle = content->mapTo(view, content->rect().center());
            // The centre may be off by up to 30 pixels on either axis, so in a page 1100 wide it
            // may lie between x 520 and 580.
            QVERIFY(qAbs(middle.x() - view->width() / 2) <= 30);
            QVERIFY(qAbs(middle.y() - view->height() / 2) <= 30);
            QVERIFY(view->closeButton()->isVisible());
            QVERIFY(!view->infoButton()->isVisible());
            QVERIFY(!view->shareButton()->isVisible());
            const int closeX = view->closeButton()->mapTo(view, QPoint(0, 0)).x();
            // The end corner is on the left in a right-to-left layout, where Close starts at x 0.
            if (view->isRightToLeft())
                QCOMPARE(closeX, 0);
            else
                QCOMPARE(closeX + view->closeButton()->width(), view->width());
        };

        ops::Reply stalled;
        // Holding the answer back keeps the page loading, so the spinner can be checked and
        // photographed without a race.
        stalled.stall = true;
        env.ops.server.setReply("GET", "/user-alert-notification", stalled);
        LoadFullNotificationAlertView *loading = openChart(env, 90);
        QVERIFY(loading->controller().status().is(LoadState::loading));
        QCOMPARE(loading->content()->objectName(), QStringLiteral("spinner"));
        checkFrame(loading);
        QVERIFY(testsupport::shoot(env.app->window(), QStringLiteral("alert_full_chart_loading_") + look));
        QTest::mouseClick(loading->closeButton(), Qt::LeftButton);
        // The page is left while its request is still unanswered. The next one uses another id and
        // a reply that replaces the stalled one.
        QTRY_VERIFY(env.current() != loading);

        boost::json::object alert = cardAlertJson(91);
        alert["is_chart_data"] = false;
        answerAlert(env, alert);
        LoadFullNotificationAlertView *failed = openChart(env, 91);
        QTRY_VERIFY(failed->controller().status().is(LoadState::error));
        auto *label = qobject_cast<QLabel *>(failed->content());
        QVERIFY(label);
        // "Status Failed" is the client's own text: the whole line reads in the interface's language.
        QCOMPARE(label->text(),
                 localizedTexts(label).anErrorOccurred().arg(localizedTexts(label).statusFailed()));
        checkFrame(failed);
        // The foreground role is the one the label really paints its text with. Lightness runs
        // from 0 to 255, so a text of 230 on a page of 30 passes and one of 120 does not.
        const QColor ink = label->palette().color(label->foregroundRole());
        const QColor page = failed->palette().color(QPalette::Window);
        QVERIFY2(qAbs(ink.lightness() - page.lightness()) > 100,
                 qPrintable(ink.name() + QLatin1Char(' ') + page.name()));
        QVERIFY(testsupport::shoot(env.app->window(), QStringLiteral("alert_full_chart_error_") + look));
    }

    void screenshots()
    {
        // One environment serves all the pictures, and a new page is pushed after each change of
        // theme or language. The dark picture is taken before any switch, so it shows the theme
        // the environment starts with.
        AlertEnv env;
        env.app->window()->resize(1100, 700);
        env.alerts().putData(alertOf(cardAlertJson(41)));
        openChart(env, 41);
        QVERIFY(testsupport::chartsAtRest(env.app->window()));
        testsupport::shoot(env.app->window(), QStringLiteral("alert_full_chart_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        LoadFullNotificationAlertView *light = openChart(env, 41);
        QVERIFY(testsupport::chartsAtRest(env.app->window()));
        testsupport::shoot(env.app->window(), QStringLiteral("alert_full_chart_light"));
        QTest::mouseClick(light->infoButton(), Qt::LeftButton);
        testsupport::shoot(env.navigator().openDialogs().front(),
                           QStringLiteral("alert_full_chart_information_light"));
        // Closed before the language changes, so that the dialog is not in the Arabic picture.
        env.navigator().closeDialogs();
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(env.app->window()->layoutDirection(), Qt::RightToLeft);
        LoadFullNotificationAlertView *arabic = openChart(env, 41);
        QCOMPARE(arabic->closeButton()->mapTo(arabic, QPoint(0, 0)).x(), 0);
        QVERIFY(testsupport::chartsAtRest(env.app->window()));
        testsupport::shoot(env.app->window(), QStringLiteral("alert_full_chart_arabic"));
    }
};

// Supplies main() with an application object and runs the private slots. The class is declared in
// this source file, so the generated moc code has to be included below it.
QTEST_MAIN(TestFullAlertChart)
#include "test_full_alert_chart.moc"

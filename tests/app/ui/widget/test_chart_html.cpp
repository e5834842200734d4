// The HTML block: content by group, scrolling inside a card, and server HTML
// that runs nothing, loads nothing local and opens only web links outside.

#include "app/ui/widget/charts.h"
#include "app/ui/widget/safe_html_browser.h"

#include "platform/platform_services.h"
#include "support/test_case.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>

#include <optional>

using namespace charts;

namespace {

// Records every address it is asked to open.
class RecordingLauncher final : public platform::UrlLauncher {
public:
    // Kept in click order, so a test can compare the whole list. An empty list shows that no click
    // got as far as the launcher.
    QList<QUrl> asked;
    bool open(const QUrl &url) override
    {
        // Reports success without opening anything, so the caller carries on as after a real
        // opening and no outside browser starts.
        asked << url;
        return true;
    }
};

// Paints a plain red picture, encodes it as PNG in memory and wraps the bytes as base64 in a data:
// address. The picture then travels inside the HTML and needs neither a file nor the image
// fetcher.
QString pngDataUrl(int width = 6, int height = 4)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Fills text, picture and widget whatever the group, each with different content, so a block that
// picks the wrong field for its group shows the wrong thing and fails.
DemoUsageModel htmlWidget(BasicWidgetGroupId group)
{
    DemoUsageModel w;
    w.title = QStringLiteral("Riverside Plaza - notes");
    w.basicWidgetId = BasicWidgetId::chart9;
    w.basicWidgetGroupId = group;
    w.text = QStringLiteral("<p>text of group 1</p>");
    // The picture is 6 by 4 pixels and the tag asks for a width of 60, so in proportion it is laid
    // out 60 * 4 / 6 = 40 high.
    w.picture = QStringLiteral("<img src=\"%1\" width=\"60\">").arg(pngDataUrl());
    w.widget = QStringLiteral("<p>widget of group 7</p>");
    return w;
}

// Clicks the first occurrence of text in the browser.
void clickText(SafeHtmlBrowser *browser, const QString &text)
{
    QTextCursor cursor = browser->document()->find(text);
    // A failed check here returns from this helper only. The calling test is marked as failed but
    // still runs its next lines.
    QVERIFY(!cursor.isNull());
    // The cursor found spans the match. Moving it one character past the start drops the selection
    // and puts the click inside the word, not on its outer edge, where it could miss the link.
    cursor.setPosition(cursor.selectionStart() + 1);
    // cursorRect() answers in viewport coordinates, which is why the click goes to the viewport
    // and not to the browser itself. The text has to be within the visible part.
    const QPoint at = browser->cursorRect(cursor).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Each test talks to two recorders instead of the outside world: the launcher for clicked links
// and the image fetcher for web pictures. Fetched pictures arrive only when a test calls a stored
// callback, so it can measure the browser before and after.
class ChartHtmlTest : public testsupport::TestCase {
    Q_OBJECT

    std::shared_ptr<RecordingLauncher> _launcher;
    // Grows in step with _boxes, one entry in each per request, so the same index in both lists
    // describes the same request. lastBox() depends on this.
    QList<QUrl> _fetched;
    QList<untrusted_bytes::Box> _boxes;
    // The callback of the newest request, whatever its address. init() does not clear it, so call
    // it only after the test has seen a request of its own.
    std::function<void(const QImage &)> _lastFetchDone;
    // Callbacks by address, for tests with several pictures. A second request for an address
    // replaces the callback of the first.
    QHash<QUrl, std::function<void(const QImage &)>> _fetchDone;

    // The box the last request for the address named, when there was one.
    std::optional<untrusted_bytes::Box> lastBox(const QString &address) const
    {
        // Walks from the newest request back, so an address asked for twice gives its latest box.
        // The index is signed, which lets the loop end below zero and skip an empty list.
        for (qsizetype i = _fetched.size() - 1; i >= 0; --i)
            if (_fetched.at(i) == QUrl(address))
                return _boxes.at(i);
        return std::nullopt;
    }

private slots:
    // Qt Test runs this before every test function and every data row, so the recorded lists start
    // empty each time.
    void init()
    {
        _launcher = std::make_shared<RecordingLauncher>();
        platform::services().setUrls(_launcher);
        _fetched.clear();
        _boxes.clear();
        _fetchDone.clear();
        // Assigning through the static accessor reaches browsers that buildChart() creates as well
        // as those a test makes itself; neither has to be handed a fetcher.
        SafeHtmlBrowser::imageFetcher() = [this](const QUrl &url, const untrusted_bytes::Box &box, QObject *,
                                                 std::function<void(const QImage &)> done) {
            _fetched << url;
            _boxes << box;
            // Has to copy the callback before the next line moves it away; in the other order the
            // table would hold an emptied function.
            _fetchDone.insert(url, done);
            _lastFetchDone = std::move(done);
        };
    }

    void cleanup()
    {
        platform::services().reset();
        // This slot takes the place of the base class's cleanup, so the base's work is done only
        // because of this call.
        TestCase::cleanup();
    }

    // The shown column is the expected plain text, with two special values: "picture" selects the
    // image checks, and an empty string means that the block must have no browser at all.
    void contentByGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("shown");
        QTest::newRow("group1 text") << int(BasicWidgetGroupId::group1) << "text of group 1";
        QTest::newRow("group2 picture") << int(BasicWidgetGroupId::group2) << "picture";
        QTest::newRow("group7 widget") << int(BasicWidgetGroupId::group7) << "widget of group 7";
        QTest::newRow("group5 title only") << int(BasicWidgetGroupId::group5) << "";
    }

    void contentByGroup()
    {
        QFETCH(int, group);
        QFETCH(QString, shown);
        std::unique_ptr<QWidget> block(
            buildChart(nullptr, htmlWidget(BasicWidgetGroupId(group)), {}, nullptr, QStringLiteral("chart_h")));
        QCOMPARE(block->property("chartKey").toString(), QStringLiteral("chart_h"));
        auto *title = block->findChild<QLabel *>(QStringLiteral("htmlBlockTitle"));
        QCOMPARE(title->text(), QStringLiteral("Riverside Plaza - notes"));
        // Plain text format keeps markup in a title from being interpreted; it would appear as
        // typed.
        QCOMPARE(title->textFormat(), Qt::PlainText);
        auto *browser = block->findChild<SafeHtmlBrowser *>();
        if (shown.isEmpty()) {
            QVERIFY(!browser);
            return;
        }
        QVERIFY(browser);
        if (shown == QLatin1String("picture")) {
            // The embedded picture is loaded and laid out at its given width.
            const QUrl src(pngDataUrl());
            // The stored image keeps its own 6 pixels although it is drawn 60 wide: it is not
            // blown up to the layout size.
            QVERIFY(browser->document()->resource(QTextDocument::ImageResource, src).value<QImage>().width() == 6);
            QVERIFY(browser->heightForWidth(300) >= 40);
        } else {
            QCOMPARE(browser->toPlainText(), shown);
        }
    }

    void scrollsInACardButNotFullScreen()
    {
        DemoUsageModel w = htmlWidget(BasicWidgetGroupId::group1);
        // Eighty paragraphs are far taller than the 200 pixel card, so scrolling does not hinge on
        // the font in use.
        w.text = QStringLiteral("<p>line</p>").repeated(80);
        std::unique_ptr<QWidget> card(buildChart(nullptr, w, {}, nullptr, QStringLiteral("c")));
        auto *scroll = qobject_cast<QScrollArea *>(card.get());
        QVERIFY(scroll);
        scroll->resize(300, 200);
        scroll->show();
        QVERIFY(QTest::qWaitForWindowExposed(scroll));
        // The scroll range is settled by layout work in the event loop, so the check is repeated
        // until it holds or times out.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);

        // A short text in the same card does not scroll.
        w.text = QStringLiteral("<h3>Riverside Plaza</h3><p>Energy use this week is <b>8.4 %</b> below the same "
                                "week last year.</p><ul><li>Peak: Tuesday 14:00, 412 kW</li></ul>");
        std::unique_ptr<QWidget> shortCard(buildChart(nullptr, w, {}, nullptr, QStringLiteral("s")));
        auto *shortScroll = qobject_cast<QScrollArea *>(shortCard.get());
        shortScroll->resize(270, 390);
        shortScroll->show();
        QVERIFY(QTest::qWaitForWindowExposed(shortScroll));
        // Lets pending layout finish first. Otherwise a maximum of 0 could merely be the state
        // before the content was measured.
        QCoreApplication::processEvents();
        QCOMPARE(shortScroll->verticalScrollBar()->maximum(), 0);

        std::unique_ptr<QWidget> full(buildChart(nullptr, w, {}, nullptr, QStringLiteral("f"), {.isFullScreen = true}));
        // Both checks are needed: findChild() looks at descendants only, so a block that is itself
        // a scroll area would slip past the second one.
        QVERIFY(!qobject_cast<QScrollArea *>(full.get()));
        QVERIFY(!full->findChild<QScrollArea *>());
    }

    // Mixes addresses that must give nothing with ordinary text, then checks three things: no
    // picture data came back, the fetcher was not called, and clicks on the links neither reached
    // the launcher nor moved the browser to another page.
    void localFilesScriptsAndScriptLinksDoNothing()
    {
        // A tall picture on disk: were it read, the text would grow by its height.
        QTemporaryDir dir;
        QImage tall(20, 600, QImage::Format_RGB32);
        tall.fill(Qt::green);
        QVERIFY(tall.save(dir.filePath(QStringLiteral("tall.png"))));
        const QString localPicture = QUrl::fromLocalFile(dir.filePath(QStringLiteral("tall.png"))).toString();
        SafeHtmlBrowser browser;
        browser.resize(400, 300);
        browser.setSafeHtml(
            QStringLiteral("<img src=\"%1\">").arg(localPicture) +
            QStringLiteral(
                "<p>Report</p>"
                "<img src=\"file:///etc/hostname\"><img src=\"qrc:/assets/images/logo.png\"><img "
                "src=\"logo.png\">"
                "<img src=\"http://plain.example/a.png\">"
                "<script>document.write('SCRIPT RAN')</script>"
                "<link rel=\"stylesheet\" href=\"file:///tmp/x.css\">"
                "<p><a href=\"javascript:alert(1)\">JSLINK</a> <a href=\"file:///etc/passwd\">FILELINK</a> "
                "<a href=\"#top\">ANCHOR</a></p>"));
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));

        QVERIFY(!browser.toPlainText().contains(QStringLiteral("SCRIPT RAN")));
        QVERIFY(!browser.toPlainText().contains(QStringLiteral("document.write")));
        for (const QString &src : {QStringLiteral("file:///etc/hostname"), QStringLiteral("qrc:/assets/images/logo.png"),
                                   QStringLiteral("logo.png"), QStringLiteral("http://plain.example/a.png"),
                                   localPicture}) {
            // The address must appear among those requested. This shows that the document did ask
            // for the picture, so the null resource on the next line is a refusal and not a tag
            // that was dropped earlier.
            QVERIFY2(browser.requestedResources().contains(QUrl(src)), qPrintable(src));
            QVERIFY(browser.document()->resource(QTextDocument::ImageResource, QUrl(src)).isNull());
        }
        QVERIFY(_fetched.isEmpty());
        // The picture on disk is 600 pixels tall, so reading it would push the height well past
        // 150, while the few lines of text stay below.
        QVERIFY(browser.heightForWidth(400) < 150);

        for (const QString &link : {QStringLiteral("JSLINK"), QStringLiteral("FILELINK"), QStringLiteral("ANCHOR")})
            clickText(&browser, link);
        QVERIFY(_launcher->asked.isEmpty());
        // An empty source means that the browser did not navigate to any of the clicked addresses
        // itself.
        QVERIFY(browser.source().isEmpty());
    }

    void webLinksOpenOutsideAndHttpsPicturesAreFetched()
    {
        SafeHtmlBrowser browser;
        browser.resize(400, 300);
        browser.setSafeHtml(QStringLiteral("<img src=\"https://cdn.example/meter.png\">"
                                           "<p><a href=\"https://example.com/report?id=4\">WEBLINK</a></p>"));
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QCOMPARE(_fetched, QList<QUrl>{QUrl(QStringLiteral("https://cdn.example/meter.png"))});

        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Measured while the picture is still outstanding. The callback must both store the image
        // and lay the text out again, or the height would not grow.
        const int before = browser.heightForWidth(400);
        _lastFetchDone(picture);
        QCOMPARE(browser.document()
                     ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://cdn.example/meter.png")))
                     .value<QImage>()
                     .size(),
                 QSize(40, 30));
        QVERIFY(browser.heightForWidth(400) > before);

        clickText(&browser, QStringLiteral("WEBLINK"));
        QCOMPARE(_launcher->asked, QList<QUrl>{QUrl(QStringLiteral("https://example.com/report?id=4"))});
        QVERIFY(browser.source().isEmpty());
    }

    // A web picture is asked for at the size it is drawn, once the browser
    // shows: one without a size of its own whole within the text's width and
    // the picture height, one with a size at that size; at the screen's ratio.
    void aWebPictureIsAskedForAtTheSizeItIsDrawn()
    {
        SafeHtmlBrowser browser;
        browser.resize(400, 300);
        // Set before the HTML, so the limit already applies when the first box is worked out.
        browser.setPictureHeight(200);
        browser.setSafeHtml(
            QStringLiteral("<p><img src=\"https://cdn.example/photo.jpg\"></p>"
                           "<p><img src=\"https://cdn.example/icon.png\" width=\"48\" height=\"32\"></p>"));
        // Gives a postponed request the chance to run, so the empty list shows that the browser
        // waits to be shown.
        QCoreApplication::processEvents();
        QVERIFY(_fetched.isEmpty()); // not shown yet
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QTRY_COMPARE(_fetched.size(), 2);
        const qreal ratio = browser.devicePixelRatioF();
        // The document margin is taken off on both sides, then the width is turned into device
        // pixels and rounded up. A viewport of 398 with a margin of 4 gives 390 at a ratio of 1
        // and 585 at 1.5.
        const int textWidth =
            qCeil((browser.viewport()->width() - 2 * browser.document()->documentMargin()) * ratio);
        const auto photo = lastBox(QStringLiteral("https://cdn.example/photo.jpg"));
        QVERIFY(photo);
        QCOMPARE(photo->width, textWidth);
        // The height has to be above zero, since a box carries 0 when no picture height is set,
        // and strictly under the limit of 200.
        QVERIFY2(photo->height > 0 && photo->height < qCeil(200 * ratio),
                 qPrintable(QString::number(photo->height)));
        QCOMPARE(photo->cover, false);
        const auto icon = lastBox(QStringLiteral("https://cdn.example/icon.png"));
        QVERIFY(icon);
        // The tag's size is in layout pixels and the box in device pixels: 48 by 32 becomes 60 by
        // 40 at a ratio of 1.25.
        QCOMPARE(icon->width, qCeil(48 * ratio));
        QCOMPARE(icon->height, qCeil(32 * ratio));

        // Drawn at its size in the layout's pixels.
        QImage decoded(icon->width, icon->height, QImage::Format_RGB32);
        decoded.fill(Qt::darkGreen);
        // Looked up by address because the order of the two requests is not fixed, so the latest
        // callback may belong to the photo.
        _fetchDone.value(QUrl(QStringLiteral("https://cdn.example/icon.png")))(decoded);
        const QImage shown =
            browser.document()
                ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://cdn.example/icon.png")))
                .value<QImage>();
        QCOMPARE(shown.size(), decoded.size());
        // The image keeps all its pixels and carries the screen's ratio. At a ratio of 2 it has 96
        // by 64 pixels and is drawn 48 by 32.
        QCOMPARE(shown.devicePixelRatio(), ratio);
    }

    // The pictures follow the text's width and the picture height a moment
    // after their last change, not at every step of it.
    void thePicturesFollowTheTextsSize()
    {
        SafeHtmlBrowser browser;
        browser.resize(400, 300);
        browser.setSafeHtml(QStringLiteral("<img src=\"https://cdn.example/wide.jpg\">"));
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QTRY_COMPARE(_fetched.size(), 1);
        const int before = _boxes.last().width;
        for (int width : {380, 340, 300, 250})
            browser.resize(width, 300);
        QCoreApplication::processEvents();
        // Four resizes have been handled and the count is still 1, so the new request is put off.
        // It then rises to 2, one request for the final width and none for the steps between.
        QCOMPARE(_fetched.size(), 1);
        QTRY_COMPARE(_fetched.size(), 2);
        QVERIFY2(_boxes.last().width < before, qPrintable(QString::number(_boxes.last().width)));
        // No picture height has been set yet, so the box limits the width only.
        QCOMPARE(_boxes.last().height, 0);
        browser.setPictureHeight(120);
        QTRY_COMPARE(_fetched.size(), 3);
        QVERIFY(_boxes.last().height > 0 && _boxes.last().height < qCeil(120 * browser.devicePixelRatioF()));
        // The same size again asks nothing.
        browser.resize(250, 300);
        browser.setPictureHeight(120);
        // Looking at the timer shows at once that no request is waiting, without a pause to prove
        // that nothing happens. The lookup is by object name, so the browser's timer must keep
        // this one.
        QVERIFY(!browser.findChild<QTimer *>(QStringLiteral("pictureRefit"))->isActive());
        QCOMPARE(_fetched.size(), 3);
    }

    // A picture embedded in the text is decoded at the size it is drawn,
    // once: not whole, and not again at every layout or paint.
    void anEmbeddedPictureIsDecodedAtTheTextsWidth()
    {
        SafeHtmlBrowser browser;
        browser.resize(400, 300);
        // Larger than the 400 by 300 browser in both directions, so it must be scaled down to fit
        // the text.
        const QUrl source(pngDataUrl(1600, 1200));
        browser.setSafeHtml(QStringLiteral("<img src=\"%1\">").arg(source.toString()));
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        const qreal ratio = browser.devicePixelRatioF();
        const int textWidth =
            qCeil((browser.viewport()->width() - 2 * browser.document()->documentMargin()) * ratio);
        QTRY_COMPARE(
            browser.document()->resource(QTextDocument::ImageResource, source).value<QImage>().width(),
            textWidth);
        const QImage shown =
            browser.document()->resource(QTextDocument::ImageResource, source).value<QImage>();
        // The source is 1600 by 1200, a ratio of 0.75, so a width of 392 must come with a height
        // of 294.
        QCOMPARE(shown.height(), qRound(textWidth * 0.75));
        // Forces a full paint. An equal cacheKey() afterwards means the very same image data is in
        // use; a fresh decode would have another key.
        browser.grab();
        QCOMPARE(
            browser.document()->resource(QTextDocument::ImageResource, source).value<QImage>().cacheKey(),
            shown.cacheKey());
        QVERIFY(_fetched.isEmpty());
    }

    void mediaAndFramesAreNotDrawn()
    {
        SafeHtmlBrowser browser;
        // Each fallback text stands between its tags, so dropping the tags alone would leave it
        // visible. The elements have to go together with their content.
        browser.setSafeHtml(QStringLiteral("<p>before</p><video src=\"https://v.example/a.mp4\">VIDEO FALLBACK</video>"
                                           "<iframe src=\"https://f.example\">FRAME FALLBACK</iframe>"
                                           "<audio src=\"a.mp3\"></audio><p>after</p>"));
        // simplified() turns the paragraph break into a single space, which gives "before after".
        QCOMPARE(browser.toPlainText().simplified(), QStringLiteral("before after"));
        QVERIFY(_fetched.isEmpty());
    }
};

QTEST_MAIN(ChartHtmlTest)
#include "test_chart_html.moc"

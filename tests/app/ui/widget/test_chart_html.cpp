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
#include <QTest>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace charts;

namespace {

// Records every address it is asked to open.
class RecordingLauncher final : public platform::UrlLauncher {
public:
    QList<QUrl> asked;
    bool open(const QUrl &url) override
    {
        asked << url;
        return true;
    }
};

QString pngDataUrl()
{
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

DemoUsageModel htmlWidget(BasicWidgetGroupId group)
{
    DemoUsageModel w;
    w.title = QStringLiteral("Riverside Plaza - notes");
    w.basicWidgetId = BasicWidgetId::chart9;
    w.basicWidgetGroupId = group;
    w.text = QStringLiteral("<p>text of group 1</p>");
    w.picture = QStringLiteral("<img src=\"%1\" width=\"60\">").arg(pngDataUrl());
    w.widget = QStringLiteral("<p>widget of group 7</p>");
    return w;
}

// Clicks the first occurrence of text in the browser.
void clickText(SafeHtmlBrowser *browser, const QString &text)
{
    QTextCursor cursor = browser->document()->find(text);
    QVERIFY(!cursor.isNull());
    cursor.setPosition(cursor.selectionStart() + 1);
    const QPoint at = browser->cursorRect(cursor).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class ChartHtmlTest : public testsupport::TestCase {
    Q_OBJECT

    std::shared_ptr<RecordingLauncher> _launcher;
    QList<QUrl> _fetched;
    std::function<void(const QImage &)> _lastFetchDone;

private slots:
    void init()
    {
        _launcher = std::make_shared<RecordingLauncher>();
        platform::services().setUrls(_launcher);
        _fetched.clear();
        SafeHtmlBrowser::imageFetcher() = [this](const QUrl &url, QObject *, std::function<void(const QImage &)> done) {
            _fetched << url;
            _lastFetchDone = std::move(done);
        };
    }

    void cleanup()
    {
        platform::services().reset();
        TestCase::cleanup();
    }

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
            QVERIFY(browser->document()->resource(QTextDocument::ImageResource, src).value<QImage>().width() == 6);
            QVERIFY(browser->heightForWidth(300) >= 40);
        } else {
            QCOMPARE(browser->toPlainText(), shown);
        }
    }

    void scrollsInACardButNotFullScreen()
    {
        DemoUsageModel w = htmlWidget(BasicWidgetGroupId::group1);
        w.text = QStringLiteral("<p>line</p>").repeated(80);
        std::unique_ptr<QWidget> card(buildChart(nullptr, w, {}, nullptr, QStringLiteral("c")));
        auto *scroll = qobject_cast<QScrollArea *>(card.get());
        QVERIFY(scroll);
        scroll->resize(300, 200);
        scroll->show();
        QVERIFY(QTest::qWaitForWindowExposed(scroll));
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);

        // A short text in the same card does not scroll.
        w.text = QStringLiteral("<h3>Riverside Plaza</h3><p>Energy use this week is <b>8.4 %</b> below the same "
                                "week last year.</p><ul><li>Peak: Tuesday 14:00, 412 kW</li></ul>");
        std::unique_ptr<QWidget> shortCard(buildChart(nullptr, w, {}, nullptr, QStringLiteral("s")));
        auto *shortScroll = qobject_cast<QScrollArea *>(shortCard.get());
        shortScroll->resize(270, 390);
        shortScroll->show();
        QVERIFY(QTest::qWaitForWindowExposed(shortScroll));
        QCoreApplication::processEvents();
        QCOMPARE(shortScroll->verticalScrollBar()->maximum(), 0);

        std::unique_ptr<QWidget> full(buildChart(nullptr, w, {}, nullptr, QStringLiteral("f"), {.isFullScreen = true}));
        QVERIFY(!qobject_cast<QScrollArea *>(full.get()));
        QVERIFY(!full->findChild<QScrollArea *>());
    }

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
        browser.setSafeHtml(QStringLiteral("<img src=\"%1\">").arg(localPicture) + QStringLiteral(
            "<p>Report</p>"
            "<img src=\"file:///etc/hostname\"><img src=\"qrc:/assets/images/logo.png\"><img src=\"logo.png\">"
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
            QVERIFY2(browser.requestedResources().contains(QUrl(src)), qPrintable(src));
            QVERIFY(browser.document()->resource(QTextDocument::ImageResource, QUrl(src)).isNull());
        }
        QVERIFY(_fetched.isEmpty());
        QVERIFY(browser.heightForWidth(400) < 150);

        for (const QString &link : {QStringLiteral("JSLINK"), QStringLiteral("FILELINK"), QStringLiteral("ANCHOR")})
            clickText(&browser, link);
        QVERIFY(_launcher->asked.isEmpty());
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

    void mediaAndFramesAreNotDrawn()
    {
        SafeHtmlBrowser browser;
        browser.setSafeHtml(QStringLiteral("<p>before</p><video src=\"https://v.example/a.mp4\">VIDEO FALLBACK</video>"
                                           "<iframe src=\"https://f.example\">FRAME FALLBACK</iframe>"
                                           "<audio src=\"a.mp3\"></audio><p>after</p>"));
        QCOMPARE(browser.toPlainText().simplified(), QStringLiteral("before after"));
        QVERIFY(_fetched.isEmpty());
    }
};

QTEST_MAIN(ChartHtmlTest)
#include "test_chart_html.moc"

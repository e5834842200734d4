// The alert card over the local operations server: which controls it shows,
// its texts, Create Ticket with its rights and prefilled form, View Report,
// the attachment icons by platform, the full-screen link and the close icon
// in both layouts, the safe HTML of the alert text, and screenshots.

#include "app/alert/alert_card_env.h"

#include "app/constants/app_global.h"
#include "app/helpers/functions.h"
#include "app/helpers/session_values.h"
#include "app/navigation/routes.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/pages/tickets/ticket_add_page.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/alert/alert_attachment_view.h"
#include "app/ui/view/alert/load_full_notification_alert_view.h"
#include "app/ui/view/alert/user_alert_card.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/notification/widget/category.h"
#include "app/ui/widget/pdf_viewer.h"
#include "app/ui/widget/safe_html_browser.h"
#include "charts/core/chart_view.h"
#include "platform/platform.h"
#include "support/charts_at_rest.h"
#include "support/focus_mark.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

using namespace alerttest;

namespace {

// The card on a page of its own (narrow) or in a side panel beside a list (wide).
UserAlertCard *openCard(AlertEnv &env, const boost::json::object &json, bool wide = false)
{
    // Builds the host page around the card and pushes it, so the card's parentWidget() is the page
    // the navigator shows as current. The attachment test relies on this when it checks that
    // Escape leads back to the card's page. The margins are zero so that the card gets the full
    // width the window offers.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cardHost"));
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // In the wide form the label stands in for the list and shares the width with the card through
    // equal stretch factors. In the narrow form the card is alone in the layout and fills the
    // page. The same flag goes to the card's constructor, so the host and the card agree on the
    // layout.
    if (wide)
        layout->addWidget(new QLabel(QStringLiteral("list")), 1);
    auto *card = new UserAlertCard(alertOf(json), wide);
    layout->addWidget(card, wide ? 1 : 0);
    env.navigator().push(page);
    // Runs the pending show and layout events, so that callers can read the card's sizes and
    // visibility as soon as they have the pointer.
    QCoreApplication::processEvents();
    return card;
}

// Gives the text of a label, or an empty string for a null pointer or a widget of another kind,
// since qobject_cast returns null for both. A caller can thus compare an absent label with an
// empty expected text. Whether the label is on screen is not looked at.
QString visibleText(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    return label ? label->text() : QString();
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data fills a table. Each test builds its own AlertEnv and opens its cards there, mostly through
// openCard(), after editing the JSON from cardAlertJson(). The theme, the language, the session
// values, the forced platform and the image fetcher are reached through globals instead, so a test
// that changes one must mind the tests that run after it.
class TestAlertCard : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The rows vary one reason at a time: View Report follows type 2, Create Ticket follows the
    // ticket flag and the close icon follows the narrow layout. The third row, type 2 without the
    // flag in the wide layout, therefore expects View Report alone.
    void controlsFollowTheTypeTheTicketFlagAndTheLayout_data()
    {
        // The column names and types must match the QFETCH lines of the test: Qt Test looks a
        // column up by its name and stops the run when its type differs.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("isTicket");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("ticket");
        QTest::addColumn<bool>("close");
        QTest::newRow("alert, ticket, narrow") << 1 << true << false << false << true << true;
        QTest::newRow("report, ticket, narrow") << 2 << true << false << true << true << true;
        QTest::newRow("report, no ticket, wide") << 2 << false << true << true << false << false;
        QTest::newRow("alert, no ticket, wide") << 1 << false << true << false << false << false;
    }
    void controlsFollowTheTypeTheTicketFlagAndTheLayout()
    {
        QFETCH(int, type);
        QFETCH(bool, isTicket);
        QFETCH(bool, wide);
        QFETCH(bool, report);
        QFETCH(bool, ticket);
        QFETCH(bool, close);
        AlertEnv env;
        boost::json::object json = cardAlertJson(41, type);
        // The fixture is edited before openCard() turns it into an alert; a change to the JSON
        // after that would not reach the card.
        json["is_ticket"] = isTicket;
        UserAlertCard *card = openCard(env, json, wide);
        // A control may be missing altogether or exist but be hidden, and both count as not shown.
        // The pointer is tested first, so a missing button gives false instead of a crash. When
        // these comparisons pass with true, the pointers can be used without a further check
        // below.
        QCOMPARE(card->viewReportButton() && card->viewReportButton()->isVisible(), report);
        QCOMPARE(card->createTicketButton() && card->createTicketButton()->isVisible(), ticket);
        QCOMPARE(card->closeButton() && card->closeButton()->isVisible(), close);
        if (report)
            QCOMPARE(card->viewReportButton()->text(), QStringLiteral("View Report"));
        if (close)
            QCOMPARE(card->closeButton()->toolTip(), QStringLiteral("Close this sheet"));
    }

    // The flag and the widget list are both needed: the chart appears when is_chart_data is set
    // and chart_data holds something. Each of the two failing rows takes away one of these
    // conditions and keeps the other.
    void theChartBlockNeedsChartData_data()
    {
        QTest::addColumn<bool>("isChartData");
        QTest::addColumn<bool>("withWidget");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a chart") << true << true << true;
        QTest::newRow("flagged without widgets") << true << false << false;
        QTest::newRow("not flagged") << false << true << false;
    }
    void theChartBlockNeedsChartData()
    {
        QFETCH(bool, isChartData);
        QFETCH(bool, withWidget);
        QFETCH(bool, shown);
        AlertEnv env;
        boost::json::object json = cardAlertJson(41);
        json["is_chart_data"] = isChartData;
        // The fixture comes with a chart of its own, so the row without widgets has to empty the
        // array; the other rows leave it as it is.
        if (!withWidget)
            json["chart_data"] = boost::json::array{};
        UserAlertCard *card = openCard(env, json);
        // Without a chart the block and its View link are not built at all, so both accessors give
        // null. The key is looked up only in the shown case, where findByKey() must find the live
        // chart under the key that the card reports.
        QCOMPARE(card->chartBlock() != nullptr, shown);
        QCOMPARE(card->viewLink() != nullptr, shown);
        if (shown) {
            QVERIFY(charts::ChartView::findByKey(card->chartKey()));
            QCOMPARE(card->viewLink()->text(), QStringLiteral("View"));
            QCOMPARE(card->viewLink()->toolTip(), QStringLiteral("View this in full screen"));
        }
    }

    // In the narrow layout the height is the constant kChartHeight; in the wide one it comes from
    // the window, so the window is given a known size before either card opens.
    void theChartIsFixedHighNarrowAndAThirdOfTheWindowWide()
    {
        AlertEnv env;
        env.app->window()->resize(1200, 900);
        QCoreApplication::processEvents();
        QCOMPARE(openCard(env, cardAlertJson(41))->chart()->height(), UserAlertCard::kChartHeight);
        // A third of the 900 pixel high window: 900 / 3 = 300.
        QCOMPARE(openCard(env, cardAlertJson(42), true)->chart()->height(), 300);
    }

    // Server 2 is named WG and server 5 API; the row with 0 expects no line, written as an empty
    // text.
    void theDataSourceLineFollowsTheServer_data()
    {
        QTest::addColumn<int>("serverId");
        QTest::addColumn<QString>("line");
        QTest::newRow("WG") << 2 << QStringLiteral("Data Source : WG");
        QTest::newRow("API") << 5 << QStringLiteral("Data Source : API");
        QTest::newRow("none") << 0 << QString();
    }
    void theDataSourceLineFollowsTheServer()
    {
        QFETCH(int, serverId);
        QFETCH(QString, line);
        AlertEnv env;
        boost::json::object json = cardAlertJson(41);
        json["server_id"] = serverId;
        UserAlertCard *card = openCard(env, json);
        // The two comparisons work together. The first lets a missing label pass as an empty text;
        // the second asks that the label be really absent in the 0 row, and not present with
        // nothing in it.
        QCOMPARE(visibleText(card->dataSourceLabel()), line);
        QCOMPARE(card->dataSourceLabel() != nullptr, !line.isEmpty());
        // U+2068 and U+2069 open and close a Unicode isolate around the server's text. They are
        // part of the label's string, so the expected value has to contain them.
        QCOMPARE(card->sourceLabel()->text(), QStringLiteral("\u2068User\u2069"));
        // Each side of the row is wide enough for its short text on one line.
        QTRY_VERIFY(card->sourceLabel()->isVisible());
        for (QLabel *label : {card->sourceLabel(), card->deviceLabel(), card->dataSourceLabel()}) {
            // In the row without a data source the third pointer is null and there is nothing to
            // measure.
            if (!label)
                continue;
            // The label must be wider than its text set on one line, so the text is neither cut
            // nor wrapped. The height limit below backs this up: it leaves room for one line with
            // its margins but fails at three line heights.
            QVERIFY2(label->width() > label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->text()));
            QVERIFY2(label->height() < 3 * label->fontMetrics().height(), qPrintable(label->text()));
        }
    }

    void theTextsShowAsTheCardReadsThem()
    {
        AlertEnv env;
        boost::json::object json = cardAlertJson(41);
        // An empty type leaves just the card's own word with its leading space. No isolate marks
        // are put around the empty name, unlike the named case in
        // anOverrideInANameEndsWithTheName().
        json["datapoint_type"] = "";
        UserAlertCard *card = openCard(env, json);
        QCOMPARE(card->deviceLabel()->text(), QStringLiteral(" Device"));
        // Each "| " starts a new line; the content is plain text without its tags.
        // The server's texts are set apart from the card's own (Unicode isolates).
        QCOMPARE(card->contentLabel()->text(),
                 QStringLiteral("\u2068Harbour View Towers \nPlant Room B2\nUsage 534.5 kWh against a mean "
                                "of 400.1 kWh\u2069"));
        // With the plain text format the label shows any markup left in the server's content as
        // characters and does not interpret it.
        QCOMPARE(card->contentLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(card->locationLabel()->text(),
                 QStringLiteral("\u2068Harbour View Towers, Plant Room B2\u2069"));
        // toPlainText() gives what the reader sees, without the bold tags that the alert text
        // carries in the fixture. The ticket's subject keeps those tags, as
        // createTicketOpensTheFormWithTheAlertAndItsChart() shows.
        QCOMPARE(card->alertTextView()->toPlainText(), QStringLiteral("High Consumption: Chiller 2"));
        QCOMPARE(card->attachmentButtons().size(), 2);
        QCOMPARE(card->attachmentButtons().front()->toolTip(), QStringLiteral("View this item"));
    }

    // The alert's text, the card's title, is a Tab stop only while it holds
    // a link (Tab then goes from link to link): without one, keys do nothing
    // there and Tab passes it by for the card's controls.
    void theTitleIsAStopOnlyForALink_data()
    {
        // Both rows show the same words in the same bold markup; the link is the one difference,
        // so a change in the Tab order can come from nothing else.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stop");
        QTest::newRow("plain") << "<b>High Consumption</b>: Chiller 2" << false;
        QTest::newRow("with a link")
            << "<b>High Consumption</b>: <a href=\"https://example.com/c2\">Chiller 2</a>" << true;
    }
    // Walks the Tab order from one of the card's buttons and notes each widget of the card that
    // takes the focus. The text must be among them exactly when it holds a link.
    void theTitleIsAStopOnlyForALink()
    {
        QFETCH(QString, text);
        QFETCH(bool, stop);
        AlertEnv env;
        boost::json::object json = cardAlertJson(41);
        json["alert_text"] = text.toStdString();
        UserAlertCard *card = openCard(env, json, true);
        // Qt reports a focus widget only for the active window, so the walk cannot start until the
        // window is active.
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        // The walk starts on View Report when the card has it, otherwise on Create Ticket, so that
        // the test does not depend on which of the two the fixture's type brings.
        QWidget *first = card->findChild<QPushButton *>(QStringLiteral("viewReportButton"));
        if (!first)
            first = card->findChild<QPushButton *>(QStringLiteral("createTicketButton"));
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget *> visited;
        // The keys go to the window and not to a fixed widget, so each press acts on whatever has
        // the focus by then. Thirty presses bound the walk, and stops outside the card, such as
        // those of the surrounding window, are left out of the list.
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Tab);
            if (QWidget *focus = QApplication::focusWidget(); focus && card->isAncestorOf(focus))
                visited << focus;
        }
        QCOMPARE(visited.contains(card->alertTextView()), stop);
        // The attachments after the text are reached either way.
        QVERIFY(!card->attachmentButtons().isEmpty());
        QVERIFY(visited.contains(card->attachmentButtons().front()));
    }

    // Tab comes to a text with links on its first link, Shift+Tab on its
    // last, chosen and shown at once: no stop on the text with nothing marked.
    void aTextWithLinksIsReachedOnALink_data()
    {
        // The key is stored as an int, a type the test table can hold and print, and turned back
        // into Qt::Key when it is pressed.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        // The text holds two links, Chiller 2 and then Pump 3. Tab enters from the front and must
        // choose the first, Shift+Tab enters from the back and must choose the last.
        QTest::newRow("Tab, dark") << int(Qt::Key_Tab) << "Chiller 2" << true << false;
        QTest::newRow("Shift+Tab, light") << int(Qt::Key_Backtab) << "Pump 3" << false << false;
        QTest::newRow("Tab, light, Arabic") << int(Qt::Key_Tab) << "Chiller 2" << false << true;
    }
    void aTextWithLinksIsReachedOnALink()
    {
        QFETCH(int, key);
        QFETCH(QString, link);
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        AlertEnv env;
        // The theme and the language outlive this test, so the guard sets both back, along with
        // the layout direction, even when a failed check returns early. It is declared after env
        // and therefore runs while env still exists.
        const auto restore = qScopeGuard([] {
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().first().name);
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
            core::Locator::get<MyTheme>().switchTheme(true);
        });
        core::Locator::get<MyTheme>().switchTheme(dark);
        if (arabic)
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        boost::json::object json = cardAlertJson(41);
        json["alert_text"] = "<b>High Consumption</b>: <a href=\"https://example.com/c2\">Chiller 2</a> and "
                             "<a href=\"https://example.com/p3\">Pump 3</a>";
        UserAlertCard *card = openCard(env, json, true);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        SafeHtmlBrowser *text = card->alertTextView();
        QWidget *focus = nullptr;
        // The loop ends as soon as the focus lands on the text. One more key would move on to the
        // next link or out of the text, and the selection checked below would no longer be the one
        // made on arrival.
        for (int i = 0; i < 30 && focus != text; ++i) {
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key(key));
            focus = QApplication::focusWidget();
        }
        QCOMPARE(focus, static_cast<QWidget *>(text));
        // The chosen link is the text cursor's selection, so the selected text tells which link
        // the focus arrived on.
        QCOMPARE(text->textCursor().selectedText(), link);
        // The text is pictured with the focus and again after clearFocus(); the two images must
        // differ by a focus mark. The first picture and the screenshot have to be taken before the
        // focus goes.
        const QImage with = testsupport::seenAs(text);
        testsupport::shoot(
            env.app->window(),
            QStringLiteral("alert_card_link_%1%2").arg(dark ? "dark" : "light", arabic ? "_arabic" : ""));
        text->clearFocus();
        QVERIFY(testsupport::showsFocusMark(with, testsupport::seenAs(text)));
    }

    // An attachment opened by keys (Return on its icon) or by a click opens
    // on the viewer's first stop, marked, whatever it shows (a picture, a
    // picture served as a PDF, a picture without content, one that does not
    // decode); Escape gives the focus back to the icon, marked, where Return
    // opens it again.
    void anAttachmentOpensOnAStopAndGivesTheFocusBack_data()
    {
        // The type is what the server declares and the content is what it really sends, so the two
        // can disagree: type 2, a PDF, arrives with JPEG bytes, and type 1, a picture, arrives
        // empty or as bytes that are no image.
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("click");
        QTest::newRow("a JPEG served as a PDF") << 2 << pictureBytes(40, 30, "JPEG") << false;
        QTest::newRow("an empty picture") << 1 << QByteArray() << false;
        QTest::newRow("a picture that does not decode") << 1 << QByteArray("not a picture") << false;
        QTest::newRow("a picture, clicked") << 1 << pictureBytes(40, 30, "PNG") << true;
        QTest::newRow("a JPEG served as a PDF, clicked") << 2 << pictureBytes(40, 30, "JPEG") << true;
    }
    void anAttachmentOpensOnAStopAndGivesTheFocusBack()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, content);
        QFETCH(bool, click);
        AlertEnv env;
        // The id has to be that of an attachment in the fixture with the same type, because it
        // also names the icon that is looked up below: attachment_9105 for the PDF,
        // attachment_7103 for the picture.
        const qint64 id = type == 2 ? 9105 : 7103;
        // The answer is set before the icon is used, since opening the viewer sends the request.
        env.ops.server.setReply(
            "GET", "/alert-attachments",
            ops::Reply::json(attachmentAnswer(id, type, QStringLiteral("Attachment"), content)));
        UserAlertCard *card = openCard(env, cardAlertJson(41), true);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        // The icon is looked up by name at each use and no pointer is kept, so the checks after
        // the return concern the button that the card has at that moment.
        const auto icon = [card, id] {
            return card->findChild<QToolButton *>(QStringLiteral("attachment_%1").arg(id));
        };
        QVERIFY(icon());
        if (click) {
            QTest::mouseClick(icon(), Qt::LeftButton);
        } else {
            // Return acts on the focused widget, so the icon is focused first, with the Tab reason
            // that a keyboard user would give it.
            icon()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
        }
        AlertAttachmentView *view = nullptr;
        // The assignment sits inside the retried condition, so view is set anew on each try until
        // the viewer is the current page. The inner parentheses mark the assignment as intended.
        QTRY_VERIFY((view = qobject_cast<AlertAttachmentView *>(env.current())));
        // The focus is judged only after the load has ended, whether it brought a picture or
        // failed, because the page's content may still change until then.
        QTRY_VERIFY(!view->controller().isBusy());
        // On a widget of the page, not on the page itself.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != view &&
                    view->isAncestorOf(QApplication::focusWidget()));
        QWidget *first = QApplication::focusWidget();
        QVERIFY2(testsupport::showsTheFocus(first), qPrintable(first->objectName()));
        // Space or Return acts on it: here it is the way back.
        QCOMPARE(first, static_cast<QWidget *>(view->backButton()));
        testsupport::shoot(
            env.app->window(),
            QStringLiteral("alert_attachment_first_stop_") +
                QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));

        // The way back is checked in order: first the card's host page is current again, then the
        // icon has the focus, then it shows the mark. The last Return goes to the window, so it
        // opens the viewer again only if the icon really holds the keyboard focus.
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Escape);
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(card->parentWidget()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(icon()));
        QVERIFY(testsupport::showsTheFocus(icon()));
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<AlertAttachmentView *>(env.current()));
    }

    // A right-to-left override in a server's name ends with the name: the
    // card's own "Device" after it keeps its order.
    void anOverrideInANameEndsWithTheName()
    {
        AlertEnv env;
        boost::json::object json = cardAlertJson(41);
        // U+202E forces right-to-left order until it is closed, and nothing in the name closes it.
        // Within an isolate its effect ends at U+2069, so the word that the card adds after the
        // name is not reversed.
        const QString name = QStringLiteral("\u202EEnergy (kWh) 2026");
        json["datapoint_type"] = name.toStdString();
        json["location_name"] = name.toStdString();
        UserAlertCard *card = openCard(env, json);
        QCOMPARE(card->deviceLabel()->text(),
                 QChar(0x2068) + name + QChar(0x2069) + QStringLiteral(" Device"));
        QCOMPARE(card->locationLabel()->text(), QChar(0x2068) + name + QChar(0x2069));
    }

    // Gives the card a text with a file picture, a resource picture and a script, and checks that
    // no fetch is asked for, that the file is not in the document and that nothing of the script
    // shows.
    void theAlertTextLoadsNoLocalPictureAndRunsNoScript()
    {
        AlertEnv env;
        QList<QUrl> fetched;
        SafeHtmlBrowser::ImageFetch previous = SafeHtmlBrowser::imageFetcher();
        SafeHtmlBrowser::imageFetcher() = [&fetched](const QUrl &url, auto, QObject *, auto) {
            fetched << url;
        };
        boost::json::object json = cardAlertJson(41);
        json["alert_text"] = "Leak<img src=\"file:///etc/hostname\"><img src=\"qrc:/ops/fixtures/ping.json\">"
                             "<script>document.write('stolen')</script>";
        UserAlertCard *card = openCard(env, json);
        // The old fetcher is put back before the first check, because a failed check returns from
        // the test at once.
        SafeHtmlBrowser::imageFetcher() = previous;
        QVERIFY(fetched.isEmpty());
        const QTextDocument *document = card->alertTextView()->document();
        QVERIFY(
            !document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname")))
                 .isValid());
        // The word is in the script's source as well as in what the script would write, so its
        // absence covers both: the script was not run, and its source was not shown as text.
        QVERIFY(!card->alertTextView()->toPlainText().contains(QStringLiteral("stolen")));
        QVERIFY(card->alertTextView()->toPlainText().startsWith(QStringLiteral("Leak")));
    }

    // When both rights are missing the module's message wins, so the module is checked before the
    // datapoint. The datapoint's message appears only to users who have the module.
    void createTicketChecksTheRights_data()
    {
        QTest::addColumn<bool>("module");
        QTest::addColumn<bool>("datapoint");
        QTest::addColumn<QString>("message");
        QTest::newRow("no module, datapoint granted")
            << false << true
            << QStringLiteral(
                   "Sorry, your current access level does not grant permission to access the maintenance "
                   "module. To proceed, please seek assistance from the administrator.");
        QTest::newRow("neither") << false << false
                                 << QStringLiteral(
                                        "Sorry, your current access level does not grant permission to "
                                        "access the maintenance module. To proceed, please seek assistance "
                                        "from the administrator.");
        QTest::newRow("module, no datapoint")
            << true << false
            << QStringLiteral(
                   "Sorry, your current access level does not grant permission to create ticket for this "
                   "datapoint. To proceed, please seek assistance from the administrator.");
    }
    void createTicketChecksTheRights()
    {
        QFETCH(bool, module);
        QFETCH(bool, datapoint);
        QFETCH(QString, message);
        AlertEnv env;
        boost::json::object json = cardAlertJson(41);
        // Both rights come with the alert itself, so they are set in its JSON and not in the
        // session values.
        json["is_ticket_module"] = module;
        json["is_ticket_datapoint_access"] = datapoint;
        UserAlertCard *card = openCard(env, json);
        QWidget *before = env.current();
        QTest::mouseClick(card->createTicketButton(), Qt::LeftButton);
        // A refusal leaves the page as it was and opens one dialog in place of the form. The last
        // check also shows that the card decides this without asking the server for the ticket
        // actions.
        QCOMPARE(env.current(), before);
        QCOMPARE(env.navigator().openDialogs().size(), 1);
        QDialog *dialog = env.navigator().openDialogs().front();
        QCOMPARE(dialog->findChild<QLabel *>("permissionMessage")->text(), message);
        QVERIFY(dialog->findChildren<QPushButton *>().isEmpty());
        QVERIFY(env.ops.server.requestsTo(QStringLiteral("/get-ticket-actions")).isEmpty());
        env.navigator().closeDialogs();
    }

    // Follows a click on Create Ticket into the form and compares what the form's controller
    // received with the alert and with a picture of the chart.
    void createTicketOpensTheFormWithTheAlertAndItsChart()
    {
        AlertEnv env;
        SessionValues::current().userAddNew = true; // the form opens for users who may add tickets
        UserAlertCard *card = openCard(env, cardAlertJson(41));
        const QWidget *chart = charts::ChartView::findByKey(card->chartKey());
        QVERIFY(chart);
        // The size is noted before the click, while the card is still the page on show; the
        // picture is measured against it afterwards.
        const QSize chartSize = chart->size();
        QTest::mouseClick(card->createTicketButton(), Qt::LeftButton);
        auto *form = qobject_cast<TicketAddPage *>(env.current());
        QVERIFY(form);
        const std::optional<TicketAddArguments> &arguments = form->controller().arguments();
        // The arguments are optional and the checks below read through them, so the test has to
        // stop here when there are none. The same goes for the image further down.
        QVERIFY(arguments);
        QCOMPARE(arguments->datapointId, 33101);
        QCOMPARE(arguments->datapointTypeId, 405);
        // The subject passes on the alert text with its markup. The description is the content
        // without tags, but it keeps the "| " that the card's own label turns into a line break.
        QCOMPARE(arguments->subject, QStringLiteral("<b>High Consumption</b>: Chiller 2"));
        QCOMPARE(arguments->description,
                 QStringLiteral(
                     "Harbour View Towers | Plant Room B2 Usage 534.5 kWh against a mean of 400.1 kWh"));
        QVERIFY(arguments->image);
        const QImage picture = QImage::fromData(*arguments->image, "PNG");
        // The chart is drawn at three times its size on screen, so a chart of 400 by 200 would
        // give a picture of 1200 by 600.
        QCOMPARE(picture.size(), chartSize * 3);
        // The card holds on to the same bytes that it handed to the form.
        QCOMPARE(card->chartImage(), arguments->image);
    }

    // These two kinds of chart must give the form a picture too, at the same threefold scale as
    // the fixture's default chart.
    void createTicketWithAGaugeOrHtmlChartSendsItsPicture_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("gauge") << kGauge;
        QTest::newRow("html") << kHtml;
    }
    void createTicketWithAGaugeOrHtmlChartSendsItsPicture()
    {
        QFETCH(int, kind);
        AlertEnv env;
        SessionValues::current().userAddNew = true;
        boost::json::object json = cardAlertJson(41);
        // Replaces the fixture's charts with one widget of the wanted kind, so that chart() can
        // only be that one.
        json["chart_data"] = boost::json::array{chartWidget(kind)};
        UserAlertCard *card = openCard(env, json);
        QWidget *chart = card->chart();
        QVERIFY(chart);
        QTest::mouseClick(card->createTicketButton(), Qt::LeftButton);
        auto *form = qobject_cast<TicketAddPage *>(env.current());
        QVERIFY(form);
        const auto &image = form->controller().arguments()->image;
        QVERIFY(image);
        QCOMPARE(QImage::fromData(*image, "PNG").size(), chart->size() * 3);
    }

    // The button is there for each alert of type 2, but it leads to the usage report only for
    // measurement type 7. With type 3 a click leaves the page unchanged.
    void viewReportOpensTheUsageReportOnlyForUsageAlerts_data()
    {
        QTest::addColumn<int>("measurementType");
        QTest::addColumn<bool>("opens");
        QTest::newRow("usage alert") << 7 << true;
        QTest::newRow("another type") << 3 << false;
    }
    void viewReportOpensTheUsageReportOnlyForUsageAlerts()
    {
        QFETCH(int, measurementType);
        QFETCH(bool, opens);
        AlertEnv env;
        // Type 2 is what makes the card show View Report; without it there would be no button to
        // click in either row.
        boost::json::object json = cardAlertJson(2104, 2);
        json["measurement_notification_type_id"] = measurementType;
        UserAlertCard *card = openCard(env, json);
        QWidget *before = env.current();
        QTest::mouseClick(card->viewReportButton(), Qt::LeftButton);
        if (!opens) {
            QCOMPARE(env.current(), before);
            return;
        }
        auto *report = qobject_cast<MonthlyPowerUsagePage *>(env.current());
        QVERIFY(report);
        // The page asks for its data after it opens, so the request is awaited. Its body must
        // carry the id of the alert that was clicked, 2104, which ties the report to this card.
        QTRY_VERIFY(!env.ops.server.requestsTo(QStringLiteral("/monthly-power-usage")).isEmpty());
        const auto requests = env.ops.server.requestsTo(QStringLiteral("/monthly-power-usage"));
        const boost::json::object body = boost::json::parse(requests.last().body.toStdString()).as_object();
        QCOMPARE(body.at("notification_alert_id").as_int64(), 2104);
    }

    // A PDF opens in the app's own viewer on the desktop as on mobile.
    void anAttachmentIconOpensTheViewer_data()
    {
        // The index is the icon's place in the strip: 0 is the picture with id 7103, 1 the PDF
        // with id 9105.
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<int>("index");
        QTest::newRow("desktop picture") << false << 0;
        QTest::newRow("desktop PDF") << false << 1;
        QTest::newRow("mobile PDF") << true << 1;
    }
    void anAttachmentIconOpensTheViewer()
    {
        QFETCH(bool, mobile);
        QFETCH(int, index);
        AlertEnv env;
        // The platform is set before the card is built, so whatever the card or the viewer decides
        // by platform sees the row's value.
        platform::forceMobile(mobile);
        env.ops.server.setReply(
            "GET", "/alert-attachments",
            ops::Reply::json(attachmentAnswer(9105, 2, QStringLiteral("Report"), pdfBytes())));
        UserAlertCard *card = openCard(env, cardAlertJson(41));
        QWidget *host = env.current();
        QTest::mouseClick(card->attachmentButtons().at(index), Qt::LeftButton);
        auto *view = qobject_cast<AlertAttachmentView *>(env.current());
        QVERIFY(view);
        // The card stays open underneath.
        QCOMPARE(env.navigator().pageAt(env.navigator().depth() - 2), host);
        // One click must send one request. Its attachment_id then tells which icon was taken,
        // which the reply cannot, since it is the same for each row.
        QTRY_COMPARE(env.ops.server.requestsTo(QStringLiteral("/alert-attachments")).size(), 1);
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/alert-attachments"))
                     .front()
                     .query.queryItemValue(QStringLiteral("attachment_id")),
                 index == 0 ? QStringLiteral("7103") : QStringLiteral("9105"));
        // The reply set above describes the PDF, so for the picture the test ends with the request
        // and does not look at what the viewer makes of the answer.
        if (index == 0)
            return;
        MyPDFView *pdf = nullptr;
        QTRY_VERIFY((pdf = view->findChild<MyPDFView *>()));
        // The viewer reports a document only once loading has ended, so the wait comes before the
        // check that it shows one.
        QTRY_VERIFY(!pdf->isLoading());
        QVERIFY(pdf->viewer()->isShowingDocument());
        if (mobile)
            return;
        QTest::qWait(500); // pages render in the background
        testsupport::shoot(env.app->window(), QStringLiteral("alert_card_desktop_pdf_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        QTest::qWait(200);
        testsupport::shoot(env.app->window(), QStringLiteral("alert_card_desktop_pdf_light"));
        // The last entry of the language list serves as the Arabic one. The open view must turn
        // right-to-left on its own, without being opened again.
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(view->layoutDirection(), Qt::RightToLeft);
        QTest::qWait(200);
        testsupport::shoot(env.app->window(), QStringLiteral("alert_card_desktop_pdf_arabic"));
    }

    // However many attachments an alert has, their icons show whole: the
    // strip is as wide as the card, and when they do not all fit it scrolls
    // with its bar under the icons, not over them; the last one comes whole
    // into view at the end of the bar. In both layouts and in Arabic.
    void manyAttachmentsShowWhole_data()
    {
        // Six icons may or may not need the bar in the narrow card. Sixteen must overflow it, in
        // both reading directions, and forty try the wide card.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("6 narrow") << 6 << false << false;
        QTest::newRow("16 narrow") << 16 << false << false;
        QTest::newRow("40 wide") << 40 << true << false;
        QTest::newRow("16 narrow arabic") << 16 << false << true;
    }
    void manyAttachmentsShowWhole()
    {
        QFETCH(int, count);
        QFETCH(bool, wide);
        QFETCH(bool, arabic);
        AlertEnv env;
        if (arabic) {
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
            QTRY_COMPARE(env.app->window()->layoutDirection(), Qt::RightToLeft);
        }
        // The window gets its width before the card opens, because how many icons fit depends on
        // it.
        env.app->window()->resize(wide ? 1280 : 480, 900);
        boost::json::object json = cardAlertJson(41);
        boost::json::array attachments;
        // Even entries are pictures and odd ones PDFs, each with an id of its own: entry 3 becomes
        // attachment 7203, a PDF of type 2.
        for (int i = 0; i < count; ++i)
            attachments.push_back({{"attachment_id", 7200 + i},
                                   {"attachment_name", "Photo " + std::to_string(i)},
                                   {"attachment_extension", i % 2 ? "pdf" : "jpg"},
                                   {"attachment_type", i % 2 ? 2 : 1}});
        json["attachments"] = attachments;
        UserAlertCard *card = openCard(env, json, wide);
        QTRY_VERIFY(card->isVisible());
        QCOMPARE(card->attachmentButtons().size(), count);
        auto *strip = card->findChild<QScrollArea *>(QStringLiteral("attachmentList"));
        QVERIFY(strip);
        QWidget *viewport = strip->viewport();
        // Gives the part of a button that lies inside the strip's visible area, in the viewport's
        // coordinates. A button 48 wide that starts at x = -20 yields a part 28 wide; one scrolled
        // out completely yields an empty rectangle.
        const auto seen = [viewport](QWidget *button) {
            return QRect(button->mapTo(viewport, QPoint(0, 0)), button->size()) & viewport->rect();
        };
        // Asks for the full height of each icon in view but not the full width, since an icon at
        // the edge of a scrolled strip may rightly be cut at its side. The count of icons seen
        // keeps an empty strip from passing.
        const auto checkWhole = [&] {
            int shown = 0;
            for (QToolButton *button : card->attachmentButtons()) {
                const QRect part = seen(button);
                if (part.isEmpty())
                    continue; // scrolled out of view
                ++shown;
                QVERIFY2(part.height() == button->height(),
                         qPrintable(QStringLiteral("%1: %2 of %3 pixels high in view")
                                        .arg(button->objectName())
                                        .arg(part.height())
                                        .arg(button->height())));
            }
            QVERIFY(shown > 0);
        };
        QCoreApplication::processEvents();
        checkWhole();
        // A failed check inside the lambda returns from the lambda only, so the test has to ask
        // whether it failed and stop by itself.
        if (QTest::currentTestFailed())
            return;
        // The strip spans the card's text width, not a fixed box.
        QVERIFY2(strip->width() >= card->findChild<QWidget *>(QStringLiteral("locationText"))->width() - 2,
                 qPrintable(QString::number(strip->width())));
        QScrollBar *bar = strip->horizontalScrollBar();
        // A maximum above zero means that the icons are wider together than the visible area. The
        // bar must then show below them, since a bar laid over the icons would hide their lower
        // edge.
        if (bar->maximum() > 0) {
            QVERIFY(bar->isVisible());
            // Its bar lies below the icons.
            QVERIFY(bar->mapTo(strip, QPoint(0, 0)).y() >=
                    viewport->mapTo(strip, QPoint(0, 0)).y() + viewport->height());
            // At the far end of the bar the last icon must be in view with both its width and its
            // height. This holds for the Arabic row as well, where the strip runs the other way.
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            checkWhole();
            QToolButton *last = card->attachmentButtons().last();
            QCOMPARE(seen(last).size(), last->size());
        } else {
            // Having nothing to scroll is accepted for up to six icons or in the wide card. With
            // 16 in the narrow card the expression is false and the test fails, because the icons
            // would have to be cut off or squeezed. Here each icon must be in view whole.
            QCOMPARE(count <= 6 || wide, true);
            for (QToolButton *button : card->attachmentButtons())
                QCOMPARE(seen(button).size(), button->size());
        }
        testsupport::shoot(env.app->window(), QStringLiteral("alert_card_attachments_%1")
                                                  .arg(QString::fromLatin1(QTest::currentDataTag()))
                                                  .replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    // From the narrow card, View puts the full screen in the card's place; from the wide one it
    // opens the full screen on top and the card stays.
    void viewClosesTheNarrowCardAndKeepsTheWideOne_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("narrow") << false;
        QTest::newRow("wide") << true;
    }
    void viewClosesTheNarrowCardAndKeepsTheWideOne()
    {
        QFETCH(bool, wide);
        AlertEnv env;
        env.storeAlert(41);
        // The depth is read before the card's page is pushed, so it is also the index at which
        // that page will sit.
        const int depth = env.navigator().depth();
        UserAlertCard *card = openCard(env, cardAlertJson(41), wide);
        QWidget *host = env.current();
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        // The narrow card closes during the click and may take its button with it. A QPointer
        // turns null in that case, where a plain pointer would be left dangling.
        QPointer<QAbstractButton> view(card->viewLink());
        QTest::mouseClick(view, Qt::LeftButton);
        auto *full = qobject_cast<LoadFullNotificationAlertView *>(env.current());
        QVERIFY(full);
        // With one page to begin with, the wide case ends with three, the card at index 1 and the
        // full screen at 2. The narrow case ends with two, and index 1 holds the full screen
        // instead of the card's page.
        QCOMPARE(env.navigator().depth(), wide ? depth + 2 : depth + 1);
        QCOMPARE(env.navigator().pageAt(depth) == host, wide);
        if (!wide)
            return;
        // Closed by a click, the full screen gives the focus back to the
        // card's View that opened it, marked.
        QTest::mouseClick(full->closeButton(), Qt::LeftButton);
        QTRY_COMPARE(env.current(), host);
        // Shows that the button survived under the full screen, so that the focus can go back to
        // the same widget and not to a new one.
        QVERIFY(view);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view.data()));
        QVERIFY(testsupport::showsTheFocus(view));
    }

    // The card's page goes and the page that was current before it comes back, the same object as
    // before.
    void closePopsTheCardsPage()
    {
        AlertEnv env;
        QWidget *below = env.current();
        UserAlertCard *card = openCard(env, cardAlertJson(41));
        QTest::mouseClick(card->closeButton(), Qt::LeftButton);
        QCOMPARE(env.current(), below);
    }

    // Goes the user's way, from a tile in the notification centre to the card and back, and so
    // tests the card that the centre builds and not one made by openCard().
    void theNarrowCentreOpensTheRealCardAndItsCloseReturns()
    {
        AlertEnv env;
        env.app->window()->resize(700, 720);
        // The stored alert and the message share the id 42. Through it the tile's click finds the
        // alert, and the opened card must report that id.
        env.alerts().putData(alertOf(cardAlertJson(42)));
        env.messages().putData(entry("b", 42, 1, "2026-12-14 10:00:00"));
        auto *view = new NotificationView(1);
        // A fixed clock two hours after the message, on the same day, keeps the entry under Today
        // whatever the real date is. It is set before the view is shown.
        view->setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(12, 0)); });
        env.navigator().push(view);
        QVERIFY(alerttest::waitForCentreList());
        // The tile can be clicked only when its group is open, so a collapsed Today header is
        // clicked first. An open one is left alone, as a click would close it.
        if (view->isCollapsed(QStringLiteral("Today")))
            for (NotificationCategoryHeader *header : view->headers(1))
                if (header->name() == QStringLiteral("Today"))
                    QTest::mouseClick(header, Qt::LeftButton);
        QCoreApplication::processEvents();
        QList<NotificationTile *> tiles = view->tiles(1);
        QCOMPARE(tiles.size(), 1);
        QTest::mouseClick(tiles.front(), Qt::LeftButton);
        // Searches the current page for the card, since here the test has no pointer to it and the
        // page may need a moment to appear.
        QTRY_VERIFY(env.current()->findChild<UserAlertCard *>());
        UserAlertCard *card = env.current()->findChild<UserAlertCard *>();
        QCOMPARE(card->alert().notificationAlertId, 42);
        // At a window width of 700 the centre must choose the narrow card, the layout that has the
        // close icon used next.
        QVERIFY(!card->isWideLayout());
        QTest::mouseClick(card->closeButton(), Qt::LeftButton);
        QCOMPARE(env.current(), view);
    }

    // Names of 2,000 characters, with spaces or as one word, are cut or
    // wrapped inside the card: Create Ticket and View stay inside it and the
    // chart keeps its height and the card's width.
    void longNamesKeepTheButtonsAndTheChart_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("name");
        // The two names strain the layout differently: the single word has no space to break at,
        // while the other wraps freely and grows in height. Chiller with its space is 8
        // characters, so 250 repeats reach exactly 2000.
        const QString word = QString(2000, QLatin1Char('W'));
        QString words;
        while (words.size() < 2000)
            words += QStringLiteral("Chiller ");
        // Both names in both layouts make four rows; addRow() builds each row's name from the
        // format.
        for (const bool wide : {false, true}) {
            const char *layout = wide ? "wide" : "narrow";
            QTest::addRow("%s, one word", layout) << wide << word;
            QTest::addRow("%s, words", layout) << wide << words;
        }
    }

    void longNamesKeepTheButtonsAndTheChart()
    {
        QFETCH(bool, wide);
        QFETCH(QString, name);
        AlertEnv env;
        env.app->window()->resize(wide ? 1280 : 480, 800);
        boost::json::object json = cardAlertJson(41);
        // All the server's texts on the card are made long at once, so that no short neighbour
        // leaves spare room for another.
        for (const char *key :
             {"alert_text", "alert_source", "location_name", "datapoint_type", "alert_content"})
            json[key] = name.toStdString();
        UserAlertCard *card = openCard(env, json, wide);
        QTRY_VERIFY(card->isVisible());
        QCoreApplication::processEvents();
        // A label that asked for its full text width would push the whole window wider, and the
        // buttons would then seem to fit. The width must still be the one set above.
        QCOMPARE(env.app->window()->width(), wide ? 1280 : 480);
        auto *scroll = card->findChild<QScrollArea *>(QStringLiteral("alertCardScroll"));
        QVERIFY(scroll);
        const QRect viewport = scroll->viewport()->rect();
        // A widget counts as inside only if it is visible and its whole rectangle lies in the
        // scroll area's visible part. Nothing is scrolled here, so the buttons have to be in reach
        // as soon as the card opens.
        const auto inside = [&](QWidget *widget) {
            const QRect area(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
            return widget->isVisible() && viewport.contains(area);
        };
        QVERIFY(card->createTicketButton());
        QVERIFY2(inside(card->createTicketButton()), "Create Ticket is off the card");
        auto *view = card->findChild<QToolButton *>(QStringLiteral("viewFullScreenLink"));
        QVERIFY(view);
        QVERIFY2(inside(view), "View is off the card");
        auto *chart = card->findChild<QWidget *>(QStringLiteral("alertChart"));
        QVERIFY(chart);
        // The bounds are loose on purpose of layout: at least 100 pixels high, and between half
        // and the full width of the visible card, so long texts can neither squash the chart nor
        // push it out.
        QVERIFY(chart->height() >= 100);
        QVERIFY(chart->width() >= viewport.width() / 2);
        QVERIFY(chart->width() <= viewport.width());
        testsupport::shoot(env.app->window(),
                           QStringLiteral("alert_card_long_names_%1_%2").arg(wide).arg(name.contains(u' ')));
    }

    // Takes the pictures in one run, narrow and wide, dark and light, the refusal dialog and
    // Arabic. Each step builds on the theme, size and language left by the one before, so the
    // order decides what each picture shows.
    void screenshots()
    {
        AlertEnv env;
        env.app->window()->resize(480, 900);
        openCard(env, cardAlertJson(41, 2));
        // The charts must have come to rest before a picture is taken, otherwise it could catch
        // them halfway through their drawing.
        QVERIFY(testsupport::chartsAtRest(env.app->window()));
        testsupport::shoot(env.app->window(), QStringLiteral("alert_card_narrow_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        // A new card is opened after the theme switch, so the picture shows one built under the
        // light theme.
        openCard(env, cardAlertJson(41, 2));
        QVERIFY(testsupport::chartsAtRest(env.app->window()));
        testsupport::shoot(env.app->window(), QStringLiteral("alert_card_narrow_light"));
        env.app->window()->resize(1280, 800);
        openCard(env, cardAlertJson(41), true);
        QVERIFY(testsupport::chartsAtRest(env.app->window()));
        testsupport::shoot(env.app->window(), QStringLiteral("alert_card_wide_light"));
        boost::json::object refused = cardAlertJson(43);
        // Without the module right, a click on Create Ticket brings up the refusal dialog that is
        // pictured next.
        refused["is_ticket_module"] = false;
        QTest::mouseClick(openCard(env, refused, true)->createTicketButton(), Qt::LeftButton);
        QTRY_VERIFY(!env.navigator().openDialogs().isEmpty());
        // The dialog is a window of its own.
        testsupport::shoot(env.navigator().openDialogs().front(),
                           QStringLiteral("alert_card_permission_light"));
        // The dialog is closed before the language changes, so the Arabic picture starts from the
        // plain window.
        env.navigator().closeDialogs();
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(env.app->window()->layoutDirection(), Qt::RightToLeft);
        env.app->window()->resize(480, 900);
        UserAlertCard *arabic = openCard(env, cardAlertJson(41, 2));
        QCOMPARE(arabic->layoutDirection(), Qt::RightToLeft);
        QVERIFY(testsupport::chartsAtRest(env.app->window()));
        testsupport::shoot(env.app->window(), QStringLiteral("alert_card_narrow_arabic"));
    }
};

// Makes the QApplication and runs the class's slots. The moc output is included below because a
// class with Q_OBJECT that is declared in a .cpp file has no header through which its generated
// code could be built.
QTEST_MAIN(TestAlertCard)
#include "test_alert_card.moc"

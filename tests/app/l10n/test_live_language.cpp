// A language switch re-translates every open page at once: with each page of
// the menu tables open (and the pages opened on top: settings, features,
// password change, notifications), the switch from English to German leaves
// no English text on screen, read the way a user reads it: labels, buttons,
// cells, tooltips and what widgets paint. Each page must show its English
// interface texts before the switch. After it, a text left as it was must be
// one the server sent (or a text that German writes the same way); a text
// that no table holds is a failure. The stored language holds after a
// restart, in the main window and in windows outside it.

#include "app/alert/alert_card_env.h"
#include "app/l10n/readable_texts.h"
#include "app/tickets/ticket_env.h"

#include "app/l10n/app_localizations_keys.h"
#include "app/navigation/menu_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/pages/operator/operator_report_page.h"
#include "app/ui/view/alert/user_alert_card.h"
#include "app/ui/view/location/annual_power_usage_view.h"
#include "app/ui/view/location/monthly_power_usage/monthly_power_usage_view.h"
#include "app/ui/view/location/power_usage_report.h"
#include "app/ui/view/location/power_usage_screen.h"
#include "app/ui/view/operator/operator_report_view.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/widget/report_status_area.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QDirIterator>
#include <QHBoxLayout>
#include <QtTest>

using namespace alerttest;

namespace {

const QString kGerman = QStringLiteral("Deutsche");

QString textOf(const AppLocalizations &table, const l10n::LocalizationKey &key)
{
    return (table.*key.text)().trimmed();
}

// The English texts that German writes otherwise, longer than two characters.
QSet<QString> englishOnlyTexts()
{
    const auto english = lookupAppLocalizations(QLocale(QLocale::English));
    const auto german = lookupAppLocalizations(QLocale(QLocale::German));
    QSet<QString> texts;
    for (const auto &key : l10n::allKeys()) {
        const QString en = textOf(*english, key);
        if (en.size() > 2 && en != textOf(*german, key))
            texts.insert(en);
    }
    return texts;
}

// The German texts of the same keys.
QSet<QString> germanOnlyTexts()
{
    const auto english = lookupAppLocalizations(QLocale(QLocale::English));
    const auto german = lookupAppLocalizations(QLocale(QLocale::German));
    QSet<QString> texts;
    for (const auto &key : l10n::allKeys()) {
        const QString de = textOf(*german, key);
        if (de.size() > 2 && de != textOf(*english, key))
            texts.insert(de);
    }
    return texts;
}

QSet<QString> germanTexts()
{
    const auto german = lookupAppLocalizations(QLocale(QLocale::German));
    QSet<QString> texts;
    for (const auto &key : l10n::allKeys())
        texts.insert(textOf(*german, key));
    return texts;
}

void collectStrings(const boost::json::value &value, QSet<QString> &into)
{
    if (value.is_string()) {
        into.insert(QString::fromStdString(std::string(value.as_string())).trimmed());
    } else if (value.is_array()) {
        for (const auto &item : value.as_array())
            collectStrings(item, into);
    } else if (value.is_object()) {
        for (const auto &member : value.as_object()) {
            into.insert(QString::fromStdString(std::string(member.key())));
            collectStrings(member.value(), into);
        }
    }
}

void collectStrings(const QByteArray &json, QSet<QString> &into)
{
    boost::system::error_code error;
    const boost::json::value value = boost::json::parse(json.toStdString(), error);
    if (!error)
        collectStrings(value, into);
}

// Every text of the server's fixtures: what a page may show as it was sent.
QSet<QString> fixtureTexts()
{
    QSet<QString> texts;
    QDirIterator files(QStringLiteral(":/ops/fixtures"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            collectStrings(file.readAll(), texts);
    }
    return texts;
}

bool hasLetters(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

// A piece made only of server texts (with digits and punctuation between).
bool fromServer(const QString &piece, const QSet<QString> &serverTexts)
{
    if (serverTexts.contains(piece))
        return true;
    // The longest texts first, so a short one ("on") cannot cut a long one.
    QStringList longestFirst(serverTexts.begin(), serverTexts.end());
    std::sort(longestFirst.begin(), longestFirst.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString rest = piece;
    for (const QString &text : std::as_const(longestFirst))
        if (text.size() > 1 && rest.contains(text))
            rest.remove(text);
    if (!hasLetters(rest))
        return true;
    // Cut short or wrapped on screen.
    for (const QString &text : serverTexts)
        if (piece.size() > 3 && text.contains(piece))
            return true;
    return false;
}

QStringList sorted(const QSet<QString> &texts)
{
    QStringList list(texts.begin(), texts.end());
    list.sort();
    return list;
}

// The texts on the window that are English after a switch away from it:
// texts of the English table, and texts left as they were (in before) that
// neither the server sent nor the German table holds.
QSet<QString> englishLeft(QWidget *window, const QSet<QString> &before, const QSet<QString> &serverTexts)
{
    static const QSet<QString> english = englishOnlyTexts();
    static const QSet<QString> german = germanTexts();
    QSet<QString> left;
    for (const QString &piece : readable::piecesOn(window)) {
        // A server's text that reads like a text of the table stays as sent.
        if (english.contains(piece) && !serverTexts.contains(piece))
            left.insert(piece);
        else if (before.contains(piece) && hasLetters(piece) && !german.contains(piece) &&
                 !fromServer(piece, serverTexts))
            left.insert(piece);
    }
    return left;
}

// Keeps every text the server answers with while the test runs.
void recordServerTexts(ops::OpsServer &server, QSet<QString> &into)
{
    server.setAnswerFilter(
        [&into](const ops::RecordedRequest &, ops::Reply &reply) { collectStrings(reply.body, into); });
}

QList<MenuPage> pagesToSwitch()
{
    using Kind = MenuPage::Kind;
    QList<MenuPage> pages = {
        MenuPage::of(Kind::welcome),
        MenuPage::of(Kind::modules),
        MenuPage::list(QStringLiteral("Dashboard"), 1),
        MenuPage::list(QStringLiteral("Frame"), 2),
        MenuPage::report(1, FrequencySpecialType::onDemand),
        MenuPage::of(Kind::dashboard),
        MenuPage::of(Kind::ticketList),
        MenuPage::of(Kind::annualPowerUsage),
        MenuPage::of(Kind::monthlyPowerUsage),
        MenuPage::of(Kind::buildingMap),
        MenuPage::of(Kind::operatorReport),
        MenuPage::of(Kind::advancedReport),
        MenuPage::of(Kind::accessReporting),
        MenuPage::placeholder(QStringLiteral("Container 1 / Group 2")),
        MenuPage::of(Kind::settings),
        MenuPage::of(Kind::features),
        MenuPage::passwordChange(1),
        MenuPage::of(Kind::notifications),
    };
    return pages;
}

// The part of a page that shows what it loaded: on the report pages that
// show a spinner first, the report once it is on show (null before); on the
// notification centre, the page once its list is sorted (on the worker:
// null while it shows its busy state); on other pages, the page itself.
QWidget *loadedPart(QWidget *page)
{
    if (qobject_cast<NotificationPage *>(page))
        return core::Registry::find<NotificationController>().status() !=
                       NotificationController::Status::loading
                   ? page
                   : nullptr;
    if (auto *annual = qobject_cast<AnnualPowerUsagePage *>(page))
        return annual->view()->screen()->report();
    if (auto *monthly = qobject_cast<MonthlyPowerUsagePage *>(page))
        return monthly->view()->screen()->report();
    if (auto *operatorReport = qobject_cast<OperatorReportPage *>(page)) {
        ReportStatusArea *band = operatorReport->view()->reportBand();
        return band->shown() == ReportStatusArea::Shown::content ? band->content() : nullptr;
    }
    return page;
}

// The menu's names a page is opened with are the server's too; a report
// page's title ("Dashboard / On Demand") is the client's own and must follow.
void insertMenuNames(const MenuPage &page, QSet<QString> &serverTexts)
{
    if (page.kind == MenuPage::Kind::reportView)
        return;
    for (const QString &name : page.title.split(QStringLiteral(" / ")))
        serverTexts.insert(name);
}

// A new process: the globals start-up sets are back to a system's English.
void restart(AlertEnv &env)
{
    env.prefs->sync();
    env.app.reset();
    core::Registry::reset();
    core::Locator::reset();
    navigation::Routes::reset();
    BaseController::clearSessionControllers();
    QLocale::setDefault(QLocale(QLocale::English));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    apptest::RecordingStartUp again(env.prefs, env.secrets);
    QCoro::waitFor(again.run());
    env.showApp();
}

} // namespace

Q_DECLARE_METATYPE(MenuPage)

class TestLiveLanguage : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void switchLeavesNoOldText_data()
    {
        QTest::addColumn<MenuPage>("page");
        for (const MenuPage &page : pagesToSwitch())
            QTest::newRow(qPrintable(describe(page))) << page;
    }

    void switchLeavesNoOldText()
    {
        QFETCH(MenuPage, page);
        static const QSet<QString> english = englishOnlyTexts();
        QSet<QString> serverTexts = fixtureTexts();
        insertMenuNames(page, serverTexts);
        AlertEnv env;
        recordServerTexts(env.ops.server, serverTexts);
        openMenuPage(page);
        QWidget *window = env.app->window();
        QTRY_VERIFY(env.current()->isVisible());
        // A report page is read once its report is on show, not its spinner.
        QTRY_VERIFY_WITH_TIMEOUT(loadedPart(env.current()), 20000);
        // The page shows its own English texts before the switch (a page that
        // has not loaded shows none of them).
        QSet<QString> before;
        QTRY_VERIFY2((before = readable::piecesOn(window)).intersects(english),
                     qPrintable(sorted(before).join(QStringLiteral(" | "))));
        // Everything the page asked for has arrived before the texts are taken.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, nullptr));
        QCoreApplication::processEvents();
        before = readable::piecesOn(window);
        // What a report shows is among the texts read.
        if (QWidget *report = loadedPart(env.current()); report != env.current()) {
            QVERIFY(report);
            const QSet<QString> reportTexts = readable::piecesOn(report);
            QVERIFY(!reportTexts.isEmpty());
            QVERIFY2(before.contains(reportTexts),
                     qPrintable(sorted(reportTexts - before).join(QStringLiteral(" | "))));
        }
        env.navigator().switchLanguage(kGerman);
        QSet<QString> left;
        QTRY_VERIFY2((left = englishLeft(window, before, serverTexts)).isEmpty(),
                     qPrintable(sorted(left).join(QStringLiteral(" | "))));
        testsupport::shoot(window, QStringLiteral("live_language_%1").arg(int(page.kind)));
        env.navigator().switchLanguage(QStringLiteral("English"));
        env.ops.server.setAnswerFilter({});
    }

    void storedLanguageHoldsAfterARestart_data() { switchLeavesNoOldText_data(); }

    void storedLanguageHoldsAfterARestart()
    {
        QFETCH(MenuPage, page);
        static const QSet<QString> english = englishOnlyTexts();
        QSet<QString> serverTexts = fixtureTexts();
        insertMenuNames(page, serverTexts);
        AlertEnv env;
        env.navigator().switchLanguage(kGerman);
        restart(env);
        recordServerTexts(env.ops.server, serverTexts);
        openMenuPage(page);
        QWidget *window = env.app->window();
        QTRY_VERIFY(env.current()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(loadedPart(env.current()), 20000);
        // The page shows its German texts, and no English one.
        static const QSet<QString> german = germanOnlyTexts();
        QTRY_VERIFY(readable::piecesOn(window).intersects(german));
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, nullptr));
        QSet<QString> left;
        // What the server sent stays as sent, also where it reads like a text of the table.
        QTRY_VERIFY2((left = (readable::piecesOn(window) & english) - serverTexts).isEmpty(),
                     qPrintable(sorted(left).join(QStringLiteral(" | "))));
        // The report page's title is one piece of two of the client's names.
        if (auto *reports = qobject_cast<UserReportNotificationView *>(env.current()))
            QCOMPARE(reports->title(), QStringLiteral("Dashboard / Auf Anfrage"));
        env.ops.server.setAnswerFilter({});
    }

    // A ticket form built before a switch and shown after it reads in the
    // new language, as the pages of the menus do: its title, labels, hints
    // and buttons, and, without the form's right, the reason.
    void aTicketFormFollowsASwitch_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("allowed");
        for (const char *form : {"add", "update", "action", "close", "cancel"})
            QTest::newRow(form) << QString::fromLatin1(form) << true;
        QTest::newRow("close without its right") << QStringLiteral("close") << false;
    }

    void aTicketFormFollowsASwitch()
    {
        QFETCH(QString, form);
        QFETCH(bool, allowed);
        static const QSet<QString> english = englishOnlyTexts();
        QSet<QString> serverTexts = fixtureTexts();
        tickettest::TicketEnv env(allowed ? tickettest::Rights{} : tickettest::noRights());
        recordServerTexts(env.ops.server, serverTexts);
        const TicketPtr ticket = tickettest::anOpenTicket(env);
        QVERIFY(ticket);
        tickettest::openForm(form, ticket->recordId);
        QWidget *page = env.current();
        const TicketFormController *controller = tickettest::formOf(page);
        QVERIFY(controller);
        QTRY_VERIFY(!controller->isBusy());
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, nullptr));
        QWidget *window = env.app->window();
        QCoreApplication::processEvents();
        const QSet<QString> before = readable::piecesOn(window);
        QVERIFY2(before.intersects(english), qPrintable(sorted(before).join(QStringLiteral(" | "))));
        env.navigator().switchLanguage(kGerman);
        QSet<QString> left;
        QTRY_VERIFY2((left = englishLeft(window, before, serverTexts)).isEmpty(),
                     qPrintable(sorted(left).join(QStringLiteral(" | "))));
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        testsupport::shoot(window, QStringLiteral("live_language_ticket_%1%2")
                                       .arg(form, allowed ? QString() : QStringLiteral("_denied")));
        env.navigator().switchLanguage(QStringLiteral("English"));
        env.ops.server.setAnswerFilter({});
    }

    // The alert's detail is made outside the window's scope and placed after.
    void alertDetailFollowsTheStoredLanguageAfterARestart()
    {
        static const QSet<QString> english = englishOnlyTexts();
        AlertEnv env;
        env.navigator().switchLanguage(kGerman);
        restart(env);
        auto *page = new QWidget;
        auto *layout = new QHBoxLayout(page);
        QWidget *card = navigation::Routes::alertCard(alertOf(cardAlertJson(41)), false);
        QVERIFY(card);
        layout->addWidget(card);
        env.navigator().push(page);
        QTRY_VERIFY(card->isVisible());
        const QSet<QString> shown = readable::piecesOn(card);
        QVERIFY(shown.contains(lookupAppLocalizations(QLocale(QLocale::German))->createTicket()));
        // The alert's own texts ("User" as its source) are the server's.
        QSet<QString> alertTexts;
        collectStrings(boost::json::value(cardAlertJson(41)), alertTexts);
        QSet<QString> left;
        QTRY_VERIFY2((left = (readable::piecesOn(card) & english) - alertTexts).isEmpty(),
                     qPrintable(sorted(left).join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TestLiveLanguage)
#include "test_live_language.moc"

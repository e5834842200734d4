// A language switch re-translates every open page at once: with each page of
// the menu tables open (and the pages opened on top: settings, features,
// password change, notifications), the switch from English to German leaves
// no text of the English table on screen. Server texts that happen to equal
// an English text are told apart by a page built afresh in German.

#include "app/alert/alert_card_env.h"

#include "app/l10n/app_localizations_keys.h"
#include "app/navigation/menu_page.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QtTest>

using namespace alerttest;

namespace {

const QString kGerman = QStringLiteral("Deutsche");

// The English texts that German writes otherwise, longer than two characters.
QSet<QString> englishOnlyTexts()
{
    const auto english = lookupAppLocalizations(QLocale(QLocale::English));
    const auto german = lookupAppLocalizations(QLocale(QLocale::German));
    QSet<QString> texts;
    for (const auto &key : l10n::allKeys()) {
        const QString en = ((*english).*key.text)().trimmed();
        if (en.size() > 2 && en != ((*german).*key.text)().trimmed())
            texts.insert(en);
    }
    return texts;
}

// A shown text and the pieces it is built from ("Priority : High", "Name\nValue").
QStringList piecesOf(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("\\s*[:\\n|]\\s*"));
    QStringList pieces{text.trimmed()};
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts))
        pieces << piece.trimmed();
    return pieces;
}

// Every text a user reads on the widget's visible part.
QStringList shownTexts(QWidget *root)
{
    QStringList texts;
    auto visible = [root](QWidget *w) { return w->isVisibleTo(root); };
    for (QLabel *label : root->findChildren<QLabel *>())
        if (visible(label))
            texts << label->text();
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (visible(button))
            texts << button->text();
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        if (visible(edit))
            texts << edit->placeholderText();
    for (QComboBox *box : root->findChildren<QComboBox *>())
        if (visible(box))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
    for (QGroupBox *group : root->findChildren<QGroupBox *>())
        if (visible(group))
            texts << group->title();
    for (QTabBar *tabs : root->findChildren<QTabBar *>())
        if (visible(tabs))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
    for (QHeaderView *header : root->findChildren<QHeaderView *>())
        if (visible(header) && header->model())
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, header->orientation()).toString();
    return texts;
}

QSet<QString> englishOn(QWidget *root, const QSet<QString> &english)
{
    QSet<QString> found;
    for (const QString &text : shownTexts(root))
        for (const QString &piece : piecesOf(text))
            if (english.contains(piece))
                found.insert(piece);
    return found;
}

QStringList sorted(const QSet<QString> &texts)
{
    QStringList list(texts.begin(), texts.end());
    list.sort();
    return list;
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

} // namespace

Q_DECLARE_METATYPE(MenuPage)

class TestLiveLanguage : public QObject {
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
        const QSet<QString> english = englishOnlyTexts();
        QSet<QString> serverTexts;
        {
            // The same page built in German: what it shows in English came
            // from the server (or the fixtures) and is no interface text.
            AlertEnv env;
            env.navigator().switchLanguage(kGerman);
            openMenuPage(page);
            QTRY_VERIFY(env.current()->isVisible());
            QCoreApplication::processEvents();
            serverTexts = englishOn(env.app->window(), english);
            env.navigator().switchLanguage(QStringLiteral("English"));
        }
        AlertEnv env;
        openMenuPage(page);
        QWidget *window = env.app->window();
        QTRY_VERIFY(env.current()->isVisible());
        QCoreApplication::processEvents();
        // The page shows texts of the table before the switch (the title at least).
        QVERIFY(!shownTexts(window).isEmpty());
        env.navigator().switchLanguage(kGerman);
        QSet<QString> left;
        QTRY_VERIFY2((left = englishOn(window, english) - serverTexts).isEmpty(),
                     qPrintable(sorted(left).join(QStringLiteral(" | "))));
        testsupport::shoot(window, QStringLiteral("live_language_%1").arg(int(page.kind)));
        env.navigator().switchLanguage(QStringLiteral("English"));
    }
};

QTEST_MAIN(TestLiveLanguage)
#include "test_live_language.moc"

// What a screen reader reads in the notification centre and the attachment
// viewer, with alerts, a report and attachments on screen: every control
// that takes the focus, after Tab through the screen and after clicks on its
// controls and on empty space, has a name that says what it is (not a
// drop-down's value, on one line), no container takes the focus, a click on
// empty space leaves the focus where it was, and no two controls the
// keyboard reaches share a name; narrow and wide, in English and in Arabic,
// the names following a live language switch.

#include "app/alert/alert_card_env.h"

#include "app/constants/app_global.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/view/alert/alert_attachment_view.h"
#include "app/ui/view/alert/user_alert_card.h"
#include "app/ui/view/notification/notification_tab_header.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/notification/widget/badge.h"
#include "app/ui/view/notification/widget/category.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/picture_viewer.h"
#include "app/ui/widget/safe_html_browser.h"
#include "support/screenshot.h"
#include "support/spoken_names.h"
#include "support/test_case.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace alerttest;

namespace {

// Two alerts of today (their pile), three older ones, a report; the newest
// alert and the report have records with a chart, a linked text over two
// lines and two attachments.
void storeEntries(AlertEnv &env)
{
    env.messages().putData(entry("a", 41, 1, "2026-12-14 09:00:00"));
    env.messages().putData(entry("b", 42, 1, "2026-12-14 10:00:00"));
    for (int i = 0; i < 3; ++i)
        env.messages().putData(entry(QStringLiteral("o%1").arg(i), 70 + i, 1,
                                     QStringLiteral("2026-11-%1 10:00:00").arg(10 + i), i == 0));
    env.messages().putData(entry("r", 51, 2, "2026-12-13 10:00:00"));
    for (const auto &[id, type] : {std::pair{42, 1}, std::pair{41, 1}, std::pair{51, 2}}) {
        boost::json::object json = cardAlertJson(id, type);
        json["alert_text"] = "<b>High Consumption</b>: <a href=\"https://example.com/c2\">Chiller 2</a><br>"
                             "Plant Room B2";
        env.alerts().putData(alertOf(json));
    }
}

void toArabic()
{
    core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
}

void toEnglish()
{
    core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().first().name);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

using apptest::press;

// What a screen reader reads wrongly in root: a control that takes the focus
// with no name, a value or a line break for one, a container; the widget
// that holds the focus, however it came there; names that controls the
// keyboard reaches share.
QStringList faultsIn(QWidget *root)
{
    QStringList faults = testsupport::spokenFaults(root);
    faults += testsupport::duplicateNames(root);
    if (QWidget *focus = QApplication::focusWidget(); focus && root->isAncestorOf(focus))
        if (const QString fault = testsupport::spokenFault(focus); !fault.isEmpty())
            faults << QStringLiteral("the focus, ") + testsupport::placeOf(focus) + QStringLiteral(": ") +
                          fault;
    return faults;
}

// The faults seen on the way, each once, with the first step that showed it.
struct Faults {
    explicit Faults(AlertEnv &env) : env(env) {}
    // Once what the step started has come (a card looked up, a list built).
    void check(QWidget *root, const QString &step)
    {
        if (!env.settled())
            add({QStringLiteral("the screen did not settle")}, step);
        QCoreApplication::processEvents();
        add(faultsIn(root), step);
    }
    void add(const QStringList &faults, const QString &step)
    {
        for (const QString &fault : faults)
            if (!seen.contains(fault)) {
                seen.insert(fault);
                listed << step + QStringLiteral(": ") + fault;
            }
    }
    // Each in a line of its own (a failure's message is cut short).
    bool none() const
    {
        for (const QString &fault : listed)
            qWarning().noquote() << fault;
        return listed.isEmpty();
    }
    AlertEnv &env;
    QSet<QString> seen;
    QStringList listed;
    // "Class#objectName" of every widget Tab brought the focus to.
    QSet<QString> reached;
};

// Tab through root from where the focus is, the faults at every stop.
void tabThrough(AlertEnv &env, QWidget *root, Faults &faults, const QString &step, int presses = 40)
{
    for (int i = 0; i < presses; ++i) {
        press(env, Qt::Key_Tab);
        QCoreApplication::processEvents();
        faults.check(root, step + QStringLiteral(", Tab %1").arg(i + 1));
        if (QWidget *focus = QApplication::focusWidget())
            faults.reached << QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char('#') +
                                  focus->objectName();
    }
}

// A click where the widget shows nothing of its own: the focus stays where it was.
void clickEmpty(QWidget *root, QWidget *on, QPoint at, Faults &faults, const QString &step)
{
    QWidget *before = QApplication::focusWidget();
    QTest::mouseClick(on, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    faults.check(root, step);
    if (QApplication::focusWidget() != before)
        faults.add({QStringLiteral("the focus went from %1 to %2")
                        .arg(before ? testsupport::placeOf(before) : QStringLiteral("nothing"),
                             QApplication::focusWidget() ? testsupport::placeOf(QApplication::focusWidget())
                                                         : QStringLiteral("nothing"))},
                   step);
}

struct Screen {
    Screen(AlertEnv &env, bool wide) : env(env)
    {
        // The record of an entry read leaves the store (the read mark's answer): it is looked up on the
        // server.
        env.ops.server.setReply("GET", "/user-alert-notification",
                                ops::Reply::json(QByteArray::fromStdString(boost::json::serialize(
                                    boost::json::object{{"data", cardAlertJson(41)}}))));
        env.app->window()->resize(wide ? 1280 : 700, 760);
        QCoreApplication::processEvents();
        view = new NotificationView(1);
        view->setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(12, 0)); });
        env.navigator().push(view);
        QCoreApplication::processEvents();
        if (!waitForCentreList())
            QTest::qFail("the centre's list did not come", __FILE__, __LINE__);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        ready = true;
    }
    NotificationTile *tile(const QString &messageId, int type = 1) const
    {
        for (NotificationTile *tile : view->tiles(type))
            if (tile->entry()->messageId == messageId && tile->isVisible())
                return tile;
        return nullptr;
    }
    // A time section's header by its name in English ("Today", "Older").
    NotificationCategoryHeader *header(const QString &section) const
    {
        const AppLocalizations &texts = localizedTexts(view);
        const QString name = section == QLatin1String("Today") ? texts.today() : texts.older();
        for (NotificationCategoryHeader *header : view->headers(1))
            if (header->name() == name)
                return header;
        return nullptr;
    }
    UserAlertCard *card() const
    {
        QWidget *host = view->isWideLayout() ? view->sidePanel(view->currentType()) : env.current();
        return host ? host->findChild<UserAlertCard *>() : nullptr;
    }
    AlertEnv &env;
    NotificationView *view = nullptr;
    bool ready = false;
};

} // namespace

class TestCentreNames : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theCentreReadsRight_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("narrow") << false << false;
        QTest::newRow("wide") << true << false;
        QTest::newRow("narrow, Arabic") << false << true;
        QTest::newRow("wide, Arabic") << true << true;
    }
    void theCentreReadsRight()
    {
        QFETCH(bool, wide);
        QFETCH(bool, arabic);
        AlertEnv env;
        const auto restore = qScopeGuard([] { toEnglish(); });
        if (arabic)
            toArabic();
        storeEntries(env);
        Screen screen(env, wide);
        QVERIFY(screen.ready);
        NotificationView *view = screen.view;
        Faults faults(env);

        // As it opens: the piles closed, the card beside them where it is wide.
        if (wide)
            QTRY_VERIFY(screen.card());
        view->backButton()->setFocus(Qt::TabFocusReason);
        tabThrough(env, view, faults, QStringLiteral("opened"));
        for (const char *stop :
             {"NotificationTabHeader#alertsTab", "QComboBox#userTypeBox", "QComboBox#groupByBox",
              "NotificationCategoryHeader#categoryHeader", "NotificationTile#notificationTile"})
            QVERIFY2(faults.reached.contains(QLatin1String(stop)), stop);
        if (wide)
            QVERIFY(faults.reached.contains(QStringLiteral("QToolButton#attachment_7103")));

        // Clicks: a header opens its pile; a tile, the card's text, the
        // selectors and the tabs take the focus or not, each named; empty
        // space leaves it where it was.
        QTest::mouseClick(screen.header(QStringLiteral("Today")), Qt::LeftButton);
        QTRY_VERIFY(screen.tile("b"));
        faults.check(view, QStringLiteral("the Today header clicked"));
        QTest::mouseClick(screen.header(QStringLiteral("Older")), Qt::LeftButton);
        QTRY_VERIFY(screen.tile("o1"));
        faults.check(view, QStringLiteral("the Older header clicked"));
        auto *list = view->findChild<QWidget *>(QStringLiteral("listArea"));
        QVERIFY(list);
        clickEmpty(view, list, QPoint(list->width() / 2, list->height() - 2), faults,
                   QStringLiteral("the list's empty end clicked"));
        clickEmpty(view, view->totalLabel(1), QPoint(2, 2), faults, QStringLiteral("the total clicked"));
        for (QComboBox *box : {view->userTypeBox(1), view->groupByBox(1)}) {
            QTest::mouseClick(box, Qt::LeftButton);
            QCoreApplication::processEvents();
            faults.check(view, QStringLiteral("%1 clicked").arg(box->objectName()));
            QVERIFY(QApplication::activePopupWidget());
            faults.check(QApplication::activePopupWidget(),
                         QStringLiteral("%1's list").arg(box->objectName()));
            box->hidePopup();
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(view->tabHeader(2), Qt::LeftButton);
        faults.check(view, QStringLiteral("the Reports tab clicked"));
        QTest::mouseClick(view->tabHeader(1), Qt::LeftButton);
        faults.check(view, QStringLiteral("the Alerts tab clicked"));

        // A tile opened by a click: its card beside the list, or on a page of its own.
        QWidget *cardHost = view;
        QTest::mouseClick(screen.tile("a"), Qt::LeftButton);
        if (!wide)
            QTRY_VERIFY((cardHost = env.current()) != view);
        QTRY_VERIFY(screen.card() && screen.card()->attachmentButtons().size() == 2);
        QTRY_VERIFY(screen.card()->isVisible());
        UserAlertCard *card = screen.card();
        QCOMPARE(card->alert().notificationAlertId, 41);
        faults.check(cardHost, QStringLiteral("a tile clicked"));
        QTest::mouseClick(card->alertTextView()->viewport(), Qt::LeftButton, {},
                          QPoint(card->alertTextView()->viewport()->width() - 4, 4));
        faults.check(cardHost, QStringLiteral("the alert text clicked"));
        auto *strip = card->findChild<QScrollArea *>(QStringLiteral("attachmentList"));
        QVERIFY(strip);
        clickEmpty(cardHost, strip->viewport(),
                   QPoint(strip->viewport()->width() - 4, strip->viewport()->height() / 2), faults,
                   QStringLiteral("the attachment row's empty end clicked"));
        // A text of the card that can be selected takes the focus, by its text.
        QTest::mouseClick(card->contentLabel(), Qt::LeftButton, {}, QPoint(2, 2));
        faults.check(cardHost, QStringLiteral("the card's content clicked"));
        if (wide) {
            QWidget *panel = view->sidePanel(1);
            clickEmpty(view, panel, QPoint(2, 2), faults, QStringLiteral("the side panel clicked"));
        }
        card->attachmentButtons().front()->setFocus(Qt::TabFocusReason);
        tabThrough(env, cardHost, faults, QStringLiteral("the card"), 12);
        QVERIFY(faults.reached.contains(QStringLiteral("QToolButton#attachment_9105")));
        testsupport::shoot(
            env.app->window(),
            QStringLiteral("centre_names_card_%1%2").arg(wide ? "wide" : "narrow", arabic ? "_arabic" : ""));
        if (!wide) {
            env.navigator().pop();
            QTRY_COMPARE(env.current(), static_cast<QWidget *>(view));
        }

        // Selection mode: a tile held, Select All, the delete button, its dialog cancelled.
        QTRY_VERIFY(screen.tile("o1"));
        rightClick(screen.tile("o1"));
        QTRY_VERIFY(view->selectionBar()->isVisible());
        faults.check(view, QStringLiteral("a tile held"));
        QTest::mouseClick(view->selectAllBox(), Qt::LeftButton);
        QTRY_VERIFY(view->isSelectAll());
        faults.check(view, QStringLiteral("Select All clicked"));
        view->backButton()->setFocus(Qt::TabFocusReason);
        tabThrough(env, view, faults, QStringLiteral("selecting"));
        QVERIFY(faults.reached.contains(QStringLiteral("QCheckBox#selectAllBox")));
        QVERIFY(faults.reached.contains(QStringLiteral("NotificationDeleteBadge#deleteBadge")));
        QTest::mouseClick(view->deleteBadge(), Qt::LeftButton);
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog(env, QStringLiteral("deleteSelectedDialog"))));
        faults.check(dialog, QStringLiteral("the delete dialog"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
        QTRY_VERIFY(env.navigator().openDialogs().isEmpty());
        faults.check(view, QStringLiteral("the delete dialog cancelled"));
        testsupport::shoot(env.app->window(), QStringLiteral("centre_names_selecting_%1%2")
                                                  .arg(wide ? "wide" : "narrow", arabic ? "_arabic" : ""));
        QVERIFY2(faults.none(), "faults, each in a warning above");
    }

    // What the controls are called, and that the names follow a live
    // language switch: a tile by its title and time, a header by its
    // section, open or closed, an attachment by its file, the selection's
    // delete by its count, the selectors by their labels.
    void theNamesSayWhatTheControlsAre()
    {
        AlertEnv env;
        const auto restore = qScopeGuard([] { toEnglish(); });
        storeEntries(env);
        Screen screen(env, true);
        QVERIFY(screen.ready);
        NotificationView *view = screen.view;
        QTRY_VERIFY(screen.card());
        UserAlertCard *card = screen.card();
        QTRY_VERIFY(card->isVisible());

        const auto nameOf = [](QWidget *widget) { return testsupport::spokenName(widget); };
        const auto roleOf = [](QWidget *widget) {
            return QAccessible::queryAccessibleInterface(widget)->role();
        };
        const auto stateOf = [](QWidget *widget) {
            return QAccessible::queryAccessibleInterface(widget)->state();
        };
        NotificationCategoryHeader *today = screen.header(QStringLiteral("Today"));
        QCOMPARE(nameOf(today), QStringLiteral("Today"));
        QCOMPARE(roleOf(today), QAccessible::Button);
        QVERIFY(stateOf(today).expandable && stateOf(today).collapsed && !stateOf(today).expanded);
        // The pile under it opens it too.
        NotificationTile *top = nullptr;
        for (NotificationTile *piled : view->tiles(1))
            if (piled->focusPolicy() != Qt::NoFocus && piled->entry()->messageId == QLatin1String("b"))
                top = piled;
        QVERIFY(top);
        QCOMPARE(roleOf(top), QAccessible::Button);
        QVERIFY(stateOf(top).expandable && stateOf(top).collapsed);
        QTest::mouseClick(today, Qt::LeftButton);
        QTRY_VERIFY(screen.tile("b"));
        today = screen.header(QStringLiteral("Today"));
        QVERIFY(stateOf(today).expandable && stateOf(today).expanded && !stateOf(today).collapsed);

        NotificationTile *tile = screen.tile("b");
        QCOMPARE(roleOf(tile), QAccessible::Button);
        const QString name = nameOf(tile);
        QVERIFY2(name.startsWith(QStringLiteral("Title b, ")), qPrintable(name));
        QVERIFY2(name.contains(QStringLiteral("10:00")), qPrintable(name));
        QVERIFY2(nameOf(screen.tile("a")) != name, qPrintable(name));

        QCOMPARE(nameOf(view->groupByBox(1)), QStringLiteral("Group By"));
        // Its list, as it opens, by the drop-down's name.
        view->groupByBox(1)->showPopup();
        QTRY_VERIFY(view->groupByBox(1)->view()->isVisible());
        QCOMPARE(nameOf(static_cast<QWidget *>(view->groupByBox(1)->view())), QStringLiteral("Group By"));
        view->groupByBox(1)->hidePopup();
        QVERIFY(!nameOf(view->userTypeBox(1)).isEmpty());
        QVERIFY(nameOf(view->userTypeBox(1)) != view->userTypeBox(1)->currentText());
        QCOMPARE(nameOf(view->tabHeader(1)), QStringLiteral("Alerts"));
        QCOMPARE(roleOf(view->tabHeader(1)), QAccessible::PageTab);
        // The tab shown says it is the chosen one, the other that it is not, after a click too.
        QVERIFY(stateOf(view->tabHeader(1)).selectable && stateOf(view->tabHeader(1)).selected);
        QVERIFY(stateOf(view->tabHeader(2)).selectable && !stateOf(view->tabHeader(2)).selected);
        QTest::mouseClick(view->tabHeader(2), Qt::LeftButton);
        QTRY_VERIFY(stateOf(view->tabHeader(2)).selected);
        QVERIFY(!stateOf(view->tabHeader(1)).selected);
        QTest::mouseClick(view->tabHeader(1), Qt::LeftButton);
        QTRY_VERIFY(stateOf(view->tabHeader(1)).selected);

        // The card beside the list was built again with it.
        QTRY_VERIFY((card = screen.card()) && card->isVisible());
        QCOMPARE(nameOf(card->attachmentButtons().at(0)), QStringLiteral("View \u2068Chiller photo\u2069"));
        QCOMPARE(nameOf(card->attachmentButtons().at(1)), QStringLiteral("View \u2068Service report\u2069"));
        QCOMPARE(nameOf(card->alertTextView()), QStringLiteral("High Consumption: Chiller 2 Plant Room B2"));

        // Selecting, a tile says whether it is selected.
        QVERIFY(!stateOf(tile).checkable);
        QTest::mouseClick(screen.header(QStringLiteral("Older")), Qt::LeftButton);
        QTRY_VERIFY(screen.tile("o0"));
        rightClick(screen.tile("a"));
        QTRY_VERIFY(view->selectionBar()->isVisible());
        QTRY_VERIFY(screen.tile("b"));
        QTest::mouseClick(screen.tile("b"), Qt::LeftButton);
        QTRY_COMPARE(view->selectedIds().size(), qsizetype(2));
        QCOMPARE(nameOf(view->selectAllBox()), QStringLiteral("Select All"));
        QCOMPARE(nameOf(view->deleteBadge()), QStringLiteral("Delete 2 selected notifications"));
        QTRY_VERIFY(screen.tile("b") && screen.tile("o0"));
        QVERIFY(stateOf(screen.tile("b")).checkable && stateOf(screen.tile("b")).checked);
        QVERIFY(stateOf(screen.tile("o0")).checkable && !stateOf(screen.tile("o0")).checked);

        toArabic();
        QTRY_COMPARE(view->layoutDirection(), Qt::RightToLeft);
        QTRY_VERIFY(screen.card());
        card = screen.card();
        QTRY_COMPARE(nameOf(card->attachmentButtons().at(0)),
                     QStringLiteral("عرض \u2068Chiller photo\u2069"));
        QTRY_COMPARE(nameOf(view->selectAllBox()), view->selectionBar()->findChild<QLabel *>()->text());
        QCOMPARE(nameOf(view->groupByBox(1)),
                 view->findChild<QLabel *>(QStringLiteral("groupByLabel"))->text());
        QVERIFY(nameOf(view->deleteBadge()) != QStringLiteral("Delete 2 selected notifications"));
        QVERIFY(!nameOf(view->deleteBadge()).isEmpty());
        QTRY_VERIFY(screen.tile("b"));
        QVERIFY(nameOf(screen.tile("b")).startsWith(QStringLiteral("Title b")));
        QVERIFY(!nameOf(screen.tile("b")).startsWith(QStringLiteral("Title b, ")));
    }

    // The attachment viewer opened on a picture: its controls named, the
    // picture's area no stop, a click on it or beside it leaves the focus.
    void theViewerReadsRight_data() { englishAndArabicRows(); }
    void theViewerReadsRight()
    {
        QFETCH(bool, arabic);
        AlertEnv env;
        const auto restore = qScopeGuard([] { toEnglish(); });
        if (arabic)
            toArabic();
        storeEntries(env);
        env.ops.server.setReply("GET", "/alert-attachments",
                                ops::Reply::json(attachmentAnswer(7103, 1, QStringLiteral("Chiller photo"),
                                                                  pictureBytes(800, 600, "JPEG"))));
        Screen screen(env, true);
        QVERIFY(screen.ready);
        QTRY_VERIFY(screen.card());
        QTRY_VERIFY(screen.card()->isVisible());
        QTest::mouseClick(screen.card()->attachmentButtons().front(), Qt::LeftButton);
        AlertAttachmentView *viewer = nullptr;
        QTRY_VERIFY((viewer = qobject_cast<AlertAttachmentView *>(env.current())));
        QTRY_VERIFY(!viewer->controller().isBusy());
        QTRY_VERIFY(viewer->findChild<PictureViewer *>());
        QTRY_VERIFY(viewer->findChild<PictureViewer *>()->isVisible());
        Faults faults(env);
        faults.check(viewer, QStringLiteral("opened"));
        auto *picture = viewer->findChild<PictureViewer *>();
        clickEmpty(viewer, picture, picture->rect().center(), faults, QStringLiteral("the picture clicked"));
        auto *area = viewer->findChild<QScrollArea *>(QStringLiteral("attachmentContent"));
        QVERIFY(area);
        clickEmpty(viewer, area->viewport(), QPoint(2, 2), faults, QStringLiteral("the title clicked"));
        tabThrough(env, viewer, faults, QStringLiteral("the viewer"), 6);
        QVERIFY(faults.reached.contains(QStringLiteral("QToolButton#shareButton")));
        testsupport::shoot(env.app->window(),
                           QStringLiteral("centre_names_viewer%1").arg(arabic ? "_arabic" : ""));
        QVERIFY2(faults.none(), "faults, each in a warning above");
    }
};

QTEST_MAIN(TestCentreNames)
#include "test_centre_names.moc"

#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/carousel.h"
#include "app/ui/widget/label_value_card.h"
#include "app/ui/widget/search_field.h"
#include "support/grid_place.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

QLabel *card(const QString &text)
{
    auto *label = new QLabel(text);
    label->setMinimumHeight(30);
    return label;
}

QStringList texts(const QList<QWidget *> &cards)
{
    QStringList out;
    for (QWidget *c : cards)
        out << static_cast<QLabel *>(c)->text();
    return out;
}

// A window of a size, filled by a grid that follows the report card columns.
struct GridWindow {
    explicit GridWindow(QSize size)
    {
        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
    }
    // Shows the window, scrolls the list a part of its length down (2: half
    // way) and gives the card then at the top (none if it never got there).
    testsupport::TopCard showScrolledTo(int part)
    {
        window.show();
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        if (!QTest::qWaitForWindowExposed(&window) ||
            !testsupport::waitOrFail([bar] { return bar->maximum() > 0; }))
            return {};
        bar->setValue(bar->maximum() / part);
        if (!testsupport::waitOrFail([this] { return testsupport::topCard(grid).card != nullptr; }))
            return {};
        return testsupport::topCard(grid);
    }

    QWidget window;
    CardGrid *grid = new CardGrid(reportCardColumns);
};

// Cards of their own heights, known by id, as a list's source gives them;
// wrapped: words that wrap, so a card's height follows its width.
CardGrid::Source cardsOf(const std::vector<int> &ids, const std::function<int(int id)> &heightOf,
                         bool wrapped = false)
{
    return {int(ids.size()),
            [ids, heightOf, wrapped](int index) {
                const int id = ids[size_t(index)];
                QLabel *made = card(QString::number(id));
                made->setObjectName(QString::number(id));
                if (wrapped) {
                    made->setWordWrap(true);
                    made->setText(QString::number(id) + QStringLiteral(" word").repeated(20 + 15 * (id % 9)));
                } else {
                    made->setFixedHeight(heightOf(id));
                }
                return made;
            },
            {},
            [ids](int index) { return QString::number(ids[size_t(index)]); }};
}

std::vector<int> idsUpTo(int count)
{
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(i);
    return ids;
}

// Far above the grid's first guess of 120 pixels, and uneven.
int tallCard(int id)
{
    return 150 + (id % 7) * 40;
}

QString idOf(QWidget *card)
{
    return card ? card->objectName() : QString();
}

// Focusable cards 40 pixels tall, named by their index.
CardGrid::Source buttonCards(int count)
{
    return {count, [](int index) {
                auto *button = new QToolButton;
                button->setText(QString::number(index));
                button->setObjectName(QString::number(index));
                button->setFocusPolicy(Qt::StrongFocus);
                button->setFixedHeight(40);
                return button;
            }};
}

// Focusable cards 40 pixels tall, known and named by their ids.
CardGrid::Source buttonCardsOf(const std::vector<int> &ids)
{
    return {int(ids.size()),
            [ids](int index) {
                auto *button = new QToolButton;
                button->setObjectName(QString::number(ids[size_t(index)]));
                button->setFocusPolicy(Qt::TabFocus);
                button->setFixedHeight(40);
                return button;
            },
            {},
            [ids](int index) { return QString::number(ids[size_t(index)]); }};
}

// A window of one column of cards between a button before the list and one
// after it.
struct ListBetweenButtons {
    ListBetweenButtons()
    {
        window.resize(600, 400);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid, 1);
        layout->addWidget(after);
    }

    QWidget window;
    QPushButton *before = new QPushButton(QStringLiteral("before"));
    CardGrid *grid = new CardGrid([](int) { return 1; });
    QPushButton *after = new QPushButton(QStringLiteral("after"));
};

// Whether the widget lies wholly in the grid's view.
bool whollyInView(const CardGrid *grid, const QWidget *widget)
{
    QWidget *viewport = grid->scrollArea()->viewport();
    return widget && viewport->isAncestorOf(widget) &&
           viewport->rect().contains(QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()));
}

} // namespace

class CardGridTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The texts read here are the English ones, whatever language the machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void columnsByWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("gallery");
        QTest::newRow("800") << 800 << 1 << 3;
        QTest::newRow("801") << 801 << 1 << 4;
        QTest::newRow("1000") << 1000 << 1 << 4;
        QTest::newRow("1023") << 1023 << 1 << 4;
        QTest::newRow("1024") << 1024 << 2 << 4;
        QTest::newRow("1201") << 1201 << 2 << 6;
        QTest::newRow("1365") << 1365 << 2 << 6;
        QTest::newRow("1366") << 1366 << 3 << 6;
        QTest::newRow("1601") << 1601 << 3 << 8;
        QTest::newRow("1920") << 1920 << 4 << 8;
        QTest::newRow("2001") << 2001 << 4 << 10;
    }
    void columnsByWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, report);
        QFETCH(int, gallery);
        QCOMPARE(reportCardColumns(width), report);
        QCOMPARE(galleryColumns(width), gallery);
    }

    // The grid inside a window follows the window's width, also when it changes.
    void gridFollowsItsWindow()
    {
        QWidget window;
        auto *grid = new CardGrid(reportCardColumns, &window);
        for (int i = 0; i < 5; ++i)
            grid->addCard(card(QString::number(i)));
        window.resize(1366, 600);
        grid->setGeometry(0, 0, 1300, 600); // narrower than the window: the window decides
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(grid->columnCount(), 3);
        QWidget *first = grid->cards().at(0);
        QWidget *fourth = grid->cards().at(3);
        QCOMPARE(fourth->x(), first->x()); // second row
        QVERIFY(fourth->y() > first->y());
        QVERIFY(qAbs(first->width() - (1300 - 2 * 4) / 3) <= 2);

        window.resize(1000, 600);
        QTRY_COMPARE(grid->columnCount(), 1);
    }

    void searchHidesCardsWithoutTheText()
    {
        CardGrid grid;
        grid.showSearch(QStringLiteral("Search"));
        grid.addCard(card(QStringLiteral("Tower A")), ReportRow{{"name", "Tower A"}, {"meter", "M-1500"}});
        grid.addCard(card(QStringLiteral("Tower B")), ReportRow{{"name", "Tower B"}, {"meter", "M-2"}});
        grid.addCard(card(QStringLiteral("Annex")),
                     QStringList{QStringLiteral("Annex"), QStringLiteral("xabcx")});
        grid.resize(900, 500);
        grid.show();
        QSignalSpy changed(&grid, &CardGrid::searchTextChanged);

        QTest::keyClicks(grid.searchField(), QStringLiteral("150"));
        QCOMPARE(texts(grid.shownCards()), QStringList{"Tower A"});
        QCOMPARE(changed.last().first().toString(), QStringLiteral("150"));
        grid.searchField()->clear();
        QCOMPARE(texts(grid.shownCards()), (QStringList{"Tower A", "Tower B", "Annex"}));
        grid.setSearchText(QStringLiteral("ABC")); // a value the card does not show
        QCOMPARE(texts(grid.shownCards()), QStringList{"Annex"});
        QCOMPARE(grid.searchField()->text(), QStringLiteral("ABC"));
        grid.setSearchText(QStringLiteral("nothing"));
        QVERIFY(grid.shownCards().isEmpty());
        QCOMPARE(grid.cards().size(), 3);
    }

    // A source of ten thousand cards: the grid builds those in view and half
    // a view around, builds others as it scrolls and lets the first go, and
    // searches every card, built or not.
    void aSourceBuildsOnlyTheCardsInView()
    {
        GridWindow shown(QSize(800, 600)); // one column
        QWidget &window = shown.window;
        CardGrid *grid = shown.grid;
        int made = 0;
        grid->setSource({10000,
                         [&made](int index) {
                             ++made;
                             return card(QString::number(index));
                         },
                         [](int index) { return QStringList{QStringLiteral("v%1").arg(index)}; }});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Rows of 30 pixels and 4 between them: a screen holds 18.
        const int perScreen = 600 / 34 + 1;
        QTRY_VERIFY(texts(grid->cards()).contains(QStringLiteral("0")));
        const auto bounded = [&] {
            const int built = int(window.findChildren<QLabel *>().size());
            return built >= perScreen && built <= 2 * perScreen + 2;
        };
        QVERIFY2(bounded(), qPrintable(QString::number(window.findChildren<QLabel *>().size())));
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() >= 10000 * 34 - 600 - 10);
        bar->setValue(bar->maximum());
        QTRY_VERIFY(texts(grid->cards()).contains(QStringLiteral("9999")));
        QVERIFY2(bounded(), qPrintable(QString::number(window.findChildren<QLabel *>().size())));
        QVERIFY(!texts(grid->cards()).contains(QStringLiteral("0")));
        QVERIFY2(made < 200, qPrintable(QString::number(made)));
        // The last card sits at the bottom of the list, below the one before it.
        QWidget *last = grid->cards().last();
        QCOMPARE(texts({last}), QStringList{"9999"});
        QCOMPARE(grid->sourceIndexOf(last), 9999);
        QVERIFY(last->y() > grid->cards().at(grid->cards().size() - 2)->y());

        // The search looks in every card's values, built or not.
        grid->setSearchText(QStringLiteral("v999"));
        QTRY_VERIFY(!grid->cards().isEmpty());
        QStringList found = texts(grid->cards());
        for (const QString &text : found)
            QVERIFY2(text.startsWith(QStringLiteral("999")), qPrintable(text));
        QCOMPARE(found.size(), 11); // 999 and 9990 to 9999
        grid->setSearchText(QString());
        QTRY_VERIFY(bounded());

        // A card built again is a new card in the same place.
        bar->setValue(0);
        QTRY_VERIFY(texts(grid->cards()).contains(QStringLiteral("2")));
        QWidget *before = grid->cards().at(2);
        const QRect place = before->geometry();
        const int madeBefore = made;
        grid->rebuildCard(2);
        QCOMPARE(made, madeBefore + 1);
        QWidget *after = grid->cards().at(2);
        QVERIFY(after != before);
        QCOMPARE(texts({after}), QStringList{"2"});
        QCOMPARE(after->geometry(), place);
    }

    // A source just given builds the cards in view at once and those half a
    // view around them in later turns of the event loop.
    void aNewSourceBuildsTheCardsAroundTheViewLater()
    {
        GridWindow shown(QSize(800, 600)); // one column
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        CardGrid *grid = shown.grid;
        QWidget *viewport = grid->scrollArea()->viewport();
        // Rows of 40 pixels and 4 between them.
        grid->setSource(cardsOf(idsUpTo(1000), [](int) { return 40; }));
        const int inView = (viewport->height() + 43) / 44;
        QList<QWidget *> built = grid->cards();
        QCOMPARE(built.size(), inView);
        for (QWidget *card : built)
            QVERIFY2(card->y() < viewport->height(), qPrintable(idOf(card)));
        QCOMPARE(idOf(built.last()), QString::number(inView - 1));
        // Half a view below, built in the turns after.
        const QString below = QString::number((viewport->height() * 3 / 2) / 44);
        QTRY_VERIFY(testsupport::cardNamed(grid, below, idOf));
        QVERIFY(grid->cards().size() > inView);
        for (QWidget *card : grid->cards())
            QVERIFY2(card->y() <= viewport->height() * 3 / 2, qPrintable(idOf(card)));
    }

    // A source replaced before the cards around its view are built does not
    // build them: the later turns build the new source's cards. A grid
    // deleted meanwhile builds nothing.
    void aReplacedSourceDoesNotBuildItsLaterCards()
    {
        GridWindow shown(QSize(800, 600)); // one column
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        CardGrid *grid = shown.grid;
        const auto counted = [](int *made, int base) {
            CardGrid::Source source = cardsOf(idsUpTo(1000), [](int) { return 40; });
            source.make = [made, base, make = source.make](int index) {
                ++*made;
                QWidget *card = make(index);
                card->setObjectName(QString::number(base + index));
                return card;
            };
            return source;
        };
        int madeOld = 0;
        int madeNew = 0;
        grid->setSource(counted(&madeOld, 0));
        const int inView = madeOld;
        QVERIFY(inView > 0);
        grid->setSource(counted(&madeNew, 5000));
        QCOMPARE(madeNew, inView);
        const QString below = QString::number(5000 + grid->scrollArea()->viewport()->height() * 3 / 2 / 44);
        QTRY_VERIFY(testsupport::cardNamed(grid, below, idOf));
        QVERIFY(madeNew > inView);
        QCOMPARE(madeOld, inView);

        int madeGone = 0;
        {
            GridWindow gone(QSize(800, 600));
            gone.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&gone.window));
            gone.grid->setSource(counted(&madeGone, 0));
        }
        const int madeBefore = madeGone;
        QVERIFY(madeBefore > 0);
        // Turns enough for the cards around a view, had the grid stayed.
        for (int turn = 0; turn < 50; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(madeGone, madeBefore);
    }

    // The cards a list given again lets go leave the grid at once and are
    // deleted a few per later turn, also when the grid goes first.
    void cardsLetGoAreDeletedInLaterTurns()
    {
        const auto alive = [](const QList<QPointer<QWidget>> &cards) {
            return std::count_if(cards.begin(), cards.end(),
                                 [](const QPointer<QWidget> &c) { return !c.isNull(); });
        };
        QList<QPointer<QWidget>> before;
        {
            GridWindow shown(QSize(800, 600));
            shown.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
            CardGrid *grid = shown.grid;
            grid->setSource(cardsOf(idsUpTo(1000), [](int) { return 40; }));
            QTRY_VERIFY(grid->cards().size() > 10);
            for (QWidget *card : grid->cards())
                before << card;
            grid->setSource(cardsOf(idsUpTo(1000), [](int) { return 40; }));
            for (const QPointer<QWidget> &card : before)
                QVERIFY(card && card->isHidden() && !card->parent() && !grid->cards().contains(card));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(alive(before) > 0);
            QTRY_COMPARE(alive(before), 0);

            before.clear();
            for (QWidget *card : grid->cards())
                before << card;
            grid->setSource(cardsOf(idsUpTo(5), [](int) { return 40; }));
            QVERIFY(alive(before) > 0);
        }
        QTRY_COMPARE(alive(before), 0);
    }

    // The card that had the focus has it again when the list is given
    // again, also when it had scrolled out of view and stands around it.
    void theFocusedCardOutOfViewKeepsTheFocus()
    {
        GridWindow shown(QSize(600, 400));
        CardGrid *grid = shown.grid;
        grid->setSource(buttonCards(1000));
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QTRY_VERIFY(testsupport::cardNamed(grid, QStringLiteral("0"), idOf));
        testsupport::cardNamed(grid, QStringLiteral("0"), idOf)->setFocus();
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("0"));
        // Scrolled so that the card is just above the view.
        grid->scrollArea()->verticalScrollBar()->setValue(3 * 44);
        QTRY_VERIFY(!whollyInView(grid, testsupport::cardNamed(grid, QStringLiteral("0"), idOf)));
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("0"));
        grid->setSource(buttonCards(1000));
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("0"));
    }

    // Columns from the window, right to left under a right-to-left layout.
    void aSourceFillsColumnsInTheReadingDirection()
    {
        GridWindow shown(QSize(1366, 600)); // three columns
        QWidget &window = shown.window;
        CardGrid *grid = shown.grid;
        grid->setSource({7, [](int index) { return card(QString::number(index)); }});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(grid->cards().size(), 7);
        QCOMPARE(grid->columnCount(), 3);
        QList<QWidget *> cards = grid->cards();
        QVERIFY(cards.at(0)->x() < cards.at(1)->x());
        QCOMPARE(cards.at(3)->x(), cards.at(0)->x());
        QVERIFY(cards.at(3)->y() > cards.at(0)->y());
        window.setLayoutDirection(Qt::RightToLeft);
        const auto xOf = [grid](int index) {
            const QWidget *card = testsupport::elementOf(grid->cards(), index);
            return card ? card->x() : -1;
        };
        QTRY_VERIFY(xOf(0) > xOf(1) && xOf(1) >= 0);
        QVERIFY(grid->cards().at(0)->geometry().right() <= grid->scrollArea()->viewport()->width());
    }

    // Ten thousand cards 150 pixels tall make a list of 1.5 million pixels:
    // scrolled to its end, the last cards are drawn where they stand, and no
    // card sits far outside the part of the list on screen.
    void theEndOfAVeryLongListIsDrawn()
    {
        GridWindow shown(QSize(800, 600)); // one column
        QWidget &window = shown.window;
        CardGrid *grid = shown.grid;
        grid->setSource({10000, [](int index) {
                             QLabel *made = card(QString::number(index));
                             made->setFixedHeight(150);
                             made->setAutoFillBackground(true);
                             QPalette palette = made->palette();
                             palette.setColor(QPalette::Window, Qt::red);
                             made->setPalette(palette);
                             return made;
                         }});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 1000000);
        bar->setValue(bar->maximum());
        QTRY_VERIFY(texts(grid->cards()).contains(QStringLiteral("9999")));
        QWidget *viewport = grid->scrollArea()->viewport();
        QWidget *last = grid->cards().last();
        QCOMPARE(texts({last}), QStringList{"9999"});
        const QRect place(last->mapTo(viewport, QPoint(0, 0)), last->size());
        QVERIFY2(place.bottom() < viewport->height() + 10 && place.bottom() > viewport->height() - 10,
                 qPrintable(QString::number(place.bottom())));
        // Every card built lies within two screens of the viewport, also in its parent's terms.
        for (QWidget *built : grid->cards()) {
            QVERIFY2(qAbs(built->y()) < 2 * viewport->height(), qPrintable(QString::number(built->y())));
            QVERIFY2(qAbs(built->mapTo(viewport, QPoint(0, 0)).y()) < 2 * viewport->height(),
                     qPrintable(QString::number(built->mapTo(viewport, QPoint(0, 0)).y())));
        }
        const QImage drawn = viewport->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        // Away from the text at its start.
        QCOMPARE(drawn.pixelColor(place.center() * ratio), QColor(Qt::red));
        // The one before it as well, above it.
        QWidget *before = grid->cards().at(grid->cards().size() - 2);
        const QPoint aboveInside = before->mapTo(viewport, QPoint(before->width() / 2, before->height() / 2));
        QVERIFY(aboveInside.y() > 0 && aboveInside.y() < place.top());
        QCOMPARE(drawn.pixelColor(aboveInside * ratio), QColor(Qt::red));
    }

    // Tab moves the focus from card to card down a long list; the focused
    // card comes into view, the cards past it are built as it goes.
    void focusMovingDownTheListBringsTheCardIntoView()
    {
        GridWindow shown(QSize(600, 300)); // one column
        QWidget &window = shown.window;
        CardGrid *grid = shown.grid;
        grid->setSource({1000, [](int index) {
                             auto *button = new QToolButton;
                             button->setText(QString::number(index));
                             button->setFocusPolicy(Qt::StrongFocus);
                             button->setFixedHeight(40);
                             return button;
                         }});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!grid->cards().isEmpty());
        grid->cards().first()->setFocus();
        QWidget *viewport = grid->scrollArea()->viewport();
        for (int step = 1; step <= 30; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto *focused = qobject_cast<QToolButton *>(QApplication::focusWidget());
            QVERIFY(focused);
            QCOMPARE(focused->text(), QString::number(step));
            const QRect place(focused->mapTo(viewport, QPoint(0, 0)), focused->size());
            QVERIFY2(viewport->rect().contains(place), qPrintable(QString::number(place.y())));
        }
        QVERIFY(grid->scrollArea()->verticalScrollBar()->value() > 0);
    }

    // Given again with a card fewer or more, the list keeps the card at the
    // top of its view where it stood; a card that left gives its place to
    // the one after it.
    void aListGivenAgainKeepsTheCardAtTheTop_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("topAfter"); // which card stands at the top after, counted from the one before
        QTest::newRow("the same list") << 800 << "same" << 0;
        QTest::newRow("a card above deleted") << 800 << "above" << 0;
        QTest::newRow("the top card deleted") << 800 << "top" << 1;
        QTest::newRow("a card below deleted") << 800 << "below" << 0;
        QTest::newRow("cards added above") << 800 << "added" << 0;
        QTest::newRow("three columns, a card above deleted") << 1366 << "above" << 0;
        QTest::newRow("three columns, the top card deleted") << 1366 << "top" << 1;
    }
    void aListGivenAgainKeepsTheCardAtTheTop()
    {
        QFETCH(int, width);
        QFETCH(QString, change);
        QFETCH(int, topAfter);
        GridWindow shown(QSize(width, 600));
        CardGrid *grid = shown.grid;
        std::vector<int> ids = idsUpTo(2000);
        grid->setSource(cardsOf(ids, tallCard));
        const testsupport::TopCard before = shown.showScrolledTo(2);
        QVERIFY(before.card);
        const auto at = size_t(grid->sourceIndexOf(before.card));
        QVERIFY(at > 10);
        if (change == QLatin1String("above"))
            ids.erase(ids.begin() + long(at) - 4);
        else if (change == QLatin1String("top"))
            ids.erase(ids.begin() + long(at));
        else if (change == QLatin1String("below"))
            ids.erase(ids.begin() + long(at) + 2);
        else if (change == QLatin1String("added"))
            ids.insert(ids.begin() + long(at) - 2, {5000, 5001, 5002, 5003, 5004});
        const QString expected = QString::number(ids[at - (change == QLatin1String("above") ? 1 : 0) +
                                                     (change == QLatin1String("added") ? 5 : 0)]);
        QCOMPARE(expected, topAfter ? QString::number(idOf(before.card).toInt() + 1) : idOf(before.card));
        grid->setSource(cardsOf(ids, tallCard));
        QCoreApplication::processEvents();
        const QString moved = testsupport::standsWhere(grid, expected, before, idOf);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
    }

    // A grid built anew for the same list (a screen that builds its list
    // again) opens at the card the last one showed, with its heights.
    void aNewGridOpensWhereTheLastStood()
    {
        const std::vector<int> ids = idsUpTo(2000);
        CardGrid::Place place;
        testsupport::TopCard before;
        QString top;
        {
            GridWindow first(QSize(800, 600));
            first.grid->setSource(cardsOf(ids, tallCard));
            before = first.showScrolledTo(3);
            QVERIFY(before.card);
            top = idOf(before.card);
            place = first.grid->place();
        }
        GridWindow second(QSize(800, 600));
        second.grid->setPlace(place);
        second.grid->setSource(cardsOf(ids, tallCard));
        second.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second.window));
        QTRY_VERIFY(testsupport::topCard(second.grid).card);
        const QString moved = testsupport::standsWhere(second.grid, top, before, idOf);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
    }

    // The heights measured go with the list: given again, or to a grid
    // built anew with the place, the rows not in view are reckoned at the
    // heights they had, so the list keeps its length (the scroll bar's
    // range) instead of taking the rows in view for all of them.
    void theHeightsMeasuredGoWithThePlace()
    {
        const std::vector<int> ids = idsUpTo(120);
        // Short cards first, tall ones after: the rows in view are no
        // measure of the others.
        const auto heightOf = [](int id) { return id < 60 ? 40 : 260; };
        GridWindow first(QSize(800, 600));
        first.grid->setSource(cardsOf(ids, heightOf));
        first.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first.window));
        QScrollBar *bar = first.grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Down the whole list, a half view at a time: every row is measured.
        for (int value = 0; value < bar->maximum(); value += 300) {
            bar->setValue(value);
            QCoreApplication::processEvents();
        }
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const int length = bar->maximum();
        QCOMPARE(length, 60 * 40 + 60 * 260 + 119 * 4 - first.grid->scrollArea()->viewport()->height());
        // Among the tall cards, away from both ends.
        bar->setValue(length - 2000);
        QCoreApplication::processEvents();
        QVERIFY(idOf(testsupport::topCard(first.grid).card).toInt() > 60);
        const CardGrid::Place place = first.grid->place();

        first.grid->setSource(cardsOf(ids, heightOf));
        QCoreApplication::processEvents();
        QCOMPARE(bar->maximum(), length);

        GridWindow second(QSize(800, 600));
        second.grid->setPlace(place);
        second.grid->setSource(cardsOf(ids, heightOf));
        second.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second.window));
        QTRY_VERIFY(testsupport::topCard(second.grid).card);
        QCOMPARE(second.grid->scrollArea()->verticalScrollBar()->maximum(), length);
    }

    // A list built anew in a new grid (a screen that builds its lists
    // again) takes the focus back to the card that had it, once shown, or
    // to the card after it when it has gone; not where the focus has moved
    // on meanwhile.
    void aNewGridGivesTheFocusBackWithItsPlace_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::addColumn<bool>("movedOn");
        QTest::addColumn<QString>("focused");
        QTest::newRow("the same card") << false << false << "20";
        QTest::newRow("the card after it") << true << false << "21";
        QTest::newRow("the focus moved on") << false << true << "other";
    }
    void aNewGridGivesTheFocusBackWithItsPlace()
    {
        QFETCH(bool, gone);
        QFETCH(bool, movedOn);
        QFETCH(QString, focused);
        QWidget window;
        window.resize(600, 400);
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QPushButton(QStringLiteral("other"));
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(other);
        auto *first = new CardGrid([](int) { return 1; });
        layout->addWidget(first, 1);
        const std::vector<int> ids = idsUpTo(100);
        first->setSource(buttonCardsOf(ids));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QScrollBar *bar = first->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(15 * 44);
        QTRY_VERIFY(testsupport::cardNamed(first, QStringLiteral("20"), idOf));
        testsupport::cardNamed(first, QStringLiteral("20"), idOf)->setFocus(Qt::OtherFocusReason);
        const CardGrid::Place place = first->place();
        // The screen parks the focus round the list while it builds the new one.
        window.setFocus(Qt::OtherFocusReason);
        delete first;

        auto *second = new CardGrid([](int) { return 1; });
        second->setPlace(place);
        std::vector<int> again = ids;
        if (gone)
            again.erase(again.begin() + 20);
        second->setSource(buttonCardsOf(again));
        layout->addWidget(second, 1);
        if (movedOn)
            other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(second->isVisible() && !second->cards().isEmpty());
        QTRY_COMPARE(idOf(QApplication::focusWidget()), focused);
        if (!movedOn)
            QVERIFY(whollyInView(second, QApplication::focusWidget()));
    }

    // Narrower or wider, left to right or right to left, with cards whose
    // words wrap anew: the card at the top stays there.
    void resizingKeepsTheCardAtTheTop_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("rtl");
        for (const bool rtl : {false, true}) {
            const char *direction = rtl ? "right to left" : "left to right";
            QTest::addRow("1280 to 1100, %s", direction) << 1280 << 1100 << rtl;
            QTest::addRow("1100 to 1280, %s", direction) << 1100 << 1280 << rtl;
            QTest::addRow("1400 to 1100, three columns to two, %s", direction) << 1400 << 1100 << rtl;
            QTest::addRow("1100 to 900, two columns to one, %s", direction) << 1100 << 900 << rtl;
        }
    }
    void resizingKeepsTheCardAtTheTop()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, rtl);
        GridWindow shown(QSize(from, 700));
        shown.window.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        CardGrid *grid = shown.grid;
        grid->setSource(cardsOf(idsUpTo(3000), tallCard, true));
        const testsupport::TopCard before = shown.showScrolledTo(2);
        QVERIFY(before.card);
        const QString top = idOf(before.card);
        const int columns = grid->columnCount();
        shown.window.resize(to, 700);
        QTRY_COMPARE(grid->scrollArea()->width(), to);
        QTRY_COMPARE(grid->columnCount(), reportCardColumns(to));
        QCoreApplication::processEvents();
        // Columns that change move a card into another row: within one row of where it stood.
        testsupport::TopCard within = before;
        within.height = before.height * (columns == grid->columnCount() ? 1 : 2);
        const QString moved = testsupport::standsWhere(grid, top, within, idOf);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
    }

    // Scrolled to its end, a list stays at its end, the last card's foot at
    // the view's foot, also when its last rows are taller or shorter than
    // those measured before, when it is given again and when the view shrinks.
    void theEndStaysAtTheEnd_data()
    {
        QTest::addColumn<int>("endHeight");
        QTest::newRow("end rows taller") << 300;
        QTest::newRow("end rows shorter") << 12;
    }
    void theEndStaysAtTheEnd()
    {
        QFETCH(int, endHeight);
        GridWindow shown(QSize(800, 600));
        CardGrid *grid = shown.grid;
        std::vector<int> ids = idsUpTo(2000);
        const auto heightOf = [endHeight](int id) { return id >= 1960 ? endHeight : 60; };
        grid->setSource(cardsOf(ids, heightOf));
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QWidget *viewport = grid->scrollArea()->viewport();
        const auto footOfLast = [&] {
            QWidget *last = testsupport::cardNamed(grid, QString::number(ids.back()), idOf);
            return last ? last->mapTo(viewport, QPoint(0, last->height())).y() : -1;
        };
        bar->setValue(bar->maximum());
        QTRY_COMPARE(footOfLast(), viewport->height());
        QCOMPARE(bar->value(), bar->maximum());
        grid->setSource(cardsOf(ids, heightOf));
        QTRY_COMPARE(footOfLast(), viewport->height());
        ids.erase(ids.end() - 3);
        grid->setSource(cardsOf(ids, heightOf));
        QTRY_COMPARE(footOfLast(), viewport->height());
        shown.window.resize(800, 450);
        QTRY_COMPARE(viewport->height(), 450);
        QTRY_COMPARE(footOfLast(), viewport->height());
    }

    // The older rows of a list read a page first come after it: the cards
    // built stay (building a screen of charts again held the window), and
    // so does the card at the top, wherever the first page stood.
    void aGrownListKeepsItsCards_data()
    {
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<bool>("scrolledToItsEnd");
        QTest::addColumn<bool>("sameStart"); // the longer list begins with the first page
        QTest::newRow("a first page at its start") << 30 << false << true;
        QTest::newRow("a first page shorter than the view") << 3 << false << true;
        QTest::newRow("a first page scrolled to its end") << 30 << true << true;
        QTest::newRow("other rows first") << 30 << false << false;
    }
    void aGrownListKeepsItsCards()
    {
        QFETCH(int, firstPage);
        QFETCH(bool, scrolledToItsEnd);
        QFETCH(bool, sameStart);
        GridWindow shown(QSize(800, 600));
        CardGrid *grid = shown.grid;
        grid->setSource(cardsOf(idsUpTo(firstPage), tallCard));
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        if (scrolledToItsEnd) {
            QTRY_VERIFY(bar->maximum() > 0);
            bar->setValue(bar->maximum());
        }
        QTRY_VERIFY(testsupport::topCard(grid).card);
        const testsupport::TopCard before = testsupport::topCard(grid);
        QList<QPointer<QWidget>> built;
        for (QWidget *card : grid->cards())
            built << card;

        std::vector<int> grown = idsUpTo(2000);
        if (!sameStart)
            grown.insert(grown.begin(), 9000);
        grid->growSource(cardsOf(grown, tallCard));
        QCoreApplication::processEvents();
        for (const QPointer<QWidget> &card : built)
            QVERIFY2(grid->cards().contains(card.data()) == sameStart, qPrintable(idOf(card)));
        if (sameStart) {
            const QString moved = testsupport::standsWhere(grid, idOf(before.card), before, idOf);
            QVERIFY2(moved.isEmpty(), qPrintable(moved));
        }
        // The rows added are there to scroll to.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_VERIFY(testsupport::cardNamed(grid, QStringLiteral("1999"), idOf));
    }

    // A list at its start stays there: a card added in front comes into view.
    void aListAtItsStartShowsCardsAddedInFront()
    {
        GridWindow shown(QSize(800, 600));
        CardGrid *grid = shown.grid;
        std::vector<int> ids = idsUpTo(500);
        grid->setSource(cardsOf(ids, tallCard));
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QTRY_COMPARE(idOf(testsupport::topCard(grid).card), QStringLiteral("0"));
        ids.insert(ids.begin(), 9000);
        grid->setSource(cardsOf(ids, tallCard));
        QCoreApplication::processEvents();
        QCOMPARE(idOf(testsupport::topCard(grid).card), QStringLiteral("9000"));
        QCOMPARE(testsupport::topCard(grid).y, 0);
    }

    // Shift+Tab from a card far down walks the cards upward, each brought
    // into view, and leaves the list only at its first card; Tab comes back
    // in at the first card in view, and leaves after the last card.
    void shiftTabWalksUpTheList()
    {
        ListBetweenButtons list;
        auto *before = list.before;
        auto *grid = list.grid;
        auto *after = list.after;
        QWidget &window = list.window;
        grid->setSource(buttonCards(1000));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(500 * 44);
        QTRY_VERIFY(testsupport::cardNamed(grid, QStringLiteral("500"), idOf));
        testsupport::cardNamed(grid, QStringLiteral("500"), idOf)->setFocus();
        for (int step = 1; step <= 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(idOf(QApplication::focusWidget()), QString::number(500 - step));
            QVERIFY2(whollyInView(grid, QApplication::focusWidget()), qPrintable(QString::number(step)));
        }
        // Given again, the list gives the focus back to the same card.
        grid->setSource(buttonCards(1000));
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("460"));

        bar->setValue(2 * 44);
        QTRY_VERIFY(testsupport::cardNamed(grid, QStringLiteral("2"), idOf));
        testsupport::cardNamed(grid, QStringLiteral("2"), idOf)->setFocus();
        for (const char *expected : {"1", "0"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(idOf(QApplication::focusWidget()), QString::fromLatin1(expected));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("1"));

        // From the last card, Tab leaves the list; Shift+Tab comes back to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("999"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("999"));
        QVERIFY(whollyInView(grid, QApplication::focusWidget()));
    }

    // A list with runs of 12 cards without a stop of their own (a frame with
    // a picture and a history, no button): Tab and Shift+Tab reach the card
    // with a stop at the run's other end, and come back into the list on a
    // card in view, never on the list itself, which shows no mark.
    void tabCrossesALongRunOfCardsWithoutStops()
    {
        ListBetweenButtons list;
        auto *before = list.before;
        auto *grid = list.grid;
        auto *after = list.after;
        QWidget &window = list.window;
        // Cards 5 to 16 and the last 12 take no focus; they are taller than
        // half a view together, so a run is never built all at once.
        const auto stopless = [](int index) { return (index >= 5 && index <= 16) || index >= 28; };
        grid->setSource({40, [stopless](int index) -> QWidget * {
                             if (stopless(index)) {
                                 QLabel *made = card(QString::number(index));
                                 made->setObjectName(QString::number(index));
                                 made->setFixedHeight(60);
                                 return made;
                             }
                             auto *button = new QToolButton;
                             button->setObjectName(QString::number(index));
                             button->setFocusPolicy(Qt::StrongFocus);
                             button->setFixedHeight(40);
                             return button;
                         }});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        const auto tab = [](bool forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
        };

        before->setFocus(Qt::OtherFocusReason);
        tab(true);
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("0"));
        for (int i = 1; i <= 4; ++i)
            tab(true);
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("4"));
        tab(true);
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("17"));
        QVERIFY(whollyInView(grid, QApplication::focusWidget()));
        tab(false);
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("4"));
        QVERIFY(whollyInView(grid, QApplication::focusWidget()));
        for (int i = 1; i <= 11; ++i)
            tab(true);
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("27"));
        // No card with a stop after the last run: on out of the list, the view where it stood.
        const int stood = bar->value();
        tab(true);
        QCOMPARE(QApplication::focusWidget(), after);
        QCOMPARE(bar->value(), stood);

        // Back in from after the list with its end in view: the nearest card with a stop.
        bar->setValue(bar->maximum());
        QTRY_VERIFY(testsupport::cardNamed(grid, QStringLiteral("39"), idOf));
        after->setFocus(Qt::OtherFocusReason);
        tab(false);
        QVERIFY(QApplication::focusWidget() != grid->scrollArea());
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("27"));
        QVERIFY(whollyInView(grid, QApplication::focusWidget()));
        // And from before it with a run in view.
        bar->setValue(10 * 60);
        before->setFocus(Qt::OtherFocusReason);
        tab(true);
        QVERIFY(QApplication::focusWidget() != grid->scrollArea());
        QVERIFY(whollyInView(grid, QApplication::focusWidget()));
        QVERIFY(!stopless(idOf(QApplication::focusWidget()).toInt()));
    }

    // A scroll by the mouse moves no focus: a press on the scroll bar, the
    // wheel, a click between the cards leave it on the card that had it,
    // which stays built out of view; Tab goes on from it to the next card,
    // brought into view, and Page Down from it pages through the list.
    void aScrollLeavesTheFocusOnItsCard()
    {
        ListBetweenButtons list;
        CardGrid *grid = list.grid;
        grid->setSpacing(20); // room between the cards to click on
        grid->setSource(buttonCards(1000));
        list.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&list.window));
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_VERIFY(testsupport::cardNamed(grid, QStringLiteral("3"), idOf));
        QPointer<QWidget> focused = testsupport::cardNamed(grid, QStringLiteral("3"), idOf);
        QTest::mouseClick(focused, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), focused.data());
        QWidget *viewport = grid->scrollArea()->viewport();

        // Between two cards: nothing there takes the focus.
        QWidget *second = testsupport::cardNamed(grid, QStringLiteral("1"), idOf);
        QVERIFY(second);
        const QPoint gap = second->geometry().bottomLeft() + QPoint(second->width() / 2, 10);
        QVERIFY(!viewport->childAt(gap) || viewport->childAt(gap) == grid->content());
        QTest::mouseClick(viewport->childAt(gap) ? viewport->childAt(gap) : viewport, Qt::LeftButton, {},
                          gap);
        QCOMPARE(QApplication::focusWidget(), focused.data());

        // The scroll bar's track, below its handle: a page further each press.
        for (int press = 0; press < 4; ++press) {
            const int before = bar->value();
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30));
            QTRY_VERIFY(bar->value() > before);
            QCOMPARE(QApplication::focusWidget(), focused.data());
        }
        QVERIFY(focused);
        QVERIFY(!whollyInView(grid, focused));
        QVERIFY(focused->geometry().bottom() < 0 || focused->y() >= viewport->height());

        // The wheel, a long way down.
        for (int turn = 0; turn < 10; ++turn) {
            const QPoint at = viewport->rect().center();
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -1200), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QTRY_VERIFY(bar->value() > 40 * 60);
        QCOMPARE(QApplication::focusWidget(), focused.data());
        // Only the cards around the view, and the one with the focus.
        QVERIFY2(grid->cards().size() < 40, qPrintable(QString::number(grid->cards().size())));

        // Tab goes on from where the focus is, the next card brought into view.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(idOf(QApplication::focusWidget()), QStringLiteral("4"));
        QVERIFY(whollyInView(grid, QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), focused.data());
        QVERIFY(whollyInView(grid, focused));

        // Page Down from a card scrolled out of view pages on from the view.
        bar->setValue(bar->maximum() / 2);
        QCOMPARE(QApplication::focusWidget(), focused.data());
        const int stood = bar->value();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(bar->value(), stood + bar->pageStep());
        QVERIFY(QApplication::focusWidget() != focused.data());
        QVERIFY(whollyInView(grid, QApplication::focusWidget()));
    }

    // Home, End, Page Up and Page Down move through the whole list, the
    // focus with them to a card in view.
    void pagingKeysMoveThroughTheWholeList()
    {
        GridWindow shown(QSize(600, 400));
        CardGrid *grid = shown.grid;
        grid->setSource(buttonCards(1000));
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(testsupport::cardNamed(grid, QStringLiteral("0"), idOf));
        testsupport::cardNamed(grid, QStringLiteral("0"), idOf)->setFocus();
        const auto focusedIndex = [] { return idOf(QApplication::focusWidget()).toInt(); };
        for (int page = 1; page <= 3; ++page) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            QCOMPARE(bar->value(), page * bar->pageStep());
            QVERIFY(whollyInView(grid, QApplication::focusWidget()));
            QVERIFY2(focusedIndex() >= page * bar->pageStep() / 44,
                     qPrintable(QString::number(focusedIndex())));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QCOMPARE(bar->value(), 2 * bar->pageStep());
        QVERIFY(whollyInView(grid, QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(focusedIndex(), 999);
        QVERIFY(whollyInView(grid, QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(focusedIndex(), 0);
        QCOMPARE(QApplication::focusWidget()->y(), 0);
    }

    void labelValueCardExpands()
    {
        LabelValueCard card(QStringLiteral("Client 1"), ReportRow{{"Meter", "M-7"}},
                            ReportRow{{"Start Reading", "10"}, {"Last Reading", "25"}});
        card.resize(400, 200);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QVERIFY(!card.isExpanded());
        QCOMPARE(card.shownLabels(), QStringList{"Meter"});
        QSignalSpy spy(&card, &LabelValueCard::expandedChanged);
        QTest::mouseClick(card.expandButton(), Qt::LeftButton);
        QVERIFY(card.isExpanded());
        QCOMPARE(card.shownLabels(), (QStringList{"Meter", "Start Reading", "Last Reading"}));
        // A click on the title row closes it again.
        QTest::mouseClick(&card, Qt::LeftButton, {}, card.titleLabel()->geometry().center());
        QVERIFY(!card.isExpanded());
        QCOMPARE(spy.size(), 2);
        QCOMPARE(card.titleLabel()->textFormat(), Qt::PlainText);
    }

    void cardWithoutDetailsCannotExpand()
    {
        LabelValueCard card(QStringLiteral("<b>x</b>"), ReportRow{{"Meter", "M-7"}}, {});
        card.show();
        card.setExpanded(true);
        QVERIFY(!card.isExpanded());
        QVERIFY(!card.expandButton()->isVisible());
    }

    void carouselTurnsByItselfAndWraps()
    {
        Carousel carousel;
        carousel.setTurnTiming(60, 0);
        for (int i = 0; i < 3; ++i)
            carousel.addPage(card(QString::number(i)));
        carousel.resize(300, 200);
        carousel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&carousel));
        QEvent leave(QEvent::Leave); // wherever the test's pointer was, it is not over the carousel
        QApplication::sendEvent(&carousel, &leave);
        QVERIFY(carousel.dots()->isVisible());
        QCOMPARE(carousel.dots()->count(), 3);
        QVERIFY(carousel.isAutoTurning());
        QSignalSpy pages(&carousel, &Carousel::currentPageChanged);
        QTRY_VERIFY_WITH_TIMEOUT(pages.size() >= 3, 2000);
        QCOMPARE(pages.at(0).first().toInt(), 1);
        QCOMPARE(pages.at(1).first().toInt(), 2);
        QCOMPARE(pages.at(2).first().toInt(), 0); // back to the first after the last
        QCOMPARE(carousel.dots()->opacityOf(carousel.currentPage()), 0.9);
        QCOMPARE(carousel.dots()->opacityOf((carousel.currentPage() + 1) % 3), 0.4);
    }

    void carouselDotTurnsToItsPageAndPausesUnderThePointer()
    {
        Carousel carousel;
        carousel.setTurnTiming(Carousel::kTurnIntervalMs, 0);
        for (int i = 0; i < 3; ++i)
            carousel.addPage(card(QString::number(i)));
        carousel.resize(300, 200);
        carousel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&carousel));
        CarouselDots *dots = carousel.dots();
        QTest::mouseClick(dots, Qt::LeftButton, {}, dots->dotRect(2).center());
        QCOMPARE(carousel.currentPage(), 2);
        QCOMPARE(dots->current(), 2);
        QVERIFY(carousel.page(2)->isVisible());
        QVERIFY(!carousel.page(0)->isVisible());

        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(&carousel, &enter);
        QVERIFY(carousel.isPaused());
        QVERIFY(!carousel.isAutoTurning());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&carousel, &leave);
        QVERIFY(carousel.isAutoTurning());
    }

    void singlePageCarouselStandsStill()
    {
        Carousel carousel;
        carousel.addPage(card(QStringLiteral("only")));
        carousel.show();
        QVERIFY(!carousel.dots()->isVisible());
        QVERIFY(!carousel.isAutoTurning());
    }
};

QTEST_MAIN(CardGridTest)
#include "test_card_grid.moc"

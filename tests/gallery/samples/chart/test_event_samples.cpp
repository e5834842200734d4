/*
 * Opens three chart samples ("events", "navigate_with_events" and "data_points"), drives them with
 * taps, long presses, double taps and mouse drags, and checks what they answer. A test finds its
 * target in the chart's computed geometry, sends the gesture there, then reads the result from the
 * tooltip, the floating message, the sort dialog or the fake URL launcher. The launcher is the
 * state shared between the fixture and the samples: it is registered as the platform's URL service
 * before a sample is opened, so pages are recorded in a list instead of being checked in a
 * browser.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "gallery/samples/chart/floating_message.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "platform/fake_services.h"
#include "platform/platform_services.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using namespace charts;

namespace {

CartesianChart *chartOf(const SampleView &view)
{
    return sampleChart<CartesianChart>(view);
}

// Gives null when the view holds no such message widget, as findChild does; the callers use the
// result unchecked, so call this for samples that show messages.
FloatingMessage *messagesOf(const SampleView &view)
{
    return view.findChild<FloatingMessage *>();
}

// The centre of the drawn piece of data point i.
QPointF pointCentre(const CartesianChart &chart, int i)
{
    // Matches on pointIndex and not on the place in the list, so that a caller can ask for a
    // record by its data index even after the columns have been sorted.
    for (const auto &segment : chart.chartGeometry().series[0].segments) {
        if (segment.pointIndex == i)
            return segment.rect.center();
    }
    // A miss gives the point (0, 0), for which isNull() is true.
    return {};
}

// The category names as the columns stand, left to right.
QStringList columnOrder(const CartesianChart &chart)
{
    // This is a copy, because the sort below would otherwise reorder the chart's own segments.
    auto segments = chart.chartGeometry().series[0].segments;
    std::sort(segments.begin(), segments.end(),
              [](const auto &a, const auto &b) { return a.rect.left() < b.rect.left(); });
    QStringList names;
    for (const auto &s : segments)
        names << chart.description().series[0]->data.categories.value(s.pointIndex);
    // The names come from the data through pointIndex, while the order comes from the rectangles.
    // If record 4 is drawn furthest left, its name is first here.
    return names;
}

// A tap on a point of data_points, whose series also answers double taps: the tap
// is let through without waiting out the double-click interval.
void tapPoint(CartesianChart &chart, QPointF at)
{
    tapChart(chart, at);
    // The timer is found by its object name, so renaming it in the chart breaks this helper.
    auto *timer = chart.findChild<QTimer *>(QStringLiteral("pendingTapTimer"));
    // An active timer shows that the tap is being held back. A failed QVERIFY returns from this
    // helper only; the calling test is marked as failed but runs on.
    QVERIFY(timer && timer->isActive());
    // Stopped first, so that the real timeout cannot deliver the same tap a second time after the
    // one raised by hand below.
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

// Looks at visibility and not mere existence, since a closed dialog can remain a child of the view
// for a while. Null therefore means "no dialog is showing", which the sort tests use to check that
// it has closed.
QDialog *openDialog(const SampleView &view)
{
    for (auto *dialog : view.findChildren<QDialog *>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots. A slot whose name ends in _data fills the table for the slot of
// the same name without the suffix, which then runs once per row.
class TestEventSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so the list of opened pages starts afresh
    // and a test can compare the whole list.
    void init()
    {
        _launcher = std::make_shared<platform::FakeUrlLauncher>();
        // The fixture keeps its own shared pointer so that the tests can read what was opened
        // through the service.
        platform::services().setUrls(_launcher);
    }
    void cleanup()
    {
        // This slot stands in for the base class's cleanup, which is why that one has to be called
        // explicitly afterwards.
        platform::services().reset();
        TestCase::cleanup();
    }

    // The view's shape decides the layout: 400x700 is taller than wide and puts the box below the
    // chart, 700x400 puts it to the right.
    void eventsPlacesTheEmptyBoxBelowOrBeside_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("below");
        QTest::newRow("taller than wide") << QSize(400, 700) << true;
        QTest::newRow("wider than tall") << QSize(700, 400) << false;
    }
    void eventsPlacesTheEmptyBoxBelowOrBeside()
    {
        QFETCH(QSize, size);
        QFETCH(bool, below);
        const auto view = openSample(QStringLiteral("events"), size);
        QVERIFY(view && view->failureMessage().isEmpty());
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), QStringLiteral("Events"));
        CartesianChart *chart = chartOf(*view);
        auto *box = view->findChild<QWidget *>(QStringLiteral("emptyBox"));
        QVERIFY(chart && box);
        const QRect c = chart->geometry(), b = box->geometry();
        // QRect::bottom() is top + height - 1, and right() works likewise. A chart with top 0 and
        // height 350 has bottom 349, so a box that follows directly starts at 350 and passes. Both
        // rectangles are in parent coordinates, so the comparison relies on chart and box having
        // the same parent.
        if (below)
            QVERIFY(b.top() >= c.bottom());
        else
            QVERIFY(b.left() >= c.right());
        testsupport::shoot(view.get(), QStringLiteral("events_%1x%2").arg(size.width()).arg(size.height()));
    }

    void eventsChartAndItsInertHandlers()
    {
        const auto view = openSample(QStringLiteral("events"));
        CartesianChart *chart = chartOf(*view);
        const CartesianGeometry &g = chart->chartGeometry();
        QStringList x;
        for (const auto &label : g.axes[0].labels)
            x << label.text;
        QCOMPARE(x, (QStringList{"China", "Brazil", "Bolivia", "Mexico", "Egypt", "Mongolia"}));
        for (const auto &label : g.axes[1].labels)
            QVERIFY2(label.text.endsWith(QLatin1Char('%')), qPrintable(label.text));
        QCOMPARE(int(g.series[0].dataLabels.size()), 6);
        // A tap shows the tooltip at once (no opening animation), without a marker.
        TooltipBehavior *tooltip = tooltipOf(*chart);
        QVERIFY(tooltip);
        QCOMPARE(tooltip->animationDuration, 0);
        QVERIFY(!tooltip->canShowMarker);
        // Index 4 is the fifth category in the list checked above.
        const QPointF egypt = pointCentre(*chart, 4);
        tapChart(*chart, egypt);
        QVERIFY(tooltip->isShown());
        QCOMPARE(tooltip->shownText(), QStringLiteral("Egypt : 2.017"));
        // Taps, drags and label taps change neither the chart nor the view.
        const std::vector<double> before = chart->description().series[0]->data.y;
        // The spy is created after the sample has opened, so it counts only builds caused by the
        // gestures that follow.
        QSignalSpy built(view.get(), &SampleView::built);
        QTest::mousePress(chart, Qt::LeftButton, {}, egypt.toPoint());
        QTest::mouseMove(chart, egypt.toPoint() + QPoint(40, 10));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, egypt.toPoint() + QPoint(40, 10));
        tapChart(*chart, g.axes[0].labels[1].rect.center());
        // Lets a rebuild that was merely queued run now, so that the zero count covers deferred
        // builds too.
        QCoreApplication::processEvents();
        QCOMPARE(built.size(), 0);
        QCOMPARE(chart->description().series[0]->data.y, before);
    }

    // Each tap names what was tapped and opens the page of its building.
    void navigationTapsShowTheirMessageAndOpenTheBuilding_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("building");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("page");
        const QString point = "Data point tapped/clicked. Navigating to the link.";
        const QString label = "Data label tapped/clicked. Navigating to the link.";
        const QString axis = "Axis label tapped/clicked. Navigating to the link.";
        // Indexed by building number, so the pages must stay in the order of the chart's data
        // points.
        const QStringList pages{"https://en.wikipedia.org/wiki/Goldin_Finance_117",
                                "https://en.wikipedia.org/wiki/Ping_An_Finance_Center",
                                "https://en.wikipedia.org/wiki/Abraj_Al_Bait",
                                "https://en.wikipedia.org/wiki/Shanghai_Tower",
                                "https://en.wikipedia.org/wiki/Burj_Khalifa"};
        for (int i = 0; i < 5; ++i)
            QTest::addRow("bar %d", i) << "bar" << i << point << pages[i];
        // Five bar rows and two rows for each of three buildings make 11 rows. Building 2, for
        // example, is reached by bar, data label and axis label, and expects pages[2] each time.
        for (int i : {0, 2, 4}) {
            QTest::addRow("data label %d", i) << "data label" << i << label << pages[i];
            QTest::addRow("axis label %d", i) << "axis label" << i << axis << pages[i];
        }
    }
    void navigationTapsShowTheirMessageAndOpenTheBuilding()
    {
        QFETCH(QString, target);
        QFETCH(int, building);
        QFETCH(QString, message);
        QFETCH(QString, page);
        const auto view = openSample(QStringLiteral("navigate_with_events"), {600, 520});
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        const CartesianGeometry &g = chart->chartGeometry();
        QPointF at;
        // Turns the row's target into a position. Any text other than the first two is treated as
        // an axis label, so a new kind of target needs its own branch.
        if (target == "bar") {
            at = pointCentre(*chart, building);
        } else if (target == "data label") {
            for (const auto &l : g.series[0].dataLabels) {
                if (l.pointIndex == building)
                    at = l.rect.center();
            }
        } else {
            for (const auto &l : g.axes[0].labels) {
                // Axis labels carry no pointIndex; their value on the axis, rounded to a whole
                // number, serves as the building number, so a label at 2.0 belongs to building 2.
                if (qRound(l.value) == building)
                    at = l.rect.center();
            }
        }
        // If no label or bar matched, the position is still (0, 0), and the test stops here rather
        // than tapping the corner.
        QVERIFY(!at.isNull());
        // A plain tapChart is enough in this sample: the message and the page are expected as soon
        // as it returns, with no pending tap to release.
        tapChart(*chart, at);
        QCOMPARE(messagesOf(*view)->shownText(), message);
        QCOMPARE(messagesOf(*view)->shownDurationMs(), 2000);
        // Comparing the whole list also proves that the tap opened exactly one page.
        QCOMPARE(_launcher->opened, QList<QUrl>{QUrl(page)});
    }

    void navigationDataLabelsAndLongPressTooltip()
    {
        const auto view = openSample(QStringLiteral("navigate_with_events"), {600, 520});
        CartesianChart *chart = chartOf(*view);
        QStringList labels;
        for (const auto &l : chart->chartGeometry().series[0].dataLabels)
            labels << l.text;
        QCOMPARE(labels, (QStringList{"597 m", "599 m", "601 m", "632 m", "828 m"}));
        TooltipBehavior *tooltip = tooltipOf(*chart);
        const QPointF shanghai = pointCentre(*chart, 3);
        // A single tap does not open the tooltip (it still navigates).
        tapChart(*chart, shanghai);
        QVERIFY(!tooltip->isShown());
        // The long press is handed to the chart as a finished gesture, so the test need not hold a
        // button down for real time.
        chart->dispatchPointer({PointerEvent::Type::LongPress, shanghai});
        QVERIFY(tooltip->isShown());
        QCOMPARE(tooltip->shownHeader(), QString());
        // The header is empty, so the category name appears in the text itself, including the line
        // break it contains.
        QCOMPARE(tooltip->shownText(), QStringLiteral("Shanghai\nTower : 632 m"));
        // Both lines fit in the bubble.
        QVERIFY(tooltip->bubbleRect().height() >= 2 * QFontMetricsF(tooltip->textStyle.font()).height());
        QVERIFY(!tooltip->canShowMarker);
        testsupport::shoot(view.get(), QStringLiteral("navigate_with_events_tooltip"));
    }

    void threeQuickTapsQueueThreeMessages()
    {
        const auto view = openSample(QStringLiteral("navigate_with_events"), {600, 520});
        CartesianChart *chart = chartOf(*view);
        const CartesianGeometry &g = chart->chartGeometry();
        // Three different targets give three different messages, which lets the checks below tell
        // the queue's order.
        tapChart(*chart, pointCentre(*chart, 0));
        tapChart(*chart, g.series[0].dataLabels[1].rect.center());
        tapChart(*chart, g.axes[0].labels[2].rect.center());
        FloatingMessage *messages = messagesOf(*view);
        QCOMPARE(messages->shownText(), QStringLiteral("Data point tapped/clicked. Navigating to the link."));
        // The message on show is not part of the queue: three taps leave one shown and two
        // waiting.
        QCOMPARE(messages->queuedTexts(),
                 (QStringList{"Data label tapped/clicked. Navigating to the link.",
                              "Axis label tapped/clicked. Navigating to the link."}));
        // The pages do not wait for their messages; all three are opened while the first message
        // is still up.
        QCOMPARE(_launcher->opened.size(), 3);
        testsupport::shoot(view.get(), QStringLiteral("navigate_with_events_message"));
        // Each follows when the one before has had its 2 seconds.
        messages->dismiss();
        QCOMPARE(messages->shownText(), QStringLiteral("Data label tapped/clicked. Navigating to the link."));
        QCOMPARE(messages->shownDurationMs(), 2000);
        messages->dismiss();
        QCOMPARE(messages->shownText(), QStringLiteral("Axis label tapped/clicked. Navigating to the link."));
        messages->dismiss();
        QCOMPARE(messages->shownText(), QString());
    }

    void dataPointTapShowsItsShareInAFittingBar()
    {
        const auto view = openSample(QStringLiteral("data_points"));
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        FloatingMessage *messages = messagesOf(*view);
        // Goes through tapPoint because this series holds a single tap back until it is known not
        // to be a double tap.
        tapPoint(*chart, pointCentre(*chart, 0));
        const QString youtube = QStringLiteral("51% of YouTube users are using it on daily basis.");
        QCOMPARE(messages->shownText(), youtube);
        QCOMPARE(messages->shownDurationMs(), 3000);
        // The expected width is measured with the default font, since it differs between machines:
        // text advance plus 40, rounded up. An advance of 310.2 would give 351.
        QCOMPARE(messages->width(), int(std::ceil(QFontMetricsF(QFont()).horizontalAdvance(youtube) + 40)));
        testsupport::shoot(view.get(), QStringLiteral("data_points_message"));
        // Another tap at once replaces the bar.
        tapPoint(*chart, pointCentre(*chart, 1));
        QCOMPARE(messages->shownText(), QStringLiteral("42% of Twitter users are using it on daily basis."));
        // Unlike the navigation sample, where later messages wait, nothing is queued here.
        QCOMPARE(messages->queuedTexts(), QStringList{});
        // No tooltip; labels shown at once.
        QVERIFY(!tooltipOf(*chart));
        QCOMPARE(int(chart->chartGeometry().series[0].dataLabels.size()), 5);
        // Neither single tap opened a page; that is left to the double tap, tested next.
        QCOMPARE(_launcher->opened, QList<QUrl>{});
    }

    void dataPointDoubleTapOpensTheServicePage()
    {
        const auto view = openSample(QStringLiteral("data_points"));
        CartesianChart *chart = chartOf(*view);
        chart->dispatchPointer({PointerEvent::Type::DoubleTap, pointCentre(*chart, 2)});
        QCOMPARE(_launcher->opened, QList<QUrl>{QUrl("https://www.instagram.com/")});
    }

    // The sort dialog: each choice, the order it leaves, and the tapped column's record.
    void sortDialogChoices_data()
    {
        // The choice is also the object name of the dialog's button, so it must match it exactly,
        // brackets included.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("ascending x") << "Ascending (x-value)"
                                     << QStringList{"Facebook", "Instagram", "Snapchat", "Twitter",
                                                    "YouTube"};
        QTest::newRow("descending x")
            << "Descending (x-value)"
            << QStringList{"YouTube", "Twitter", "Snapchat", "Instagram", "Facebook"};
        QTest::newRow("ascending y") << "Ascending (y-value)"
                                     << QStringList{"Twitter", "YouTube", "Snapchat", "Instagram",
                                                    "Facebook"};
        QTest::newRow("descending y")
            << "Descending (y-value)"
            << QStringList{"Facebook", "Instagram", "Snapchat", "YouTube", "Twitter"};
    }
    void sortDialogChoices()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, order);
        const auto view = openSample(QStringLiteral("data_points"));
        CartesianChart *chart = chartOf(*view);
        chart->dispatchPointer({PointerEvent::Type::LongPress, pointCentre(*chart, 1)});
        // The dialog is already visible when the long press returns, so opening it must not block
        // the caller.
        QDialog *dialog = openDialog(*view);
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QToolButton *>(QStringLiteral("closeButton")));
        testsupport::shoot(dialog, QStringLiteral("data_points_dialog"));
        auto *button = dialog->findChild<QPushButton *>(choice);
        QVERIFY(button);
        button->click();
        // The second pass gives work set off during the first a chance to run before the dialog
        // and the column order are checked.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!openDialog(*view));
        QCOMPARE(columnOrder(*chart), order);
        // The leftmost column answers with its own record, whatever the order.
        const QString first = order.first();
        // Translates the name back to its data index, which sorting leaves alone. For "Ascending
        // (x-value)" the first name is "Facebook", its index is 4, and pointCentre finds that
        // record's column at the far left.
        const int data = int(chart->description().series[0]->data.categories.indexOf(first));
        const QPointF leftmost = pointCentre(*chart, data);
        tapPoint(*chart, leftmost);
        QVERIFY(messagesOf(*view)->shownText().contains(first));
        chart->dispatchPointer({PointerEvent::Type::DoubleTap, leftmost});
        QVERIFY(_launcher->opened.last().host().contains(first.toLower()));
        // And keeps its colour: Facebook's fixed colour wherever it stands.
        const QImage image = renderedChart(*chart);
        // Index 4 holds for all four choices, as it refers to the data and not to the column's
        // place on screen. The colour is written as alpha, red, green, blue: FF, 3C, 5C, 9C, that
        // is an opaque 60, 92, 156.
        const QPointF facebook = pointCentre(*chart, 4);
        QVERIFY(nearColor(image.pixelColor(facebook.toPoint()), QColor::fromRgba(0xFF3C5C9C)));
    }

    void sortDialogCloseChangesNothing()
    {
        const auto view = openSample(QStringLiteral("data_points"));
        CartesianChart *chart = chartOf(*view);
        // Taken before the dialog opens, to be compared with the order after it closes.
        const QStringList before = columnOrder(*chart);
        chart->dispatchPointer({PointerEvent::Type::LongPress, pointCentre(*chart, 0)});
        QDialog *dialog = openDialog(*view);
        QVERIFY(dialog);
        dialog->findChild<QToolButton *>(QStringLiteral("closeButton"))->click();
        QCoreApplication::processEvents();
        QVERIFY(!openDialog(*view));
        QCOMPARE(columnOrder(*chart), before);
        // Pins the starting order as well, which is that of the data; otherwise an already sorted
        // chart would pass the comparison above.
        QCOMPARE(before, (QStringList{"YouTube", "Twitter", "Instagram", "Snapchat", "Facebook"}));
        // Checks the setting on the series too, not just where the columns stand.
        QCOMPARE(chart->description().series[0]->sortingOrder, SortingOrder::None);
    }

private:
    // Replaced in init(), so a pointer or reference to its list must not be kept from one test to
    // the next.
    std::shared_ptr<platform::FakeUrlLauncher> _launcher;
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestEventSamples)
#include "test_event_samples.moc"

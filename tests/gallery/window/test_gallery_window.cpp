#include "../samples/file_save_sandbox.h"
#include "app/navigation/screen_fit.h"
#include "charts/cartesian/cartesian_chart.h"
#include "charts/core/chart_view.h"
#include "gallery/model/model.h"
#include "gallery/model/sample_view.h"
#include "gallery/sample_list/sample_list.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "gallery/samples/gallery_window_harness.h"
#include "gallery/samples/pdf/helper/pdf_sample_frame.h"
#include "sample_gallery/gallery_window.h"
#include "sample_gallery/screenshots.h"
#include "support/focus_mark.h"
#include "support/screenshot.h"
#include "support/spoken_names.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"
#include "support/waits.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>

namespace {

QTreeWidgetItem *itemFor(QTreeWidget *list, const QString &key)
{
    const auto found = list->findItems(key, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The rows of a test that runs left to right and right to left.
void addDirectionRows()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

// Shows window at size with its samples laid out in the direction given.
bool showGallery(sample_gallery::GalleryWindow &window, QSize size, bool rightToLeft)
{
    window.resize(size);
    window.setSampleRightToLeft(rightToLeft);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Puts a file where the support folder goes: no document can be written under it.
bool lockTheSupportFolder(const FileSaveSandbox &files)
{
    QFile blocker(files.path(QStringLiteral("support")));
    return blocker.open(QIODevice::WriteOnly);
}

// Where widget stands in window, once what waits to be laid out is.
QRect placeIn(QWidget *window, const QWidget *widget)
{
    // A layout asks again for what changed in its first pass: twice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return QRect(widget->mapTo(window, QPoint()), widget->size());
}

// Whether the whole of the widget is in sight: no scroll area's edge, no
// other widget hides a part of it.
bool wholeInSight(const QWidget *widget)
{
    return widget->visibleRegion() == QRegion(widget->rect());
}

// Makes window the active one, with the focus in its first stop: the filter
// box, or narrow, the way back to the list.
bool focusFirstStop(sample_gallery::GalleryWindow &window)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    QWidget *first = window.findChild<QWidget *>(window.isNarrow() ? QStringLiteral("backToList")
                                                                   : QStringLiteral("filter"));
    first->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([first] { return first->hasFocus(); });
}

// Presses Tab in window until reached says yes for the focused widget, at
// most presses times; the widget reached, or null.
QWidget *tabUntil(sample_gallery::GalleryWindow &window, const std::function<bool(QWidget *)> &reached,
                  int presses = 40)
{
    for (int press = 0; press < presses; ++press) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (QWidget *focus = QApplication::focusWidget(); focus && reached(focus))
            return focus;
    }
    return nullptr;
}

// The PDF samples with groups of options: the key, the option checked when
// the sample opens, and another option of its group.
struct OptionSample {
    const char *key;
    const char *checked;
    const char *other;
};
const OptionSample optionSamples[] = {{"encryption", "256-bit AES (Revision 6)", "128-bit AES"},
                                      {"digital_signature", "CAdES", "CMS"},
                                      {"form", "Female", "Other"},
                                      {"import_and_export_form_data", "XML", "JSON"},
                                      {"conformance", "PDF/A-1B", "PDF/A-3B"}};

} // namespace

class TestGalleryWindow : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void listsEveryKeyUnderItsGroup()
    {
        sample_gallery::GalleryWindow window;
        QCOMPARE(window.visibleKeys().size(), 192);
        auto *list = window.findChild<QTreeWidget *>(QStringLiteral("sampleList"));
        QTreeWidgetItem *pie = itemFor(list, QStringLiteral("default_pie_chart"));
        QVERIFY(pie);
        QCOMPARE(pie->parent()->text(0), QStringLiteral("Pie"));
        QCOMPARE(itemFor(list, QStringLiteral("find_text"))->parent()->text(0), QStringLiteral("PDF"));
    }

    void theFilterBoxNarrowsTheList()
    {
        sample_gallery::GalleryWindow window;
        auto *filter = window.findChild<QLineEdit *>(QStringLiteral("filter"));
        QTest::keyClicks(filter, QStringLiteral("DOUGHNUT"));
        const QStringList keys = window.visibleKeys();
        QCOMPARE(keys.size(), 6);
        for (const QString &key : keys)
            QVERIFY(key.contains(QStringLiteral("doughnut")));
        filter->clear();
        QCOMPARE(window.visibleKeys().size(), 192);
        QTest::keyClicks(filter, QStringLiteral("no such sample"));
        QVERIFY(window.visibleKeys().isEmpty());
    }

    void clickingAKeyOpensItsSampleAndClosesThePrevious()
    {
        sample_gallery::GalleryWindow window;
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *list = window.findChild<QTreeWidget *>(QStringLiteral("sampleList"));
        QVERIFY(list);
        const auto click = [list](const QString &key) {
            QTreeWidgetItem *item = itemFor(list, key);
            if (!item)
                return false;
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return true;
        };
        // A built sample: a vanished sample fails here rather than skipping.
        const QString key = QStringLiteral("default_line_chart");
        QString viewClass;
        for (const auto &entry : sample_list::getSampleWidget())
            if (entry.key == key && entry.built)
                viewClass = entry.viewClass;
        QVERIFY2(!viewClass.isEmpty(), "default_line_chart is a built sample");

        QVERIFY(click(key));
        QPointer<SampleView> first = window.currentSample();
        QVERIFY(first);
        QCOMPARE(first->key(), key);
        QCOMPARE(window.currentKey(), key);
        QCOMPARE(QString::fromLatin1(first->metaObject()->className()), viewClass);
        QVERIFY(!first->findChild<QLabel *>(QStringLiteral("placeholderText")));

        QVERIFY(click(QStringLiteral("invoice")));
        QVERIFY(!first);
        QCOMPARE(window.currentKey(), QStringLiteral("invoice"));
        QVERIFY(window.currentSample());
        QCOMPARE(window.currentSample()->key(), QStringLiteral("invoice"));
    }

    void opensWithinTheScreen()
    {
        sample_gallery::GalleryWindow window;
        const QSize room = screen_fit::room(&window);
        QVERIFY(room.isValid());
        QCOMPARE(window.size(), QSize(1280, 820).boundedTo(room));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(screen_fit::availableArea(&window).contains(window.frameGeometry()));
        // A size asked for afterwards is kept.
        window.resize(500, 400);
        QTRY_COMPARE(window.size(), QSize(500, 400));
    }

    // At a phone's width the list and the sample take turns, each at the window's width.
    void aPhoneWideWindowShowsTheListOrTheSample()
    {
        sample_gallery::GalleryWindow window;
        window.resize(480, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.isNarrow());
        auto *list = window.findChild<QTreeWidget *>(QStringLiteral("sampleList"));
        auto *back = window.findChild<QToolButton *>(QStringLiteral("backToList"));
        QVERIFY(list && back);
        QVERIFY(list->isVisible());
        QVERIFY(!window.sampleArea()->isVisible());
        QVERIFY(testsupport::shoot(&window, QStringLiteral("gallery_phone_list")));

        const QString key = QStringLiteral("default_pie_chart");
        QTreeWidgetItem *item = itemFor(list, key);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QCOMPARE(window.currentKey(), key);
        QVERIFY(window.sampleArea()->isVisible());
        QVERIFY(!list->isVisible());
        QVERIFY(back->isVisible());
        QTRY_COMPARE(window.sampleArea()->width(), window.width());
        QTRY_VERIFY(!window.currentSample()->rebuildPending());
        for (auto *chart : window.sampleArea()->findChildren<charts::ChartView *>())
            chart->finishAnimations();
        QVERIFY(testsupport::shoot(&window, QStringLiteral("gallery_phone_sample")));

        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(list->isVisible());
        QVERIFY(!window.sampleArea()->isVisible());
        QCOMPARE(list->window(), &window);
        // The sample stays open behind the list; its key brings it back.
        QCOMPARE(window.currentKey(), key);
        QTRY_VERIFY(list->viewport()->width() > 300);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QVERIFY(window.sampleArea()->isVisible());
        QVERIFY(!list->isVisible());

        // Wide again: both, side by side, and no way back is needed.
        window.resize(1000, 700);
        QTRY_VERIFY(!window.isNarrow());
        QVERIFY(list->isVisible());
        QVERIFY(window.sampleArea()->isVisible());
        QVERIFY(!back->isVisible());
        QTRY_VERIFY(window.sampleArea()->width() < window.width() - 100);
    }

    // At a phone's width by keys alone: the arrows move through the list
    // and open nothing, Return opens the entry, and the keys that go back in
    // the app go back to the list, where the entry is still the current one.
    void aPhoneWideWindowGoesByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    }
    void aPhoneWideWindowGoesByKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        sample_gallery::GalleryWindow window;
        QVERIFY(showGallery(window, {480, 800}, false));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *list = window.findChild<QTreeWidget *>(QStringLiteral("sampleList"));
        const QString first = window.visibleKeys().value(0);
        list->setCurrentItem(itemFor(list, first));
        list->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        const auto press = [&window](int pressed, Qt::KeyboardModifiers with = {}) {
            QTest::keyClick(window.windowHandle(), Qt::Key(pressed), with);
            QCoreApplication::processEvents();
        };
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QVERIFY(list->isVisible());
        QVERIFY(!window.sampleArea()->isVisible());
        QVERIFY(!window.currentSample());
        const QString third = window.visibleKeys().value(2);
        QCOMPARE(list->currentItem(), itemFor(list, third));

        press(Qt::Key_Return);
        QCOMPARE(window.currentKey(), third);
        QVERIFY(window.sampleArea()->isVisible());
        QVERIFY(!list->isVisible());
        QVERIFY(window.isAncestorOf(QApplication::focusWidget()));
        QVERIFY(QApplication::focusWidget()->isVisible());
        QVERIFY(testsupport::shoot(&window, QStringLiteral("gallery_phone_by_keys_sample")));

        press(key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(list->isVisible());
        QVERIFY(!window.sampleArea()->isVisible());
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentItem(), itemFor(list, third));
        // Return brings the sample left open back.
        press(Qt::Key_Return);
        QCOMPARE(window.currentKey(), third);
        QVERIFY(window.sampleArea()->isVisible());
    }

    // A PDF action started by keys (Tab to the button, Return) leaves the
    // focus on the button, which shows it, while it runs and after.
    void aPdfActionByKeysKeepsTheFocusOnItsButton()
    {
        FileSaveSandbox files;
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, QStringLiteral("invoice"), {{1280, 820}});
        QVERIFY(view);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *button = view->findChild<QPushButton *>(QStringLiteral("pdfButton"));
        QVERIFY(button);
        window.findChild<QLineEdit *>(QStringLiteral("filter"))->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 60 && QApplication::focusWidget() != button; ++i)
            QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        QVERIFY(testsupport::showsTheFocus(button));
        auto *state = dynamic_cast<pdf_samples::PdfSampleState *>(view->state());
        QVERIFY(state);
        {
            // The file's write waits until the test has looked (nothing paints meanwhile).
            testsupport::ThreadPoolHold hold;
            QTest::keyClick(window.windowHandle(), Qt::Key_Return);
            QVERIFY(state->actionRunning());
            QCOMPARE(QApplication::focusWidget(), button);
            QVERIFY(hold.releaseAndWait());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!state->actionRunning(), 30000);
        QCOMPARE(files.launcher->opened.size(), 1);
        QCOMPARE(QApplication::focusWidget(), button);
        QVERIFY(testsupport::showsTheFocus(button));
        QVERIFY(testsupport::shoot(&window, QStringLiteral("gallery_invoice_done_focused")));
    }

    // A failed export, then one that goes well: the status line names the sample
    // again instead of the failure that no longer holds.
    void aFailureMadeGoodLeavesTheStatusLine()
    {
        FileSaveSandbox files;
        // The documents "folder" is a file: the picture cannot be written under it.
        QFile blocker(files.path(QStringLiteral("documents")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        sample_gallery::GalleryWindow window;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString key = QStringLiteral("exporting_chart");
        QVERIFY(window.openSample(key));
        SampleView *view = window.currentSample();
        QTRY_VERIFY(!view->rebuildPending());
        auto *exportImage = view->findChild<QToolButton *>(QStringLiteral("exportImageButton"));
        QVERIFY(exportImage);
        exportImage->click();
        QTRY_VERIFY2(window.statusText().startsWith(QStringLiteral("exporting_chart: Failed! ")),
                     qPrintable(window.statusText()));
        QVERIFY(testsupport::shoot(&window, QStringLiteral("gallery_export_failed")));

        QVERIFY(QFile::remove(blocker.fileName()));
        exportImage->click();
        QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        QVERIFY(view->failureMessage().isEmpty());
        QCOMPARE(window.statusText(), key);
        QVERIFY(testsupport::shoot(&window, QStringLiteral("gallery_export_made_good")));
    }

    // A PDF sample's failure shows below the screen in every look: the button
    // stays where it was pressed, and the banner hides no line of the
    // description and no control.
    void aPdfFailureLeavesTheButtonInPlace_data() { addGalleryLookRows(); }
    void aPdfFailureLeavesTheButtonInPlace()
    {
        QFETCH(GalleryLook, look);
        FileSaveSandbox files;
        QVERIFY(lockTheSupportFolder(files));
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, QStringLiteral("invoice"), look);
        QVERIFY(view);
        auto *button = view->findChild<QPushButton *>(QStringLiteral("pdfButton"));
        QVERIFY(button);
        const QRect before(button->mapTo(&window, QPoint()), button->size());
        button->click();
        QTRY_VERIFY_WITH_TIMEOUT(!view->failureMessage().isEmpty(), 30000);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(QRect(button->mapTo(&window, QPoint()), button->size()), before);
        auto *banner = view->findChild<QLabel *>(QStringLiteral("sampleFailure"));
        QVERIFY(banner && banner->isVisible());
        QVERIFY(!QRect(banner->mapTo(&window, QPoint()), banner->size()).intersects(before));
        const QStringList hidden = hiddenByFailureBanner(*view);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char('\n'))));
        // Whole in the window: the message stays to be read.
        QVERIFY(view->rect().contains(failureBannerPlace(*view)));
        QVERIFY(
            testsupport::shoot(&window, QStringLiteral("gallery_invoice_failed_") + QTest::currentDataTag()));
    }

    // The save folder locked: the failure's banner shows whole below the
    // button, which stays whole in sight. Where the banner came below the
    // fold, the first failure scrolled the screen up for it; from then on
    // nothing moves, and press after press at the same place lands on the
    // button.
    void repeatedPdfFailuresLeaveTheButtonWhole_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("size");
        for (const char *key : {"invoice", "encryption"})
            for (const QSize size : {QSize(760, 560), QSize(480, 800), QSize(1280, 820)})
                QTest::addRow("%s %dx%d", key, size.width(), size.height())
                    << QString::fromLatin1(key) << size;
    }
    void repeatedPdfFailuresLeaveTheButtonWhole()
    {
        QFETCH(QString, key);
        QFETCH(QSize, size);
        FileSaveSandbox files;
        QVERIFY(lockTheSupportFolder(files));
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, key, {size});
        QVERIFY(view);
        auto *button = view->findChild<QPushButton *>(QStringLiteral("pdfButton"));
        auto *state = dynamic_cast<pdf_samples::PdfSampleState *>(view->state());
        QVERIFY(button && state);
        // Tab brings the button into sight where the screen scrolls.
        QVERIFY(focusFirstStop(window));
        QCOMPARE(tabUntil(window, [button](QWidget *focus) { return focus == button; }), button);
        QRect place = placeIn(&window, button);
        QVERIFY(wholeInSight(button));
        QSignalSpy failures(view, &SampleView::failed);
        for (int press = 1; press <= 4; ++press) {
            QWidget *hit = window.childAt(place.center());
            QVERIFY2(hit == button,
                     qPrintable(QStringLiteral("press %1 lands on %2")
                                    .arg(press)
                                    .arg(hit ? hit->objectName() : QStringLiteral("nothing"))));
            QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&window, place.center()));
            QTRY_COMPARE_WITH_TIMEOUT(failures.size(), press, 30000);
            QTRY_VERIFY(!state->actionRunning());
            // What the failure asked for (its layout, the scroll that shows it) has run.
            QCoreApplication::processEvents();
            const QRect now = placeIn(&window, button);
            auto *banner = view->findChild<QLabel *>(QStringLiteral("sampleFailure"));
            QVERIFY(banner && banner->isVisible() && banner->height() > 0);
            QVERIFY2(wholeInSight(banner), qPrintable(QStringLiteral("after press %1").arg(press)));
            if (press == 1) {
                QCOMPARE(now.x(), place.x());
                QVERIFY(now.y() <= place.y());
                place = now;
            }
            QCOMPARE(now, place);
            QVERIFY2(wholeInSight(button), qPrintable(QStringLiteral("after press %1").arg(press)));
            QCOMPARE(QApplication::focusWidget(), button);
        }
        QVERIFY(testsupport::shoot(&window,
                                   QStringLiteral("gallery_failed_four_times_") + QTest::currentDataTag()));
    }

    void anUnknownKeyOpensNothing()
    {
        sample_gallery::GalleryWindow window;
        QVERIFY(!window.openSample(QStringLiteral("Invoices")));
        QVERIFY(!window.currentSample());
        QVERIFY(window.statusText().contains(QStringLiteral("Invoices")));
    }

    void keysAreMatchedIgnoringCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("opened");
        QTest::newRow("capital") << "Invoice"
                                 << "invoice";
        QTest::newRow("all capitals") << "DEFAULT_LINE_CHART"
                                      << "default_line_chart";
        QTest::newRow("as listed") << "invoice"
                                   << "invoice";
    }
    void keysAreMatchedIgnoringCase()
    {
        QFETCH(QString, asked);
        QFETCH(QString, opened);
        sample_gallery::GalleryWindow window;
        QVERIFY(window.openSample(asked));
        QCOMPARE(window.currentKey(), opened);
        QVERIFY(window.currentSample());
    }

    void lookTogglesReachTheSampleArea()
    {
        sample_gallery::GalleryWindow window;
        window.findChild<QCheckBox *>(QStringLiteral("rtlToggle"))->setChecked(true);
        window.findChild<QCheckBox *>(QStringLiteral("darkToggle"))->setChecked(true);
        QVERIFY(window.openSample(QStringLiteral("default_line_chart")));
        QCOMPARE(window.currentSample()->layoutDirection(), Qt::RightToLeft);
        QVERIFY(window.currentSample()->palette().color(QPalette::Window).lightness() < 80);
        // Samples that read the application's theme get the dark one too.
        QVERIFY(SampleModel::instance().themeData()->color(QPalette::Window).lightness() < 80);
        window.findChild<QCheckBox *>(QStringLiteral("darkToggle"))->setChecked(false);
        QVERIFY(SampleModel::instance().themeData()->color(QPalette::Window).lightness() > 170);
    }

    void aChartThatKeepsItsOwnLookIsLeftAloneInTheDarkLook()
    {
        // The export sample draws (and exports) its chart white in either look;
        // the default line chart follows the window.
        sample_gallery::GalleryWindow window;
        window.setDark(true);
        const auto shownTheme = [&] {
            testsupport::waitOrFail([&] { return !window.currentSample()->rebuildPending(); }, 5000);
            auto *chart = window.currentSample()->findChild<charts::ChartView *>();
            return chart ? chart->theme() : charts::ChartTheme{};
        };
        QVERIFY(window.openSample(QStringLiteral("exporting_chart")));
        QCOMPARE(shownTheme().background, QColor(Qt::white));
        QCOMPARE(shownTheme().markerFill, charts::ChartTheme::light().markerFill);
        window.setDark(false);
        window.setDark(true);
        QCOMPARE(shownTheme().background, QColor(Qt::white));
        QVERIFY(window.openSample(QStringLiteral("default_line_chart")));
        QCOMPARE(shownTheme().background, charts::ChartTheme::dark().background);
    }

    // The zooming samples' screen takes its chart's background: in the dark look
    // no white strip frames the chart at its sides.
    void zoomingScreensFollowTheDarkLook_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("selection zooming") << "selection_zooming";
        QTest::newRow("button zooming") << "zooming_with_custom_buttons";
    }
    void zoomingScreensFollowTheDarkLook()
    {
        QFETCH(QString, key);
        sample_gallery::GalleryWindow window;
        window.resize(760, 560);
        window.show();
        window.setDark(true);
        QVERIFY(window.openSample(key));
        QVERIFY(QTest::qWaitFor([&] { return !window.currentSample()->rebuildPending(); }, 5000));
        for (auto *chart : window.currentSample()->findChildren<charts::ChartView *>())
            chart->finishAnimations();
        const QImage shot = window.currentSample()->grab().toImage();
        const QColor dark = charts::ChartTheme::dark().background;
        for (const int x : {1, shot.width() - 2}) {
            const QColor seen = shot.pixelColor(x, shot.height() / 2);
            QVERIFY2(seen == dark, qPrintable(QStringLiteral("x %1: %2").arg(x).arg(seen.name())));
        }
    }

    // The pagination sample's days by keys: Tab reaches the chosen day, read
    // on one line, marked; the arrow towards the next day (right, or left
    // right to left) chooses it and takes the focus there; the days are one
    // stop, Tab leaves them and Shift+Tab comes back to the chosen one.
    void paginationDaysGoByKeys_data()
    {
        QTest::addColumn<GalleryLook>("look");
        QTest::newRow("1280x820") << GalleryLook{{1280, 820}};
        QTest::newRow("1280x820 dark") << GalleryLook{{1280, 820}, true};
        QTest::newRow("1280x820 right to left") << GalleryLook{{1280, 820}, false, true};
        QTest::newRow("480x800") << GalleryLook{{480, 800}};
    }
    void paginationDaysGoByKeys()
    {
        QFETCH(GalleryLook, look);
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, QStringLiteral("pagination"), look);
        QVERIFY(view);
        QVERIFY(focusFirstStop(window));
        const auto isDay = [](QWidget *focus) {
            return focus->objectName().startsWith(QLatin1String("day"));
        };
        QWidget *first = tabUntil(window, isDay);
        QVERIFY2(first, "Tab reaches the days");
        QCOMPARE(first->objectName(), QStringLiteral("day0"));
        QCOMPARE(testsupport::spokenName(first), QStringLiteral("Fri, 25°19°"));
        QVERIFY(wholeInSight(first));
        QVERIFY(testsupport::showsTheFocus(first));

        QTest::keyClick(window.windowHandle(), look.rightToLeft ? Qt::Key_Left : Qt::Key_Right);
        QTRY_VERIFY(!view->rebuildPending());
        auto *second = view->findChild<QToolButton *>(QStringLiteral("day1"));
        QVERIFY(second);
        QCOMPARE(QApplication::focusWidget(), second);
        QVERIFY(second->isChecked());
        QCOMPARE(view->findChild<QLabel *>(QStringLiteral("day"))->text(),
                 QStringLiteral("Saturday, 01:00 am"));
        QVERIFY(testsupport::showsTheFocus(second));
        QVERIFY(testsupport::shoot(&window,
                                   QStringLiteral("gallery_pagination_by_keys_") + QTest::currentDataTag()));

        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QVERIFY(!isDay(QApplication::focusWidget()));
        QTest::keyClick(window.windowHandle(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), second);
    }

    // The data points sample's sort dialog (a long press on a column) takes
    // the gallery's look, opens with the focus on its first choice, and each
    // control Tab reaches in it shows the focus, its text standing out from
    // the dialog in the light and the dark look.
    void sortDialogShowsTheFocus_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sortDialogShowsTheFocus()
    {
        QFETCH(bool, dark);
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, QStringLiteral("data_points"), {{1280, 820}, dark});
        QVERIFY(view);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *chart = view->findChild<charts::CartesianChart *>();
        QVERIFY(chart);
        const auto &segments = chart->chartGeometry().series.at(0).segments;
        QVERIFY(!segments.empty());
        chart->dispatchPointer({charts::PointerEvent::Type::LongPress, segments.front().rect.center()});
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = view->findChild<QDialog *>(QStringLiteral("sortDialog"))) &&
                    dialog->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(dialog->palette().color(QPalette::Window), window.palette().color(QPalette::Window));
        QTRY_VERIFY(QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Ascending (x-value)"));
        const auto luminance = [](const QColor &c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        QStringList reached;
        for (int press = 0; press < 5; ++press) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus && dialog->isAncestorOf(focus));
            reached << focus->objectName();
            QVERIFY2(testsupport::showsTheFocus(focus), qPrintable(focus->objectName()));
            // A choice's words (the close button's glyph keeps its accent colour).
            if (qobject_cast<QPushButton *>(focus)) {
                const double text = luminance(focus->palette().color(focus->foregroundRole()));
                const double ground = luminance(dialog->palette().color(QPalette::Window));
                QVERIFY2((std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05) >= 4.5,
                         qPrintable(focus->objectName()));
            }
            if (press == 0)
                QVERIFY(testsupport::shoot(dialog,
                                           QStringLiteral("gallery_sort_dialog_") + QTest::currentDataTag()));
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Tab);
        }
        reached.sort();
        QCOMPARE(reached, (QStringList{"Ascending (x-value)", "Ascending (y-value)", "Descending (x-value)",
                                       "Descending (y-value)", "closeButton"}));
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!view->findChild<QDialog *>(QStringLiteral("sortDialog")));
    }

    // The export samples' buttons, reached by Tab, show the focus in either look.
    void exportButtonsShowTheFocus_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("dark");
        for (const char *key : {"exporting_chart", "export_circular_chart"})
            for (const char *button : {"exportImageButton", "exportPdfButton"})
                for (const bool dark : {false, true})
                    QTest::addRow("%s %s %s", key, button, dark ? "dark" : "light")
                        << QString::fromLatin1(key) << QString::fromLatin1(button) << dark;
    }
    void exportButtonsShowTheFocus()
    {
        QFETCH(QString, key);
        QFETCH(QString, button);
        QFETCH(bool, dark);
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, key, {{1280, 820}, dark});
        QVERIFY(view);
        QVERIFY(focusFirstStop(window));
        QWidget *reached =
            tabUntil(window, [&button](QWidget *focus) { return focus->objectName() == button; });
        QVERIFY2(reached, "Tab reaches the button");
        QVERIFY(view->isAncestorOf(reached));
        QVERIFY(wholeInSight(reached));
        QVERIFY(testsupport::showsTheFocus(reached));
        QVERIFY(testsupport::shoot(&window, QStringLiteral("gallery_focused_") + QTest::currentDataTag()));
    }

    // Tab into a group of options lands on the checked one, which shows the
    // focus, in a window of any size and either direction.
    void tabLandsOnTheCheckedOption_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<GalleryLook>("look");
        const QList<std::pair<const char *, GalleryLook>> looks{
            {"1280x820", {{1280, 820}}},
            {"760x560 right to left", {{760, 560}, false, true}},
            {"480x800", {{480, 800}}}};
        for (const OptionSample &sample : optionSamples)
            for (const auto &[name, look] : looks)
                QTest::addRow("%s %s", sample.key, name)
                    << QString::fromLatin1(sample.key) << QString::fromUtf8(sample.checked) << look;
    }
    void tabLandsOnTheCheckedOption()
    {
        QFETCH(QString, key);
        QFETCH(QString, checked);
        QFETCH(GalleryLook, look);
        FileSaveSandbox files;
        sample_gallery::GalleryWindow window;
        QVERIFY(openInGallery(window, key, look));
        QVERIFY(focusFirstStop(window));
        auto *option = qobject_cast<QRadioButton *>(
            tabUntil(window, [](QWidget *focus) { return qobject_cast<QRadioButton *>(focus) != nullptr; }));
        QVERIFY2(option, "Tab reaches the options");
        QCOMPARE(option->text(), checked);
        QVERIFY(option->isChecked());
        QVERIFY(wholeInSight(option));
        QVERIFY(testsupport::showsTheFocus(option));
    }

    // Choosing another option, by the arrows or by a click, leaves the page
    // where it stands and the focus on the option chosen, marked; Tab goes
    // on from there to the next control, not back to the page's start.
    void choosingAnOptionKeepsThePageAndTheFocus_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QSize>("size");
        for (const OptionSample &sample : optionSamples)
            for (const QSize size : {QSize(760, 560), QSize(480, 800)})
                for (const bool byKeys : {true, false})
                    QTest::addRow("%s %dx%d %s", sample.key, size.width(), size.height(),
                                  byKeys ? "by keys" : "by a click")
                        << QString::fromLatin1(sample.key) << QString::fromUtf8(sample.other) << byKeys
                        << size;
    }
    void choosingAnOptionKeepsThePageAndTheFocus()
    {
        QFETCH(QString, key);
        QFETCH(QString, other);
        QFETCH(bool, byKeys);
        QFETCH(QSize, size);
        FileSaveSandbox files;
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, key, {size});
        QVERIFY(view);
        QVERIFY(focusFirstStop(window));
        // Tab brings the first option into view, which may scroll the page.
        auto *first = qobject_cast<QRadioButton *>(
            tabUntil(window, [](QWidget *focus) { return qobject_cast<QRadioButton *>(focus) != nullptr; }));
        QVERIFY(first);
        // The option of that text as the sample shows it now.
        const auto optionShown = [view, &other]() -> QRadioButton * {
            for (auto *option : view->findChildren<QRadioButton *>())
                if (option->text() == other && option->isVisible())
                    return option;
            return nullptr;
        };
        QVERIFY(optionShown());
        const QList<QAbstractButton *> group = first->group()->buttons();
        const bool below = group.indexOf(optionShown()) > group.indexOf(first);
        QCoreApplication::processEvents();
        const QRect before = placeIn(&window, optionShown());
        if (byKeys) {
            // The arrows step through the group, checking each option they reach.
            for (int press = 0; press < group.size(); ++press) {
                auto *focus = qobject_cast<QRadioButton *>(QApplication::focusWidget());
                if (!focus || focus->text() == other)
                    break;
                QTest::keyClick(window.windowHandle(), below ? Qt::Key_Down : Qt::Key_Up);
                QTRY_VERIFY(!view->rebuildPending());
            }
        } else {
            QRadioButton *target = optionShown();
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
        }
        // Whatever the sample does with the choice has run.
        QTRY_VERIFY(!view->rebuildPending());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QRadioButton *chosen = optionShown();
        QVERIFY(chosen && chosen->isChecked());
        QCOMPARE(placeIn(&window, chosen), before);
        QCOMPARE(QApplication::focusWidget(), chosen);
        QVERIFY(wholeInSight(chosen));
        QVERIFY(testsupport::showsTheFocus(chosen));
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        QVERIFY(next && view->isAncestorOf(next));
        QVERIFY2(!chosen->group()->buttons().contains(qobject_cast<QAbstractButton *>(next)),
                 qPrintable(testsupport::placeOf(next)));
        QVERIFY(next->mapTo(view, QPoint()).y() > chosen->mapTo(view, QPoint()).y());
    }

    // By keyboard alone: Tab meets "+" before "−", as the screen reads them in
    // either direction, and Return or Enter presses the focused one, as in the app.
    void returnPressesTheFocusedButtonAndTabReadsLikeTheScreen_data() { addDirectionRows(); }
    void returnPressesTheFocusedButtonAndTabReadsLikeTheScreen()
    {
        QFETCH(bool, rightToLeft);
        sample_gallery::GalleryWindow window;
        QVERIFY(showGallery(window, {900, 600}, rightToLeft));
        QVERIFY(window.openSample(QStringLiteral("add_remove_points")));
        SampleView *view = window.currentSample();
        QTRY_VERIFY(!view->rebuildPending() && view->isVisible());
        auto *add = view->findChild<QToolButton *>(QStringLiteral("addPointButton"));
        auto *remove = view->findChild<QToolButton *>(QStringLiteral("removePointButton"));
        QVERIFY(add && remove);
        QTRY_VERIFY(add->isVisible() && remove->isVisible());
        // "+" stands first in the reading direction.
        QCOMPARE(add->mapTo(&window, QPoint()).x() < remove->mapTo(&window, QPoint()).x(), !rightToLeft);

        // Tab from the sample list on through the sample.
        auto *list = window.findChild<QTreeWidget *>(QStringLiteral("sampleList"));
        list->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QList<QWidget *> reached;
        for (int press = 0; press < 12 && !(reached.contains(add) && reached.contains(remove)); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QVERIFY2(reached.contains(add) && reached.contains(remove), "Tab reaches both buttons");
        QVERIFY(reached.indexOf(add) < reached.indexOf(remove));
        // A screen reader reads them in the same order.
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(add->parentWidget());
        QVERIFY(frame);
        const int addAt = frame->indexOfChild(QAccessible::queryAccessibleInterface(add));
        const int removeAt = frame->indexOfChild(QAccessible::queryAccessibleInterface(remove));
        QVERIFY2(addAt >= 0 && addAt < removeAt,
                 qPrintable(QStringLiteral("%1, %2").arg(addAt).arg(removeAt)));

        const auto points = [view] {
            return view->findChild<charts::CartesianChart *>()->description().series.front()->data.size();
        };
        QCOMPARE(points(), 11);
        // The focused button shows it.
        for (QToolButton *button : {add, remove}) {
            button->clearFocus();
            const QImage without = testsupport::seenAs(button);
            button->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(button->hasFocus());
            QVERIFY2(testsupport::showsFocusMark(testsupport::seenAs(button), without),
                     qPrintable(button->objectName()));
        }
        add->setFocus(Qt::TabFocusReason);
        QTest::keyClick(add, Qt::Key_Return);
        QCOMPARE(points(), 12);
        QTest::keyClick(add, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(points(), 13);
        // A key held down presses once; Return with a modifier is not a press.
        QTest::keyEvent(QTest::Press, add, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(add, &repeat);
        QTest::keyClick(add, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(points(), 14);
        remove->setFocus(Qt::TabFocusReason);
        QTest::keyClick(remove, Qt::Key_Return);
        QCOMPARE(points(), 13);
        QVERIFY(testsupport::shoot(&window, QStringLiteral("gallery-add_remove_points-focus-") +
                                                QTest::currentDataTag()));
    }

    // In every sample, Tab meets the controls as the screen reads: row by row
    // from the top, and within a row from the reading start.
    void tabReadsEverySampleLikeTheScreen_data() { addDirectionRows(); }
    void tabReadsEverySampleLikeTheScreen()
    {
        QFETCH(bool, rightToLeft);
        sample_gallery::GalleryWindow window;
        QVERIFY(showGallery(window, {1280, 820}, rightToLeft));
        QStringList wrong;
        for (const QString &key : window.visibleKeys()) {
            if (!window.openSample(key))
                continue;
            SampleView *view = window.currentSample();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            // The sample's stops in the order Tab takes them.
            QList<QWidget *> stops;
            QWidget *start = view;
            for (QWidget *w = start->nextInFocusChain(); w != start && stops.size() < 200;
                 w = w->nextInFocusChain()) {
                if (view->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
                    (w->focusPolicy() & Qt::TabFocus) && !stops.contains(w))
                    stops << w;
            }
            for (qsizetype i = 1; i < stops.size(); ++i) {
                const QRect a(stops[i - 1]->mapTo(view, QPoint()), stops[i - 1]->size());
                const QRect b(stops[i]->mapTo(view, QPoint()), stops[i]->size());
                const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
                const bool onward = sameRow ? (rightToLeft ? b.right() <= a.left() : b.left() >= a.right())
                                            : b.top() >= a.top();
                if (!onward && !a.contains(b) && !b.contains(a))
                    wrong << QStringLiteral("%1: %2 before %3")
                                 .arg(key, stops[i - 1]->objectName(), stops[i]->objectName());
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // Every control the keyboard reaches in the window and in each sample has
    // a name a screen reader reads out; the exported picture's page too.
    void everySampleNamesItsControls()
    {
        FileSaveSandbox files;
        sample_gallery::GalleryWindow window;
        QVERIFY(showGallery(window, {1280, 820}, false));
        QStringList unnamed = testsupport::unnamedStops(&window);
        for (const QString &key : window.visibleKeys()) {
            if (!window.openSample(key))
                continue;
            QCoreApplication::processEvents();
            for (const QString &stop : testsupport::unnamedStops(window.currentSample()))
                unnamed << key + QStringLiteral(": ") + stop;
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    void theExportedPictureNamesItsWayBack()
    {
        FileSaveSandbox files;
        sample_gallery::GalleryWindow window;
        QVERIFY(showGallery(window, {1000, 700}, false));
        QVERIFY(window.openSample(QStringLiteral("exporting_chart")));
        SampleView *view = window.currentSample();
        QTRY_VERIFY(!view->rebuildPending());
        auto *exportImage = view->findChild<QToolButton *>(QStringLiteral("exportImageButton"));
        QVERIFY(exportImage);
        exportImage->click();
        QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        QWidget *page = view->findChild<QWidget *>(QStringLiteral("exportedImagePage"));
        auto *back = page->findChild<QToolButton *>(QStringLiteral("backButton"));
        QVERIFY(back);
        QCOMPARE(testsupport::spokenName(back), QStringLiteral("Back"));
        QCOMPARE(back->toolTip(), QStringLiteral("Back"));
        const QStringList unnamed = testsupport::unnamedStops(page);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    // The exported picture's page opens with the focus on its way back, by
    // keys or a click on the export, keeps Tab there (the sample's controls
    // it covers are out of reach), and closing it gives the focus back to the
    // export button, marked.
    void theExportedPictureTakesTheFocusAndGivesItBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("byKeys");
        for (const char *key : {"exporting_chart", "export_circular_chart"})
            for (const bool byKeys : {true, false})
                QTest::addRow("%s %s", key, byKeys ? "by keys" : "by clicks")
                    << QString::fromLatin1(key) << byKeys;
    }
    void theExportedPictureTakesTheFocusAndGivesItBack()
    {
        QFETCH(QString, key);
        QFETCH(bool, byKeys);
        FileSaveSandbox files;
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, key, {{1000, 700}});
        QVERIFY(view);
        QVERIFY(focusFirstStop(window));
        auto *exportImage = view->findChild<QToolButton *>(QStringLiteral("exportImageButton"));
        QVERIFY(exportImage);
        if (byKeys) {
            QCOMPARE(tabUntil(window, [exportImage](QWidget *focus) { return focus == exportImage; }),
                     exportImage);
            QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        } else {
            QTest::mouseClick(exportImage, Qt::LeftButton, {}, exportImage->rect().center());
        }
        QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        QWidget *page = view->findChild<QWidget *>(QStringLiteral("exportedImagePage"));
        auto *back = page->findChild<QToolButton *>(QStringLiteral("backButton"));
        QVERIFY(back);
        QTRY_COMPARE(QApplication::focusWidget(), back);
        QVERIFY(testsupport::showsTheFocus(back));
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), back);
        QTest::keyClick(window.windowHandle(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), back);
        if (byKeys)
            QTest::keyClick(window.windowHandle(), Qt::Key_Space);
        else
            QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        QTRY_VERIFY(!view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        QCOMPARE(QApplication::focusWidget(), exportImage);
        QVERIFY(testsupport::showsTheFocus(exportImage));
    }

    void screenshotsInEveryLook()
    {
        QTemporaryDir dir;
        sample_gallery::GalleryWindow window;
        window.resize(800, 500);
        window.show();
        QStringList failures;
        const QStringList keys{QStringLiteral("default_line_chart"), QStringLiteral("find_text")};
        QCOMPARE(sample_gallery::writeScreenshots(window, dir.path(), keys, &failures), 6);
        QVERIFY(failures.isEmpty());
        for (const char *look : {"light", "dark", "rtl"}) {
            for (const QString &key : keys) {
                const QImage image(QDir(dir.path()).filePath(QString::fromLatin1(look) + "/" + key + ".png"));
                QVERIFY(!image.isNull());
                QVERIFY(image.width() > 100);
            }
        }
        // A chart follows the theme (the PDF samples keep their white page).
        const QImage light(QDir(dir.path()).filePath("light/default_line_chart.png"));
        const QImage dark(QDir(dir.path()).filePath("dark/default_line_chart.png"));
        QVERIFY(light.pixelColor(2, 2).lightness() > dark.pixelColor(2, 2).lightness());
        QVERIFY(!window.currentSample());
    }
};

QTEST_MAIN(TestGalleryWindow)
#include "test_gallery_window.moc"

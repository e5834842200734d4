#include "charts/cartesian/cartesian_chart.h"
#include "gallery/model/sample_view.h"
#include "gallery/samples/file_save_sandbox.h"
#include "gallery/samples/gallery_window_harness.h"
#include "sample_gallery/gallery_window.h"
#include "support/focus_mark.h"
#include "support/screenshot.h"
#include "support/spoken_names.h"
#include "support/test_case.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <functional>

// Every sample of the gallery, walked by keys and by the mouse: what a screen
// reader reads of each control that takes the focus, and what the eye sees of
// the focus.

namespace {

// Lets what the last step asked for (a rebuild, a layout, a queued call) run.
void settle(SampleView *view)
{
    QCoreApplication::processEvents();
    QTest::qWaitFor([view] { return !view || !view->rebuildPending(); }, 5000);
    QCoreApplication::processEvents();
}

// The faults of what a screen reader reads in root (spokenFaults and
// duplicateNames), each led by where.
QStringList readingFaults(QWidget *root, const QString &where)
{
    QStringList faults;
    for (const QString &fault : testsupport::spokenFaults(root))
        faults << where + QStringLiteral(": ") + fault;
    for (const QString &shared : testsupport::duplicateNames(root))
        faults << where + QStringLiteral(": names shared by ") + shared;
    return faults;
}

// The focus's fault, if any: none, a container, or a control read wrongly.
QString focusFault(QWidget *focus)
{
    if (!focus)
        return QStringLiteral("no focus");
    const QString fault = testsupport::spokenFault(focus);
    return fault.isEmpty() ? QString() : testsupport::placeOf(focus) + QStringLiteral(": ") + fault;
}

// The first stop of the window: the filter box, or narrow, the way back to the list.
QWidget *firstStop(sample_gallery::GalleryWindow &window)
{
    return window.findChild<QWidget *>(window.isNarrow() ? QStringLiteral("backToList")
                                                         : QStringLiteral("filter"));
}

// The stops Tab meets in window going once round from its first stop (at most
// presses), each checked by check as it holds the focus.
QList<QWidget *> tabRound(sample_gallery::GalleryWindow &window, const std::function<void(QWidget *)> &check,
                          int presses = 80)
{
    QWidget *first = firstStop(window);
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget *> met;
    for (int press = 0; press < presses; ++press) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || met.contains(focus))
            break;
        met << focus;
        check(focus);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    return met;
}

// The controls of view that a click changes in place (options, boxes, fields,
// the pagination's days, the live samples' add and remove buttons): the
// buttons that save files or open pages are walked on their own.
QList<QWidget *> clickTargets(SampleView *view)
{
    QList<QWidget *> targets;
    for (QWidget *widget : view->findChildren<QWidget *>()) {
        if (!testsupport::takesFocus(widget))
            continue;
        auto *tool = qobject_cast<QToolButton *>(widget);
        const bool inPlace = qobject_cast<QRadioButton *>(widget) || qobject_cast<QCheckBox *>(widget) ||
                             qobject_cast<QLineEdit *>(widget) || (tool && tool->isCheckable()) ||
                             (tool && widget->objectName().contains(QLatin1String("Point"))) ||
                             (tool && widget->objectName().contains(QLatin1String("Series")));
        if (inPlace)
            targets << widget;
    }
    return targets;
}

// A point of view with no control under it: on a text, else its corner.
QPoint emptyRoom(SampleView *view)
{
    for (auto *label : view->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty() && label->width() > 4 && label->height() > 4)
            return label->mapTo(view, label->rect().center());
    return {2, 2};
}

// The gallery open on its first sample in the look, its window active.
bool openActive(sample_gallery::GalleryWindow &window, GalleryLook look)
{
    if (!openInGallery(window, QStringLiteral("default_line_chart"), look))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class TestSampleWalks : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Every sample, in each look and size: each control that takes the focus
    // has a name that says what it is, on one line, not shared with another
    // control, and no container takes the focus; by Tab round the window, and
    // after a click on each control that changes in place and on empty room
    // (which leaves the focus where it was).
    void everySampleNamesItsControls_data() { addLookRows(); }
    void everySampleNamesItsControls()
    {
        QFETCH(GalleryLook, look);
        FileSaveSandbox files;
        sample_gallery::GalleryWindow window;
        QVERIFY(openActive(window, look));
        QStringList faults = readingFaults(&window, QStringLiteral("window"));
        for (const QString &key : window.registry().keys()) {
            QVERIFY(window.openSample(key));
            SampleView *view = window.currentSample();
            settle(view);
            faults << readingFaults(view, key);
            tabRound(window, [&](QWidget *focus) {
                if (const QString fault = focusFault(focus); !fault.isEmpty())
                    faults << key + QStringLiteral(" by Tab: ") + fault;
            });
            for (QWidget *target : clickTargets(view)) {
                const QString name = testsupport::placeOf(target);
                QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
                settle(view);
                if (const QString fault = focusFault(QApplication::focusWidget()); !fault.isEmpty())
                    faults << key + QStringLiteral(" after a click on ") + name + QStringLiteral(": ") +
                                  fault;
                faults << readingFaults(view, key + QStringLiteral(" after a click on ") + name);
            }
            QWidget *before = QApplication::focusWidget();
            const QPoint room = emptyRoom(view);
            QWidget *under = view->childAt(room);
            QTest::mouseClick(under ? under : view, Qt::LeftButton, {},
                              under ? under->mapFrom(view, room) : room);
            settle(view);
            if (QApplication::focusWidget() != before)
                faults << key + QStringLiteral(": a click on empty room moved the focus to ") +
                              (QApplication::focusWidget() ? testsupport::placeOf(QApplication::focusWidget())
                                                           : QStringLiteral("nothing"));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every stop Tab meets round the window, in each sample, shows the focus
    // (a change of 3:1 contrast) and stands whole in sight.
    void everyStopShowsTheFocus_data() { addLookRows(); }
    void everyStopShowsTheFocus()
    {
        QFETCH(GalleryLook, look);
        FileSaveSandbox files;
        sample_gallery::GalleryWindow window;
        QVERIFY(openActive(window, look));
        QStringList unmarked;
        for (const QString &key : window.registry().keys()) {
            QVERIFY(window.openSample(key));
            settle(window.currentSample());
            tabRound(window, [&](QWidget *focus) {
                if (!testsupport::showsTheFocus(focus))
                    unmarked << key + QStringLiteral(": no mark on ") + testsupport::placeOf(focus);
                QRect seen(focus->mapTo(&window, QPoint()), focus->size());
                for (QWidget *holder = focus->parentWidget(); holder; holder = holder->parentWidget())
                    seen &= QRect(holder->mapTo(&window, QPoint()), holder->size());
                if (seen.size() != focus->size())
                    unmarked << key + QStringLiteral(": not whole in sight: ") + testsupport::placeOf(focus);
            });
        }
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1Char('\n'))));
    }

    // What a sample opens over itself: the sort dialog (a long press on a
    // column), the page of an exported picture, the dialogs that show a
    // PDF's text or form data. Each has its controls named, shows the focus
    // where it opens, on each of them by Tab and after a click on each (Tab
    // stays inside) and on empty room, in the light and the dark look.
    void openedScreensNameAndMarkTheirControls_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            const char *look = dark ? "dark" : "light";
            QTest::addRow("sort dialog %s", look) << "data_points" << QString() << dark;
            QTest::addRow("exported picture %s", look) << "exporting_chart"
                                                       << "exportImageButton" << dark;
            QTest::addRow("circular exported picture %s", look) << "export_circular_chart"
                                                                << "exportImageButton" << dark;
            QTest::addRow("extracted text %s", look) << "text_extraction"
                                                     << "Extract Text" << dark;
            QTest::addRow("exported form data %s", look) << "import_and_export_form_data"
                                                         << "Export Form Data" << dark;
        }
    }
    void openedScreensNameAndMarkTheirControls()
    {
        QFETCH(QString, key);
        QFETCH(QString, opener);
        QFETCH(bool, dark);
        FileSaveSandbox files;
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, key, {{1280, 820}, dark});
        QVERIFY(view);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (key == QLatin1String("import_and_export_form_data")) {
            auto *exportOption = view->findChildren<QRadioButton *>().value(4);
            QVERIFY(exportOption && exportOption->text() == QLatin1String("Export"));
            QTest::mouseClick(exportOption, Qt::LeftButton, {}, exportOption->rect().center());
            settle(view);
        }
        // Open it as the user does: a long press, or a click on its button.
        if (opener.isEmpty()) {
            auto *chart = view->findChild<charts::CartesianChart *>();
            QVERIFY(chart && !chart->chartGeometry().series.at(0).segments.empty());
            chart->dispatchPointer({charts::PointerEvent::Type::LongPress,
                                    chart->chartGeometry().series.at(0).segments.front().rect.center()});
        } else {
            QAbstractButton *button = nullptr;
            for (auto *candidate : view->findChildren<QAbstractButton *>())
                if (candidate->objectName() == opener || candidate->text() == opener)
                    button = candidate;
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        }
        const auto opened = [view]() -> QWidget * {
            if (auto *page = view->findChild<QWidget *>(QStringLiteral("exportedImagePage"));
                page && page->isVisible())
                return page;
            for (auto *widget : QApplication::topLevelWidgets())
                if (qobject_cast<QDialog *>(widget) && widget->isVisible())
                    return widget;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(opened(), 30000);
        QWidget *screen = opened();
        if (screen->isWindow())
            QVERIFY(QTest::qWaitForWindowActive(screen));
        QCoreApplication::processEvents();
        QStringList faults = readingFaults(screen, QStringLiteral("opened"));
        // Where it opens, the focus is on one of its controls, marked.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus && screen->isAncestorOf(focus),
                 qPrintable(focus ? testsupport::placeOf(focus) : QStringLiteral("no focus")));
        QVERIFY(testsupport::shoot(screen->window(),
                                   QStringLiteral("gallery_opened_") + QTest::currentDataTag()));
        QList<QWidget *> met;
        for (int press = 0; press < 12; ++press) {
            focus = QApplication::focusWidget();
            QVERIFY2(focus && screen->isAncestorOf(focus), "Tab stays in what opened");
            if (met.contains(focus))
                break;
            met << focus;
            if (const QString fault = focusFault(focus); !fault.isEmpty())
                faults << QStringLiteral("by Tab: ") + fault;
            if (!testsupport::showsTheFocus(focus))
                faults << QStringLiteral("no mark on ") + testsupport::placeOf(focus);
            QTest::keyClick(screen->window()->windowHandle(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        // A click on a control that stays (one that closes the screen is its
        // own test), then on empty room.
        for (QWidget *control : std::as_const(met)) {
            if (qobject_cast<QAbstractButton *>(control))
                continue;
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
            if (const QString fault = focusFault(QApplication::focusWidget()); !fault.isEmpty())
                faults << QStringLiteral("after a click on ") + testsupport::placeOf(control) +
                              QStringLiteral(": ") + fault;
        }
        QWidget *before = QApplication::focusWidget();
        QLabel *text = nullptr;
        for (auto *label : screen->findChildren<QLabel *>())
            if (label->isVisible() && label->width() > 4)
                text = label;
        QVERIFY(text);
        QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
        if (QApplication::focusWidget() != before)
            faults << QStringLiteral("a click on empty room moved the focus");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private:
    static void addLookRows()
    {
        QTest::addColumn<GalleryLook>("look");
        QTest::newRow("1280x820") << GalleryLook{{1280, 820}};
        QTest::newRow("1280x820 right to left") << GalleryLook{{1280, 820}, false, true};
        QTest::newRow("760x560 dark") << GalleryLook{{760, 560}, true};
        QTest::newRow("480x800") << GalleryLook{{480, 800}};
    }
};

QTEST_MAIN(TestSampleWalks)
#include "test_sample_walks.moc"

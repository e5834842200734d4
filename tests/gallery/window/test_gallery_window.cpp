#include "charts/core/chart_view.h"
#include "gallery/model/model.h"
#include "gallery/model/sample_view.h"
#include "gallery/sample_list/sample_list.h"
#include "sample_gallery/gallery_window.h"
#include "sample_gallery/screenshots.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

QTreeWidgetItem *itemFor(QTreeWidget *list, const QString &key)
{
    const auto found = list->findItems(key, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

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

/*
 * Checks how the chart samples read their data and how the export sample turns a chart into a PNG
 * or PDF file. Each test gets a fresh FileSaveSandbox, so files land in its folders and opened
 * documents are merely recorded by its launcher. The JSON tests first point the asset root at a
 * temporary folder, then open the sample and poll until the background reading has arrived. The
 * export tests press a button and follow the work from the floating message to the written file;
 * some hold the worker threads to look at the state in between. A hold has to be released before
 * the result is waited for.
 */
#include "../file_save_sandbox.h"
#include "support/screenshot.h"
#include "support/thread_pool_hold.h"
#include "support/waits.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/trackball_behavior.h"
#include "gallery/samples/chart/cartesian_charts/data_source/data_source_samples.h"
#include "gallery/samples/chart/chart_export_actions.h"
#include "gallery/samples/chart/floating_message.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "gallery/samples/pdf/helper/save_file_mobile.h"
#include "gallery/samples/sample_pictures.h"
#include "support/test_case.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace charts;

namespace {

// Searches the whole view for the message bar. An empty result means either that there is no bar
// or that it shows no text, so a test that cares about the difference has to look for the bar
// itself.
QString messageOf(const SampleView &view)
{
    auto *message = view.findChild<FloatingMessage *>();
    return message ? message->shownText() : QString();
}

// Gives an empty array when the file cannot be opened, so the caller's check of the contents fails
// in place of a separate error.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Tests that wait for data check this pointer for null on each try, since the chart may not be
// there yet.
CartesianChart *chartOf(const SampleView &view)
{
    return sampleChart<CartesianChart>(view);
}

// A folder standing in for the bundled assets, holding chart_data.json with text
// (none when text is null).
struct AssetFolder {
    // Removes the folder with its contents when the struct ends, so the struct has to live at
    // least as long as something may read from it.
    QTemporaryDir dir;
    explicit AssetFolder(const char *text)
    {
        // The assets folder is made even when there is no text, so in that case the file alone is
        // missing.
        QDir(dir.path()).mkpath(QStringLiteral("assets"));
        if (text) {
            // The file is closed at the end of this block, which writes out its contents before
            // the root below makes it reachable.
            QFile file(QDir(dir.path()).filePath(QStringLiteral("assets/chart_data.json")));
            file.open(QIODevice::WriteOnly);
            file.write(text);
        }
        sample_pictures::setRoot(dir.path());
    }
    // The body of a destructor runs before the members go, so the root stops pointing at the
    // folder before it is deleted.
    ~AssetFolder() { sample_pictures::setRoot({}); }
};

// The texts a label showed each time it was painted.
class PaintedTexts : public QObject {
public:
    // The filter sees an event before the label does. Qt drops it by itself when this object is
    // destroyed, so it may go before the label.
    explicit PaintedTexts(QLabel *label) : _label(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Records the text at each paint, not at each change: a text replaced before it was
        // painted leaves no entry, and one painted twice leaves two.
        if (watched == _label && event->type() == QEvent::Paint)
            texts << _label->text();
        // Lets the event go on to the label; returning true would keep it from being painted.
        return false;
    }

private:
    QLabel *_label;
};

// Whether the window, drawn now, shows the message's dark bar where the message lies.
bool barShown(SampleView &view, const QWidget *message)
{
    // Draws the view and its children into a picture right now, whatever the screen currently
    // shows.
    const QImage drawn = view.grab().toImage();
    // Six pixels in from the left and halfway down, carried over into the coordinates of the view.
    // mapTo needs the view to be an ancestor of the message.
    const QPoint inside = message->mapTo(&view, QPoint(6, message->height() / 2));
    // The picture has physical pixels, so the point is scaled: with a ratio of 2, (6, 10) is read
    // at (12, 20). Reading it unscaled would hit another place on such a screen.
    return qGray(drawn.pixel(inside * drawn.devicePixelRatio())) < 100;
}

// Saves go to the sandbox's folders as before; the flag turns true when one
// begins (it looks its folder up first, on the UI thread).
std::shared_ptr<bool> watchSaves(const FileSaveSandbox &sandbox)
{
    // Shared between the caller and the locator. The locator stays installed after this function
    // returns and needs the flag to be still there.
    auto begun = std::make_shared<bool>(false);
    // Takes the sandbox's folder as a copied text, not a reference to the sandbox, and replaces
    // the locator in use until now.
    FileSaveHelper::setFolderLocator([begun, root = sandbox.root()](SaveFolder folder) {
        *begun = true;
        // These are the same two subfolders the tests look in, so the files are found where they
        // would be without the watching.
        return QDir(root).filePath(folder == SaveFolder::Documents ? "documents" : "support");
    });
    return begun;
}

// Three good rows with some variety: whole and decimal numbers, and a last date that carries a
// time.
const char *const kGood = R"([{"x": "2005-01-01", "y1": 76, "y2": 72},
                              {"x": "2006-01-01", "y1": 78.5, "y2": 74},
                              {"x": "2007-01-01T00:00:00", "y1": 80, "y2": 79}])";

} // namespace

class TestDataSourceExportSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Runs before each slot and each data row, so no files or opened documents are left over from
    // the one before.
    void init() { _sandbox = std::make_unique<FileSaveSandbox>(); }
    void cleanup()
    {
        // Done here and not at the end of the slots, because a failed check leaves a slot early.
        // The sandbox goes first, then the asset root, then the base class clears up.
        _sandbox.reset();
        sample_pictures::setRoot({});
        TestCase::cleanup();
    }

    // --- reading the sales data ---

    void salesDataIsReadRowByRow_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("error"); // a part of it; empty: none
        // An empty error column asks for a reading without an error; the row count is checked in
        // either case.
        QTest::newRow("good") << QByteArray(kGood) << 3 << QString();
        QTest::newRow("empty array") << QByteArray("[]") << 0 << QString();
        // Reading stops at the first bad row: the third one is good, yet one row is kept. The
        // messages count rows from 1, so the bad row is row 2.
        QTest::newRow("bad date in the middle")
            << QByteArray(
                   R"([{"x":"2005-01-01","y1":1,"y2":2},{"x":"soon","y1":1,"y2":2},{"x":"2007-01-01","y1":1,"y2":2}])")
            << 1 << QStringLiteral("row 2: \"x\" is not an ISO 8601 date");
        // A number in quotes is refused and not converted, although "80" could be read as one.
        QTest::newRow("number as text")
            << QByteArray(R"([{"x":"2005-01-01","y1":1,"y2":2},{"x":"2006-01-01","y1":"80","y2":2}])") << 1
            << QStringLiteral("row 2: \"y1\" is not a number");
        // A key that is not there gets the same message as a value of the wrong type.
        QTest::newRow("missing key") << QByteArray(R"([{"x":"2005-01-01","y1":1}])") << 0
                                     << QStringLiteral("row 1: \"y2\" is not a number");
        QTest::newRow("row not an object") << QByteArray(R"([{"x":"2005-01-01","y1":1,"y2":2}, 7])") << 1
                                           << QStringLiteral("row 2: the row is not an object");
        QTest::newRow("x not a text")
            << QByteArray(R"([{"x":2005,"y1":1,"y2":2}])") << 0 << QStringLiteral("\"x\" is not a date text");
        QTest::newRow("not an array")
            << QByteArray(R"({"x":"2005-01-01"})") << 0 << QStringLiteral("not an array");
        // The text breaks off in the middle, so the parser fails before there are any rows to look
        // at.
        QTest::newRow("not JSON") << QByteArray("[{\"x\": ") << 0 << QStringLiteral("not valid JSON");
    }
    void salesDataIsReadRowByRow()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, rows);
        QFETCH(QString, error);
        const json_data::SalesDataRead read = json_data::readSalesData(text);
        // Checked before the error, because a bad row must not lose the good ones in front of it.
        QCOMPARE(int(read.rows.size()), rows);
        // An expected error is searched for as a part of the message, so the wording around it is
        // free to change.
        if (error.isEmpty())
            QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        else
            QVERIFY2(read.error.contains(error), qPrintable(read.error));
    }

    void aRowKeepsItsDateAndValues()
    {
        const auto read = json_data::readSalesData(kGood);
        // A date without a time is read as the start of that day in local time, the same moment
        // startOfDay() gives.
        QCOMPARE(read.rows[1].x, QDate(2006, 1, 1).startOfDay());
        QCOMPARE(read.rows[1].y1, 78.5);
        QCOMPARE(read.rows[1].y2, 74.0);
        // This row was written with T00:00:00 and must give the same kind of moment as the plain
        // dates.
        QCOMPARE(read.rows[2].x, QDate(2007, 1, 1).startOfDay());
    }

    // --- the JSON sample ---

    void jsonSampleFillsTheChartOnceTheAssetIsRead()
    {
        // Comes before the view for two reasons: the root must be set when the sample starts to
        // read, and locals are destroyed in reverse, so the view goes first and the folder last.
        AssetFolder assets(kGood);
        const auto view = openSample(QStringLiteral("local_json_data"));
        // Repeats the comparison while events run, so the result of the background reading can
        // arrive. The -1 stands for "no chart or no series yet", which keeps the expression from
        // reading through a null pointer.
        QTRY_COMPARE(chartOf(*view) && testsupport::firstOf(chartOf(*view)->description().series)
                         ? testsupport::firstOf(chartOf(*view)->description().series)->data.size()
                         : -1,
                     3);
        // Fetched after the wait: this sample makes a new chart with each build, so a pointer
        // taken earlier could belong to one that has been replaced.
        auto *chart = chartOf(*view);
        const auto &d = chart->description();
        QCOMPARE(d.series[0]->name, QStringLiteral("Product A"));
        QCOMPARE(d.series[1]->name, QStringLiteral("Product B"));
        // The y1 values fill the first series and the y2 values the second; swapped columns would
        // show here.
        QCOMPARE(d.series[0]->data.y, (std::vector<double>{76, 78.5, 80}));
        QCOMPARE(d.series[1]->data.y, (std::vector<double>{72, 74, 79}));
        QCOMPARE(d.primaryXAxis.name, QStringLiteral("Years"));
        QCOMPARE(d.primaryYAxis.name, QStringLiteral("Price"));
        QCOMPARE(view->failureMessage(), QString());
        QVERIFY(!d.legend.visible);
        QCOMPARE(d.legend.overflowMode, LegendOverflowMode::Wrap);
    }

    void aBadRowKeepsTheRowsBeforeItAndSaysSo()
    {
        // The third date has month 13 and day 45. The fourth row is good but comes after it, so it
        // must be missing too.
        AssetFolder assets(R"([{"x":"2005-01-01","y1":76,"y2":72},{"x":"2006-01-01","y1":78,"y2":74},
                               {"x":"2007-13-45","y1":80,"y2":79},{"x":"2008-01-01","y1":84,"y2":80}])");
        const auto view = openSample(QStringLiteral("local_json_data"));
        // The message is waited for, and not the chart, because the message is what tells that the
        // reading has ended.
        QTRY_VERIFY(!view->failureMessage().isEmpty());
        QVERIFY(view->failureMessage().contains(QStringLiteral("row 3")));
        auto *chart = chartOf(*view);
        QVERIFY(chart);
        // Brings the series to their final place, so that the pixel asked for below is the one
        // where the point really lies.
        chart->finishAnimations();
        QCOMPARE(chart->description().series[0]->data.y, (std::vector<double>{76, 78}));
        // Still usable: the trackball finds the points that are there.
        const auto point = chart->dataToPixel(chart->description().series[0]->data.x[1], 78);
        // The conversion may give no pixel, and the result is dereferenced in the next two lines.
        QVERIFY(point);
        // The press and the move go to the same spot, straight into the chart, as a finger resting
        // on the second point would send them.
        chart->dispatchPointer({PointerEvent::Type::Press, *point, 0});
        chart->dispatchPointer({PointerEvent::Type::Move, *point, 0});
        // Takes the first trackball among the behaviours; the cast gives null for the other types
        // and the search goes on.
        TrackballBehavior *trackball = nullptr;
        for (const auto &behavior : chart->behaviors())
            trackball = trackball ? trackball : dynamic_cast<TrackballBehavior *>(behavior.get());
        QVERIFY(trackball);
        QVERIFY(!trackball->points().empty());
        QCOMPARE(trackball->points().front().pointIndex, 1);
    }

    void aMissingAssetLeavesTheAxesAndSaysSo()
    {
        // Null text leaves the assets folder without its data file.
        AssetFolder assets(nullptr);
        const auto view = openSample(QStringLiteral("local_json_data"));
        QTRY_VERIFY(view->failureMessage().contains(QStringLiteral("cannot be read")));
        // The content is cast directly: there is still a chart to show, although no data came.
        auto *chart = qobject_cast<CartesianChart *>(view->content());
        QVERIFY(chart);
        // The series exists but is empty, so code that counts on a first series keeps working.
        QCOMPARE(chart->description().series[0]->data.size(), 0);
        const auto &y = chart->chartGeometry().axes[1];
        // With no points there is nothing to derive a range from, so 70 to 110 must come from the
        // axis settings.
        QCOMPARE(y.scale.minimum, 70.0);
        QCOMPARE(y.scale.maximum, 110.0);
    }

    void aSampleClosedWhileReadingIsLeftAlone()
    {
        AssetFolder assets(kGood);
        {
            // Keeps the pool busy so that the reading cannot start. That makes the order certain:
            // the view is gone first, the reading ends later.
            testsupport::ThreadPoolHold hold;
            {
                // Built and shown, its reading queued; never painted (see ThreadPoolHold).
                const sample_list::SampleRegistry registry = sample_list::getSampleWidget();
                // Built through the registry and not with openSample. The pointer ends with the
                // inner block, while the pool is still held, which is what closes the sample in
                // the middle of its reading.
                std::unique_ptr<SampleView> view(
                    registry.build(QStringLiteral("local_json_data"), QStringLiteral("k")));
                view->show();
            }
            // The reading ends after the view is gone; nothing is touched.
            QVERIFY(hold.releaseAndWait());
        }
        // A sample opened afterwards has to load as usual, so the abandoned reading has left
        // nothing behind that gets in its way.
        const auto view = openSample(QStringLiteral("local_json_data"));
        QTRY_COMPARE(chartOf(*view) && testsupport::firstOf(chartOf(*view)->description().series)
                         ? testsupport::firstOf(chartOf(*view)->description().series)->data.size()
                         : -1,
                     3);
    }

    void jsonSampleMakesANewChartEachBuildTheListSampleKeepsOne()
    {
        AssetFolder assets(kGood);
        const auto json = openSample(QStringLiteral("local_json_data"));
        QTRY_COMPARE(chartOf(*json) && testsupport::firstOf(chartOf(*json)->description().series)
                         ? testsupport::firstOf(chartOf(*json)->description().series)->data.size()
                         : -1,
                     3);
        // Turns null if the old chart is deleted. A plain pointer would keep the old address,
        // which a new chart might be given again, and the comparison below could then fail for no
        // reason.
        const QPointer<CartesianChart> first = chartOf(*json);
        QCOMPARE(json->content(), first.data());
        json->rebuild();
        auto *second = qobject_cast<CartesianChart *>(json->content());
        QVERIFY(second);
        QVERIFY(second != first.data());
        // Checked without waiting: the rows already read go into the new chart at once, with no
        // second reading.
        QCOMPARE(second->description().series[0]->data.size(), 3);

        const auto list = openSample(QStringLiteral("local_list_data"));
        auto *kept = chartOf(*list);
        QVERIFY(kept);
        list->rebuild();
        // The list sample keeps its chart through a rebuild, so the pointer may be compared after
        // it.
        QCOMPARE(chartOf(*list), kept);
    }

    void listSampleShowsItsYears()
    {
        const auto view = openSample(QStringLiteral("local_list_data"));
        auto *chart = chartOf(*view);
        QVERIFY(chart);
        const auto &d = chart->description();
        QCOMPARE(int(d.series.size()), 2);
        // One point a year from 2005 to 2016 makes twelve.
        QCOMPARE(d.series[0]->data.size(), 12);
        for (const auto &series : d.series) {
            // All the values lie within 70 and 110, so an axis with this range shows each of them.
            for (double y : series->data.y)
                QVERIFY(y >= 70 && y <= 110);
        }
        // The x values are milliseconds since the epoch, held as doubles. They are turned back
        // into a local date before comparing, which leaves the time of day out of it.
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(d.series[0]->data.x.front())).date(),
                 QDate(2005, 1, 1));
        // Years as labels, from the first year of the list on.
        const auto &labels = chart->chartGeometry().axes[0].labels;
        QVERIFY(labels.size() >= 3);
        for (const auto &label : labels) {
            const int year = label.text.toInt();
            // A label that is not a number converts to 0 and so falls out of the range. The length
            // check alone would let through four letters, and the range alone a year with spaces
            // around it.
            QVERIFY2(label.text.size() == 4 && year >= 2005 && year <= 2016, qPrintable(label.text));
        }
        // The axis must not begin after the first point, or the line would start outside the plot.
        QVERIFY(chart->chartGeometry().axes[0].scale.minimum <= d.series[0]->data.x.front());
    }

    // --- the export sample ---

    void imageExportWritesThreeTimesTheChartThenShowsIt()
    {
        const auto view = openSample(QStringLiteral("exporting_chart"), {600, 420});
        auto *button = view->findChild<QToolButton *>(QStringLiteral("exportImageButton"));
        QVERIFY(button);
        auto *chart = chartOf(*view);
        QCOMPARE(chart->description().title, QStringLiteral("Average rainfall amount (mm) and rainy days"));
        const QString path = QDir(_sandbox->root()).filePath(QStringLiteral("documents/cartesianchart.png"));
        // click() runs the connected slots before it returns, so the checks that follow see the
        // state right after the press.
        button->click();
        // Told at the press, while the picture is still being made.
        QCOMPARE(messageOf(*view), QStringLiteral("Chart has been exported as PNG image"));
        // The message is there but the file is not, so the message cannot have waited for the
        // picture.
        QVERIFY(!QFile::exists(path));
        QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        const QImage written(path);
        // Three times the chart in both directions: 600 by 380 would give 1800 by 1140. A file
        // that could not be loaded has an empty size and fails here as well.
        QCOMPARE(written.size(), chart->size() * 3);
        auto *shown = view->findChild<QLabel *>(QStringLiteral("exportedImage"));
        QCOMPARE(shown->pixmap().size(), written.size());
        // The picture is shown on a page inside the sample; no outside viewer is started for it.
        QVERIFY(_sandbox->launcher->opened.isEmpty());
    }

    void aSecondImageExportShowsTheNewPicture()
    {
        const auto view = openSample(QStringLiteral("exporting_chart"), {600, 420});
        auto *button = view->findChild<QToolButton *>(QStringLiteral("exportImageButton"));
        button->click();
        QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        view->findChild<QToolButton *>(QStringLiteral("backButton"))->click();
        // The page need not be gone when the click returns, so this waits. Otherwise the wait
        // after the second export might find the old page and end too early.
        QTRY_VERIFY(!view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        // A smaller chart draws a smaller picture into the same file.
        view->resize(500, 360);
        // Lets the layout react to the new size. Without it the chart could still have its old
        // size in the next lines, and the expected size would be wrong.
        QCoreApplication::processEvents();
        auto *chart = chartOf(*view);
        const QSize smaller = chart->size() * 3;
        button->click();
        QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        QCOMPARE(
            QImage(QDir(_sandbox->root()).filePath(QStringLiteral("documents/cartesianchart.png"))).size(),
            smaller);
        // The path is the same as before, so a picture remembered by its path would still have the
        // old size.
        QCOMPARE(view->findChild<QLabel *>(QStringLiteral("exportedImage"))->pixmap().size(), smaller);
    }

    void pdfExportIsOnePageOfTheImagePixelSize()
    {
        const auto view = openSample(QStringLiteral("exporting_chart"), {600, 420});
        auto *button = view->findChild<QToolButton *>(QStringLiteral("exportPdfButton"));
        QVERIFY(button);
        button->click();
        // Differs from the PNG export: the first message says that the work is going on, and a
        // second one follows when it is done.
        QCOMPARE(messageOf(*view), QStringLiteral("Chart is being exported as PDF document"));
        button->click(); // ignored while the first runs
        QTRY_COMPARE(messageOf(*view), QStringLiteral("Chart has been exported as PDF document."));
        // The button was pressed twice, so a single opened document shows that the second press
        // started nothing.
        QCOMPARE(_sandbox->launcher->opened.size(), 1);
        const QString path = QDir(_sandbox->root()).filePath(QStringLiteral("support/cartesian_chart.pdf"));
        QCOMPARE(_sandbox->launcher->opened.first(), path);
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF"));
        // Catches the width and height of a page. Each page size in the file would be one match.
        const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        // Latin-1 gives one character for each byte, so the binary parts of the PDF cannot upset
        // the search.
        auto boxes = mediaBox.globalMatch(QString::fromLatin1(pdf));
        QVERIFY(boxes.hasNext());
        const auto box = boxes.next();
        QVERIFY(!boxes.hasNext()); // one page
        auto *chart = chartOf(*view);
        // The page is as many PDF units wide as the exported image has pixels: three times the
        // chart's width, and likewise for the height.
        QCOMPARE(box.captured(1).toDouble(), double(chart->width() * 3));
        QCOMPARE(box.captured(2).toDouble(), double(chart->height() * 3));
    }

    void theWindowRunsWhileTheFileIsMade_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opened"); // else shown on a page of its own
        QTest::newRow("image") << "exportImageButton"
                               << "documents/cartesianchart.png" << false;
        QTest::newRow("pdf") << "exportPdfButton"
                             << "support/cartesian_chart.pdf" << true;
    }
    void theWindowRunsWhileTheFileIsMade()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(bool, opened);
        const auto view = openSample(QStringLiteral("exporting_chart"), {600, 420});
        // Installed before the button is pressed, so the flag cannot miss the start of a save.
        const std::shared_ptr<bool> saving = watchSaves(*_sandbox);
        {
            // The file's bytes are made on the export's worker, held here.
            testsupport::ThreadPoolHold hold(&ChartExportActions::workers());
            view->findChild<QToolButton *>(button)->click();
            bool ticked = false;
            // A timer of 0 ms fires once the event loop runs again. If the press or the export
            // blocked the window, it would not fire and the wait below would fail.
            QTimer::singleShot(0, view.get(), [&ticked] { ticked = true; });
            QTRY_VERIFY(ticked);
            QVERIFY2(!*saving, "the file was made before the window ran again");
            // The flag tells that no save has begun, the missing file that nothing was written in
            // another way.
            QVERIFY(!QFile::exists(_sandbox->path(file)));
            // The worker has to be let go before the file is waited for, or the export could not
            // finish.
            QVERIFY(hold.releaseAndWait());
        }
        // The save follows on the UI thread after the worker is done, so events must run before
        // the file can appear.
        QTRY_VERIFY(QFile::exists(_sandbox->path(file)));
        QVERIFY(*saving);
        // The export ends here, not in the next test: the document is
        // opened, the picture shown.
        if (opened)
            QTRY_COMPARE(_sandbox->launcher->opened.size(), 1);
        else
            QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
    }

    void thePdfMessageIsPaintedBeforeTheDocumentIsMade()
    {
        const auto view = openSample(QStringLiteral("exporting_chart"), {600, 420});
        auto *message = view->findChild<FloatingMessage *>();
        QVERIFY(message);
        // Installed before the press, because the paint to be caught happens during the click.
        PaintedTexts painted(message);
        // With the worker held, the export cannot finish, so the first message cannot be replaced
        // while it is being looked at.
        testsupport::ThreadPoolHold hold(&ChartExportActions::workers());
        view->findChild<QToolButton *>(QStringLiteral("exportPdfButton"))->click();
        // On screen before the press has returned to the event loop.
        QCOMPARE(painted.texts, QStringList{QStringLiteral("Chart is being exported as PDF document")});
        QCoreApplication::processEvents();
        // Looks at the pixels as well, since a paint event alone does not prove that the bar can
        // be seen above the rest of the view.
        QVERIFY(barShown(*view, message));
        testsupport::shoot(view.get(), QStringLiteral("exporting_chart_pdf_running"));
        QVERIFY(_sandbox->launcher->opened.isEmpty());
        QVERIFY(hold.releaseAndWait());
        QTRY_COMPARE(messageOf(*view), QStringLiteral("Chart has been exported as PDF document."));
        // Once the message says it is done, the document has already been handed to the launcher.
        QCOMPARE(_sandbox->launcher->opened.size(), 1);
    }

    void aSampleClosedWhileItsFileIsMadeIsLeftAlone_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("written");
        // The picture is written all the same (no page opens); the PDF is not.
        QTest::newRow("image") << "exportImageButton"
                               << "documents/cartesianchart.png" << true;
        QTest::newRow("pdf") << "exportPdfButton"
                             << "support/cartesian_chart.pdf" << false;
    }
    void aSampleClosedWhileItsFileIsMadeIsLeftAlone()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(bool, written);
        {
            // Declared outside the view's life: the hold is in force before the press and is still
            // there when the view is destroyed.
            testsupport::ThreadPoolHold hold(&ChartExportActions::workers());
            auto view = openSample(QStringLiteral("exporting_chart"), {600, 420});
            view->findChild<QToolButton *>(button)->click();
            // Closes the sample while its export waits for the worker. The result then comes back
            // to a view that no longer exists.
            view.reset();
            QVERIFY(hold.releaseAndWait());
        }
        if (written)
            QTRY_VERIFY(QFile::exists(_sandbox->path(file)));
        // The PDF must be shown not to appear, which cannot be polled for. So the remaining
        // background work is finished first, with up to ten seconds for it.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        // Delivers what the workers posted to the UI thread. Checked earlier, a late save could
        // still follow and go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(QFile::exists(_sandbox->path(file)), written);
        QVERIFY(_sandbox->launcher->opened.isEmpty());
    }

    void theMessageBarCoversNeitherTheButtonsNorTheAxisLabels()
    {
        const auto view = openSample(QStringLiteral("exporting_chart"), {600, 420});
        auto *pdfButton = view->findChild<QToolButton *>(QStringLiteral("exportPdfButton"));
        pdfButton->click();
        auto *message = view->findChild<FloatingMessage *>();
        QVERIFY(message && message->isVisible());
        // The bar's geometry is given in the coordinates of its parent, so the buttons and the
        // label strip are mapped into the same widget before they are compared.
        QWidget *host = message->parentWidget();
        const QRect bar = message->geometry();
        for (const char *name : {"exportPdfButton", "exportImageButton"}) {
            auto *button = view->findChild<QToolButton *>(QString::fromLatin1(name));
            const QRect at(button->mapTo(host, QPoint(0, 0)), button->size());
            QVERIFY2(!bar.intersects(at), name);
        }
        auto *chart = chartOf(*view);
        const int plotBottom = int(chart->plotArea().bottom());
        // The strip below the plot area, as wide as the chart. In a chart 380 high whose plot ends
        // at 330 it starts at 331 and is 49 high.
        const QRect labels(chart->mapTo(host, QPoint(0, plotBottom + 1)),
                           QSize(chart->width(), chart->height() - plotBottom - 1));
        QVERIFY2(!bar.intersects(labels), "the bar covers the x axis labels");
        // A bar moved up to clear the labels must not leave the top of its parent.
        QVERIFY(bar.top() >= 0);
        // Waits for the export to end, so that it does not run on into the next test and its new
        // sandbox.
        QTRY_COMPARE(messageOf(*view), QStringLiteral("Chart has been exported as PDF document."));
    }

    void aFailedExportSaysSoAndFreesTheButtons()
    {
        // The documents "folder" is a file: nothing can be written under it.
        QFile blocker(QDir(_sandbox->root()).filePath(QStringLiteral("documents")));
        // Opening for writing creates the file, and an empty one is enough to block the folder of
        // that name.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const auto view = openSample(QStringLiteral("exporting_chart"), {600, 420});
        view->findChild<QToolButton *>(QStringLiteral("exportImageButton"))->click();
        // The message that stays until read, not a passing one.
        QTRY_VERIFY2(view->failureMessage().startsWith(
                         QStringLiteral("Failed! cartesianchart.png could not be saved")),
                     qPrintable(view->failureMessage()));
        // The press had promised success in the floating message, so that text must be gone once
        // the save has failed.
        QVERIFY(messageOf(*view).isEmpty());
        QVERIFY(!view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));

        // A viewer that refuses: the PDF stays written, and the message says it
        // was saved, not that the export failed.
        _sandbox->launcher->refuse = true;
        view->findChild<QToolButton *>(QStringLiteral("exportPdfButton"))->click();
        // The PDF goes to the support folder, which is not blocked, so the write succeeds and just
        // the opening fails.
        QTRY_VERIFY(messageOf(*view).contains(QStringLiteral("could not be opened")));
        QVERIFY2(messageOf(*view).startsWith(QStringLiteral("cartesian_chart.pdf was saved in ")),
                 qPrintable(messageOf(*view)));
        QVERIFY(
            QFile::exists(QDir(_sandbox->root()).filePath(QStringLiteral("support/cartesian_chart.pdf"))));
        QVERIFY(view->failureMessage().isEmpty()); // that export went well
        // It stays until read: no time of its own, gone when clicked.
        auto *message = view->findChild<FloatingMessage *>();
        QCOMPARE(message->shownDurationMs(), FloatingMessage::kUntilRead);
        QTest::mouseClick(message, Qt::LeftButton);
        QVERIFY(messageOf(*view).isEmpty());

        // Not stuck: the next press tries again.
        QFile::remove(blocker.fileName());
        // The blocking file has been removed, so the folder can be made now and the export goes
        // through to its page. This also shows that the failure did not leave the button locked.
        view->findChild<QToolButton *>(QStringLiteral("exportImageButton"))->click();
        QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
    }

    void exportChartHasTwoValueAxes()
    {
        const auto view = openSample(QStringLiteral("exporting_chart"), {600, 420});
        const auto &g = chartOf(*view)->chartGeometry();
        const AxisGeometry *days = g.axisNamed(QStringLiteral("YAxis"), false);
        QVERIFY(days);
        QVERIFY(days->farSide);
        // The two value axes have quite different ranges, up to 30 here and up to 250 on the main
        // one; on a shared scale the smaller values would be pressed flat.
        QCOMPARE(days->scale.maximum, 30.0);
        QCOMPARE(g.axes[1].scale.maximum, 250.0);
        // A series finds its axis by name, so the two names have to be the same text.
        QCOMPARE(chartOf(*view)->description().series[0]->yAxisName, QStringLiteral("YAxis"));
        QVERIFY(g.legend.visible);
    }

private:
    // Held by pointer so that init can make a new one for each test and cleanup can end it at a
    // fixed point, before the base class clears up.
    std::unique_ptr<FileSaveSandbox> _sandbox;
};

// Supplies main() and the application object, so the widgets and timers in the slots have an event
// loop to work with.
QTEST_MAIN(TestDataSourceExportSamples)
#include "test_data_source_export_samples.moc"

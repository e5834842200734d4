#include "../file_save_sandbox.h"

#include "charts/circular/circular_chart.h"
#include "gallery/samples/chart/floating_message.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "gallery/samples/pdf/helper/save_file_mobile.h"
#include "gallery/samples/sample_pictures.h"
#include "support/screenshot.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace charts;

namespace {

QString messageOf(const SampleView &view)
{
    auto *message = view.findChild<FloatingMessage *>();
    return message ? message->shownText() : QString();
}

// Every floating message shown while it lives, as it was shown: the export's
// message stays up for a tenth of a second, which a busy machine can let
// pass before a test looks.
class ShownMessages : public QObject {
public:
    ShownMessages() { QCoreApplication::instance()->installEventFilter(this); }
    ~ShownMessages() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (const auto *message = dynamic_cast<const FloatingMessage *>(watched))
                texts << message->shownText();
        return false;
    }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCircularExportAndPictures : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The texts read here are the English ones, whatever language the machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init() { _sandbox = std::make_unique<FileSaveSandbox>(); }
    void cleanup()
    {
        _sandbox.reset();
        sample_pictures::setRoot({});
        TestCase::cleanup();
    }

    void imageExportWritesThePngThenShowsIt()
    {
        const auto view = openSample(QStringLiteral("export_circular_chart"), {600, 400});
        auto *button = view->findChild<QToolButton *>(QStringLiteral("exportImageButton"));
        QVERIFY(button);
        const QString path = QDir(_sandbox->root()).filePath(QStringLiteral("documents/circularchart.png"));
        ShownMessages messages;
        button->click();
        // The message comes at the press, before the file is there.
        QCOMPARE(messages.texts, QStringList{QStringLiteral("Chart has been exported as PNG image")});
        QVERIFY(!QFile::exists(path));
        QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        QCOMPARE(messages.texts.size(), 1);
        const QImage written(path);
        auto *chart = sampleChart<CircularChart>(*view);
        QCOMPARE(written.size(), chart->size() * 3);
        auto *shown = view->findChild<QLabel *>(QStringLiteral("exportedImage"));
        QCOMPARE(shown->pixmap().size(), written.size());
        // Back closes the page; a second export replaces the file.
        view->findChild<QToolButton *>(QStringLiteral("backButton"))->click();
        QTRY_VERIFY(!view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        QFile::resize(path, 10);
        button->click();
        QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        QCOMPARE(QImage(path).size(), chart->size() * 3);
        QVERIFY(_sandbox->launcher->opened.isEmpty());
    }

    void pdfExportIsOnePageOfTheImageSize()
    {
        const auto view = openSample(QStringLiteral("export_circular_chart"), {600, 400});
        auto *button = view->findChild<QToolButton *>(QStringLiteral("exportPdfButton"));
        button->click();
        QCOMPARE(messageOf(*view), QStringLiteral("Chart is being exported as PDF document"));
        // A press while the export runs is ignored.
        button->click();
        QTRY_COMPARE(_sandbox->launcher->opened.size(), 1);
        QTRY_COMPARE(messageOf(*view), QStringLiteral("Chart has been exported as PDF document."));
        const QString path = QDir(_sandbox->root()).filePath(QStringLiteral("support/circular_chart.pdf"));
        QCOMPARE(_sandbox->launcher->opened.first(), path);
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF"));
        // One page, landscape, exactly the 3x image.
        auto *chart = sampleChart<CircularChart>(*view);
        const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        auto boxes = mediaBox.globalMatch(QString::fromLatin1(pdf));
        QVERIFY(boxes.hasNext());
        const auto box = boxes.next();
        QVERIFY(!boxes.hasNext());
        QCOMPARE(box.captured(1).toDouble(), double(chart->width() * 3));
        QCOMPARE(box.captured(2).toDouble(), double(chart->height() * 3));
        QVERIFY(chart->width() > chart->height());
        // Done: a new press starts a new export.
        button->click();
        QTRY_COMPARE(_sandbox->launcher->opened.size(), 2);
    }

    void aFailedSaveStaysUntilReadAndOpensNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("image") << "exportImageButton"
                               << "documents"
                               << "circularchart.png";
        QTest::newRow("pdf") << "exportPdfButton"
                             << "support"
                             << "circular_chart.pdf";
    }
    void aFailedSaveStaysUntilReadAndOpensNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        // The folder is a file: it cannot be made, nothing can be written under it.
        QFile blocker(_sandbox->path(folder));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const auto view = openSample(QStringLiteral("export_circular_chart"), {600, 400});
        auto *press = view->findChild<QToolButton *>(button);
        QVERIFY(press);
        const QRect pressedAt(press->mapTo(view.get(), QPoint()), press->size());
        press->click();
        QTRY_VERIFY2(
            view->failureMessage().startsWith(QStringLiteral("Failed! %1 could not be saved").arg(file)),
            qPrintable(view->failureMessage()));
        QVERIFY(view->failureMessage().contains(folder));
        QVERIFY(!messageOf(*view).startsWith(QStringLiteral("Export failed")));
        QVERIFY(!view->findChild<QWidget *>(QStringLiteral("exportedImagePage")));
        QVERIFY(_sandbox->launcher->opened.isEmpty());
        // It stays on screen over the sample, whatever passing message comes and goes.
        if (auto *message = view->findChild<FloatingMessage *>())
            message->dismiss();
        auto *failure = view->findChild<QLabel *>(QStringLiteral("sampleFailure"));
        QVERIFY(failure && failure->isVisible());
        // Clear of both export buttons, which stay where they were pressed.
        const QStringList hidden = hiddenByFailureBanner(*view);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char('\n'))));
        QCOMPARE(QRect(press->mapTo(view.get(), QPoint()), press->size()), pressedAt);
        testsupport::shoot(view.get(),
                           QStringLiteral("export_circular_chart_failed_") + QTest::currentDataTag());
        // Not stuck: the next press tries again, and a save that goes well takes the failure away.
        QFile::remove(blocker.fileName());
        press->click();
        QTRY_VERIFY(QFile::exists(_sandbox->path(folder + QLatin1Char('/') + file)));
        QTRY_VERIFY(view->failureMessage().isEmpty());
    }

    void theCartIconIsDrawnInTheChartsTextColour_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theCartIconIsDrawnInTheChartsTextColour()
    {
        QFETCH(bool, dark);
        const auto view = openSample(QStringLiteral("export_circular_chart"), {600, 400});
        auto *chart = sampleChart<CircularChart>(*view);
        const ChartTheme theme = dark ? ChartTheme::dark() : ChartTheme::light();
        chart->setTheme(theme); // as the gallery window hands its look to its charts
        const QImage drawn = chart->toImage(1.0).convertToFormat(QImage::Format_ARGB32);
        testsupport::shootImage(drawn,
                                QStringLiteral("export_circular_chart_cart_") + QTest::currentDataTag());
        // The icon's 20 x 20 box at the circle's centre, inside the doughnut's hole.
        const QRect box(chart->circleCentre().toPoint() - QPoint(10, 10), QSize(20, 20));
        int contrasting = 0;
        int strongest = 0;
        QColor inked;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                const int contrast = std::abs(qGray(pixel.rgb()) - qGray(theme.background.rgb()));
                contrasting += contrast > 100 ? 1 : 0;
                if (contrast > strongest) {
                    strongest = contrast;
                    inked = pixel;
                }
            }
        }
        QVERIFY2(contrasting >= 20, qPrintable(QString::number(contrasting)));
        QVERIFY2(nearColor(inked, theme.text, 16), qPrintable(inked.name()));
    }

    void picturesArriveThenTheChartIsBuiltOnce()
    {
        int builds = 0;
        const sample_list::SampleRegistry registry = sample_list::getSampleWidget();
        std::unique_ptr<SampleView> view(
            registry.build(QStringLiteral("pie_with_imageShader"), QStringLiteral("k")));
        QObject::connect(view.get(), &SampleView::built, view.get(), [&builds] { ++builds; });
        view->resize(500, 500);
        {
            // The pictures are read off the UI thread: held in the pool's
            // queue, they cannot arrive before the first look.
            testsupport::ThreadPoolHold hold;
            view->show();
            // Until all four are there: the progress indicator only.
            QVERIFY(view->findChild<QProgressBar *>(QStringLiteral("pictureProgress")));
            QVERIFY(!view->findChild<CircularChart *>());
        }
        QTRY_VERIFY(view->findChild<CircularChart *>());
        QTRY_VERIFY(!view->rebuildPending());
        QCOMPARE(builds, 2); // the first build and the one after the pictures
        auto *chart = view->findChild<CircularChart *>();
        QCOMPARE(int(chart->points().size()), 4);
        for (const CircularPoint &point : chart->points()) {
            QVERIFY(point.fill);
            QCOMPARE(point.fill->style(), Qt::TexturePattern);
        }
        QCOMPARE(chart->points()[0].fill->transform().m11(), 0.5);
        QCOMPARE(chart->points()[1].fill->transform().m11(), 0.6);
    }

    void aMissingPictureGetsThePlaceholder()
    {
        QTemporaryDir pictures;
        QDir(pictures.path()).mkpath(QStringLiteral("images"));
        for (const char *name : {"apple.png", "orange.png", "pears.png"})
            QVERIFY(
                QFile::copy(QStringLiteral(":/gallery/images/") + QLatin1String(name),
                            QDir(pictures.path()).filePath(QStringLiteral("images/") + QLatin1String(name))));
        sample_pictures::setRoot(pictures.path());
        const auto view = openSample(QStringLiteral("pie_with_imageShader"));
        QTRY_VERIFY(view->findChild<CircularChart *>());
        auto *chart = view->findChild<CircularChart *>();
        QCOMPARE(chart->points()[3].fill->textureImage(), sample_pictures::placeholderTile());
        QVERIFY(chart->points()[0].fill->textureImage() != sample_pictures::placeholderTile());
    }

    void aViewClosedWhileLoadingIsLeftAlone()
    {
        {
            testsupport::ThreadPoolHold hold;
            {
                // Built and shown, its loads queued; never painted (see ThreadPoolHold).
                const sample_list::SampleRegistry registry = sample_list::getSampleWidget();
                std::unique_ptr<SampleView> view(
                    registry.build(QStringLiteral("pie_with_imageShader"), QStringLiteral("k")));
                view->show();
            }
            // The loads finish after the view is gone; nothing is touched.
            QVERIFY(hold.releaseAndWait());
        }
        const auto view = openSample(QStringLiteral("pie_with_imageShader"));
        QTRY_VERIFY(view->findChild<CircularChart *>());
    }

private:
    std::unique_ptr<FileSaveSandbox> _sandbox;
};

QTEST_MAIN(TestCircularExportAndPictures)
#include "test_circular_export_and_pictures.moc"

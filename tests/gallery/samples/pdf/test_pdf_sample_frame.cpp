#include "pdf_sample_support.h"

#include "gallery/sample_list/sample_list.h"
#include "support/test_case.h"

#include <QBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QtTest>

namespace {

const QStringList kPdfKeys{QStringLiteral("invoice"),
                           QStringLiteral("certificate"),
                           QStringLiteral("header_and_footer"),
                           QStringLiteral("annotations"),
                           QStringLiteral("digital_signature"),
                           QStringLiteral("encryption"),
                           QStringLiteral("form"),
                           QStringLiteral("import_and_export_form_data"),
                           QStringLiteral("conformance"),
                           QStringLiteral("text_extraction"),
                           QStringLiteral("find_text")};

// Where the sample's buttons stand in its view (or, for onScreen, on the
// screen that scrolls in it), once the layout has settled.
QList<QRect> buttonPlaces(SampleView &view, bool onScreen = false)
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QWidget *in = &view;
    if (onScreen)
        in = view.findChild<QWidget *>(QStringLiteral("pdfSampleScreen"));
    QList<QRect> places;
    for (auto *button : view.findChildren<QPushButton *>(QStringLiteral("pdfButton")))
        places << QRect(button->mapTo(in, QPoint(0, 0)), button->size());
    return places;
}

// The failure banner's bottom edge against the bottom of what the view shows
// of it (0: they meet), or the sign of a banner not in sight (-1000).
int bannerBottomAboveViewBottom(SampleView &view)
{
    auto *banner = view.findChild<QLabel *>(QStringLiteral("sampleFailure"));
    const QRect seen = banner ? banner->visibleRegion().boundingRect() : QRect();
    if (!banner || seen != banner->rect())
        return -1000;
    const QWidget *port = &view;
    for (const QWidget *holder = banner->parentWidget(); holder && holder != &view;
         holder = holder->parentWidget())
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(holder)) {
            port = area->viewport();
            break;
        }
    return banner->mapTo(port, QPoint(0, banner->height())).y() - port->height();
}

QBoxLayout::Direction optionDirection(SampleView &view)
{
    auto *group = view.findChild<QWidget *>(QStringLiteral("pdfOptionGroup"));
    return static_cast<QBoxLayout *>(group->layout())->direction();
}

} // namespace

class TestPdfSampleFrame : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void everyPdfSampleIsBuilt()
    {
        const auto registry = sample_list::getSampleWidget();
        for (const QString &key : kPdfKeys) {
            bool built = false;
            for (const auto &entry : registry)
                built = built || (entry.key == key && entry.built);
            QVERIFY2(built, qPrintable(key));
        }
    }

    void optionsStandInAColumnUpTo800AndInARowAbove()
    {
        auto view = openSample(QStringLiteral("encryption"), {800, 600});
        QCOMPARE(optionDirection(*view), QBoxLayout::TopToBottom);
        view->resize(801, 600);
        QCoreApplication::processEvents();
        QCOMPARE(optionDirection(*view), QBoxLayout::LeftToRight);
        view->resize(800, 600);
        QCoreApplication::processEvents();
        QCOMPARE(optionDirection(*view), QBoxLayout::TopToBottom);
    }

    void aSecondTapWhileTheActionRunsIsIgnored()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("invoice"));
        QAbstractButton *button = buttonNamed(*view, QStringLiteral("Generate PDF"));
        button->click();
        button->click(); // ignored while the first runs
        auto *state = dynamic_cast<pdf_samples::PdfSampleState *>(view->state());
        QVERIFY(state->actionRunning());
        // Drawn pale, but enabled: a disabled button hands the focus on.
        QVERIFY(button->isEnabled());
        QVERIFY(button->property("running").toBool());
        QVERIFY(QTest::qWaitFor([&] { return !state->actionRunning(); }, 30000));
        QCOMPARE(fixture.launcher->opened.size(), 1);
        QVERIFY(!button->property("running").toBool());
    }

    void successIsShownOnlyOnceTheFileIsWritten()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("invoice"));
        auto *status = view->findChild<QLabel *>(QStringLiteral("pdfStatus"));
        QVERIFY(status->text().isEmpty());
        buttonNamed(*view, QStringLiteral("Generate PDF"))->click();
        // The write runs off the UI thread: nothing is claimed before it ends.
        QVERIFY(status->text().isEmpty() || QFile::exists(fixture.path(QStringLiteral("Invoice.pdf"))));
        QVERIFY(QTest::qWaitFor([&] { return !status->text().isEmpty(); }, 30000));
        QVERIFY(QFile::exists(fixture.path(QStringLiteral("Invoice.pdf"))));
        QCOMPARE(status->text(), QStringLiteral("Invoice.pdf was saved and opened."));
    }

    void aFailedWriteShowsTheErrorAndNoSuccess()
    {
        PdfSampleFixture fixture;
        // A file where the folder should be: nothing can be written there.
        const QString blocked = fixture.path(QStringLiteral("blocked"));
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        FileSaveHelper::setFolderLocator([blocked](SaveFolder) { return blocked; });
        auto view = openSample(QStringLiteral("invoice"));
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        QVERIFY(QTest::qWaitFor([&] { return !view->failureMessage().isEmpty(); }, 5000));
        QVERIFY(view->failureMessage().contains(QStringLiteral("Invoice.pdf")));
        const QString status = view->findChild<QLabel *>(QStringLiteral("pdfStatus"))->text();
        QVERIFY2(status.startsWith(QStringLiteral("Failed! Invoice.pdf could not be saved")),
                 qPrintable(status));
        QVERIFY(fixture.launcher->opened.isEmpty());
    }

    void aFailureReplacesTheEarlierSuccess_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        const QString generate = QStringLiteral("Generate PDF");
        QTest::newRow("invoice") << "invoice" << generate << "Invoice.pdf";
        QTest::newRow("certificate") << "certificate" << generate << "Certificate.pdf";
        QTest::newRow("header and footer") << "header_and_footer" << generate << "HeaderAndFooter.pdf";
        QTest::newRow("annotations") << "annotations" << generate << "Annotations.pdf";
        QTest::newRow("signature") << "digital_signature"
                                   << "Sign PDF"
                                   << "SignedPdf.pdf";
        QTest::newRow("encryption") << "encryption"
                                    << "Encrypt PDF"
                                    << "EncryptedPDF.pdf";
        QTest::newRow("form") << "form"
                              << "Submit Form"
                              << "FormFilling.pdf";
        QTest::newRow("form data") << "import_and_export_form_data"
                                   << "View Template"
                                   << "form_template.pdf";
        QTest::newRow("conformance") << "conformance" << generate << "ConformancePDF.pdf";
        QTest::newRow("text extraction") << "text_extraction"
                                         << "View Template"
                                         << "pdf_explained.pdf";
    }
    void aFailureReplacesTheEarlierSuccess()
    {
        QFETCH(QString, key);
        QFETCH(QString, button);
        QFETCH(QString, file);
        PdfSampleFixture fixture;
        auto view = openSample(key);
        const auto status = [&view] {
            return view->findChild<QLabel *>(QStringLiteral("pdfStatus"))->text();
        };
        const QString saved = file + QStringLiteral(" was saved and opened.");
        QVERIFY(pressAndWait(*view, button));
        QCOMPARE(status(), saved);
        // The failure's banner and the status lines come and go without moving
        // the buttons: a second press lands where the first did.
        const QList<QRect> places = buttonPlaces(*view);
        const QList<QRect> onScreen = buttonPlaces(*view, true);
        QVERIFY(!places.isEmpty());
        // A folder now stands where the file was: the next save cannot write it.
        QVERIFY(QFile::remove(fixture.path(file)));
        QVERIFY(QDir(fixture.root()).mkdir(file));
        QVERIFY(pressAndWait(*view, button));
        QTRY_VERIFY(!view->failureMessage().isEmpty());
        QVERIFY2(
            status().startsWith(QStringLiteral("Failed! ") + file + QStringLiteral(" could not be saved")),
            qPrintable(status()));
        // The banner takes its room from the foot of the screen: the buttons
        // keep their place on it and their height. It shows whole: where it
        // came below the fold, the screen scrolled just far enough for it, and
        // no farther. Otherwise a press where the first landed lands on the
        // same button. (A scrolling screen whose view the banner shortens may
        // show a scroll bar now, which moves a centred button by half its width.)
        const QList<QRect> failedPlaces = buttonPlaces(*view);
        const QList<QRect> failedOnScreen = buttonPlaces(*view, true);
        QCOMPARE(failedPlaces.size(), places.size());
        const int bannerBottom = bannerBottomAboveViewBottom(*view);
        QVERIFY2(bannerBottom <= 0 && bannerBottom > -1000, qPrintable(QString::number(bannerBottom)));
        const bool scrolled = failedPlaces.first().top() != places.first().top();
        if (scrolled)
            QCOMPARE(bannerBottom, 0);
        for (qsizetype i = 0; i < places.size(); ++i) {
            QCOMPARE(failedOnScreen[i].top(), onScreen[i].top());
            QCOMPARE(failedPlaces[i].height(), places[i].height());
            QCOMPARE(failedPlaces[i].top() - places[i].top(), failedPlaces[0].top() - places[0].top());
            if (!scrolled)
                QVERIFY2(failedPlaces[i].contains(places[i].center()), qPrintable(QString::number(i)));
        }
        // The banner hides no line of the description and no button.
        QVERIFY(!failureBannerPlace(*view).isEmpty());
        const QStringList hidden = hiddenByFailureBanner(*view);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char('\n'))));
        grabScreens(*view, key + QStringLiteral("_failed_save"));
        // Saved again: the success takes the failure's place, banner included.
        QVERIFY(QDir(fixture.root()).rmdir(file));
        QVERIFY(pressAndWait(*view, button));
        QCOMPARE(status(), saved);
        QVERIFY(view->failureMessage().isEmpty());
        QCOMPARE(buttonPlaces(*view, true), onScreen);
        if (!scrolled)
            QCOMPARE(buttonPlaces(*view), places);
    }

    void screensRightToLeftAndOnADarkPalette_data()
    {
        QTest::addColumn<QString>("key");
        for (const QString &key : kPdfKeys)
            QTest::newRow(qPrintable(key)) << key;
    }
    void screensRightToLeftAndOnADarkPalette()
    {
        QFETCH(QString, key);
        const QPalette original = QApplication::palette();
        QPalette dark = original;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        auto view = openSample(key, {520, 760}, Qt::RightToLeft);
        QApplication::setPalette(original);
        QVERIFY(view);
        // The sample's page stays white with dark text under any theme.
        auto *screen = view->findChild<QWidget *>(QStringLiteral("pdfSampleScreen"));
        QVERIFY(screen);
        QCOMPARE(screen->palette().color(QPalette::Window), QColor(Qt::white));
        auto *description = view->findChild<QLabel *>(QStringLiteral("pdfDescription"));
        QVERIFY(description && description->isVisible());
        QCOMPARE(description->layoutDirection(), Qt::RightToLeft);
        QVERIFY(!view->findChildren<QPushButton *>(QStringLiteral("pdfButton")).isEmpty());
        grabScreens(*view, key + QStringLiteral("_rtl_dark"));
    }
};

QTEST_MAIN(TestPdfSampleFrame)
#include "test_pdf_sample_frame.moc"

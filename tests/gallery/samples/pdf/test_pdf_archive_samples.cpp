#include "pdf_sample_support.h"

#include "pdf/pdf_reader.h"
#include "support/test_case.h"

#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

std::string streamText(QPDFObjectHandle stream)
{
    const auto data = stream.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
}

// Every font of every page, with whether its file is embedded.
QList<QPair<QString, bool>> pageFonts(QPDF &document)
{
    QList<QPair<QString, bool>> fonts;
    for (auto &page : QPDFPageDocumentHelper(document).getAllPages()) {
        for (auto &[key, font] : page.getAttribute("/Resources", false).getKey("/Font").ditems()) {
            auto descriptor = font.getKey("/FontDescriptor");
            const bool embedded = descriptor.isDictionary() &&
                                  (descriptor.hasKey("/FontFile2") || descriptor.hasKey("/FontFile") ||
                                   descriptor.hasKey("/FontFile3"));
            fonts << qMakePair(QString::fromStdString(font.getKey("/BaseFont").getName()), embedded);
        }
    }
    return fonts;
}

} // namespace

class TestPdfArchiveSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void conformanceLevelIsDeclaredWithEmbeddedFonts_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("part");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("attached");
        QTest::newRow("PDF/A-1B") << QStringLiteral("PDF/A-1B") << 1 << QByteArray("%PDF-1.4") << false;
        QTest::newRow("PDF/A-2B") << QStringLiteral("PDF/A-2B") << 2 << QByteArray("%PDF-1.7") << false;
        QTest::newRow("PDF/A-3B") << QStringLiteral("PDF/A-3B") << 3 << QByteArray("%PDF-1.7") << true;
    }
    void conformanceLevelIsDeclaredWithEmbeddedFonts()
    {
        QFETCH(QString, option);
        QFETCH(int, part);
        QFETCH(QByteArray, version);
        QFETCH(bool, attached);
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("conformance"));
        QVERIFY(view);
        if (part != 1) {
            QVERIFY(chooseOption(*view, option));
            QVERIFY(QTest::qWaitFor([&] { return !view->rebuildPending(); }));
        }
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        const QByteArray bytes = fixture.read(QStringLiteral("ConformancePDF.pdf"));
        QVERIFY(bytes.startsWith(version));
        auto document = pdf::qpdf_helpers::open(bytes);
        auto root = document->getRoot();

        const std::string xmp = streamText(root.getKey("/Metadata"));
        QVERIFY(xmp.find("<pdfaid:part>" + std::to_string(part) + "</pdfaid:part>") != std::string::npos);
        QVERIFY(xmp.find("<pdfaid:conformance>B</pdfaid:conformance>") != std::string::npos);
        QVERIFY(!root.getKey("/Metadata").getDict().hasKey("/Filter"));
        auto intent = root.getKey("/OutputIntents").getArrayItem(0);
        QCOMPARE(intent.getKey("/S").getName(), std::string("/GTS_PDFA1"));
        QCOMPARE(intent.getKey("/DestOutputProfile").getDict().getKey("/N").getIntValueAsInt(), 3);

        const auto fonts = pageFonts(*document);
        QVERIFY(!fonts.isEmpty());
        for (const auto &[name, embedded] : fonts)
            QVERIFY2(embedded, qPrintable(name));

        QPDFEmbeddedFileDocumentHelper files(*document);
        QCOMPARE(files.hasEmbeddedFiles(), attached);
        if (attached) {
            auto specs = files.getEmbeddedFiles();
            QCOMPARE(int(specs.size()), 1);
            auto spec = specs.begin()->second;
            QCOMPARE(spec->getFilename(), std::string("LarkspurCycleWorks.txt"));
            QCOMPARE(spec->getDescription(), std::string("Larkspur Cycle Works"));
            QCOMPARE(spec->getEmbeddedFileStream().getDict().getKey("/Subtype").getName(),
                     std::string("/text/plain"));
            QCOMPARE(spec->getObjectHandle().getKey("/AFRelationship").getName(), std::string("/Data"));
            QCOMPARE(root.getKey("/AF").getArrayNItems(), 1);
        }
        const QString text = pdf::reader::pageTexts(bytes).first();
        QVERIFY(text.contains(QStringLiteral("$1474.84")));
        QCOMPARE(text.count(QStringLiteral("1474.84")), 2);
    }

    void pdfA1DrawsNoTransparency()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("conformance"));
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        auto document = pdf::qpdf_helpers::open(fixture.read(QStringLiteral("ConformancePDF.pdf")));
        for (auto &object : document->getAllObjects()) {
            QPDFObjectHandle dict = object.isStream() ? object.getDict() : object;
            if (!dict.isDictionary())
                continue;
            QVERIFY(!dict.hasKey("/SMask"));
            for (const char *key : {"/ca", "/CA"}) {
                if (dict.hasKey(key))
                    QCOMPARE(dict.getKey(key).getNumericValue(), 1.0);
            }
            QVERIFY(!dict.hasKey("/Type") || dict.getKey("/Type").getName() != "/ObjStm");
        }
    }

    void certificateShowsTheNameCourseAndDate()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("certificate"), {520, 700});
        QVERIFY(view);
        grabScreens(*view, QStringLiteral("certificate"));
        QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("certificateCourse"))->text(),
                 QStringLiteral("Getting Started with PDF Development"));
        view->findChild<QLineEdit *>(QStringLiteral("certificateName"))
            ->setText(QStringLiteral("Omar Haddad"));
        // The date the certificate is made, read on both sides so midnight cannot fall between.
        const QDate before = QDate::currentDate();
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        const QDate after = QDate::currentDate();
        const QString text = pdf::reader::pageTexts(fixture.read(QStringLiteral("Certificate.pdf"))).first();
        const auto dated = [&text](const QDate &day) {
            return text.contains(QStringLiteral("on ") + QLocale(QLocale::English, QLocale::UnitedStates)
                                                              .toString(day, QStringLiteral("MMMM d, yyyy")));
        };
        QVERIFY2(dated(before) || dated(after), qPrintable(text));
        for (const QString &expected :
             {QStringLiteral("CERTIFICATE"), QStringLiteral("Omar Haddad"),
              QStringLiteral("Getting Started with PDF Development")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }

    // A long name keeps to one line, clear of the rule and the sentence below it.
    void certificateFitsALongName()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("certificate"), {520, 700});
        QVERIFY(view);
        const QString name = QStringLiteral("Maximiliane Alexandra von Hohenzollern-Sigmaringen");
        view->findChild<QLineEdit *>(QStringLiteral("certificateName"))->setText(name);
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        const QByteArray bytes = fixture.read(QStringLiteral("Certificate.pdf"));
        const auto nameAt = pdf::reader::findText(bytes, name);
        QCOMPARE(nameAt.size(), 1);
        QCOMPARE(nameAt.first().bounds.size(), 1);
        const QRectF nameBox = nameAt.first().bounds.first();
        const auto next = pdf::reader::findText(bytes, QStringLiteral("has successfully completed"));
        QCOMPARE(next.size(), 1);
        const QRectF nextBox = next.first().bounds.first();
        // One line of text (far wider than high), and room for the rule between it
        // and the sentence.
        QVERIFY2(nameBox.width() > 12 * nameBox.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(nameBox.width()).arg(nameBox.height())));
        QVERIFY2(nextBox.top() - nameBox.bottom() >= 20,
                 qPrintable(QStringLiteral("%1 %2").arg(nameBox.bottom()).arg(nextBox.top())));
    }

    // No viewer for the file: it is written all the same, so the status says so
    // and the sample shows no failure.
    void certificateSavedButNotOpenedIsNoFailure()
    {
        PdfSampleFixture fixture;
        fixture.launcher->refuse = true;
        auto view = openSample(QStringLiteral("certificate"), {520, 700});
        QVERIFY(view);
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        auto *status = view->findChild<QLabel *>(QStringLiteral("pdfStatus"));
        QVERIFY(status);
        QTRY_VERIFY(status->text().contains(QStringLiteral("could not be opened")));
        QVERIFY2(status->text().startsWith(QStringLiteral("Certificate.pdf was saved in ")),
                 qPrintable(status->text()));
        QVERIFY2(view->failureMessage().isEmpty(), qPrintable(view->failureMessage()));
        QVERIFY(!fixture.read(QStringLiteral("Certificate.pdf")).isEmpty());
    }

    void certificateWithoutANameWritesNothing()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("certificate"), {520, 700});
        view->findChild<QLineEdit *>(QStringLiteral("certificateName"))->setText(QStringLiteral("  "));
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        QVERIFY(QTest::qWaitFor([&] { return !view->failureMessage().isEmpty(); }, 2000));
        QVERIFY(view->failureMessage().contains(QStringLiteral("Enter a name")));
        QVERIFY(QDir(fixture.folder.path()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_MAIN(TestPdfArchiveSamples)
#include "test_pdf_archive_samples.moc"

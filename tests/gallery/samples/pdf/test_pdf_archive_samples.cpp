#include "pdf_sample_support.h"

#include "gallery/samples/pdf/certificate.h"

#include "pdf/pdf_reader.h"
#include "sample_gallery/gallery_window.h"
#include "support/pdf_page_image.h"
#include "support/poppler_tools.h"
#include "support/qpdf_check.h"
#include "support/test_case.h"

#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Names and courses in Devanagari, Thai, Arabic, Chinese, Greek and Latin,
// mixed with punctuation and digits.
const std::pair<QString, QString> kMixedCertificates[] = {
    {QStringLiteral("अनिता@शर्मा"), QStringLiteral("Getting Started with PDF Development")},
    {QStringLiteral("अनिता (Anita)"), QStringLiteral("Getting Started with PDF Development")},
    {QStringLiteral("Nora Lindgren"), QStringLiteral("हिन्दी में पीडीएफ़ विकास")},
    {QStringLiteral("สมชาย ใจดี"), QStringLiteral("17 ธันวาคม 2569")},
    {QStringLiteral("محمد 42"), QStringLiteral("دورة رقم 101")},
    {QStringLiteral("山田 Taro"), QStringLiteral("PDF 入門, 第2版")},
    {QStringLiteral("Ελένη O'Brien-Παπαδοπούλου"), QStringLiteral("Getting Started with PDF Development")},
};

// The certificate of row i of kMixedCertificates, made at a fixed moment.
QByteArray mixedCertificate(int i)
{
    return certificate::makeCertificate(kMixedCertificates[i].first, kMixedCertificates[i].second,
                                        QStringLiteral("March 4, 2026"),
                                        QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC))
        .document;
}

const char *const kFreshFolder = "PDF_ARCHIVE_FRESH_CERTIFICATES";

QString withoutSpaces(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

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

// A font of a page as pdffonts lists it: its name, type, whether its file is
// embedded (for a Type0 font, in its descendant) and its ToUnicode map.
struct PageFont {
    QString key;
    QString name;
    QString subtype;
    bool embedded = false;
    QHash<quint32, QString> toUnicode;
};

QList<PageFont> listFonts(QPDF &document)
{
    QList<PageFont> fonts;
    static const QRegularExpression entry(QStringLiteral("<([0-9A-F]{4})> <([0-9A-F]+)>"));
    for (auto &page : QPDFPageDocumentHelper(document).getAllPages()) {
        for (auto &[key, font] : page.getAttribute("/Resources", false).getKey("/Font").ditems()) {
            PageFont listed;
            listed.key = QString::fromStdString(key);
            listed.name = QString::fromStdString(font.getKey("/BaseFont").getName());
            listed.subtype = QString::fromStdString(font.getKey("/Subtype").getName());
            QPDFObjectHandle described = font;
            if (font.getKey("/DescendantFonts").isArray())
                described = font.getKey("/DescendantFonts").getArrayItem(0);
            auto descriptor = described.getKey("/FontDescriptor");
            listed.embedded = descriptor.isDictionary() &&
                              (descriptor.hasKey("/FontFile2") || descriptor.hasKey("/FontFile") ||
                               descriptor.hasKey("/FontFile3"));
            if (font.getKey("/ToUnicode").isStream()) {
                const QString map = QString::fromStdString(streamText(font.getKey("/ToUnicode")));
                for (auto it = entry.globalMatch(map); it.hasNext();) {
                    const auto m = it.next();
                    QString text;
                    const QString hex = m.captured(2);
                    for (int i = 0; i + 4 <= hex.size(); i += 4)
                        text += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
                    listed.toUnicode.insert(m.captured(1).toUInt(nullptr, 16), text);
                }
            }
            fonts << listed;
        }
    }
    return fonts;
}

// What the page's glyphs of its Type0 fonts stand for, in the order the content
// draws them (left to right along a line), through their ToUnicode maps.
QString drawnGlyphText(QPDF &document)
{
    QHash<QString, PageFont> byKey;
    for (const PageFont &font : listFonts(document))
        byKey.insert(font.key, font);
    QString drawn;
    static const QRegularExpression token(QStringLiteral("(/\\w+) [0-9.]+ Tf|<([0-9A-F]{4})>"));
    for (auto &page : QPDFPageDocumentHelper(document).getAllPages()) {
        const QString content =
            QString::fromStdString(streamText(page.getObjectHandle().getKey("/Contents")));
        QString font;
        for (auto it = token.globalMatch(content); it.hasNext();) {
            const auto m = it.next();
            if (!m.captured(1).isEmpty())
                font = m.captured(1);
            else if (byKey.value(font).subtype == QLatin1String("/Type0"))
                drawn += byKey.value(font).toUnicode.value(m.captured(2).toUInt(nullptr, 16));
        }
    }
    return drawn;
}

// Dark pixels of the page rendered at 2 pixels a point within rows from top to
// bottom (points).
int inkBetween(const QByteArray &bytes, double top, double bottom)
{
    const QImage page = testsupport::renderFirstPage(bytes, 2);
    testsupport::shootImage(page, QStringLiteral("certificate_page"));
    int ink = 0;
    for (int y = int(top * 2); y < int(bottom * 2) && y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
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
        for (const QString &expected : {QStringLiteral("CERTIFICATE"), QStringLiteral("Omar Haddad"),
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

    // A name in any script: drawn with embedded subsets of installed faces that
    // say what each glyph stands for, the Arabic joined and right to left, inked
    // on the page; the status says the file was made and nothing else.
    void certificateDrawsANameInAnyScript_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("right to left") << false << true;
    }
    void certificateDrawsANameInAnyScript()
    {
        QFETCH(bool, dark);
        QFETCH(bool, rightToLeft);
        PdfSampleFixture fixture;
        sample_gallery::GalleryWindow window;
        window.resize(1000, 800);
        window.setDark(dark);
        window.setSampleRightToLeft(rightToLeft);
        window.show();
        QVERIFY(window.openSample(QStringLiteral("certificate")));
        SampleView &view = *window.currentSample();
        view.findChild<QLineEdit *>(QStringLiteral("certificateName"))->setText(QStringLiteral("山田 محمد"));
        QVERIFY(pressAndWait(view, QStringLiteral("Generate PDF")));
        auto *status = view.findChild<QLabel *>(QStringLiteral("pdfStatus"));
        QVERIFY(status);
        QVERIFY2(status->text().startsWith(QStringLiteral("Certificate.pdf was saved")),
                 qPrintable(status->text()));
        QVERIFY2(!status->text().contains(QStringLiteral("No installed font")), qPrintable(status->text()));
        testsupport::shoot(
            &window,
            QStringLiteral("certificate_any_script_%1").arg(QTest::currentDataTag()).replace(' ', '_'));

        const QByteArray bytes = fixture.read(QStringLiteral("Certificate.pdf"));
        auto document = pdf::qpdf_helpers::open(bytes);
        // As pdffonts would list them: the name's fonts are Type0 subsets, embedded.
        static const QRegularExpression subsetName(QStringLiteral("^/[A-Z]{6}\\+"));
        QStringList subsets;
        QString covered;
        for (const PageFont &font : listFonts(*document)) {
            if (font.subtype != QLatin1String("/Type0"))
                continue;
            QVERIFY2(font.embedded, qPrintable(font.name));
            QVERIFY2(subsetName.match(font.name).hasMatch(), qPrintable(font.name));
            subsets << font.name;
            for (const QString &text : font.toUnicode)
                covered += text;
        }
        QVERIFY2(subsets.size() >= 2, qPrintable(subsets.join(QLatin1Char(' '))));
        // The name is bold: so are the faces of its Arabic letters.
        QVERIFY2(subsets.join(QLatin1Char(' ')).contains(QStringLiteral("+DejaVuSans-Bold")),
                 qPrintable(subsets.join(QLatin1Char(' '))));
        for (const QChar c : QStringLiteral("山田محمد"))
            QVERIFY2(covered.contains(c), qPrintable(QString(c)));
        // Left to right on the page: the Arabic run reversed (its first letter at
        // the right), its two mīms in different joined forms.
        const QString drawn = drawnGlyphText(*document);
        QVERIFY2(drawn.contains(QStringLiteral("山田 دمحم")), qPrintable(drawn));
        int mimForms = 0;
        for (const PageFont &font : listFonts(*document))
            mimForms += int(font.toUnicode.keys(QStringLiteral("م")).size());
        QVERIFY2(mimForms >= 2, qPrintable(QString::number(mimForms)));
        // Nothing was written as the standard fonts' "?".
        QVERIFY2(!pdf::reader::pageTexts(bytes).first().contains(QLatin1Char('?')),
                 qPrintable(pdf::reader::pageTexts(bytes).first()));
        // Ink where the name stands (its line from 310 points below the client top,
        // which is 40 points down the page).
        const int ink = inkBetween(bytes, 40 + 305, 40 + 360);
        QVERIFY2(ink > 400, qPrintable(QString::number(ink)));
    }

    // Names and courses that mix scripts with punctuation and digits, made one
    // after the other in one process: each succeeds, whatever came before it,
    // and reads back as typed (for right-to-left text, pdftotext places the
    // spaces by the gaps).
    void certificateReadsBackNamesInAnyScript_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("course");
        for (const auto &[name, course] : kMixedCertificates)
            QTest::newRow(qPrintable(name)) << name << course;
    }
    void certificateReadsBackNamesInAnyScript()
    {
        QFETCH(QString, name);
        QFETCH(QString, course);
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("certificate"), {520, 700});
        QVERIFY(view);
        view->findChild<QLineEdit *>(QStringLiteral("certificateName"))->setText(name);
        view->findChild<QLineEdit *>(QStringLiteral("certificateCourse"))->setText(course);
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        auto *status = view->findChild<QLabel *>(QStringLiteral("pdfStatus"));
        QVERIFY(status);
        QVERIFY2(view->failureMessage().isEmpty(), qPrintable(view->failureMessage()));
        QVERIFY2(status->text().startsWith(QStringLiteral("Certificate.pdf was saved")),
                 qPrintable(status->text()));
        QVERIFY2(!status->text().contains(QStringLiteral("No installed font")), qPrintable(status->text()));
        // pdftotext orders the runs of a page by the direction of most of its
        // text, Qt PDF by each line's: a right-to-left text is read by Qt PDF
        // alone, whose spaces come from gaps it measures its own way.
        const QByteArray bytes = fixture.read(QStringLiteral("Certificate.pdf"));
        QString report;
        QVERIFY2(testsupport::qpdfCheckPasses(bytes, report), qPrintable(report));
        QString text;
        QVERIFY2(testsupport::popplerText(bytes, text), qPrintable(text));
        QStringList lines;
        for (const QString &line : text.split(QLatin1Char('\n')))
            lines.append(line.trimmed());
        const QString qtText = pdf::reader::pageTexts(bytes).first();
        QStringList qtLines;
        for (const QString &line : qtText.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
            qtLines.append(withoutSpaces(line));
        for (const QString &typed : {name, course}) {
            QVERIFY2(qtLines.contains(withoutSpaces(typed)),
                     qPrintable(typed + QStringLiteral(" in:\n") + qtText));
            QVERIFY2(typed.isRightToLeft() || lines.contains(typed),
                     qPrintable(typed + QStringLiteral(" in:\n") + text));
        }
    }

    // A second reader, which takes each glyph's text from its font's map and
    // not the text a cluster is marked with, finds every letter of the name
    // in any script, and no glyph that reads as nothing.
    void certificateNameReadsBackInASecondReader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Devanagari") << QStringLiteral("अनिता शर्मा");
        QTest::newRow("Tamil") << QStringLiteral("கௌசிக் ராமன்");
        QTest::newRow("Bengali") << QStringLiteral("অনিতা শর্মা");
        QTest::newRow("a letter decomposed and composed") << QStringLiteral("Zoe\u0308 Lindgren-Zoë");
    }
    void certificateNameReadsBackInASecondReader()
    {
        QFETCH(QString, name);
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("certificate"), {520, 700});
        QVERIFY(view);
        view->findChild<QLineEdit *>(QStringLiteral("certificateName"))->setText(name);
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        QVERIFY2(view->failureMessage().isEmpty(), qPrintable(view->failureMessage()));
        QString text;
        QVERIFY2(testsupport::mupdfText(fixture.read(QStringLiteral("Certificate.pdf")), text),
                 qPrintable(text));
        QVERIFY2(!text.contains(QChar::ReplacementCharacter), qPrintable(text));
        QVERIFY2(testsupport::aLineHasTheLettersOf(text, name), qPrintable(text));
    }

    // The same texts made at the same moment give the same file in a process
    // that has made nothing before, in this one after the other tests, and in
    // either order.
    void certificateIsTheSameFileWhateverCameBefore()
    {
        QTemporaryDir folder;
        QProcess fresh;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kFreshFolder), folder.path());
        fresh.setProcessEnvironment(environment);
        fresh.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(fresh.waitForFinished(60000));
        QVERIFY2(fresh.exitCode() == 0, fresh.readAllStandardError().constData());
        for (int i = int(std::size(kMixedCertificates)) - 1; i >= 0; --i) {
            QFile written(folder.filePath(QStringLiteral("%1.pdf").arg(i)));
            QVERIFY(written.open(QIODevice::ReadOnly));
            QVERIFY2(mixedCertificate(i) == written.readAll(), qPrintable(kMixedCertificates[i].first));
        }
    }

    // A character no installed face has is drawn as the missing-glyph box and
    // named in the status; the file is written all the same.
    void certificateNamesCharactersNoFontHas()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("certificate"), {520, 700});
        QVERIFY(view);
        // Archaic kana: no installed face has them.
        view->findChild<QLineEdit *>(QStringLiteral("certificateName"))->setText(QStringLiteral("Taro 𛀀𛀁"));
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        auto *status = view->findChild<QLabel *>(QStringLiteral("pdfStatus"));
        QVERIFY(status);
        QVERIFY2(status->text().startsWith(QStringLiteral("Certificate.pdf was saved")),
                 qPrintable(status->text()));
        QVERIFY2(status->text().contains(QStringLiteral("No installed font has 𛀀𛀁 (U+1B000 U+1B001) of Name: "
                                                        "the document shows a box for each.")),
                 qPrintable(status->text()));
        QVERIFY(view->failureMessage().isEmpty());
        grabScreens(*view, QStringLiteral("certificate_undrawn"));
        const QByteArray bytes = fixture.read(QStringLiteral("Certificate.pdf"));
        auto document = pdf::qpdf_helpers::open(bytes);
        // The boxes are the face's missing glyph (number 0); each reads back as
        // the character it stands for, not as the other.
        const std::string content = streamText(
            QPDFPageDocumentHelper(*document).getAllPages().front().getObjectHandle().getKey("/Contents"));
        QVERIFY(content.find("<0000>") != std::string::npos);
        QString text;
        QVERIFY2(testsupport::popplerText(bytes, text), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Taro 𛀀𛀁")), qPrintable(text));
        QVERIFY2(drawnGlyphText(*document).contains(QStringLiteral("Taro")),
                 qPrintable(drawnGlyphText(*document)));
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

// Started again with kFreshFolder set, this program makes the mixed
// certificates, in the table's order, in a process that has laid out nothing.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kFreshFolder)) {
        QCoreApplication app(argc, argv);
        const QDir folder(qEnvironmentVariable(kFreshFolder));
        for (int i = 0; i < int(std::size(kMixedCertificates)); ++i) {
            QFile file(folder.filePath(QStringLiteral("%1.pdf").arg(i)));
            const QByteArray bytes = mixedCertificate(i);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return 1;
        }
        return 0;
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPdfArchiveSamples test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_pdf_archive_samples.moc"

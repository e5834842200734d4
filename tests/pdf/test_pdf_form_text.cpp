#include "pdf/pdf_document.h"
#include "pdf/pdf_form.h"
#include "pdf/pdf_qpdf.h"
#include "support/poppler_tools.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace pdf;
using testsupport::popplerOutput;

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

QByteArray nameForm()
{
    PdfDocument document;
    PdfPage &page = document.addPage();
    page.addField(
        {PdfFormField::Kind::Text, QStringLiteral("Full Name"), QRectF(20, 40, 300, 24), {}, {}, 12});
    page.addField({PdfFormField::Kind::Text, QStringLiteral("City"), QRectF(20, 80, 300, 24), {}, {}, 12});
    return document.save();
}

// The first page as pdftoppm draws it at 72 dpi (a pixel a point), or a
// null image when it cannot.
QImage firstPage(const QByteArray &document)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("filled.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
        return {};
    file.close();
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                   QStringLiteral("-singlefile"), file.fileName(), folder.filePath(QStringLiteral("page"))});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(folder.filePath(QStringLiteral("page.png")));
}

// How many pixels of the area darker than light grey.
int darkPixelsIn(const QImage &page, const QRect &area)
{
    int dark = 0;
    const QRect inside = area.intersected(page.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
    }
    return dark;
}

// How many pixels of the first page pdftoppm draws darker than light grey.
int darkPixels(const QByteArray &document)
{
    const QImage page = firstPage(document);
    return page.isNull() ? -1 : darkPixelsIn(page, page.rect());
}

// The named field's widget on the first page, in the pixels of firstPage.
QRect widgetArea(const QByteArray &document, const QString &field)
{
    auto q = qpdf_helpers::open(document);
    const auto box = QPDFPageDocumentHelper(*q).getAllPages().front().getMediaBox().getArrayAsRectangle();
    QPDFAcroFormDocumentHelper form(*q);
    for (auto &candidate : form.getFormFields()) {
        if (QString::fromStdString(candidate.getFullyQualifiedName()) != field)
            continue;
        const auto rect = form.getAnnotationsForField(candidate).front().getRect();
        return QRectF(QPointF(rect.llx - box.llx, box.ury - rect.ury),
                      QPointF(rect.urx - box.llx, box.ury - rect.lly))
            .toAlignedRect();
    }
    return {};
}

// pdffonts' rows below its header: name, type, encoding, emb, sub, uni, object.
QList<QStringList> fontRows(const QString &listing)
{
    QList<QStringList> rows;
    const QStringList lines = listing.split(QLatin1Char('\n'));
    for (int i = 2; i < lines.size(); ++i) {
        if (!lines[i].trimmed().isEmpty())
            rows.append(lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    return rows;
}

// The normal appearance stream of the named field's widget.
QByteArray appearanceOf(const QByteArray &document, const QString &field)
{
    auto q = qpdf_helpers::open(document);
    QPDFAcroFormDocumentHelper form(*q);
    for (auto &candidate : form.getFormFields()) {
        if (QString::fromStdString(candidate.getFullyQualifiedName()) != field)
            continue;
        auto widget = form.getAnnotationsForField(candidate).front();
        auto data = widget.getAppearanceStream("/N").getStreamData(qpdf_dl_generalized);
        return QByteArray(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
    }
    return {};
}

std::string rawValueOf(const QByteArray &document, const QString &field)
{
    auto q = qpdf_helpers::open(document);
    for (auto &candidate : QPDFAcroFormDocumentHelper(*q).getFormFields()) {
        if (QString::fromStdString(candidate.getFullyQualifiedName()) == field)
            return candidate.getValue().getStringValue();
    }
    return {};
}

} // namespace

class TestPdfFormText : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void valuesAreDrawnWithFontsThatCoverThem_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("embeddedFonts");
        QTest::newRow("Windows-1252") << QStringLiteral("Renée Müller-Øster") << 0;
        QTest::newRow("Arabic") << QStringLiteral("محمد عبد الله") << 1;
        QTest::newRow("Chinese and Japanese") << QStringLiteral("山田太郎 李小龍 さくら") << 1;
        QTest::newRow("Latin, Arabic, Chinese") << QStringLiteral("Dr. 日本 محمد Ωmega") << 2;
        // In neither of the faces tried first: an installed face that has them.
        QTest::newRow("Gothic") << QStringLiteral("𐌰𐌱𐌲𐌳") << 1;
    }
    void valuesAreDrawnWithFontsThatCoverThem()
    {
        QFETCH(QString, value);
        QFETCH(int, embeddedFonts);
        const QByteArray form = nameForm();
        const PdfFilledForm filled =
            fillFormReporting(form, {{QStringLiteral("Full Name"), value}, {QStringLiteral("City"), value}});
        testsupport::keepDocument(QStringLiteral("form_text_%1.pdf").arg(QTest::currentDataTag()),
                                  filled.document);
        QVERIFY2(filled.undrawn.isEmpty(), qPrintable(filled.undrawn.value(0).characters));

        // The value as typed, a UTF-16BE text string where Windows-1252 is not enough.
        QCOMPARE(formValues(filled.document).value(0).second, value);
        if (embeddedFonts > 0)
            QVERIFY(rawValueOf(filled.document, QStringLiteral("Full Name")).rfind("\xFE\xFF", 0) == 0);

        QString listing;
        QVERIFY2(popplerOutput(QStringLiteral("pdffonts"), filled.document, {}, listing),
                 qPrintable(listing));
        int embedded = 0;
        for (const QStringList &row : fontRows(listing)) {
            if (row.value(1) != QLatin1String("CID"))
                continue;
            ++embedded;
            QCOMPARE(row.mid(1, 6).join(QLatin1Char(' ')),
                     QStringLiteral("CID TrueType Identity-H yes yes yes"));
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")).match(row.value(0)).hasMatch(),
                     qPrintable(row.join(QLatin1Char(' '))));
        }
        QCOMPARE(embedded, embeddedFonts);

        // The text comes back from the page as it was typed, once per field:
        // pdftotext marks right-to-left runs with embedding controls and places
        // the spaces around them by the gaps, so both are left out.
        QString text;
        QVERIFY2(popplerOutput(QStringLiteral("pdftotext"), filled.document, {QStringLiteral("-")}, text),
                 qPrintable(text));
        const QRegularExpression ignored(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"));
        QCOMPARE(text.remove(ignored), QString(value).remove(ignored).repeated(2));

        // Each value draws ink in its field: the text layer alone (a font
        // whose glyphs lost their outlines) would give the text back above
        // and show nothing. A character is some 6 by 8 points at 12 points.
        const QImage page = firstPage(filled.document);
        QVERIFY2(!page.isNull(), "pdftoppm drew no page");
        for (const QString &field : {QStringLiteral("Full Name"), QStringLiteral("City")}) {
            const QRect area = widgetArea(filled.document, field);
            QVERIFY2(!area.isEmpty(), qPrintable(field));
            const int ink = darkPixelsIn(page, area);
            QVERIFY2(ink >= 6 * value.size(),
                     qPrintable(QStringLiteral("%1: %2 dark pixels for %3").arg(field).arg(ink).arg(value)));
        }

        // Only the glyphs used are embedded: a few kilobytes, not the fonts' megabytes.
        QVERIFY2(filled.document.size() - form.size() < 200 * 1024,
                 qPrintable(QString::number(filled.document.size() - form.size())));
    }

    void aFormWrittenWithSuchAValueDrawsIt()
    {
        PdfDocument document;
        document.addPage().addField({PdfFormField::Kind::Text,
                                     QStringLiteral("Full Name"),
                                     QRectF(20, 40, 300, 24),
                                     QStringLiteral("فاطمة 山田"),
                                     {},
                                     12});
        const QByteArray written = document.save();
        QString text;
        QVERIFY2(popplerOutput(QStringLiteral("pdftotext"), written, {QStringLiteral("-")}, text),
                 qPrintable(text));
        const QRegularExpression ignored(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"));
        QCOMPARE(text.remove(ignored), QStringLiteral("فاطمة山田"));
    }

    void aMultiLineFieldKeepsItsLines()
    {
        // The name field made multi-line, in a taller box (its old appearance dropped).
        auto q = qpdf_helpers::open(nameForm());
        for (auto &field : QPDFAcroFormDocumentHelper(*q).getFormFields()) {
            if (field.getFullyQualifiedName() != "Full Name")
                continue;
            QPDFObjectHandle dict = field.getObjectHandle();
            dict.replaceKey("/Ff", QPDFObjectHandle::newInteger(1 << 12));
            const auto rect = dict.getKey("/Rect").getArrayAsRectangle();
            dict.replaceKey("/Rect", qpdf_helpers::rect(rect.llx, rect.lly - 60, rect.urx, rect.ury));
            dict.removeKey("/AP");
        }
        const QByteArray form = qpdf_helpers::write(*q);
        const QString first = QStringLiteral("مرحبا بالعالم"), second = QStringLiteral("日本語のテキスト");
        const QByteArray filled =
            fillForm(form, {{QStringLiteral("Full Name"), first + QLatin1Char('\n') + second}});
        testsupport::keepDocument(QStringLiteral("form_text_multiline.pdf"), filled);
        QString text;
        QVERIFY2(popplerOutput(QStringLiteral("pdftotext"), filled, {QStringLiteral("-")}, text),
                 qPrintable(text));
        QStringList lines;
        for (QString line : text.split(QLatin1Char('\n'))) {
            line.remove(QRegularExpression(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
            if (!line.isEmpty())
                lines.append(line);
        }
        QCOMPARE(lines, (QStringList{QString(first).remove(QLatin1Char(' ')), second}));
    }

    void arabicIsJoined()
    {
        // Three meems joined are an initial, a medial and a final form.
        const QByteArray filled =
            fillForm(nameForm(), {{QStringLiteral("Full Name"), QStringLiteral("ممم")}});
        const QByteArray appearance = appearanceOf(filled, QStringLiteral("Full Name"));
        QSet<QByteArray> glyphs;
        QRegularExpressionMatchIterator codes = QRegularExpression(QStringLiteral("<([0-9A-F]{4})>"))
                                                    .globalMatch(QString::fromLatin1(appearance));
        int count = 0;
        while (codes.hasNext()) {
            glyphs.insert(codes.next().captured(1).toLatin1());
            ++count;
        }
        QCOMPARE(count, 3);
        QVERIFY2(glyphs.size() == 3, appearance.constData());
    }

    void charactersNoFontCoversAreReported_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("installedFallback");
        QTest::addColumn<QString>("undrawn");
        // Archaic kana: no face on the machine has them.
        QTest::newRow("in no installed face")
            << QStringLiteral("Taro 𛀀𛀁 𛀀") << defaultFieldFontFiles() << true << QStringLiteral("𛀀𛀁");
        QTest::newRow("Chinese without its face")
            << QStringLiteral("Taro 山田") << QStringList{kDejaVu} << false << QStringLiteral("山田");
    }
    void charactersNoFontCoversAreReported()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, files);
        QFETCH(bool, installedFallback);
        QFETCH(QString, undrawn);
        const PdfFilledForm filled = fillFormReporting(nameForm(), {{QStringLiteral("Full Name"), value}},
                                                       PdfFieldFonts{files, installedFallback});
        QCOMPARE(filled.undrawn.size(), 1);
        QCOMPARE(filled.undrawn[0].field, QStringLiteral("Full Name"));
        QCOMPARE(filled.undrawn[0].characters, undrawn);
        // The field keeps its value, and no question mark stands in for a character.
        QCOMPARE(formValues(filled.document).value(0).second, value);
        QVERIFY(!appearanceOf(filled.document, QStringLiteral("Full Name")).contains("?"));
    }

    void aCharacterNoFontHasShowsAsABox()
    {
        const QByteArray empty = fillForm(nameForm(), {});
        const QByteArray boxes = fillForm(nameForm(), {{QStringLiteral("Full Name"), QStringLiteral("𛀀𛀁")}});
        QCOMPARE(darkPixels(empty), 0);
        // Two boxes of about 7 by 9 points at 12 points: their outlines alone.
        QVERIFY2(darkPixels(boxes) > 20, qPrintable(QString::number(darkPixels(boxes))));
    }
};

QTEST_MAIN(TestPdfFormText)
#include "test_pdf_form_text.moc"

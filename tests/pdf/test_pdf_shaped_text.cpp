#include "pdf/pdf_document.h"
#include "pdf/pdf_form.h"
#include "pdf/pdf_qpdf.h"
#include "pdf/pdf_reader.h"
#include "support/child_main.h"
#include "support/poppler_tools.h"
#include "support/qpdf_check.h"
#include "support/test_case.h"

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

using namespace pdf;
using testsupport::popplerText;

namespace {

QString withoutSpaces(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

QString lettersAndDigits(const QString &text)
{
    QString kept;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            kept += c;
    return kept;
}

// Made at a fixed moment: the same text, the same document.
const QDateTime kMade(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);

// The width of a page's text.
constexpr double kPageWidth = 515;

QByteArray pageWith(const QString &text, double width = kPageWidth)
{
    PdfDocument document;
    document.setCreationDate(kMade);
    document.addPage().graphics().drawString(
        text, PdfFont::standard(PdfFontFamily::TimesRoman, 16, PdfFontStyle::Bold), PdfBrush::black(),
        {0, 20, width, 0});
    return document.save();
}

QByteArray formWith(const QString &text)
{
    PdfDocument document;
    document.setCreationDate(kMade);
    document.addPage().addField(
        {PdfFormField::Kind::Text, QStringLiteral("Full Name"), QRectF(20, 40, 400, 24), {}, {}, 12});
    return fillFormReporting(document.save(), {{QStringLiteral("Full Name"), text}}).document;
}

// Names that mix scripts, digits and punctuation, and one no face has.
const QStringList kNames{QStringLiteral("अनिता@शर्मा"),    QStringLiteral("अनिता (Anita)"),
                         QStringLiteral("山田 محمد 42"),  QStringLiteral("17 ธันวาคม 2569"),
                         QStringLiteral("Ελένη O'Brien"), QStringLiteral("Taro 𛀀")};

// The page and the form of a name, one after the other.
QByteArray documentsOf(const QString &name)
{
    return pageWith(name) + formWith(name);
}

const char *const kChildName = "PDF_SHAPED_TEXT_CHILD_NAME";
const char *const kChildFile = "PDF_SHAPED_TEXT_CHILD_FILE";

// A piece of shaped text as the page's content draws it: where it starts on
// its line and what it stands for (a marked span's text, else its glyph's in
// the font's ToUnicode map).
struct Shown {
    double x = 0;
    QString text;
    double y = 0; // the baseline, up from the page's foot
};

QString streamText(QPDFObjectHandle stream)
{
    const auto data = stream.getStreamData(qpdf_dl_generalized);
    return QString::fromLatin1(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
}

// A Type0 font's glyph widths and ToUnicode map.
struct GlyphFont {
    QHash<quint32, double> widths;
    QHash<quint32, QString> unicode;
};

GlyphFont glyphFont(QPDFObjectHandle font)
{
    GlyphFont out;
    QPDFObjectHandle widths = font.getKey("/DescendantFonts").getArrayItem(0).getKey("/W");
    for (int i = 0; i + 1 < widths.getArrayNItems(); i += 2)
        out.widths.insert(quint32(widths.getArrayItem(i).getIntValue()),
                          widths.getArrayItem(i + 1).getArrayItem(0).getNumericValue());
    static const QRegularExpression entry(QStringLiteral("<([0-9A-F]{4})> <([0-9A-F]+)>"));
    for (auto it = entry.globalMatch(streamText(font.getKey("/ToUnicode"))); it.hasNext();) {
        const auto match = it.next();
        QString text;
        for (qsizetype i = 0; i + 4 <= match.captured(2).size(); i += 4)
            text += QChar(char16_t(match.captured(2).mid(i, 4).toUInt(nullptr, 16)));
        out.unicode.insert(match.captured(1).toUInt(nullptr, 16), text);
    }
    return out;
}

// Follows the text operators of the first page's content (one text line).
class ShownText : public QPDFObjectHandle::ParserCallbacks {
public:
    explicit ShownText(QHash<QString, GlyphFont> fonts) : _fonts(std::move(fonts)) {}
    QList<Shown> shown;

    void handleObject(QPDFObjectHandle object) override
    {
        if (!object.isOperator()) {
            _operands.append(object);
            return;
        }
        const std::string op = object.getOperatorValue();
        if (op == "Tf") {
            _font = QString::fromStdString(_operands.value(0).getName());
            _size = _operands.value(1).getNumericValue();
        } else if (op == "Tm") {
            _x = _operands.value(4).getNumericValue();
            _y = _operands.value(5).getNumericValue();
        } else if (op == "Tc") {
            _spacing = _operands.value(0).getNumericValue();
        } else if (op == "BDC" && _operands.value(1).isDictionary()) {
            _span = QString::fromStdString(_operands.value(1).getKey("/ActualText").getUTF8Value());
            _spanAt = -1;
        } else if (op == "EMC" && !_span.isNull()) {
            shown.append({_spanAt, _span, _y});
            _span = QString();
        } else if (op == "TJ" && _fonts.contains(_font)) {
            const GlyphFont &font = _fonts[_font];
            for (QPDFObjectHandle item : _operands.value(0).getArrayAsVector()) {
                if (item.isNumber()) {
                    _x -= item.getNumericValue() * _size / 1000;
                    continue;
                }
                const std::string codes = item.getStringValue();
                for (size_t i = 0; i + 1 < codes.size(); i += 2) {
                    const quint32 code = quint32(quint8(codes[i])) << 8 | quint8(codes[i + 1]);
                    if (_span.isNull())
                        shown.append({_x, font.unicode.value(code), _y});
                    else if (_spanAt < 0)
                        _spanAt = _x;
                    _x += font.widths.value(code) * _size / 1000 + _spacing;
                }
            }
        }
        _operands.clear();
    }
    void handleEOF() override {}

private:
    QHash<QString, GlyphFont> _fonts;
    QList<QPDFObjectHandle> _operands;
    QString _font, _span;
    double _size = 0, _x = 0, _y = 0, _spacing = 0, _spanAt = -1;
};

QList<Shown> shownText(const QByteArray &document)
{
    auto q = qpdf_helpers::open(document);
    QPDFPageObjectHelper page = QPDFPageDocumentHelper(*q).getAllPages().front();
    QHash<QString, GlyphFont> fonts;
    for (auto &[key, font] : page.getAttribute("/Resources", false).getKey("/Font").ditems()) {
        if (font.getKey("/Subtype").isNameAndEquals("/Type0"))
            fonts.insert(QString::fromStdString(key), glyphFont(font));
    }
    ShownText shown(fonts);
    QPDFObjectHandle::parseContentStream(page.getObjectHandle().getKey("/Contents"), &shown);
    return shown.shown;
}

// The characters of each line as Qt lays the same paragraph out on screen,
// broken where lines are given, in the order they stand from left to right
// (those of one glyph, a right-to-left cluster's last first).
QStringList qtLines(const QStringList &lines)
{
    const QString paragraph = lines.join(QChar::LineSeparator);
    QTextLayout layout(paragraph, QFont(QStringLiteral("DejaVu Sans"), 16));
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(1e6);
    layout.endLayout();
    QStringList out;
    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine line = layout.lineAt(l);
        struct Placed {
            double x;
            int order;
            QChar character;
        };
        QList<Placed> placed;
        for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i) {
            if (paragraph[i].isSpace())
                continue;
            double x = 1e9;
            for (const QGlyphRun &run : line.glyphRuns(i, 1))
                for (const QPointF &position : run.positions())
                    x = std::min(x, position.x());
            const bool rightToLeft =
                paragraph[i].direction() == QChar::DirR || paragraph[i].direction() == QChar::DirAL;
            placed.append({x, rightToLeft ? -i : i, paragraph[i]});
        }
        std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
            return a.x != b.x ? a.x < b.x : a.order < b.order;
        });
        QString text;
        for (const Placed &one : placed)
            text += one.character;
        out.append(text);
    }
    return out;
}

// The paragraphs of the direction tables, each on a page of its own: in one
// line, or broken to a width at which a line begins with a word of the other
// direction. The page's letters are mostly of the paragraph's direction: it is
// from their majority that pdftotext takes the direction of a page's lines.
void directionRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width"); // points; 0: one line
    const QString arabicThenLatin = QStringLiteral("تقرير الطاقة للمبنى Brevalo report لشهر ديسمبر");
    QTest::newRow("Arabic, then Latin") << arabicThenLatin << 0.0;
    QTest::newRow("Arabic, then Latin, broken") << arabicThenLatin << 150.0;
    const QString latinThenArabic = QStringLiteral("Monthly energy report تقرير الطاقة for the third floor");
    QTest::newRow("Latin, then Arabic") << latinThenArabic << 0.0;
    QTest::newRow("Latin, then Arabic, broken") << latinThenArabic << 160.0;
    const QString arabic = QStringLiteral("مرحبا بالعالم هذا هو التقرير الشهري للمبنى");
    QTest::newRow("Arabic only") << arabic << 0.0;
    QTest::newRow("Arabic only, broken") << arabic << 130.0;
    const QString digits = QStringLiteral("رقم الطلب 2026 للمبنى Brevalo في الطابق 3");
    QTest::newRow("digits") << digits << 0.0;
    QTest::newRow("digits, broken") << digits << 220.0;
    const QString punctuation = QStringLiteral("تقرير (الطاقة): «الشهري»، Brevalo-7 (report) في الطابق؟");
    QTest::newRow("mixed punctuation") << punctuation << 0.0;
    QTest::newRow("mixed punctuation, broken") << punctuation << 220.0;
}

} // namespace

class TestPdfShapedText : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Every cluster reads back as its own characters, in the order they were
    // typed: pdftotext gives the text as written (its direction marks and,
    // around right-to-left runs, the spaces it places by the gaps aside), Qt
    // PDF the same characters (its spaces come from gaps it measures its own way).
    void textReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Devanagari") << QStringLiteral("हिन्दी में पीडीएफ़ विकास") << false;
        QTest::newRow("Thai") << QStringLiteral("17 ธันวาคม 2569") << false;
        QTest::newRow("Arabic, joined, a ligature and marks")
            << QStringLiteral("مرحبا بالعالم لا إله مُحَمَّد") << true;
        QTest::newRow("Arabic with digits") << QStringLiteral("رقم 123 و 4567") << true;
        QTest::newRow("a combining accent") << QStringLiteral("Cafe\u0301 de\u0301ja\u0300 vu") << false;
        QTest::newRow("composed and combining alike") << QStringLiteral("é e\u0301 é") << false;
        QTest::newRow("Devanagari with Latin punctuation") << QStringLiteral("अनिता@शर्मा (Anita)") << false;
        QTest::newRow("an address") << QStringLiteral("अनिता.शर्मा@उदाहरण.भारत") << false;
        QTest::newRow("Chinese, Greek and Latin") << QStringLiteral("山田, Taro; Ελένη-Μαρία!") << false;
        // Drawn as missing-glyph boxes, each its own character all the same.
        QTest::newRow("characters no face has") << QStringLiteral("Taro 𛀀𛀁 𛀀") << false;
    }
    void textReadsBackAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        for (const auto &[where, document] :
             {std::pair{"page", pageWith(text)}, {"form field", formWith(text)}}) {
            QString report;
            QVERIFY2(testsupport::qpdfCheckPasses(document, report), qPrintable(report));
            QString read;
            QVERIFY2(popplerText(document, read), qPrintable(read));
            const QStringList lines = read.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QVERIFY2(lines.size() == 1, qPrintable(where + QStringLiteral(": ") + read));
            if (rightToLeft)
                QCOMPARE(withoutSpaces(lines.first()), withoutSpaces(text));
            else
                QCOMPARE(lines.first().trimmed(), text);
        }
        // Qt PDF reads the page's text (not the fields' appearances).
        QCOMPARE(withoutSpaces(reader::pageTexts(pageWith(text)).first()), withoutSpaces(text));
    }

    // A reader that takes each glyph's text from its font's map, and not the
    // text a cluster is marked with, finds every letter on the page and in a
    // form field: each glyph reads as the characters it was shaped from (a
    // vowel sign drawn before its consonant, a conjunct, a reph, a vowel drawn
    // in two parts), and a glyph drawn for several texts as the one it was
    // drawn for each time.
    void everyGlyphReadsAsWhatItWasDrawnFor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("drawnInOrder"); // no glyph drawn before a character written earlier
        QTest::newRow("Devanagari vowel signs and a reph") << QStringLiteral("अनिता शर्मा") << false;
        QTest::newRow("Devanagari conjuncts") << QStringLiteral("क्षत्रिय श्री द्विवेदी") << false;
        QTest::newRow("Tamil vowels in two parts") << QStringLiteral("அனிதா சர்மா கௌசிக் கொண்டாட்டம்") << false;
        QTest::newRow("Bengali") << QStringLiteral("অনিতা শর্মা কৌশিক ক্ষমা") << false;
        QTest::newRow("a letter composed and decomposed") << QStringLiteral("Zoë Zoe\u0308 Zoë") << true;
        QTest::newRow("boxes for characters no face has") << QStringLiteral("Taro 𛀀𛀁 𛀀") << true;
    }
    void everyGlyphReadsAsWhatItWasDrawnFor()
    {
        QFETCH(QString, text);
        QFETCH(bool, drawnInOrder);
        for (const auto &[where, document] :
             {std::pair{"page", pageWith(text)}, {"form field", formWith(text)}}) {
            QString read;
            QVERIFY2(testsupport::mupdfText(document, read), qPrintable(read));
            const QStringList lines =
                read.remove(QLatin1Char('\f')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QVERIFY2(lines.size() == 1, qPrintable(where + QStringLiteral(": ") + read));
            const QString line = lines.first().trimmed();
            QVERIFY2(!line.contains(QChar::ReplacementCharacter),
                     qPrintable(where + QStringLiteral(": ") + line));
            QVERIFY2(testsupport::lettersOfWords(line) == testsupport::lettersOfWords(text),
                     qPrintable(where + QStringLiteral(": ") + line));
            if (drawnInOrder)
                QCOMPARE(line, text);
        }
    }

    // A paragraph reads back in the order it was typed, its words and their
    // letters, whichever direction it begins with, also where a line begins
    // with a word of the other direction. Only letters and digits are
    // compared: pdftotext puts its own marks and spaces in, and places
    // punctuation beside a space by heuristics of its own.
    void paragraphsReadBackInTypedOrder_data() { directionRows(); }
    void paragraphsReadBackInTypedOrder()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QString read;
        QVERIFY2(popplerText(pageWith(text, width > 0 ? width : kPageWidth), read), qPrintable(read));
        const QStringList lines = read.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(width > 0 ? lines.size() > 1 : lines.size() == 1, qPrintable(read));
        QCOMPARE(lettersAndDigits(read), lettersAndDigits(text));
    }

    // Each line shows its characters in the order Qt shows them for the same
    // paragraph broken at the same places: the paragraph's base direction from
    // its first strong letter, for all its lines. The page's content draws a
    // line from left to right, as MuPDF reads it.
    void paragraphsAreLaidOutAsOnScreen_data() { directionRows(); }
    void paragraphsAreLaidOutAsOnScreen()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        const double drawn = width > 0 ? width : kPageWidth;
        const PdfFont font = PdfFont::standard(PdfFontFamily::TimesRoman, 16, PdfFontStyle::Bold);
        QStringList broken;
        for (const PdfTextLine &line : breakLines(text, font, drawn))
            broken.append(line.text);
        QVERIFY(width > 0 ? broken.size() > 1 : broken.size() == 1);
        QString read;
        QVERIFY2(testsupport::mupdfText(pageWith(text, drawn), read), qPrintable(read));
        QStringList shown = read.remove(QLatin1Char('\f')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString &line : shown)
            line = withoutSpaces(line);
        QCOMPARE(shown, qtLines(broken));
    }

    // The glyphs of a line stand left to right in the content, right-to-left
    // runs reversed (a cluster's text as readers lay it out).
    void glyphsAreWrittenLeftToRight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("leftToRight");
        QTest::newRow("Hebrew within Latin")
            << QStringLiteral("abc שלום def") << QStringLiteral("abc םולש def");
        QTest::newRow("Latin within Arabic") << QStringLiteral("سلام abc") << QStringLiteral("abc مالس");
        // A letter and its mark: one cluster, whose text readers spread from the left.
        QTest::newRow("Arabic marks")
            << QStringLiteral("\u0645\u064F\u062F") << QStringLiteral("\u062F\u064F\u0645");
        QTest::newRow("Devanagari") << QStringLiteral("हिन्दी") << QStringLiteral("हिन्दी");
    }
    void glyphsAreWrittenLeftToRight()
    {
        QFETCH(QString, text);
        QFETCH(QString, leftToRight);
        const QList<Shown> shown = shownText(pageWith(text));
        QString drawn;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            drawn += shown[i].text;
            if (i > 0)
                QVERIFY2(shown[i].x > shown[i - 1].x, qPrintable(QStringLiteral("%1 at %2 after %3 at %4")
                                                                     .arg(shown[i].text)
                                                                     .arg(shown[i].x)
                                                                     .arg(shown[i - 1].text)
                                                                     .arg(shown[i - 1].x)));
        }
        QCOMPARE(drawn, leftToRight);
    }

    // A name gives the same file in a fresh process as after any other names,
    // in either order: nothing an earlier layout loaded changes it.
    void aNameMakesTheSameFileWhateverCameBefore_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : kNames)
            QTest::newRow(qPrintable(name)) << name;
    }
    void aNameMakesTheSameFileWhateverCameBefore()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("fresh.pdf"));
        QProcess fresh;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildName), name);
        environment.insert(QString::fromLatin1(kChildFile), file);
        fresh.setProcessEnvironment(environment);
        fresh.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(fresh.waitForFinished(60000));
        QVERIFY2(fresh.exitCode() == 0, fresh.readAllStandardError().constData());
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray inFreshProcess = written.readAll();

        for (const QString &other : kNames)
            documentsOf(other);
        QVERIFY2(documentsOf(name) == inFreshProcess, "after the other names");
        for (auto other = kNames.crbegin(); other != kNames.crend(); ++other)
            documentsOf(*other);
        QVERIFY2(documentsOf(name) == inFreshProcess, "after them in the other order");
    }
};

// The child: the documents of one name in a process that has laid out nothing.
int writeInFreshProcess(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QFile file(qEnvironmentVariable(kChildFile));
    const QByteArray documents = documentsOf(qEnvironmentVariable(kChildName));
    return file.open(QIODevice::WriteOnly) && file.write(documents) == documents.size() ? 0 : 1;
}

int main(int argc, char **argv)
{
    // Qt's own layout of a paragraph, to compare with, needs its fonts.
    return testsupport::testOrChildMain<TestPdfShapedText, QGuiApplication>(argc, argv, kChildFile,
                                                                            writeInFreshProcess);
}

#include "test_pdf_shaped_text.moc"

/*
 * Checks that form data survives writing and reading, and that the form screens save and show the
 * values they hold. The first tests call the format functions directly; the others fill in a
 * sample view, alone or inside a gallery window, press its button and read back the PDF, the
 * result dialog or the status label. Saved documents are examined as field values, as drawing
 * commands in the field appearances, and as text extracted by other PDF tools. Two helpers find
 * the fields with missing glyphs, one from the document and one from the status text, so that the
 * two accounts can be compared.
 */
#include "pdf_sample_support.h"

#include "../gallery_window_harness.h"

#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "gallery/samples/pdf/helper/pdf_templates.h"
#include "pdf/pdf_form.h"
#include "pdf/pdf_reader.h"
#include "sample_gallery/gallery_window.h"
#include "support/poppler_tools.h"
#include "support/qpdf_check.h"
#include "support/test_case.h"
#include "support/wheel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <qpdf/QPDFAcroFormDocumentHelper.hh>

using pdf::PdfFieldValues;
using pdf::PdfFormDataFormat;

// Lets the enum travel through the QVariant columns of the data tables. It has to stand at global
// scope and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(pdf::PdfFormDataFormat)

namespace {

// Drops the order of the fields, for comparisons in which order does not count. A name that occurs
// twice keeps its last value.
QMap<QString, QString> asMap(const PdfFieldValues &values)
{
    QMap<QString, QString> map;
    for (const auto &[name, value] : values)
        map.insert(name, value);
    return map;
}

// A view without the label gives an empty string, so a check for an expected message fails with a
// plain report and no null pointer is followed.
QString statusLabel(QWidget &view)
{
    auto *label = view.findChild<QLabel *>(QStringLiteral("pdfStatus"));
    return label ? label->text() : QString();
}

// The glyph number each code of a Type0 font draws (its CIDToGIDMap).
quint32 glyphOfCode(QPDFObjectHandle font, quint32 code)
{
    QPDFObjectHandle map = font.getKey("/DescendantFonts").getArrayItem(0).getKey("/CIDToGIDMap");
    // Without a stream the code is itself the glyph number, as with the identity mapping.
    if (!map.isStream())
        return code;
    const auto data = map.getStreamData(qpdf_dl_generalized);
    // Each code takes two bytes, so code 3 needs bytes 6 and 7. A map that ends before them has no
    // entry for the code, which counts as the missing glyph.
    if (2 * code + 1 >= data->getSize())
        return 0;
    // The high byte comes first: the bytes 0x01 and 0x2C give 256 + 44 = 300.
    return quint32(data->getBuffer()[2 * code]) << 8 | data->getBuffer()[2 * code + 1];
}

// The fields whose appearance draws the missing-glyph box (glyph 0, which a
// subset keeps as 0), in the form's order.
QStringList fieldsDrawingBoxes(const QByteArray &document)
{
    // Replays just enough of each widget's appearance to know which font is selected when a code
    // is drawn, and looks that code up in the font's glyph map.
    auto q = pdf::qpdf_helpers::open(document);
    QPDFAcroFormDocumentHelper form(*q);
    QStringList fields;
    for (auto &field : form.getFormFields()) {
        for (auto &widget : form.getAnnotationsForField(field)) {
            QPDFObjectHandle appearance = widget.getAppearanceStream("/N");
            // A widget without a normal appearance stream draws nothing that could hold a box.
            if (!appearance.isStream())
                continue;
            // The stream is decoded first, since the pattern needs the plain drawing commands.
            // Latin-1 then maps each byte to one character, so no byte is lost or merged.
            const auto data = appearance.getStreamData(qpdf_dl_generalized);
            const QString content = QString::fromLatin1(reinterpret_cast<const char *>(data->getBuffer()),
                                                        qsizetype(data->getSize()));
            QPDFObjectHandle fonts = appearance.getDict().getKey("/Resources").getKey("/Font");
            // Matches either a font selection or one four-digit hexadecimal code, and fills only
            // the capture that belongs to it. In "/F1 12 Tf <0000> Tj" the first match gives F1
            // and the second gives 0000.
            static const QRegularExpression token(QStringLiteral("/(\\w+) [0-9.]+ Tf|<([0-9A-F]{4})>"));
            // Holds the selected font from one match to the next. Until a selection is met it is
            // no dictionary, so codes before that are passed over, as are codes drawn with a font
            // that is not Type0.
            QPDFObjectHandle font;
            bool box = false;
            // One missing glyph is enough, so the scan of this widget ends at the first.
            for (auto it = token.globalMatch(content); it.hasNext() && !box;) {
                const auto match = it.next();
                if (!match.captured(1).isEmpty())
                    font = fonts.getKey("/" + match.captured(1).toStdString());
                else if (font.isDictionary() && font.getKey("/Subtype").isNameAndEquals("/Type0"))
                    box = glyphOfCode(font, match.captured(2).toUInt(nullptr, 16)) == 0;
            }
            // Added per widget, so a field with two such widgets would be listed twice.
            if (box)
                fields.append(QString::fromStdString(field.getFullyQualifiedName()));
        }
    }
    return fields;
}

// The fields the status names for characters no installed font has.
QStringList fieldsNamedForBoxes(const QString &status)
{
    // Reads the status line by line, in its order, and skips lines that are not such a note.
    QStringList fields;
    // The capture is the field name between the code points and the colon: "No installed font has
    // X (U+1B000) of Full Name: the document shows" gives Full Name. The wording has to follow the
    // screen's message, or no field is found.
    static const QRegularExpression note(
        QStringLiteral("No installed font has .*? \\(U\\+[^)]*\\) of (.*): the document shows"));
    for (const QString &line : status.split(QLatin1Char('\n'))) {
        if (const auto match = note.match(line); match.hasMatch())
            fields.append(match.captured(1));
    }
    return fields;
}

} // namespace

class TestPdfFormSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void formatsRoundTripEveryValue_data()
    {
        QTest::addColumn<PdfFormDataFormat>("format");
        QTest::newRow("XFDF") << PdfFormDataFormat::Xfdf;
        QTest::newRow("JSON") << PdfFormDataFormat::Json;
        QTest::newRow("XML") << PdfFormDataFormat::Xml;
    }
    // Writes the values in one format, reads the bytes back in the same format and expects what
    // went in.
    void formatsRoundTripEveryValue()
    {
        QFETCH(PdfFormDataFormat, format);
        // Names with spaces and marks, values with quotes and markup.
        const PdfFieldValues values{
            {QStringLiteral("Full Name"), QStringLiteral("Ada \"A\" <Lovelace> & co")},
            {QStringLiteral("E-mail"), QStringLiteral("ada@example.com")},
            {QStringLiteral("Straße 1"), QStringLiteral("Ünïcødé")}};
        const PdfFieldValues read = pdf::readFormData(pdf::writeFormData(values, format), format);
        if (format == PdfFormDataFormat::Json) {
            // A JSON object has no order of its own.
            QCOMPARE(asMap(read), asMap(values));
        } else {
            // XFDF and XML list the fields one after another, so here the order must survive as
            // well.
            QCOMPARE(read, values);
        }
    }

    // Each row is wrong in its own way: valid JSON that is no object, a value that is no string,
    // well-formed XML of another kind than XFDF, and XML whose tags do not match.
    void malformedDataIsRejected_data()
    {
        QTest::addColumn<PdfFormDataFormat>("format");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("JSON array") << PdfFormDataFormat::Json << QByteArray("[1, 2]");
        QTest::newRow("JSON number value") << PdfFormDataFormat::Json << QByteArray("{\"a\": 1}");
        QTest::newRow("XML as XFDF") << PdfFormDataFormat::Xfdf << QByteArray("<Fields><a>1</a></Fields>");
        QTest::newRow("broken XML") << PdfFormDataFormat::Xml << QByteArray("<Fields><a>1</Fields>");
    }
    void malformedDataIsRejected()
    {
        QFETCH(PdfFormDataFormat, format);
        QFETCH(QByteArray, data);
        // Set only by a PdfError. An exception of another type is not caught here and fails the
        // test too, so the reader has to report bad input in the library's own type.
        bool rejected = false;
        try {
            pdf::readFormData(data, format);
        } catch (const pdf::PdfError &) {
            rejected = true;
        }
        QVERIFY(rejected);
    }

    void importFillsTheFormFromEachFormat_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("XFDF") << QStringLiteral("XFDF");
        QTest::newRow("JSON") << QStringLiteral("JSON");
        QTest::newRow("XML") << QStringLiteral("XML");
    }
    // Imports through the screen in each format and expects the same field values from all three.
    void importFillsTheFormFromEachFormat()
    {
        QFETCH(QString, option);
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("import_and_export_form_data"));
        QVERIFY(view);
        QVERIFY(buttonNamed(*view, QStringLiteral("Import Form Data")));
        // The XML row leaves the screen's starting choice as it is; the other two choose their
        // format and wait for the rebuild.
        if (option != QLatin1String("XML")) {
            QVERIFY(chooseOption(*view, option));
            QVERIFY(QTest::qWaitFor([&] { return !view->rebuildPending(); }));
        }
        QVERIFY(pressAndWait(*view, QStringLiteral("Import Form Data")));
        const QByteArray bytes = fixture.read(QStringLiteral("form_import.pdf"));
        QCOMPARE(pdf::formValues(bytes), pdf_samples::importDataValues());
        // The name field's appearance shows the new value.
        auto document = pdf::qpdf_helpers::open(bytes);
        // Takes the first widget on the first page as the name field, so the template's order of
        // widgets matters here.
        auto widget =
            QPDFPageDocumentHelper(*document).getAllPages().front().getAnnotations("/Widget").front();
        const auto data = widget.getAppearanceStream("/N").getStreamData(qpdf_dl_generalized);
        const std::string appearance(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
        // The parentheses make this a string in the drawing commands. A field whose value changed
        // but whose appearance was not redrawn would pass the comparison of values above and fail
        // here.
        QVERIFY2(appearance.find("(Simone Okafor)") != std::string::npos, appearance.c_str());
    }

    void exportShowsTheFilledFormsValues_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("title");
        QTest::addColumn<PdfFormDataFormat>("format");
        QTest::newRow("XFDF") << QStringLiteral("XFDF") << QStringLiteral("XFDF Data")
                              << PdfFormDataFormat::Xfdf;
        QTest::newRow("JSON") << QStringLiteral("JSON") << QStringLiteral("JSON Data")
                              << PdfFormDataFormat::Json;
        QTest::newRow("XML") << QStringLiteral("XML") << QStringLiteral("XML Data") << PdfFormDataFormat::Xml;
    }
    // Reads the exported data back from the result dialog with the parser for the chosen format,
    // so the check does not depend on how the text is laid out.
    void exportShowsTheFilledFormsValues()
    {
        QFETCH(QString, option);
        QFETCH(QString, title);
        QFETCH(PdfFormDataFormat, format);
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("import_and_export_form_data"));
        // The process is chosen before the format, and each choice waits for its rebuild, because
        // the next one is looked up among the widgets then shown.
        QVERIFY(chooseOption(*view, QStringLiteral("Export")));
        QVERIFY(QTest::qWaitFor([&] { return !view->rebuildPending(); }));
        QVERIFY(chooseOption(*view, option));
        QVERIFY(QTest::qWaitFor([&] { return !view->rebuildPending(); }));
        QVERIFY(!buttonNamed(*view, QStringLiteral("Import Form Data")));
        QVERIFY(pressAndWait(*view, QStringLiteral("Export Form Data")));
        QDialog *dialog = resultDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), title);
        const PdfFieldValues shown = pdf::readFormData(resultText(dialog).toUtf8(), format);
        const PdfFieldValues &expected = pdf_samples::exportTemplateValues();
        QCOMPARE(asMap(shown), asMap(expected));
        // Exporting only shows the data: the fixture's folder must still hold no file.
        QVERIFY(QDir(fixture.folder.path()).entryList(QDir::Files).isEmpty());
        dialog->close();
        // Back to import restores the label.
        QVERIFY(chooseOption(*view, QStringLiteral("Import")));
        QVERIFY(QTest::qWaitFor([&] { return !view->rebuildPending(); }));
        QVERIFY(buttonNamed(*view, QStringLiteral("Import Form Data")));
    }

    // Choosing Export first decides which template is meant. The saved file must equal the export
    // template's asset byte for byte, so it may not be written anew on the way.
    void viewTemplateSavesTheTemplateOfTheProcess()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("import_and_export_form_data"));
        grabScreens(*view, QStringLiteral("import_and_export_form_data"));
        QVERIFY(chooseOption(*view, QStringLiteral("Export")));
        QVERIFY(QTest::qWaitFor([&] { return !view->rebuildPending(); }));
        QVERIFY(pressAndWait(*view, QStringLiteral("View Template")));
        QCOMPARE(fixture.read(QStringLiteral("form_template.pdf")),
                 pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/export_template.pdf")));
    }

    // Only the name is typed in; the date, state, gender and newsletter values come from what the
    // screen starts with, and have to reach the document as well.
    void formFillingWritesWhatTheScreenHolds()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("form"), {520, 900});
        grabScreens(*view, QStringLiteral("form"));
        QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("formDate"))->text(),
                 QStringLiteral("May 12, 2000"));
        view->findChild<QLineEdit *>(QStringLiteral("formName"))->setText(QStringLiteral("Pia Moreau"));
        QVERIFY(pressAndWait(*view, QStringLiteral("Submit Form")));
        const PdfFieldValues values = pdf::formValues(fixture.read(QStringLiteral("FormFilling.pdf")));
        const QMap<QString, QString> map = asMap(values);
        QCOMPARE(map.value(QStringLiteral("Full Name")), QStringLiteral("Pia Moreau"));
        QCOMPARE(map.value(QStringLiteral("Date of Birth")), QStringLiteral("May 12, 2000"));
        QCOMPARE(map.value(QStringLiteral("State")), QStringLiteral("Alabama"));
        QCOMPARE(map.value(QStringLiteral("Gender")), QStringLiteral("Female"));
        QCOMPARE(map.value(QStringLiteral("Newsletter")), QStringLiteral("Yes"));
    }

    // In the gallery at 760x560, the wheel over the State drop-down without the
    // focus scrolls the page and leaves the state as it was, as in the app;
    // once the drop-down has the focus, the wheel turns it. The document
    // holds the state the drop-down shows.
    void formStateTurnsByTheWheelOnlyWithTheFocus()
    {
        PdfSampleFixture fixture;
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, QStringLiteral("form"), {{760, 560}});
        QVERIFY(view);
        auto *state = view->findChild<QComboBox *>(QStringLiteral("formState"));
        auto *page = view->findChild<QScrollArea *>(QStringLiteral("pdfScreenScroll"));
        QVERIFY(state && page);
        QScrollBar *bar = page->verticalScrollBar();
        // The scroll bar has no range until the page is laid out, and the test needs a page longer
        // than its view.
        QTRY_VERIFY(bar->maximum() > 0);
        auto *name = view->findChild<QLineEdit *>(QStringLiteral("formName"));
        // Puts the focus on another field, so that the drop-down is sure not to have it during the
        // first wheel turns.
        name->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(name->hasFocus());
        // Scrolled down until the drop-down comes into sight at the foot of the
        // page's view, as a reader scrolling down meets it; there is more below.
        bar->setValue(state->mapTo(page->widget(), QPoint(0, state->height())).y() -
                      page->viewport()->height() + 10);
        // With the drop-down's foot at 600 and a view 400 high, the bar was set to 210, which
        // leaves 10 pixels in sight below it. There must be room left to scroll, or the wheel
        // could not show any effect on the page.
        QVERIFY(bar->value() < bar->maximum());
        QVERIFY(page->viewport()->rect().contains(state->mapTo(page->viewport(), state->rect().center())));
        // The position before the wheel turns, to measure the scrolling against.
        const int stood = bar->value();
        for (int notch = 0; notch < 3; ++notch)
            testsupport::wheelOver(state, 1);
        QVERIFY2(bar->value() > stood, "the page scrolls");
        QCOMPARE(state->currentText(), QStringLiteral("Alabama"));
        QVERIFY(!state->hasFocus());
        QVERIFY(testsupport::shoot(&window, QStringLiteral("form_wheel_past_the_state")));
        // Submitting now shows that the document, like the drop-down, kept the state the wheel
        // passed over.
        QVERIFY(pressAndWait(*view, QStringLiteral("Submit Form")));
        QCOMPARE(asMap(pdf::formValues(fixture.read(QStringLiteral("FormFilling.pdf"))))
                     .value(QStringLiteral("State")),
                 QStringLiteral("Alabama"));

        state->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(state->hasFocus());
        page->ensureWidgetVisible(state);
        // Taken after ensureWidgetVisible, which may itself move the page; from here on the bar
        // has to stay still while the wheel turns the drop-down.
        const int held = bar->value();
        for (int notch = 0; notch < 3; ++notch)
            testsupport::wheelOver(state, 1);
        QCOMPARE(state->currentText(), QStringLiteral("California"));
        QCOMPARE(bar->value(), held);
        // The second document has the same file name, so this read must find the new state and not
        // the one saved before.
        QVERIFY(pressAndWait(*view, QStringLiteral("Submit Form")));
        QCOMPARE(asMap(pdf::formValues(fixture.read(QStringLiteral("FormFilling.pdf"))))
                     .value(QStringLiteral("State")),
                 QStringLiteral("California"));
    }

    // Types Japanese, Arabic and Latin letters into one field, then checks both the stored value
    // and the fonts that draw it.
    void formFillingDrawsANameInAnyScript()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("form"), {520, 900});
        const QString name = QStringLiteral("山田 محمد Okafor");
        view->findChild<QLineEdit *>(QStringLiteral("formName"))->setText(name);
        QVERIFY(pressAndWait(*view, QStringLiteral("Submit Form")));
        const QByteArray bytes = fixture.read(QStringLiteral("FormFilling.pdf"));
        QCOMPARE(asMap(pdf::formValues(bytes)).value(QStringLiteral("Full Name")), name);
        // The name field's appearance draws with embedded fonts that can be copied from.
        auto document = pdf::qpdf_helpers::open(bytes);
        QPDFAcroFormDocumentHelper form(*document);
        QStringList fonts;
        for (auto &field : form.getFormFields()) {
            // Only the name field matters here; fonts of other fields would distort the count.
            if (field.getFullyQualifiedName() != "Full Name")
                continue;
            auto resources =
                form.getAnnotationsForField(field).front().getAppearanceStream("/N").getDict().getKey(
                    "/Resources");
            for (auto &[key, font] : resources.getKey("/Font").ditems()) {
                // A font counts only if it is a Type0 font with a map back to Unicode, which
                // copying text relies on, and an embedded TrueType program, which makes the
                // drawing independent of the reader's own fonts.
                if (font.getKey("/Subtype").isNameAndEquals("/Type0") &&
                    font.getKey("/ToUnicode").isStream() &&
                    font.getKey("/DescendantFonts")
                        .getArrayItem(0)
                        .getKey("/FontDescriptor")
                        .getKey("/FontFile2")
                        .isStream())
                    fonts.append(QString::fromStdString(font.getKey("/BaseFont").getName()));
            }
        }
        // Exactly two fonts meet all these conditions; a font in the resources that misses one of
        // them is not counted.
        QCOMPARE(fonts.size(), 2);
        QVERIFY2(!statusLabel(*view).contains(QStringLiteral("No installed font")),
                 qPrintable(statusLabel(*view)));
    }

    // An address in Devanagari: its "@" and dots come from a face that has
    // them, so nothing is drawn as a box and the status names none; the page
    // reads back as typed.
    void formFillingDrawsAnAddressInDevanagari_data()
    {
        // A look gives the window size first, then whether it is dark, then whether it runs right
        // to left. The last row repeats the light look in a small window.
        QTest::addColumn<GalleryLook>("look");
        QTest::newRow("light") << GalleryLook{{1000, 900}};
        QTest::newRow("dark") << GalleryLook{{1000, 900}, true};
        QTest::newRow("right to left") << GalleryLook{{1000, 900}, false, true};
        QTest::newRow("760x560") << GalleryLook{{760, 560}};
    }
    // Submits the name and the address in one gallery look and judges the document four ways:
    // qpdf's check, the glyphs drawn, the fields named in the status, and the text Poppler
    // extracts.
    void formFillingDrawsAnAddressInDevanagari()
    {
        QFETCH(GalleryLook, look);
        PdfSampleFixture fixture;
        sample_gallery::GalleryWindow window;
        SampleView *shown = openInGallery(window, QStringLiteral("form"), look);
        QVERIFY(shown);
        SampleView &view = *shown;
        const QString name = QStringLiteral("अनिता शर्मा"), address = QStringLiteral("अनिता.शर्मा@उदाहरण.भारत");
        view.findChild<QLineEdit *>(QStringLiteral("formName"))->setText(name);
        view.findChild<QLineEdit *>(QStringLiteral("formEmail"))->setText(address);
        QVERIFY(pressAndWait(view, QStringLiteral("Submit Form")));
        // Spaces in the row's tag become underscores for the picture's name, so "right to left"
        // gives form_devanagari_right_to_left.
        testsupport::shoot(
            &window, QStringLiteral("form_devanagari_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
        const QString status = statusLabel(view);
        QVERIFY2(status.startsWith(QStringLiteral("FormFilling.pdf was saved")), qPrintable(status));
        const QByteArray bytes = fixture.read(QStringLiteral("FormFilling.pdf"));
        QString report;
        QVERIFY2(testsupport::qpdfCheckPasses(bytes, report), qPrintable(report));
        // The document must draw no missing glyph and the status must name none. Checking both
        // catches a box that goes unreported as well as a warning without cause.
        QCOMPARE(fieldsDrawingBoxes(bytes), QStringList());
        QCOMPARE(fieldsNamedForBoxes(status), QStringList());
        QString text;
        QVERIFY2(testsupport::popplerText(bytes, text), qPrintable(text));
        // The list is searched for a whole line equal to the typed text; a line with anything
        // added, lost or reordered does not count.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &typed : {name, address})
            QVERIFY2(lines.contains(typed), qPrintable(text));
    }

    // A second reader, which takes each glyph's text from its font's map and
    // not the text a cluster is marked with, finds every letter of the name
    // and the address in any script, and no glyph that reads as nothing.
    void formFillingReadsBackInASecondReader_data()
    {
        // The last row mixes two spellings of the same letter in one name, e followed by the
        // combining mark U+0308 and the single character ë, to see that both can be read back.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("Devanagari") << QStringLiteral("अनिता शर्मा")
                                    << QStringLiteral("अनिता.शर्मा@उदाहरण.भारत");
        QTest::newRow("Tamil") << QStringLiteral("கௌசிக் ராமன்") << QStringLiteral("கௌசிக்@எடுத்துக்காட்டு.இந்தியா");
        QTest::newRow("Bengali") << QStringLiteral("অনিতা শর্মা") << QStringLiteral("অনিতা@উদাহরণ.ভারত");
        QTest::newRow("a letter decomposed and composed")
            << QStringLiteral("Zoe\u0308 Lindgren-Zoë") << QStringLiteral("zoe\u0308@example.com");
    }
    // Saves the name and the address of a row and reads the text with MuPDF in place of Poppler.
    void formFillingReadsBackInASecondReader()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("form"), {520, 900});
        QVERIFY(view);
        view->findChild<QLineEdit *>(QStringLiteral("formName"))->setText(name);
        view->findChild<QLineEdit *>(QStringLiteral("formEmail"))->setText(address);
        QVERIFY(pressAndWait(*view, QStringLiteral("Submit Form")));
        QString text;
        QVERIFY2(testsupport::mupdfText(fixture.read(QStringLiteral("FormFilling.pdf")), text),
                 qPrintable(text));
        // The replacement character marks a glyph for which the reader found no text.
        QVERIFY2(!text.contains(QChar::ReplacementCharacter), qPrintable(text));
        // The comparison is left to aLineHasTheLettersOf and is not the equality of whole lines
        // used with Poppler.
        for (const QString &typed : {name, address})
            QVERIFY2(testsupport::aLineHasTheLettersOf(text, typed),
                     qPrintable(typed + QStringLiteral(" in:\n") + text));
    }

    // Whatever field a character drawn as a box is in, the status names it.
    void formFillingNamesEveryFieldWithABox()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("form"), {520, 900});
        // Archaic kana: no installed face has them.
        view->findChild<QLineEdit *>(QStringLiteral("formName"))->setText(QStringLiteral("अनिता 𛀀"));
        // The missing character stands in the middle of the address, between letters that can be
        // drawn, and another one is put into the date below; each field gets a different
        // character, so the notes can be told apart.
        view->findChild<QLineEdit *>(QStringLiteral("formEmail"))->setText(QStringLiteral("अनिता@𛀁.भारत"));
        view->findChild<QLineEdit *>(QStringLiteral("formDate"))->setText(QStringLiteral("12 𛀂 2000"));
        QVERIFY(pressAndWait(*view, QStringLiteral("Submit Form")));
        const QString status = statusLabel(*view);
        QVERIFY2(status.startsWith(QStringLiteral("FormFilling.pdf was saved")), qPrintable(status));
        // Found in the document's own drawing commands, without regard to what the screen says.
        const QStringList boxed = fieldsDrawingBoxes(fixture.read(QStringLiteral("FormFilling.pdf")));
        // Compared with a fixed list first; otherwise two empty lists would agree below and the
        // test would pass without a single box.
        QCOMPARE(boxed, (QStringList{QStringLiteral("Full Name"), QStringLiteral("E-mail"),
                                     QStringLiteral("Date of Birth")}));
        // The status has to name the same fields in the same order as the form.
        QCOMPARE(fieldsNamedForBoxes(status), boxed);
        // The space after the character belongs to the pattern: it shows that the note names this
        // character alone and not a run of several.
        for (const QString &character : {QStringLiteral("𛀀"), QStringLiteral("𛀁"), QStringLiteral("𛀂")})
            QVERIFY2(status.contains(QStringLiteral("No installed font has %1 ").arg(character)),
                     qPrintable(status));
    }

    void formFillingNamesCharactersNoFontHas_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("right to left") << false << true;
    }
    // Checks the exact wording of the note for a name that is partly drawable, in three gallery
    // looks.
    void formFillingNamesCharactersNoFontHas()
    {
        QFETCH(bool, dark);
        QFETCH(bool, rightToLeft);
        PdfSampleFixture fixture;
        sample_gallery::GalleryWindow window;
        // Size, theme and direction are set before the sample is opened, so that the form is built
        // with them.
        window.resize(1000, 900);
        window.setDark(dark);
        window.setSampleRightToLeft(rightToLeft);
        window.show();
        QVERIFY(window.openSample(QStringLiteral("form")));
        SampleView &view = *window.currentSample();
        // Archaic kana: no installed face has them.
        const QString name = QStringLiteral("Taro 𛀀𛀁");
        view.findChild<QLineEdit *>(QStringLiteral("formName"))->setText(name);
        QVERIFY(pressAndWait(view, QStringLiteral("Submit Form")));
        const QString status = statusLabel(view);
        QVERIFY2(status.contains(QStringLiteral("FormFilling.pdf was saved")), qPrintable(status));
        // Neighbouring characters without a font share one note, which gives both characters and
        // then both code points. The Latin part of the name can be drawn and is not mentioned.
        QVERIFY2(status.contains(QStringLiteral("No installed font has 𛀀𛀁 (U+1B000 U+1B001) of Full Name")),
                 qPrintable(status));
        // The field keeps the name all the same.
        QCOMPARE(asMap(pdf::formValues(fixture.read(QStringLiteral("FormFilling.pdf"))))
                     .value(QStringLiteral("Full Name")),
                 name);
        testsupport::shoot(&window,
                           QStringLiteral("form_undrawn_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    }
};

// Supplies main with an application object for the widgets; the moc output follows because the
// test class is declared in this source file.
QTEST_MAIN(TestPdfFormSamples)
#include "test_pdf_form_samples.moc"

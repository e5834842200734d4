/*
 * Builds the sample PDFs and form data files in memory, so each is made by code at the moment it
 * is wanted. templateMaker turns an asset path into a maker function; calling that function does
 * the work and returns the file's bytes. The makers written out here each start a new document,
 * draw at fixed coordinates on one page and return the result of save(), so they share no state.
 * Two constant value lists tie the form files together: one is written out as XFDF, JSON and XML,
 * the other fills in the export template, and the accessors hand out the same lists.
 */
#include "gallery/samples/pdf/helper/pdf_templates.h"

#include "gallery/samples/pdf/book_content.h"
#include "gallery/samples/pdf/digital_signature.h"
#include "gallery/samples/pdf/header_and_footer.h"

#include "pdf/pdf_form.h"
#include "pdf/pdf_layout.h"
#include "pdf/pdf_signature.h"

#include <QHash>

namespace pdf_samples {

namespace {

using namespace pdf;

PdfFont helvetica(double size, PdfFontStyle style = PdfFontStyle::Regular)
{
    return PdfFont::standard(PdfFontFamily::Helvetica, size, style);
}

// A page of the book whose shapes the annotations sample marks: the
// "Introduction" heading (underlined by the line), a passage on usage (boxed by
// the rectangle), the chapter heading (inside the polygon) and the page number
// (circled by the ellipse).
QByteArray annotationTemplate()
{
    // The coordinates below are a contract with the annotations sample, whose shapes are placed
    // over these texts. Move a text here and its shape marks empty paper, so change both together.
    PdfDocument document;
    PdfPage &page = document.addPage();
    PdfGraphics &graphics = page.graphics();
    const book_content::Book &book = book_content::book();
    graphics.drawString(book.title, helvetica(10), PdfBrush{{120, 120, 120}}, {0, 0, 515, 20},
                        {PdfTextAlignment::Right, PdfVerticalAlignment::Top});
    graphics.drawString(QStringLiteral("Introduction"), helvetica(24), PdfBrush::black(), {20, 64, 300, 30});
    // left(430) takes at most 430 characters and may cut within a word; the dots are added even
    // when the introduction is shorter than that.
    PdfTextElement(book.introduction.left(430) + QStringLiteral("..."), helvetica(11), PdfBrush::black(),
                   {PdfTextAlignment::Justify, PdfVerticalAlignment::Top})
        .draw(page, {20, 105, 470, 100});
    PdfTextElement(
        QStringLiteral("Usage: documents are exchanged as PDF because every reader shows them the same "
                       "way. A file can be signed, encrypted, filled in as a form, archived for the long "
                       "term as PDF/A and searched for its text, and each of these uses is described by "
                       "the standard so that files made by one program are read by all the others."),
        helvetica(11), PdfBrush::black(), {PdfTextAlignment::Justify, PdfVerticalAlignment::Top})
        .draw(page, {25, 225, 470, 80});
    // The heading is centred both ways in a box from x 43 to 492 and y 457 to 482, so it keeps its
    // middle at (267.5, 469.5) whatever the font's measurements are.
    graphics.drawString(QStringLiteral("Chapter 1 Conceptual Overview"), helvetica(20), PdfBrush::black(),
                        {43, 457, 449, 25}, {PdfTextAlignment::Center, PdfVerticalAlignment::Middle});
    PdfTextElement(book.chapter, helvetica(11), PdfBrush::black(),
                   {PdfTextAlignment::Justify, PdfVerticalAlignment::Top})
        .draw(page, {20, 510, 470, 200});
    // Centring in the box from (435, 745) to (509, 761) puts the digit's middle near (472, 753),
    // the point a shape round it has to share.
    graphics.drawString(QStringLiteral("1"), helvetica(12), PdfBrush::black(), {435, 745, 74, 16},
                        {PdfTextAlignment::Center, PdfVerticalAlignment::Middle});
    return document.save();
}

// A one-page credit card statement with demo figures.
QByteArray creditCardStatement()
{
    PdfDocument document;
    PdfPage &page = document.addPage();
    PdfGraphics &graphics = page.graphics();
    const PdfBrush band{{36, 64, 120}};
    graphics.drawRectangle(nullptr, &band, {0, 0, 515, 70});
    graphics.drawString(QStringLiteral("Credit Card Statement"), helvetica(22), PdfBrush::white(),
                        {20, 0, 400, 70}, {PdfTextAlignment::Left, PdfVerticalAlignment::Middle});
    // The box starts at 0 but ends at x 495, which is also the right edge of the table below (20 +
    // 475), so the bank's name and the amounts line up.
    graphics.drawString(QStringLiteral("Lantern Street Bank"), helvetica(11, PdfFontStyle::Bold),
                        PdfBrush::white(), {0, 0, 495, 70},
                        {PdfTextAlignment::Right, PdfVerticalAlignment::Middle});
    PdfTextElement(
        QStringLiteral("Card holder: Jonas Berg\r\nCard number: XXXX XXXX XXXX 4821\r\nStatement date: "
                       "November 30, 2026\r\nPayment due: December 21, 2026"),
        helvetica(11))
        .draw(page, {20, 90, 300, 0});
    // The column count, the titles, the values of each row and both loops to 4 have to agree. A
    // new column means changing all of them, and the index of the amount column further down.
    PdfGrid grid(4);
    PdfGridRow &header = grid.addHeaderRow();
    const QStringList titles{QStringLiteral("Date"), QStringLiteral("Description"),
                             QStringLiteral("Reference"), QStringLiteral("Amount")};
    for (int i = 0; i < 4; ++i)
        header.cells[size_t(i)].value = titles[i];
    // The amounts are plain strings and nothing adds them up. The balance printed below the table
    // is their sum worked out by hand: 38.40 + 62.00 + 91.25 + 24.00 - 150.00 + 129.99 = 195.64.
    // Change a row and that text has to be changed as well.
    const QList<QStringList> rows{
        {QStringLiteral("Nov 02"), QStringLiteral("Harbour Books"), QStringLiteral("742118"),
         QStringLiteral("38.40")},
        {QStringLiteral("Nov 05"), QStringLiteral("City Transit Pass"), QStringLiteral("742301"),
         QStringLiteral("62.00")},
        {QStringLiteral("Nov 11"), QStringLiteral("Green Grocer"), QStringLiteral("743077"),
         QStringLiteral("91.25")},
        {QStringLiteral("Nov 17"), QStringLiteral("Cinema Nord"), QStringLiteral("743562"),
         QStringLiteral("24.00")},
        {QStringLiteral("Nov 24"), QStringLiteral("Payment - thank you"), QStringLiteral("744010"),
         QStringLiteral("-150.00")},
        {QStringLiteral("Nov 28"), QStringLiteral("Mountain Outfitters"), QStringLiteral("744388"),
         QStringLiteral("129.99")},
    };
    for (const QStringList &values : rows) {
        PdfGridRow &row = grid.addRow();
        for (int i = 0; i < 4; ++i) {
            row.cells[size_t(i)].value = values[i];
            row.cells[size_t(i)].style.cellPadding = PdfPaddings::all(5);
        }
        // Column 3 is the amount. With two decimals in each value, right alignment brings the
        // decimal points under each other, the negative payment included.
        row.cells[3].stringFormat.alignment = PdfTextAlignment::Right;
    }
    // The header row is not part of the loop over the data rows, so it gets its padding here;
    // without it the titles would not line up with the values under them.
    for (PdfGridCell &cell : header.cells)
        cell.style.cellPadding = PdfPaddings::all(5);
    grid.font = helvetica(10);
    grid.builtInStyle = PdfGridBuiltInStyle::ListTable4Accent5;
    // The grid is drawn only after its cells, font and style are set. The result tells where the
    // table ended, which the balance line needs.
    const PdfLayoutResult table = grid.draw(page, {20, 190, 475, 0});
    // Placed 15 below the table's real bottom edge, so it moves along when rows are added or the
    // padding changes. It has the table's left edge and width, so the text ends at the table's
    // right edge.
    graphics.drawString(QStringLiteral("New balance: 195.64"), helvetica(12, PdfFontStyle::Bold),
                        PdfBrush::black(), {20, table.bounds.bottom() + 15, 475, 20},
                        {PdfTextAlignment::Right, PdfVerticalAlignment::Top});
    return document.save();
}

// The choices of the State drop-down. The states used in the two value lists, Colorado and Texas,
// have to be among them.
const QStringList kStates{QStringLiteral("Alabama"),    QStringLiteral("Alaska"),   QStringLiteral("Arizona"),
                          QStringLiteral("California"), QStringLiteral("Colorado"), QStringLiteral("Florida"),
                          QStringLiteral("Hawaii"),     QStringLiteral("New York"), QStringLiteral("Texas")};

// A one-page registration form; values fills it in (empty: a blank form).
QByteArray registrationForm(const PdfFieldValues &values)
{
    PdfDocument document;
    PdfPage &page = document.addPage();
    PdfGraphics &graphics = page.graphics();
    const PdfBrush band{{0, 116, 227}};
    graphics.drawRectangle(nullptr, &band, {0, 0, 515, 60});
    graphics.drawString(QStringLiteral("Course Registration Form"), helvetica(22), PdfBrush::white(),
                        {20, 0, 475, 60}, {PdfTextAlignment::Left, PdfVerticalAlignment::Middle});
    // Finds a field's value by exact, case-sensitive name; the first match wins. A name that is
    // not in the list gives a null string, which is how an empty list leads to a blank form.
    auto valueOf = [&](const QString &name) {
        for (const auto &[key, value] : values) {
            if (key == name)
                return value;
        }
        return QString();
    };
    // One line of the form. The label is both the printed text and the name of the field, so
    // renaming it also breaks the match with the keys of the value lists. The items are filled for
    // drop-downs only.
    struct Row {
        QString label;
        PdfFormField::Kind kind;
        QStringList items;
    };
    const QList<Row> rows{{QStringLiteral("Full Name"), PdfFormField::Kind::Text, {}},
                          {QStringLiteral("E-mail"), PdfFormField::Kind::Text, {}},
                          {QStringLiteral("Date of Birth"), PdfFormField::Kind::Text, {}},
                          {QStringLiteral("Gender"),
                           PdfFormField::Kind::ComboBox,
                           {QStringLiteral("Female"), QStringLiteral("Male"), QStringLiteral("Other")}},
                          {QStringLiteral("State"), PdfFormField::Kind::ComboBox, kStates},
                          {QStringLiteral("Address"), PdfFormField::Kind::Text, {}},
                          {QStringLiteral("Newsletter"), PdfFormField::Kind::CheckBox, {}}};
    // Rows are 45 apart: the seven labels start at y 100, 145, 190, 235, 280, 325 and 370.
    double y = 100;
    for (const Row &row : rows) {
        graphics.drawString(row.label, helvetica(12, PdfFontStyle::Bold), PdfBrush::black(), {20, y, 140, 24},
                            {PdfTextAlignment::Left, PdfVerticalAlignment::Middle});
        PdfFormField field;
        field.kind = row.kind;
        field.name = row.label;
        field.items = row.items;
        // The check box is a square of 20 in a row 24 high, so it is moved down by 2 to sit level
        // with its label.
        field.bounds =
            row.kind == PdfFormField::Kind::CheckBox ? QRectF(170, y + 2, 20, 20) : QRectF(170, y, 300, 24);
        field.value = valueOf(row.label);
        // A check box without a value is given the explicit state Off, the same word the export
        // values use for one that is not ticked. Other kinds of field keep the empty string.
        if (row.kind == PdfFormField::Kind::CheckBox && field.value.isEmpty())
            field.value = QStringLiteral("Off");
        page.addField(field);
        y += 45;
    }
    // The loop has already moved y past the last row, to 415, so y - 45 is 370, the Newsletter
    // row. The text starts at x 200, 10 to the right of the box that ends at 190. This works only
    // while Newsletter stays the last row.
    graphics.drawString(QStringLiteral("Send me news about new courses."), helvetica(11), PdfBrush::black(),
                        {200, y - 45, 300, 24}, {PdfTextAlignment::Left, PdfVerticalAlignment::Middle});
    return document.save();
}

// The keys repeat the labels of the registration form letter by letter, since fields are matched
// by name. Gender and State must be choices of their drop-downs, and Newsletter takes Yes or Off.
const PdfFieldValues kImportValues{{QStringLiteral("Full Name"), QStringLiteral("Simone Okafor")},
                                   {QStringLiteral("E-mail"), QStringLiteral("simone.okafor@example.com")},
                                   {QStringLiteral("Date of Birth"), QStringLiteral("March 3, 1991")},
                                   {QStringLiteral("Gender"), QStringLiteral("Female")},
                                   {QStringLiteral("State"), QStringLiteral("Colorado")},
                                   {QStringLiteral("Address"), QStringLiteral("12 Pine Street, Denver")},
                                   {QStringLiteral("Newsletter"), QStringLiteral("Yes")}};

// A different person from the import list in every field, so it shows at once which of the two
// lists a form was filled from.
const PdfFieldValues kExportValues{{QStringLiteral("Full Name"), QStringLiteral("Henrik Dahl")},
                                   {QStringLiteral("E-mail"), QStringLiteral("henrik.dahl@example.com")},
                                   {QStringLiteral("Date of Birth"), QStringLiteral("July 21, 1987")},
                                   {QStringLiteral("Gender"), QStringLiteral("Male")},
                                   {QStringLiteral("State"), QStringLiteral("Texas")},
                                   {QStringLiteral("Address"), QStringLiteral("480 Elm Avenue, Austin")},
                                   {QStringLiteral("Newsletter"), QStringLiteral("Off")}};

// An agreement with six filled fields and, seventh, an empty signature field.
QByteArray signatureTemplate()
{
    PdfDocument document;
    PdfPage &page = document.addPage();
    PdfGraphics &graphics = page.graphics();
    graphics.drawString(QStringLiteral("Service Agreement"), helvetica(24, PdfFontStyle::Bold),
                        PdfBrush::black(), {0, 10, 515, 40},
                        {PdfTextAlignment::Center, PdfVerticalAlignment::Middle});
    PdfTextElement(
        QStringLiteral("The customer named below orders the maintenance service for the building at the "
                       "address given, under the terms attached. The document is signed by the service "
                       "provider's author."),
        helvetica(12), PdfBrush::black(), {PdfTextAlignment::Justify, PdfVerticalAlignment::Top})
        .draw(page, {20, 70, 475, 0});
    // Each label also names its text field. The five rows take y 150 to 310 in steps of 40, which
    // leaves y at 350 for the check box.
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("Customer"), QStringLiteral("Harbour View Towers")},
        {QStringLiteral("Contact"), QStringLiteral("Ingrid Sato")},
        {QStringLiteral("Address"), QStringLiteral("1 Quay Road, Honolulu")},
        {QStringLiteral("Start Date"), QStringLiteral("January 1, 2027")},
        {QStringLiteral("Term"), QStringLiteral("12 months")}};
    double y = 150;
    for (const auto &[label, value] : rows) {
        graphics.drawString(label, helvetica(12, PdfFontStyle::Bold), PdfBrush::black(), {20, y, 140, 24},
                            {PdfTextAlignment::Left, PdfVerticalAlignment::Middle});
        // The initialiser goes by position: kind, name, bounds, value, items. The value comes
        // before the items here, although the registration form assigns them the other way round
        // by member name.
        page.addField({PdfFormField::Kind::Text, label, QRectF(170, y, 300, 24), value, {}, 11});
        y += 40;
    }
    graphics.drawString(QStringLiteral("Terms accepted"), helvetica(12, PdfFontStyle::Bold),
                        PdfBrush::black(), {20, y, 140, 24},
                        {PdfTextAlignment::Left, PdfVerticalAlignment::Middle});
    // The field is named Accepted while the page prints "Terms accepted", so code that looks the
    // field up has to use the shorter name.
    page.addField({PdfFormField::Kind::CheckBox,
                   QStringLiteral("Accepted"),
                   QRectF(170, y + 2, 20, 20),
                   QStringLiteral("Yes"),
                   {},
                   11});
    y += 60;
    graphics.drawString(QStringLiteral("Signature:"), helvetica(12, PdfFontStyle::Bold), PdfBrush::black(),
                        {20, y, 140, 24}, {PdfTextAlignment::Left, PdfVerticalAlignment::Middle});
    // Keep this field last: five text fields and the check box come before it, which makes it the
    // seventh. Its value stays empty because it is there to be signed later. The box runs from y
    // 410 to 470.
    page.addField(
        {PdfFormField::Kind::Signature, QStringLiteral("Signature"), QRectF(170, y, 240, 60), {}, {}, 11});
    return document.save();
}

} // namespace

// The header declares the return type as a QList of string pairs, so PdfFieldValues has to remain
// an alias of exactly that type. The reference stays valid until the program ends.
const PdfFieldValues &importDataValues()
{
    return kImportValues;
}

const PdfFieldValues &exportTemplateValues()
{
    return kExportValues;
}

std::function<QByteArray()> templateMaker(const QString &path)
{
    // Built once, on the first call, and only read afterwards. It stores functions, not bytes, so
    // looking up a path draws nothing, and each call of a maker does its work again.
    static const QHash<QString, std::function<QByteArray()>> table{
        {QStringLiteral("assets/pdf/pdf_explained.pdf"), [] { return header_and_footer::makeBook(); }},
        {QStringLiteral("assets/pdf/annotation_template.pdf"), annotationTemplate},
        {QStringLiteral("assets/pdf/credit_card_statement.pdf"), creditCardStatement},
        {QStringLiteral("assets/pdf/form_template.pdf"), [] { return registrationForm({}); }},
        {QStringLiteral("assets/pdf/export_template.pdf"), [] { return registrationForm(kExportValues); }},
        {QStringLiteral("assets/pdf/import_data.xfdf"),
         [] { return writeFormData(kImportValues, PdfFormDataFormat::Xfdf); }},
        {QStringLiteral("assets/pdf/import_data.json"),
         [] { return writeFormData(kImportValues, PdfFormDataFormat::Json); }},
        {QStringLiteral("assets/pdf/import_data.xml"),
         [] { return writeFormData(kImportValues, PdfFormDataFormat::Xml); }},
        {QStringLiteral("assets/pdf/digital_signature_template.pdf"), signatureTemplate},
        // A throwaway certificate made on first use, protected by the demo password.
        {QStringLiteral("assets/pdf/certificate.pfx"),
         [] {
             // The password comes from the digital signature sample's own constant instead of a
             // second copy here, so the file and the code that opens it cannot drift apart.
             return createDemoPkcs12(QStringLiteral("Brevalo Demo Signer"),
                                     QStringLiteral("Brevalo Demo Authority"),
                                     QString::fromLatin1(digital_signature::kDemoCertificatePassword));
         }},
    };
    // An unknown path gives a default-constructed std::function. Calling that throws
    // std::bad_function_call, so test the result first.
    return table.value(path);
}

} // namespace pdf_samples

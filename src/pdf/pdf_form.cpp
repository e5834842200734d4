/*
 * Reads and sets the values of a PDF's form fields through qpdf, and converts them to and from
 * XFDF, JSON and XML. A list of name and value pairs joins the two halves: formValues makes it
 * from a document and writeFormData turns it into bytes, while readFormData makes it from bytes
 * and fillFormReporting matches it by name against the fields. exportFormData and importFormData
 * chain these steps. A function that takes a document opens it from its bytes, so no state is kept
 * between calls.
 */
#include "pdf/pdf_form.h"

#include "pdf/pdf_field_text.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_qpdf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

namespace pdf {

namespace {

// Reading and filling both ask this, so a field that is left out of an export cannot be set by an
// import either.
bool carriesData(QPDFFormFieldObjectHelper &field)
{
    const std::string type = field.getFieldType();
    if (type == "/Sig")
        return false;
    return !field.isPushbutton();
}

QString valueOf(QPDFFormFieldObjectHelper &field)
{
    // getValueAsString reads text values only; a check box holds a name.
    QPDFObjectHandle raw = field.getValue();
    // A PDF name comes with its slash, which mid(1) drops: /Choice1 reads as Choice1.
    // fillFormReporting puts the slash back for a radio button.
    QString value = raw.isName() ? QString::fromStdString(raw.getName()).mid(1)
                                 : QString::fromStdString(field.getValueAsString());
    // A check box without a value must read as unticked, not as an empty text.
    if (field.isCheckbox() && value.isEmpty())
        value = QStringLiteral("Off");
    return value;
}

// XML element names cannot hold every character a field name may: the others
// are written as _xHHHH_.
QString encodeName(const QString &name)
{
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool letter = c.isLetter() || c == QLatin1Char('_');
        // A digit, hyphen or dot may stand in an XML name but not begin it, hence i > 0: "1st
        // Name" becomes _x0031_st_x0020_Name. A character of two UTF-16 units becomes two escapes,
        // which decodeName joins again.
        const bool allowed =
            letter || (i > 0 && (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')));
        out += allowed ? QString(c)
                       : QStringLiteral("_x") +
                             QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toUpper() +
                             QLatin1Char('_');
    }
    return out;
}

QString decodeName(const QString &name)
{
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        // An escape is seven characters: _x, four hex digits and _. The length test must come
        // before name[i + 6], or a name that ends in a cut-off escape would be read past its end.
        if (name.mid(i, 2) == QLatin1String("_x") && i + 7 <= name.size() &&
            name[i + 6] == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = name.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                // Six here and one from the loop. Where the four characters are not hex, the text
                // is kept as it stands.
                i += 6;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

QByteArray jsonString(const QString &text)
{
    // QJsonDocument escapes one value correctly; the object is written by hand
    // to keep the form's order.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // The compact array is ["Ann"]; without its first and last byte the quoted, escaped value is
    // left.
    return array.mid(1, array.size() - 2);
}

} // namespace

PdfFieldValues formValues(const QByteArray &document)
{
    auto q = qpdf_helpers::open(document);
    PdfFieldValues values;
    try {
        QPDFAcroFormDocumentHelper form(*q);
        for (auto &field : form.getFormFields()) {
            if (carriesData(field))
                values.append({QString::fromStdString(field.getFullyQualifiedName()), valueOf(field)});
        }
    } catch (const std::exception &error) {
        throw PdfError(std::string("the form cannot be read: ") + error.what());
    }
    return values;
}

QByteArray fillForm(const QByteArray &document, const PdfFieldValues &values)
{
    return fillFormReporting(document, values).document;
}

PdfFilledForm fillFormReporting(const QByteArray &document, const PdfFieldValues &values,
                                const PdfFieldFonts &fonts)
{
    auto q = qpdf_helpers::open(document);
    PdfFilledForm filled;
    try {
        QPDFAcroFormDocumentHelper form(*q);
        for (auto &field : form.getFormFields()) {
            if (!carriesData(field))
                continue;
            const QString name = QString::fromStdString(field.getFullyQualifiedName());
            // The loop goes on after a match, so of two values with the same name the later one
            // stands. For a check box, a text other than "Off" or the empty one ticks it: "1" does
            // as well as "Yes".
            for (const auto &[key, value] : values) {
                if (key != name)
                    continue;
                // A name sets a check box or radio button with its widgets' states.
                if (field.isCheckbox())
                    field.setV(QPDFObjectHandle::newName(
                        value != QLatin1String("Off") && !value.isEmpty() ? "/Yes" : "/Off"));
                else if (field.isRadioButton())
                    field.setV(QPDFObjectHandle::newName("/" + value.toStdString()));
                else
                    field.setV(value.toStdString());
            }
        }
        // Must be read before the next call, which clears the flag once the appearances are made.
        // setV raises it for text values; while it is down, the existing appearances stay and the
        // text pass is skipped.
        const bool madeAnew = form.getNeedAppearances();
        form.generateAppearancesIfNeeded();
        if (madeAnew)
            filled.undrawn = drawTextsBeyondWindows1252(*q, fonts);
    } catch (const PdfError &) {
        // Passed on unchanged, without the prefix that the next handler adds.
        throw;
    } catch (const std::exception &error) {
        throw PdfError(std::string("the form cannot be filled: ") + error.what());
    }
    filled.document = qpdf_helpers::write(*q);
    return filled;
}

QByteArray writeFormData(const PdfFieldValues &values, PdfFormDataFormat format)
{
    QByteArray out;
    switch (format) {
    case PdfFormDataFormat::Json: {
        out = "{";
        // The separator goes before each pair but the first, so no comma trails. An empty list
        // gives {}.
        for (int i = 0; i < values.size(); ++i)
            out += QByteArray(i ? ",\n" : "\n") + "  " + jsonString(values[i].first) + ": " +
                   jsonString(values[i].second);
        out += values.isEmpty() ? "}" : "\n}";
        return out;
    }
    case PdfFormDataFormat::Xfdf:
    case PdfFormDataFormat::Xml: {
        QXmlStreamWriter writer(&out);
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        if (format == PdfFormDataFormat::Xfdf) {
            writer.writeStartElement(QStringLiteral("xfdf"));
            writer.writeDefaultNamespace(QStringLiteral("http://ns.adobe.com/xfdf/"));
            writer.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            writer.writeStartElement(QStringLiteral("fields"));
            for (const auto &[name, value] : values) {
                writer.writeStartElement(QStringLiteral("field"));
                writer.writeAttribute(QStringLiteral("name"), name);
                writer.writeTextElement(QStringLiteral("value"), value);
                writer.writeEndElement();
            }
            writer.writeEndElement();
        } else {
            writer.writeStartElement(QStringLiteral("Fields"));
            for (const auto &[name, value] : values)
                writer.writeTextElement(encodeName(name), value);
        }
        // Closes the root element of either format; the XFDF branch has already closed its inner
        // fields element.
        writer.writeEndElement();
        writer.writeEndDocument();
        return out;
    }
    }
    return out;
}

QByteArray exportFormData(const QByteArray &document, PdfFormDataFormat format)
{
    return writeFormData(formValues(document), format);
}

PdfFieldValues readFormData(const QByteArray &data, PdfFormDataFormat format)
{
    PdfFieldValues values;
    if (format == PdfFormDataFormat::Json) {
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(data, &error);
        if (error.error != QJsonParseError::NoError || !json.isObject())
            throw PdfError("the form data is not a JSON object");
        const QJsonObject object = json.object();
        // QJsonObject walks its keys in sorted order, so the order writeFormData wrote is lost
        // here. Filling goes by name and does not depend on it.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isString())
                throw PdfError("the JSON value of " + it.key().toStdString() + " is not a text");
            values.append({it.key(), it.value().toString()});
        }
        return values;
    }
    QXmlStreamReader reader(data);
    const bool xfdf = format == PdfFormDataFormat::Xfdf;
    // name() is the local name, so a root with a namespace prefix passes too. Empty data fails
    // here, as it has no start element.
    if (!reader.readNextStartElement() ||
        reader.name() != (xfdf ? QLatin1String("xfdf") : QLatin1String("Fields")))
        throw PdfError(xfdf ? "the form data is not XFDF" : "the form data is not a Fields document");
    if (xfdf) {
        QString name;
        // Visits each token whatever its nesting. A value is paired with the field opened last,
        // and a field without a value element gives no entry.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("field"))
                name = reader.attributes().value(QStringLiteral("name")).toString();
            else if (reader.isStartElement() && reader.name() == QLatin1String("value"))
                values.append({name, reader.readElementText()});
        }
    } else {
        // readElementText consumes an element up to its end tag, so the next call finds its
        // sibling, or returns false at the end of Fields.
        while (reader.readNextStartElement())
            values.append({decodeName(reader.name().toString()), reader.readElementText()});
    }
    // The reader does not throw; the loops above just end at an error. Without this check, data
    // cut off in the middle would pass as a shorter list.
    if (reader.hasError())
        throw PdfError("the form data is not well-formed XML: " + reader.errorString().toStdString());
    return values;
}

QByteArray importFormData(const QByteArray &document, const QByteArray &data, PdfFormDataFormat format)
{
    // The data is parsed before the document is opened, so unusable data is what gets reported
    // first.
    return fillForm(document, readFormData(data, format));
}

} // namespace pdf

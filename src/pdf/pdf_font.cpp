/*
 * Supplies the metrics behind PdfFont and measures text with them. A font is a size together with
 * a shared face, which comes either from a bundled metric file, read once and cached, or from
 * TrueType data. Widths are stored per Windows-1252 code in thousandths of the size, so encode is
 * the link between a string and its widths. Text that this encoding cannot hold is measured by
 * shaping it with the face's Unicode files instead, and encodes decides which of the two ways
 * applies.
 */
#include "pdf/pdf_font.h"

#include "pdf/pdf_shaped_text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRawFont>

#include <cmath>
#include <optional>

namespace pdf {

namespace {

// Unicode of the Windows-1252 codes 0x80..0x9F; 0 where the code is unused.
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The reverse of what encode does for one character. Outside 0x80 to 0x9F a code equals its
// Unicode value; inside, the table decides, so 0x80 gives U+20AC and the unused 0x81 gives 0.
char16_t unicodeOf(int code)
{
    if (code >= 0x80 && code < 0xA0)
        return kCp1252High[code - 0x80];
    return char16_t(code);
}

// Glyph names of the WinAnsi codes, as the metric files name them.
const QHash<QByteArray, int> &glyphCodes()
{
    // Built on the first call and shared from then on; the initialisation of a local static is
    // thread-safe.
    static const QHash<QByteArray, int> codes = [] {
        // Consecutive from code 32, so the order matters: "A" is at index 33 and gets code 65.
        // Leaving out or adding a name would shift every width after it.
        static const char *const ascii[] = {"space",       "exclam",
                                            "quotedbl",    "numbersign",
                                            "dollar",      "percent",
                                            "ampersand",   "quotesingle",
                                            "parenleft",   "parenright",
                                            "asterisk",    "plus",
                                            "comma",       "hyphen",
                                            "period",      "slash",
                                            "zero",        "one",
                                            "two",         "three",
                                            "four",        "five",
                                            "six",         "seven",
                                            "eight",       "nine",
                                            "colon",       "semicolon",
                                            "less",        "equal",
                                            "greater",     "question",
                                            "at",          "A",
                                            "B",           "C",
                                            "D",           "E",
                                            "F",           "G",
                                            "H",           "I",
                                            "J",           "K",
                                            "L",           "M",
                                            "N",           "O",
                                            "P",           "Q",
                                            "R",           "S",
                                            "T",           "U",
                                            "V",           "W",
                                            "X",           "Y",
                                            "Z",           "bracketleft",
                                            "backslash",   "bracketright",
                                            "asciicircum", "underscore",
                                            "grave",       "a",
                                            "b",           "c",
                                            "d",           "e",
                                            "f",           "g",
                                            "h",           "i",
                                            "j",           "k",
                                            "l",           "m",
                                            "n",           "o",
                                            "p",           "q",
                                            "r",           "s",
                                            "t",           "u",
                                            "v",           "w",
                                            "x",           "y",
                                            "z",           "braceleft",
                                            "bar",         "braceright",
                                            "asciitilde"};
        // Consecutive from code 0x80, with a null pointer for each unused code so that the names
        // after it keep their places: "Euro" is 0x80 and "quotesinglbase" 0x82.
        static const char *const high[] = {"Euro",
                                           nullptr,
                                           "quotesinglbase",
                                           "florin",
                                           "quotedblbase",
                                           "ellipsis",
                                           "dagger",
                                           "daggerdbl",
                                           "circumflex",
                                           "perthousand",
                                           "Scaron",
                                           "guilsinglleft",
                                           "OE",
                                           nullptr,
                                           "Zcaron",
                                           nullptr,
                                           nullptr,
                                           "quoteleft",
                                           "quoteright",
                                           "quotedblleft",
                                           "quotedblright",
                                           "bullet",
                                           "endash",
                                           "emdash",
                                           "tilde",
                                           "trademark",
                                           "scaron",
                                           "guilsinglright",
                                           "oe",
                                           nullptr,
                                           "zcaron",
                                           "Ydieresis",
                                           "space",
                                           "exclamdown",
                                           "cent",
                                           "sterling",
                                           "currency",
                                           "yen",
                                           "brokenbar",
                                           "section",
                                           "dieresis",
                                           "copyright",
                                           "ordfeminine",
                                           "guillemotleft",
                                           "logicalnot",
                                           "hyphen",
                                           "registered",
                                           "macron",
                                           "degree",
                                           "plusminus",
                                           "twosuperior",
                                           "threesuperior",
                                           "acute",
                                           "mu",
                                           "paragraph",
                                           "periodcentered",
                                           "cedilla",
                                           "onesuperior",
                                           "ordmasculine",
                                           "guillemotright",
                                           "onequarter",
                                           "onehalf",
                                           "threequarters",
                                           "questiondown",
                                           "Agrave",
                                           "Aacute",
                                           "Acircumflex",
                                           "Atilde",
                                           "Adieresis",
                                           "Aring",
                                           "AE",
                                           "Ccedilla",
                                           "Egrave",
                                           "Eacute",
                                           "Ecircumflex",
                                           "Edieresis",
                                           "Igrave",
                                           "Iacute",
                                           "Icircumflex",
                                           "Idieresis",
                                           "Eth",
                                           "Ntilde",
                                           "Ograve",
                                           "Oacute",
                                           "Ocircumflex",
                                           "Otilde",
                                           "Odieresis",
                                           "multiply",
                                           "Oslash",
                                           "Ugrave",
                                           "Uacute",
                                           "Ucircumflex",
                                           "Udieresis",
                                           "Yacute",
                                           "Thorn",
                                           "germandbls",
                                           "agrave",
                                           "aacute",
                                           "acircumflex",
                                           "atilde",
                                           "adieresis",
                                           "aring",
                                           "ae",
                                           "ccedilla",
                                           "egrave",
                                           "eacute",
                                           "ecircumflex",
                                           "edieresis",
                                           "igrave",
                                           "iacute",
                                           "icircumflex",
                                           "idieresis",
                                           "eth",
                                           "ntilde",
                                           "ograve",
                                           "oacute",
                                           "ocircumflex",
                                           "otilde",
                                           "odieresis",
                                           "divide",
                                           "oslash",
                                           "ugrave",
                                           "uacute",
                                           "ucircumflex",
                                           "udieresis",
                                           "yacute",
                                           "thorn",
                                           "ydieresis"};
        QHash<QByteArray, int> map;
        for (int i = 0; i < int(std::size(ascii)); ++i)
            map.insert(ascii[i], 32 + i);
        for (int i = 0; i < int(std::size(high)); ++i) {
            // A name keeps its first code. "space" occurs again at 0xA0 but stays at 32, which is
            // why readMetrics copies that width to 0xA0 itself.
            if (high[i] && !map.contains(high[i]))
                map.insert(high[i], 0x80 + i);
        }
        return map;
    }();
    return codes;
}

// Reads an AFM file line by line, taking the widths from the character lines and the vertical
// metrics from the header lines. Character lines are matched by glyph name and not by their own
// code, because that code follows the font's built-in encoding rather than Windows-1252. Throws
// PdfError when the resource cannot be opened.
std::shared_ptr<PdfFontFace> readMetrics(const QString &resource, const QByteArray &baseName, bool bold)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw PdfError("the metrics of " + baseName.toStdString() + " cannot be read");
    auto face = std::make_shared<PdfFontFace>();
    face->baseName = baseName;
    face->bold = bold;
    const auto &codes = glyphCodes();
    // Remembered during the reading, since whether they are needed is known only at the end of the
    // file.
    std::optional<double> topOfD;
    std::optional<double> bottomOfP;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // A character line looks like "C 65 ; WX 722 ; N A ; B 16 0 706 718 ;". The space after
        // the C keeps "CapHeight" lines out of this branch.
        if (line.startsWith("C ")) {
            double width = 0;
            QByteArray name;
            QList<QByteArray> box;
            for (const QByteArray &part : line.split(';')) {
                const QByteArray item = part.trimmed();
                if (item.startsWith("WX "))
                    width = item.mid(3).trimmed().toDouble();
                else if (item.startsWith("N "))
                    name = item.mid(2).trimmed();
                else if (item.startsWith("B "))
                    box = item.mid(2).simplified().split(' ');
            }
            // A box holds left, bottom, right and top, so index 3 is the top of "d" and index 1
            // the bottom of "p".
            if (box.size() == 4 && name == "d")
                topOfD = box[3].toDouble();
            else if (box.size() == 4 && name == "p")
                bottomOfP = box[1].toDouble();
            // Glyphs without a Windows-1252 code are passed over; the file may name many more than
            // the table holds.
            const auto code = codes.constFind(name);
            if (code != codes.constEnd())
                face->widths[size_t(code.value())] = width;
        } else if (line.startsWith("Ascender ")) {
            face->ascent = line.mid(9).toDouble();
        } else if (line.startsWith("Descender ")) {
            face->descent = line.mid(10).toDouble();
        } else if (line.startsWith("CapHeight ")) {
            face->capHeight = line.mid(10).toDouble();
        } else if (line.startsWith("FontBBox ")) {
            // In the same order as a glyph's box, so the fallbacks below take index 3 as the top
            // and index 1 as the bottom. A short line fills only the values it has.
            const QList<QByteArray> parts = line.mid(9).simplified().split(' ');
            for (int i = 0; i < 4 && i < parts.size(); ++i)
                face->bbox[i] = parts[i].toDouble();
        }
    }
    // The URW metric files say 0 for both. Text placed from that sits half a line
    // too high, so fall back on what the two values mean in a metric file: the
    // top of "d" and the bottom of "p", else the font's bounding box.
    if (face->ascent == 0)
        face->ascent = topOfD.value_or(face->bbox[3]);
    // The bottom of "p" lies below the baseline and is negative, as a descent is throughout this
    // code.
    if (face->descent == 0)
        face->descent = bottomOfP.value_or(face->bbox[1]);
    // The no-break space is drawn as a space.
    face->widths[0xA0] = face->widths[32];
    return face;
}

// A face's font resource is named by its name and file rather than by where it
// sits in memory, so that a document comes out the same in every run.
QByteArray resourceNameOf(const PdfFontFace &face)
{
    // Twelve hexadecimal digits of a hash over name and font data. Two fonts that share a name but
    // differ in their data thus get different resource names, while the same font gets the same
    // one each time. Both fields must be set before this is called.
    return QCryptographicHash::hash(face.baseName + face.fontFile, QCryptographicHash::Sha1).toHex().left(12);
}

} // namespace

// Returns the shared face for a family and style at the given size. The first request for a
// combination reads its metric file and later ones take it from the cache. The face does not
// depend on the size, so a font at 10 and one at 12 points share it.
PdfFont PdfFont::standard(PdfFontFamily family, double size, PdfFontStyle style)
{
    // Guards the cache, which is shared by all threads.
    static QMutex mutex;
    static QHash<int, std::shared_ptr<const PdfFontFace>> faces;
    const bool bold = style == PdfFontStyle::Bold;
    // Two keys for each family: the even one is regular, the odd one bold.
    const int key = int(family) * 2 + (bold ? 1 : 0);
    // Held while the file is read too, so two threads asking for the same new face do not both
    // read it.
    QMutexLocker lock(&mutex);
    auto found = faces.constFind(key);
    if (found == faces.constEnd()) {
        const bool helvetica = family == PdfFontFamily::Helvetica;
        const QString file =
            QStringLiteral(":/pdf/afm/%1-%2.afm")
                .arg(helvetica ? QStringLiteral("NimbusSans") : QStringLiteral("NimbusRoman"),
                     bold ? QStringLiteral("Bold") : QStringLiteral("Regular"));
        // The PDF is given the standard font's name, while the metrics come from the Nimbus face
        // that stands in for it.
        const QByteArray name =
            helvetica ? (bold ? "Helvetica-Bold" : "Helvetica") : (bold ? "Times-Bold" : "Times-Roman");
        // If this throws, nothing has been cached, and the next request tries to read the file
        // again.
        auto face = readMetrics(file, name, bold);
        face->resourceName = resourceNameOf(*face);
        // The faces used for text beyond Windows-1252 match the family and the weight.
        face->unicodeFiles = shaped::faceFiles(!helvetica, bold);
        // The face is complete at this point and is const from here on, so other threads can read
        // it without the lock.
        found = faces.insert(key, std::move(face));
    }
    return PdfFont(found.value(), size);
}

// Builds a face from the bytes of a font file. Unlike standard it caches nothing, so each call
// parses the data again and makes a new face. Throws PdfError when Qt cannot load the data.
PdfFont PdfFont::trueType(const QByteArray &data, double size)
{
    // Metrics at 1000 pixels are thousandths of the size.
    QRawFont raw(data, 1000.0);
    if (!raw.isValid())
        throw PdfError("the font data is not a TrueType font");
    auto face = std::make_shared<PdfFontFace>();
    QString name = raw.familyName() + QLatin1Char('-') + raw.styleName();
    // Spaces are taken out of the name, so "Open Sans" with style "Bold" becomes "OpenSans-Bold".
    name.remove(QLatin1Char(' '));
    face->baseName = name.toLatin1();
    // The whole file is kept with the face, and its bytes also enter the resource name.
    face->fontFile = data;
    face->ascent = raw.ascent();
    // Qt gives the descent as a positive distance, while the metric files and lineHeight count it
    // as negative.
    face->descent = -raw.descent();
    face->capHeight = raw.capHeight();
    face->bold = raw.weight() >= QFont::Bold;
    // The same fallback files as for Helvetica, whatever the font looks like; only the weight is
    // followed.
    face->unicodeFiles = shaped::faceFiles(false, face->bold);
    // Fills the same table as the metric files do, indexed by Windows-1252 code. Codes below 32
    // are control characters and get no width here.
    for (int code = 32; code < 256; ++code) {
        const char16_t unicode = unicodeOf(code);
        // Skips the codes that Windows-1252 leaves unused, such as 0x81.
        if (!unicode || (code >= 0x7F && code < 0xA0 && !unicode))
            continue;
        const QString character(QChar{unicode});
        const QList<quint32> glyphs = raw.glyphIndexesForString(character);
        // Glyph 0 is the font's missing-glyph box. Its advance is not taken as the width of a
        // character the font lacks.
        if (glyphs.isEmpty() || glyphs.first() == 0)
            continue;
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        // Advances at 1000 pixels are already thousandths of the size and are rounded to whole
        // ones.
        face->widths[size_t(code)] = std::round(advances.first().x());
    }
    const QRectF box = raw.boundingRect(0);
    // The box is put together from the other metrics: bottom and top repeat the descent and the
    // ascent, which must therefore be set first, and the right edge is at least 1000.
    face->bbox[0] = -200;
    face->bbox[1] = face->descent;
    face->bbox[2] = std::max(1000.0, box.width());
    face->bbox[3] = face->ascent;
    // Comes last because it needs the name and the file set above.
    face->resourceName = resourceNameOf(*face);
    return PdfFont(std::move(face), size);
}

// Gives exactly one byte for each UTF-16 unit, which encodes and measureWidth rely on when they
// compare the bytes with the text by index. A character outside the basic plane is two units and
// becomes two question marks. "a€" becomes 0x61 0x80.
QByteArray PdfFont::encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        const char16_t unicode = character.unicode();
        // In these ranges Windows-1252 and Unicode agree. U+0080 to U+009F are left out: they are
        // control characters in Unicode, are not in the table and so end up as "?".
        if (unicode < 0x80 || (unicode >= 0xA0 && unicode < 0x100)) {
            bytes.append(char(unicode));
            continue;
        }
        // 0 means not found. The table's zeros for unused codes cannot match, since U+0000 was
        // handled above.
        int code = 0;
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] == unicode)
                code = 0x80 + i;
        }
        bytes.append(code ? char(code) : '?');
    }
    return bytes;
}

// Tells a replaced character from a real question mark by looking at the text: "?" in both places
// is fine, "?" only in the bytes means the character was lost. Empty text counts as encodable.
bool PdfFont::encodes(const QString &text)
{
    const QByteArray bytes = encode(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (bytes[i] == '?' && text[i] != QLatin1Char('?'))
            return false;
    }
    return true;
}

// Adds up the widths of the codes, without kerning, and scales the sum by the size: two characters
// of 500 at size 12 are 12 points wide.
double PdfFont::measureWidth(const QString &text) const
{
    const QByteArray bytes = encode(text);
    double total = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // One character beyond the encoding is enough to have the whole text shaped, and the sum
        // so far is dropped. Mixing the two would add widths from different faces.
        if (bytes[i] == '?' && text[i] != QLatin1Char('?'))
            return shaped::shapeLine(text, _face->unicodeFiles, _size).width;
        // The cast to unsigned matters: a plain char may be negative from 0x80 on and would index
        // far outside the table.
        total += _face->widths[size_t(uchar(bytes[i]))];
    }
    return total * _size / 1000.0;
}

// Text within Windows-1252 is reported as complete without shaping it; otherwise the shaping says
// which characters none of the faces could supply.
QString PdfFont::undrawnCharacters(const QString &text) const
{
    return encodes(text) ? QString() : shaped::shapeLine(text, _face->unicodeFiles, _size).missing;
}

double PdfFont::lineHeight() const
{
    // The faces' ascent and descent leave no gap between lines; 1.15 of the size
    // is the usual single line spacing.
    return std::max(_size * 1.15, (_face->ascent - _face->descent) * _size / 1000.0);
}

// The width of the widest line and the height of all of them. Lines break only at line feeds in
// the text; nothing is wrapped.
QSizeF PdfFont::measureString(const QString &text) const
{
    QString normalized = text;
    // Otherwise a carriage return would stay at the end of each line and be measured with it.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString &line : lines)
        width = std::max(width, measureWidth(line));
    // Splitting always gives at least one line, so empty text is one line high with width 0, and a
    // line feed at the end adds an empty line to the height.
    return {width, lines.size() * lineHeight()};
}

} // namespace pdf

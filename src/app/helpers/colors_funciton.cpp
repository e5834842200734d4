/*
 * Parses hexadecimal colours and picks chart colours by position. Both pickers take the palette
 * entry while the position lies inside the palette, and make a colour otherwise, negative
 * positions included. They differ in how that colour stays the same: one computes it anew from key
 * and position, the other draws it once and remembers it.
 */
#include "app/helpers/colors_funciton.h"

#include "app/helpers/string_functions.h"

namespace colors_funciton {

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

} // namespace

QColor hexToColor(const QString &text)
{
    const QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > 8)
        return {};
    // toUInt alone would also accept a "0x" prefix or surrounding blanks, so the digits are
    // checked first.
    for (const QChar c : digits) {
        if (!isHexDigit(c))
            return {};
    }
    bool ok = false;
    quint32 value = digits.toUInt(&ok, 16);
    if (!ok)
        return {};
    // Six digits carry no alpha: "3366CC" becomes 0xFF3366CC. Without this, fromRgba would read
    // alpha 0.
    if (digits.size() == 6)
        value |= 0xFF000000u;
    return QColor::fromRgba(value);
}

QString stableColorText(qint64 widgetKey, int position)
{
    if (position >= 0 && position < string_functions::colorPalette.size())
        return string_functions::colorPalette.at(position);
    // A fixed mix of key and position seeds the generator: no state, no
    // dependence on what was drawn before.
    const quint64 seed = quint64(widgetKey) * 0x9E3779B97F4A7C15ull ^ quint64(quint32(position)) * 0xC2B2AE3D27D4EB4Full;
    // Folds the upper half of the seed into the lower, since the generator is given only 32 bits.
    QRandomGenerator generator(quint32(seed ^ (seed >> 32)));
    return string_functions::randomColorHexString(generator);
}

// The generator is borrowed, so one passed in must outlive this object.
PaletteColors::PaletteColors(QRandomGenerator *generator)
    : _generator(generator ? generator : QRandomGenerator::global())
{
}

QString PaletteColors::textAt(int position)
{
    if (position >= 0 && position < string_functions::colorPalette.size())
        return string_functions::colorPalette.at(position);
    // Drawing advances the generator, so a second draw for the same position would give another
    // colour; the hash prevents that.
    auto found = _generated.constFind(position);
    if (found == _generated.constEnd())
        found = _generated.insert(position, string_functions::randomColorHexString(*_generator));
    return *found;
}

} // namespace colors_funciton

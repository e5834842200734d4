#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// Number, text and colour-text helpers shared by the screens and the charts.
namespace string_functions {

// The twenty chart colours, in palette order.
inline const QStringList colorPalette = {
    QStringLiteral("#3366CC"), QStringLiteral("#DC3912"), QStringLiteral("#FF9900"),
    QStringLiteral("#109618"), QStringLiteral("#990099"), QStringLiteral("#3B3EAC"),
    QStringLiteral("#0099C6"), QStringLiteral("#DD4477"), QStringLiteral("#66AA00"),
    QStringLiteral("#B82E2E"), QStringLiteral("#316395"), QStringLiteral("#994499"),
    QStringLiteral("#22AA99"), QStringLiteral("#AAAA11"), QStringLiteral("#6633CC"),
    QStringLiteral("#E67300"), QStringLiteral("#8B0707"), QStringLiteral("#329262"),
    QStringLiteral("#5574A6"), QStringLiteral("#3B3EAC"),
};

// Formats the number of a text with two decimals in the user's number format
// (app_global::gUserNumberFormat). Text type 1: the whole text is the number.
// Otherwise the text must be "label:value" and only the value part changes.
// Texts without a non-zero number come back unchanged.
QString formatNumberText(const QString &text, int textType = 0);

// A percentage as servers write it ("-12.9%", "+3.25 %", the minus sign
// U+2212 too) with its number in the user's number format, its sign and
// decimals as sent ("-12,9%" in German). Any other text comes back unchanged.
QString formatPercentText(const QString &text);

// A server's text set apart for the display, between a first-strong isolate
// (U+2068) and its pop (U+2069): its own direction marks, a right-to-left
// override among them, end with it and cannot turn the application's text
// after it around, and its direction is read from its own first letter.
// Empty text comes back empty.
QString isolated(const QString &serverText);

// The direction controls that turn the order of the letters around them:
// embeddings and overrides (U+202A..U+202E) and isolates (U+2066..U+2069).
// In a server's text they let a name pose as another: "Invoice" U+202E
// "gnp.exe" reads "Invoice exe.png". No server text is shown with one: the
// answers lose them as they arrive (ApiResponse::received), push messages
// as they are read; where the client sets a server's text apart it adds
// isolates of its own (isolated()).
bool isDirectionControl(char32_t c);
QString withoutDirectionControls(const QString &serverText);

// A file or folder path, or the system's own words, inside a sentence,
// between a left-to-right isolate (U+2066) and its pop: it reads left to
// right also within Arabic text.
QString leftToRight(const QString &text);

// Breaks a run of more than maxRun letters without a space with invisible
// break chances (U+200B), so that a label that wraps at word ends can wrap a
// 2,000-character name too.
QString breakableLongWords(const QString &text, int maxRun = 30);

// "total_kwh" -> "Total Kwh".
QString convertToTitleCase(const QString &text);

// The first n characters and "..." when 0 < n < length; otherwise the text.
QString truncateCharString(const QString &text, int n);

// Keeps the first four blank-separated pieces, then "...".
QString truncateString(const QString &text);

// The first character a reader sees in the text: the first whole grapheme
// (an emoji with its modifiers, a letter with its accents) that is neither
// blank nor an invisible format mark (direction marks, joiners); empty when
// there is none.
QString firstVisibleCharacter(const QString &text);

// A colour near a random palette colour, as "#rrggbb" in lower case.
QString randomColorHexString();
QString randomColorHexString(QRandomGenerator &generator);

// Each channel of the "#RRGGBB" colour moved by its own random step in
// -16..16 and clamped to 0..255, as "#rrggbb".
QString nearColorHexString(const QString &paletteColor, QRandomGenerator &generator);

} // namespace string_functions

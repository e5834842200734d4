#pragma once

// The poppler tools (poppler-utils, see scripts/setup) on a document in
// memory: what pdftotext, pdffonts and the like print for it; and MuPDF's
// mutool (mupdf-tools), a second reader of its text.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

namespace testsupport {

// What the tool of package prints for the document, with arguments before and
// after the file's name, or why it printed nothing.
inline bool toolOutput(const QString &tool, const QString &package, const QStringList &before,
                       const QByteArray &document, const QStringList &after, QString &out)
{
    const QString program = QStandardPaths::findExecutable(tool);
    out = tool + QStringLiteral(" is missing: install ") + package + QStringLiteral(" (scripts/setup)");
    if (program.isEmpty())
        return false;
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("document.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
        return false;
    file.close();
    QProcess process;
    process.start(program, before + QStringList{file.fileName()} + after);
    const bool done = process.waitForFinished(60000) && process.exitCode() == 0;
    out = done ? QString::fromUtf8(process.readAllStandardOutput())
               : tool + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
    return done;
}

inline bool popplerOutput(const QString &tool, const QByteArray &document, const QStringList &after,
                          QString &out)
{
    return toolOutput(tool, QStringLiteral("poppler-utils"), {}, document, after, out);
}

// pdftotext's text of the document without the marks it puts around
// right-to-left and embedded runs, nor its page breaks.
inline bool popplerText(const QByteArray &document, QString &out)
{
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\f]"));
    const bool done = popplerOutput(QStringLiteral("pdftotext"), document, {QStringLiteral("-")}, out);
    if (done)
        out.remove(marks);
    return done;
}

// MuPDF's text of the document: each glyph read through its font's ToUnicode
// map, without the marked text (ActualText) that pdftotext takes instead; a
// page ends with a form feed.
inline bool mupdfText(const QByteArray &document, QString &out)
{
    return toolOutput(QStringLiteral("mutool"), QStringLiteral("mupdf-tools"),
                      {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
                       QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-")},
                      document, {}, out);
}

// The letters of each word of text, whatever their order within the word and
// however they are composed: what a reader that takes a cluster's glyphs in
// the order they are drawn (a vowel sign before its consonant) must find.
inline QList<QList<uint>> lettersOfWords(const QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QList<QList<uint>> words;
    for (const QString &word : text.split(spaces, Qt::SkipEmptyParts)) {
        QList<uint> letters = word.normalized(QString::NormalizationForm_D).toUcs4();
        std::sort(letters.begin(), letters.end());
        words.append(letters);
    }
    return words;
}

// Whether a line of text has the letters of each word of typed, as
// lettersOfWords reads them.
inline bool aLineHasTheLettersOf(const QString &text, const QString &typed)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString &line) { return lettersOfWords(line) == lettersOfWords(typed); });
}

} // namespace testsupport

#pragma once

// The poppler tools (poppler-utils, see scripts/setup) on a document in
// memory: what pdftotext, pdffonts and the like print for it.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// What the tool prints for the document, with arguments after the file's name,
// or why it printed nothing.
inline bool popplerOutput(const QString &tool, const QByteArray &document, const QStringList &after,
                          QString &out)
{
    const QString program = QStandardPaths::findExecutable(tool);
    out = tool + QStringLiteral(" is missing: install poppler-utils (scripts/setup)");
    if (program.isEmpty())
        return false;
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("document.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
        return false;
    file.close();
    QProcess process;
    process.start(program, QStringList{file.fileName()} + after);
    const bool done = process.waitForFinished(60000) && process.exitCode() == 0;
    out = done ? QString::fromUtf8(process.readAllStandardOutput())
               : tool + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
    return done;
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

} // namespace testsupport

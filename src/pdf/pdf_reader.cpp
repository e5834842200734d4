/*
 * Opens PDF bytes with Qt PDF and answers questions about their text: what each page says, how
 * many pages there are, where a word occurs. Each public call goes through open, which either
 * returns a ready document or throws, so the callers check nothing themselves. No state outlives a
 * call, and every call loads the document again.
 */
#include "pdf/pdf_reader.h"

#include "pdf/pdf_font.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfLink>
#include <QPdfSearchModel>
#include <QPdfSelection>

#include <memory>

namespace pdf::reader {

namespace {

// A loaded document with the buffer it reads from.
struct Opened {
    // Declared before the document so that it is destroyed after it: the document reads from this
    // buffer for as long as it lives.
    QBuffer buffer;
    QPdfDocument document;
};

std::unique_ptr<Opened> open(const QByteArray &bytes, const QString &password)
{
    auto opened = std::make_unique<Opened>();
    opened->buffer.setData(bytes);
    opened->buffer.open(QIODevice::ReadOnly);
    if (!password.isEmpty())
        opened->document.setPassword(password);
    opened->document.load(&opened->buffer);
    if (opened->document.status() != QPdfDocument::Status::Ready)
        throw PdfError(opened->document.error() == QPdfDocument::Error::IncorrectPassword
                           ? "the document needs another password"
                           : "the document cannot be read");
    return opened;
}

} // namespace

QStringList pageTexts(const QByteArray &document, const QString &password)
{
    const auto opened = open(document, password);
    QStringList texts;
    for (int page = 0; page < opened->document.pageCount(); ++page)
        texts << opened->document.getAllText(page).text();
    return texts;
}

QString extractText(const QByteArray &document, const QString &password)
{
    return pageTexts(document, password).join(QStringLiteral("\r\n"));
}

int pageCount(const QByteArray &document, const QString &password)
{
    return open(document, password)->document.pageCount();
}

QList<PageMatches> findText(const QByteArray &document, const QString &needle)
{
    const auto opened = open(document, {});
    QList<PageMatches> found;
    // Checked after opening, so unreadable bytes throw even when there is nothing to look for.
    if (needle.isEmpty())
        return found;
    QPdfSearchModel search;
    search.setDocument(&opened->document);
    search.setSearchString(needle);
    for (int page = 0; page < opened->document.pageCount(); ++page) {
        PageMatches matches{page, {}};
        for (const QPdfLink &link : search.resultsOnPage(page)) {
            QRectF box;
            // A match may have several rectangles, as when it runs over a line end; they become
            // one box around them all.
            for (const QRectF &rect : link.rectangles())
                box = box.united(rect);
            matches.bounds << box;
        }
        if (!matches.bounds.isEmpty())
            found << matches;
    }
    return found;
}

} // namespace pdf::reader

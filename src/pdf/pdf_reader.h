#pragma once

#include "pdf/pdf_error.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace pdf {

// Reads the text of a document through Qt PDF. Every function throws PdfError
// when the bytes are not a document it can open (or the password is wrong).
namespace reader {

// The text of every page, in page order.
QStringList pageTexts(const QByteArray &document, const QString &password = {});
// All pages' text as one text, pages separated by a line break.
QString extractText(const QByteArray &document, const QString &password = {});
int pageCount(const QByteArray &document, const QString &password = {});

// Where needle occurs, ignoring case: per page, the bounds of each match.
struct PageMatches {
    int page = 0;
    QList<QRectF> bounds;
};
QList<PageMatches> findText(const QByteArray &document, const QString &needle);

} // namespace reader
} // namespace pdf

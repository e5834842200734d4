#pragma once

// The part of the PDF viewer that needs Qt PDF, built as a module of its own
// (brevalo_pdf_pages) that PdfViewer loads when it first shows a document:
// Qt PDF and the libraries under it are not loaded when the application
// starts. Only Qt types cross this line.

#include <QByteArray>

class QWidget;

namespace pdf_pages {

// The pages of one document, one under the other, each fitted to the width.
class Pages {
public:
    virtual ~Pages() = default;
    // The widget that shows the pages, owned by the parent given at creation.
    virtual QWidget *widget() const = 0;
    // Shows the document in the bytes (kept while shown); false, showing
    // nothing, when they do not load or hold no page.
    virtual bool load(const QByteArray &bytes) = 0;
    virtual void clear() = 0;
    virtual int pageCount() const = 0;
};

struct Module {
    Pages *(*create)(QWidget *parent);
    // Whether the bytes load as a document with at least one page.
    bool (*loads)(const QByteArray &bytes);
};

} // namespace pdf_pages

// The module's one entry point.
extern "C" const pdf_pages::Module *brevaloPdfPagesModule();

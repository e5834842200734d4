/*
 * Shows a PDF through a chain of three objects: the view draws the document, and the document
 * reads from a buffer. load() builds that chain from the buffer up and clear() takes it down from
 * the view, so no link outlives what it reads from. The exported function hands out a table with
 * the two entry points.
 */
#include "app/ui/widget/pdf_pages/pdf_pages.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>

namespace {

bool loadInto(QPdfDocument &document, QBuffer &buffer)
{
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0;
}

class PdfPages : public pdf_pages::Pages {
public:
    explicit PdfPages(QWidget *parent) : _view(new QPdfView(parent)), _document(new QPdfDocument(_view))
    {
        _view->setObjectName(QStringLiteral("pdfView"));
        _view->setPageMode(QPdfView::PageMode::MultiPage);
        _view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        _view->setPageSpacing(8);
    }
    // clear() uses the view, so this object must be destroyed before the parent deletes the view.
    ~PdfPages() override { clear(); }

    QWidget *widget() const override { return _view; }

    bool load(const QByteArray &bytes) override
    {
        clear();
        // The document reads from the buffer for as long as it is shown.
        _buffer = new QBuffer(_view);
        _buffer->setData(bytes);
        if (!loadInto(*_document, *_buffer)) {
            clear();
            return false;
        }
        _view->setDocument(_document);
        return true;
    }

    void clear() override
    {
        _view->setDocument(nullptr);
        _document->close();
        // Only after close(), as the document reads from this buffer; deleting null does nothing,
        // so clear() can run repeatedly.
        delete _buffer;
        _buffer = nullptr;
    }

    int pageCount() const override
    {
        return _document->status() == QPdfDocument::Status::Ready ? _document->pageCount() : 0;
    }

private:
    QPdfView *_view;
    QPdfDocument *_document;
    QBuffer *_buffer = nullptr;
};

pdf_pages::Pages *create(QWidget *parent)
{
    return new PdfPages(parent);
}

bool loads(const QByteArray &bytes)
{
    QPdfDocument document(nullptr);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    const bool loaded = loadInto(document, buffer);
    // Locals are destroyed in reverse order, the buffer before the document, so the document is
    // closed while its buffer still exists.
    document.close();
    return loaded;
}

} // namespace

extern "C" Q_DECL_EXPORT const pdf_pages::Module *brevaloPdfPagesModule()
{
    static const pdf_pages::Module module{&create, &loads};
    return &module;
}

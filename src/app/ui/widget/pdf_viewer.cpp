#include "app/ui/widget/pdf_viewer.h"

#include "app/helpers/untrusted_bytes.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPdfDocument>
#include <QPdfView>
#include <QStackedLayout>

Q_LOGGING_CATEGORY(lcPdf, "brevalo.pdf")

namespace {

constexpr qint64 kMaxPdfBytes = 64 * 1024 * 1024;

bool loadInto(QPdfDocument &document, QBuffer &buffer)
{
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0;
}

} // namespace

bool isUsablePdf(const QByteArray &bytes)
{
    if (!untrusted_bytes::hasPdfSignature(bytes) || bytes.size() > kMaxPdfBytes)
        return false;
    QPdfDocument document(nullptr);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    const bool loaded = loadInto(document, buffer);
    document.close();
    return loaded;
}

PdfViewer::PdfViewer(QWidget *parent)
    : QWidget(parent), _document(new QPdfDocument(this)), _view(new QPdfView(this)),
      _failure(new QLabel(this)), _stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("pdfViewer"));
    _view->setObjectName(QStringLiteral("pdfView"));
    _view->setPageMode(QPdfView::PageMode::MultiPage);
    _view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    _view->setPageSpacing(8);
    _failure->setObjectName(QStringLiteral("pdfFailure"));
    _failure->setAlignment(Qt::AlignCenter);
    _failure->setTextFormat(Qt::PlainText);
    _stack->addWidget(_view);
    _stack->addWidget(_failure);
}

PdfViewer::~PdfViewer()
{
    _view->setDocument(nullptr);
    _document->close();
}

bool PdfViewer::openFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPdfBytes) {
        showFailure();
        return false;
    }
    return openBytes(file.readAll());
}

bool PdfViewer::openBytes(const QByteArray &bytes)
{
    _view->setDocument(nullptr);
    _document->close();
    delete _buffer;
    _buffer = nullptr;
    if (!untrusted_bytes::hasPdfSignature(bytes) || bytes.size() > kMaxPdfBytes) {
        qCWarning(lcPdf) << "Not a PDF file";
        showFailure();
        return false;
    }
    // The document reads from the buffer for as long as it is shown.
    _buffer = new QBuffer(this);
    _buffer->setData(bytes);
    if (!loadInto(*_document, *_buffer)) {
        qCWarning(lcPdf) << "PDF did not load:" << int(_document->error());
        _document->close();
        showFailure();
        return false;
    }
    return showLoaded();
}

bool PdfViewer::showLoaded()
{
    _view->setDocument(_document);
    _stack->setCurrentWidget(_view);
    return true;
}

void PdfViewer::showFailure()
{
    _stack->setCurrentWidget(_failure);
}

void PdfViewer::setFailureText(const QString &text)
{
    _failure->setText(text);
}

bool PdfViewer::isShowingDocument() const
{
    return _stack->currentWidget() == _view && _document->status() == QPdfDocument::Status::Ready;
}

int PdfViewer::pageCount() const
{
    return isShowingDocument() ? _document->pageCount() : 0;
}

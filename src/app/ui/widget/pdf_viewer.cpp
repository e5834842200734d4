/*
 * Opens a PDF from a file or from bytes and shows either its pages or a failure text, as layers of
 * one stacked layout. Files are read whole and passed to openBytes(), which checks signature and
 * size before it asks for the pages module, so that module is loaded only for bytes that pass.
 * Failures go through showFailure(), which records whether the content or something else was at
 * fault and so picks the text.
 */
#include "app/ui/widget/pdf_viewer.h"

#include "app/helpers/side_module.h"
#include "app/helpers/untrusted_bytes.h"
#include "app/ui/widget/pdf_pages/pdf_pages.h"

#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QStackedLayout>

Q_LOGGING_CATEGORY(lcPdf, "brevalo.pdf")

namespace {

constexpr qint64 kMaxPdfBytes = 64 * 1024 * 1024;

// Loaded once, kept for the life of the process; null when it cannot be loaded.
const pdf_pages::Module *pagesModule()
{
    // A static initialised by the first call: a failed load is remembered as null too, logged once
    // and not tried again.
    static const pdf_pages::Module *const module = []() -> const pdf_pages::Module * {
        QString error;
        using Entry = const pdf_pages::Module *(*)();
        if (const auto entry = reinterpret_cast<Entry>(
                side_module::entry(QStringLiteral(BREVALO_PDF_PAGES_FILE), QStringLiteral(BREVALO_PDF_PAGES_BUILT),
                                   "brevaloPdfPagesModule", &error)))
            return entry();
        qCWarning(lcPdf) << "The PDF viewer could not be loaded:" << error;
        return nullptr;
    }();
    return module;
}

bool mayBePdf(const QByteArray &bytes)
{
    // The limit is inclusive: exactly 67,108,864 bytes still pass.
    return untrusted_bytes::hasPdfSignature(bytes) && bytes.size() <= kMaxPdfBytes;
}

} // namespace

// Parses the document without showing it; the cheap checks come first, so other bytes never cause
// the module to load.
bool isUsablePdf(const QByteArray &bytes)
{
    if (!mayBePdf(bytes))
        return false;
    const pdf_pages::Module *module = pagesModule();
    return module && module->loads(bytes);
}

PdfViewer::PdfViewer(QWidget *parent)
    : QWidget(parent), _failure(new QLabel(this)), _stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("pdfViewer"));
    _failure->setObjectName(QStringLiteral("pdfFailure"));
    _failure->setAlignment(Qt::AlignCenter);
    _failure->setTextFormat(Qt::PlainText);
    // Blank until a document is opened.
    _stack->addWidget(new QWidget(this));
    _stack->addWidget(_failure);
}

PdfViewer::~PdfViewer()
{
    // The pages let go of their document while their widget still exists.
    _pages.reset();
}

bool PdfViewer::ensurePages()
{
    if (!_pages) {
        const pdf_pages::Module *module = pagesModule();
        if (!module)
            return false;
        _pages.reset(module->create(this));
        // Adding the widget does not bring it to the front; openBytes() does that once a document
        // has loaded.
        _stack->addWidget(_pages->widget());
    }
    return true;
}

bool PdfViewer::openFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showFailure();
        return false;
    }
    // Checked before readAll(), so an oversized file is not read into memory.
    if (file.size() > kMaxPdfBytes) {
        showFailure(true);
        return false;
    }
    return openBytes(file.readAll());
}

bool PdfViewer::openBytes(const QByteArray &bytes)
{
    // The previous document goes first, so a failed open leaves none of it behind.
    if (_pages)
        _pages->clear();
    if (!mayBePdf(bytes)) {
        qCWarning(lcPdf) << "Not a PDF file";
        showFailure(true);
        return false;
    }
    if (!ensurePages()) {
        showFailure();
        return false;
    }
    if (!_pages->load(bytes)) {
        qCWarning(lcPdf) << "PDF did not load";
        showFailure(true);
        return false;
    }
    _unreadable = false;
    _stack->setCurrentWidget(_pages->widget());
    return true;
}

void PdfViewer::showFailure(bool unreadable)
{
    // Kept so that a text set later still lands on the right kind of failure.
    _unreadable = unreadable;
    showFailureText();
    _stack->setCurrentWidget(_failure);
}

void PdfViewer::showFailureText()
{
    // Without a text of its own, unreadable content falls back to the general failure text.
    _failure->setText(_unreadable && !_unreadableText.isEmpty() ? _unreadableText : _failureText);
}

void PdfViewer::setFailureText(const QString &text)
{
    _failureText = text;
    showFailureText();
}

void PdfViewer::setUnreadableText(const QString &text)
{
    _unreadableText = text;
    showFailureText();
}

bool PdfViewer::isShowingDocument() const
{
    // The failure layer may be in front while the pages object exists, so its existence alone
    // proves nothing.
    return _pages && _stack->currentWidget() == _pages->widget() && _pages->pageCount() > 0;
}

int PdfViewer::pageCount() const
{
    return isShowingDocument() ? _pages->pageCount() : 0;
}

QWidget *PdfViewer::view() const
{
    return _pages ? _pages->widget() : nullptr;
}

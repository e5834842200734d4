#pragma once

// A PDF document shown page under page, each page fitted to the width, with
// vertical scrolling. Nothing in the document opens anything outside the
// application. Bytes that do not start with "%PDF-" or do not load show the
// failure text instead.
//
// \code
//   auto *viewer = new PdfViewer;
//   viewer->setFailureText(texts.failed());
//   const QString path = share.writeFile(QStringLiteral("brevalo_pdf.pdf"), bytes);
//   viewer->openFile(path);
// \endcode

#include <QByteArray>
#include <QWidget>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedLayout;

// Whether the bytes are a PDF that loads and has at least one page.
bool isUsablePdf(const QByteArray &bytes);

class PdfViewer : public QWidget {
    Q_OBJECT
public:
    explicit PdfViewer(QWidget *parent = nullptr);
    ~PdfViewer() override;

    // Each returns whether the document is shown now.
    bool openFile(const QString &path);
    bool openBytes(const QByteArray &bytes);
    void setFailureText(const QString &text);

    bool isShowingDocument() const;
    int pageCount() const;
    QPdfDocument *document() const { return _document; }
    QPdfView *view() const { return _view; }
    QLabel *failureLabel() const { return _failure; }

private:
    bool showLoaded();
    void showFailure();

    QPdfDocument *_document;
    QBuffer *_buffer = nullptr;
    QPdfView *_view;
    QLabel *_failure;
    QStackedLayout *_stack;
};

#pragma once

// A PDF document shown page under page, each page fitted to the width, with
// vertical scrolling. Nothing in the document opens anything outside the
// application. Bytes that do not start with "%PDF-" or do not load show the
// unreadable text instead (the failure text when none is given); a file that
// cannot be read, or a viewer that cannot be loaded, the failure text.
//
// \code
//   auto *viewer = new PdfViewer;
//   viewer->setFailureText(texts.failed());
//   const QString path = share.writeFile(QStringLiteral("brevalo_pdf.pdf"), bytes);
//   viewer->openFile(path);
// \endcode

#include <QByteArray>
#include <QWidget>

#include <memory>

class QLabel;
class QStackedLayout;

namespace pdf_pages {
class Pages;
}

// Whether the bytes are a PDF that loads and has at least one page.
bool isUsablePdf(const QByteArray &bytes);

// The pages come from the module brevalo_pdf_pages (Qt PDF), loaded when the
// first document is opened; when it cannot be loaded every document shows
// the failure text.
class PdfViewer : public QWidget {
    Q_OBJECT
public:
    explicit PdfViewer(QWidget *parent = nullptr);
    ~PdfViewer() override;

    // Each returns whether the document is shown now.
    bool openFile(const QString &path);
    bool openBytes(const QByteArray &bytes);
    // What shows when a document cannot be shown: the failure text, or, when
    // the bytes are no PDF that loads (another kind of file, a cut one), the
    // unreadable text once one is given.
    void setFailureText(const QString &text);
    void setUnreadableText(const QString &text);

    bool isShowingDocument() const;
    int pageCount() const;
    // The widget that shows the pages; null until a document was opened.
    QWidget *view() const;
    QLabel *failureLabel() const { return _failure; }

private:
    bool ensurePages();
    void showFailure(bool unreadable = false);
    void showFailureText();

    std::unique_ptr<pdf_pages::Pages> _pages;
    QLabel *_failure;
    QString _failureText;
    QString _unreadableText;
    bool _unreadable = false;
    QStackedLayout *_stack;
};

#pragma once

// One attachment of an alert over the whole page (route arguments
// {"attachment_id": id}): while it loads a shimmering placeholder; then its
// name as a title above the picture in a zoom-and-pan viewer, or the PDF
// document; its name over "No Image" when it has no content; the failure's text when the
// load failed. Back and Share float at the bottom once the load is over;
// Share offers the captioned picture or the PDF.
//
// MyPDFView writes the PDF's bytes as "brevalo_pdf.pdf" in the share folder
// and shows that file; bytes that are not a PDF that loads (another kind of
// file, a cut one), and a PDF without content, say so in the page's language.

#include "app/controller/alert/alert_attachment_controller.h"
#include "app/ui/pages/page_controller.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class AppLocalizations;
class PdfViewer;
class QLabel;
class QProgressBar;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

// Decodes the Base64 text and writes it as "brevalo_pdf.pdf" in the share
// folder when it is a PDF file ("%PDF-"). The path, or empty.
QString createPDF(const QString &pdfBase64);

class MyPDFView : public QWidget {
    Q_OBJECT
public:
    explicit MyPDFView(QString pdfBase64, QWidget *parent = nullptr);

    bool isLoading() const { return _isLoading; }
    // The written file, once written.
    const QString &pFile() const { return _pFile; }
    PdfViewer *viewer() const { return _viewer; }

signals:
    void loaded(bool shown);

private:
    void load();
    void showFailureTexts();

    QString _pdfBase64;
    QString _pFile;
    bool _isLoading = false;
    QStackedLayout *_stack;
    QProgressBar *_spinner;
    PdfViewer *_viewer;
};

class AlertAttachmentView : public QWidget {
    Q_OBJECT
public:
    // The height the title leaves the picture or document: the window's less this.
    static constexpr int kReservedHeight = 200;

    explicit AlertAttachmentView(const QVariantMap &arguments, QWidget *parent = nullptr);

    AlertAttachmentController &controller() const { return *_controller; }
    QToolButton *backButton() const { return _back; }
    QToolButton *shareButton() const { return _share; }
    // What the page shows now.
    QWidget *content() const { return _content; }

    // Offers what is shown through the share sheet. What cannot be shared
    // (a picture or PDF that could not be read, a file that could not be
    // written) says why in a snackbar, in the page's language.
    void share();
    // Why Share cannot offer what is on show, in the page's language; empty
    // when it can.
    QString shareProblem() const;

protected:
    // A theme switch redraws the buttons' glyphs in the new text colour.
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    // The focus to the first stop once the load is over, where nothing holds it.
    void focusFirstStop();
    void paintButtons();
    QWidget *attachmentContent(const AlertAttachmentsModel &attachment);
    // Share is there for what was loaded; a problem keeps it clickable, so
    // that a click says why nothing is offered.
    void setShareProblem(QString (AppLocalizations::*problem)() const);
    void showShareFailure(const QString &message);

    PageController<AlertAttachmentController> _controller;
    QVBoxLayout *_layout;
    QPointer<QWidget> _content;
    // The name over a picture or PDF without content.
    QPointer<QWidget> _emptyTitle;
    QWidget *_buttons;
    QToolButton *_back;
    QToolButton *_share;
    QString (AppLocalizations::*_shareProblem)() const = nullptr;
};

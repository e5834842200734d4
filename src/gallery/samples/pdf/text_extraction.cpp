/*
 * Holds two sample screens that work on the same bundled PDF: one extracts its text, the other
 * searches it for what the user typed. Each button starts an action that reads the asset afresh,
 * so no document is kept between presses. Results go to a dialog, and only the template viewer
 * saves a file. The search text is the one piece of state, kept up to date by the input field and
 * read when a search runs.
 */
#include "gallery/samples/pdf/text_extraction.h"

#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include "pdf/pdf_reader.h"

#include <QLineEdit>

#include <stdexcept>

namespace text_extraction {

namespace {

const QString kTemplate = QStringLiteral("assets/pdf/pdf_explained.pdf");

// Keeps no data of its own; both actions start from the bytes _readDocumentData returns.
class _TextExtractionPdfState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(
            QStringLiteral("This sample shows how to extract text in an existing PDF document. It "
                           "also supports extracting the text with its font name, size, and "
                           "style."));
        screen.addGap(20);
        screen.addButtons({{QStringLiteral("View Template"), [this] { _viewTemplate(); }},
                           {QStringLiteral("Extract Text"), [this] { _generatePDF(); }}});
        addStatus(screen);
        return screen.finish(false);
    }

private:
    static QByteArray _readDocumentData() { return pdf_samples::readPdfAsset(kTemplate); }

    void _viewTemplate()
    {
        startAction([]() -> QCoro::Task<QString> {
            // The template is saved under a plain file name, without its asset folder, because a
            // name holding a separator is refused by the save helper.
            QCoro::Task<QString> save = saveAndOpen(_readDocumentData(), QStringLiteral("pdf_explained.pdf"));
            co_return co_await std::move(save);
        });
    }

    // Produces no PDF: it extracts the text and shows it. Nothing is awaited on the way, so
    // reading, extraction and dialog run in one go, and the empty string is returned because there
    // is no saved file to report.
    void _generatePDF()
    {
        startAction([this]() -> QCoro::Task<QString> {
            const QString text = pdf::reader::extractText(_readDocumentData());
            _showDialog(text);
            co_return QString();
        });
    }

    void _showDialog(const QString &text)
    {
        pdf_samples::showResultDialog(view(), QStringLiteral("Extracted text"), text);
    }
};

} // namespace

} // namespace text_extraction

namespace find_text {

namespace {

class _FindTextPdfState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(
            QStringLiteral("This sample shows how to find a text in an existing PDF document and "
                           "how many times it occurs on each page."));
        screen.addGap(20);
        screen.addHeading(QStringLiteral("Text to find:"));
        screen.addGap(10);
        // The field starts with the stored text, so building the screen again brings back what was
        // typed last.
        auto *field = new QLineEdit(_searchText);
        field->setObjectName(QStringLiteral("findTextField"));
        field->setAccessibleName(QStringLiteral("Text to find"));
        field->setStyleSheet(QStringLiteral("font-size: 16px; color: #333333; background: white;"));
        // The field is also the context object, so the connection ends when it is destroyed. The
        // lambda writes into this state, which must therefore outlive the field.
        QObject::connect(field, &QLineEdit::textChanged, field,
                         [this](const QString &text) { _searchText = text; });
        screen.addWidget(field);
        screen.addGap(20);
        screen.addButtons({{QStringLiteral("Find Text"), [this] { _findText(); }}});
        addStatus(screen);
        return screen.finish(false);
    }

private:
    void _findText()
    {
        startAction([this]() -> QCoro::Task<QString> {
            // Spaces around the text are dropped for the search alone; the field keeps what was
            // typed. Input of nothing but spaces counts as empty.
            const QString needle = _searchText.trimmed();
            if (needle.isEmpty())
                throw std::runtime_error("Enter a text to find.");
            const auto found = pdf::reader::findText(
                pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/pdf_explained.pdf")), needle);
            int total = 0;
            QStringList lines;
            // Page numbers in the result start at 0 and are shown from 1, and each match has one
            // entry in bounds. Say page 0 has 3 matches and page 4 has 2: the lines read "Page 1:
            // 3" and "Page 5: 2", and the summary says 5 times on 2 pages.
            for (const auto &page : found) {
                total += int(page.bounds.size());
                lines << QStringLiteral("Page %1: %2").arg(page.page + 1).arg(page.bounds.size());
            }
            const QString summary = total == 0 ? QStringLiteral("\"%1\" was not found.").arg(needle)
                                               : QStringLiteral("\"%1\" was found %2 times on %3 pages.")
                                                     .arg(needle)
                                                     .arg(total)
                                                     .arg(found.size());
            pdf_samples::showResultDialog(
                view(), QStringLiteral("Find text"),
                lines.isEmpty() ? summary : summary + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')));
            co_return QString();
        });
    }

    // The text to search for; "PDF" when the screen opens.
    QString _searchText = QStringLiteral("PDF");
};

} // namespace

} // namespace find_text

std::unique_ptr<ViewState> TextExtractionPdf::createState() const
{
    return std::make_unique<text_extraction::_TextExtractionPdfState>();
}

std::unique_ptr<ViewState> FindTextPdf::createState() const
{
    return std::make_unique<find_text::_FindTextPdfState>();
}

#pragma once

#include "gallery/model/sample_view.h"

#include <QByteArray>

// "header_and_footer": the first chapter of a book about the PDF format over
// several pages, with a linked table of contents, bookmarks, and a header and a
// footer ("Page n of N") from the contents page on. Saved as "HeaderAndFooter.pdf".
class HeaderAndFooterPdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

namespace header_and_footer {
// The book document as the sample makes it; throws pdf::PdfError.
QByteArray makeBook();
} // namespace header_and_footer

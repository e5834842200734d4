#pragma once

#include "gallery/model/sample_view.h"

// "text_extraction": extracts the text of every page of a book's template PDF
// and shows it in a dialog; "View Template" opens the template.
class TextExtractionPdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "find_text": finds a text (case ignored) in the same template and shows the
// matches per page in a dialog.
class FindTextPdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

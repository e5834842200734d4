#pragma once

#include "gallery/model/sample_view.h"

// "conformance": the invoice as an archival PDF/A-1B, 2B or 3B document, all
// text in one embedded TrueType font, a text file attached at 3B;
// "ConformancePDF.pdf".
class ConformancePdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

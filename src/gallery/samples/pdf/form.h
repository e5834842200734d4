#pragma once

#include "gallery/model/sample_view.h"

// "form": a registration form filled in on the screen and written as a PDF
// form ("FormFilling.pdf") whose fields hold what was entered.
class FormFillingPdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

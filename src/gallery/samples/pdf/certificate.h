#pragma once

#include "gallery/model/sample_view.h"

// "certificate": a certificate of course completion for the name, course and
// date on the screen; "Certificate.pdf".
class CourseCompletionCertificatePdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

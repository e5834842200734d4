#pragma once

#include "gallery/model/sample_view.h"

// "annotations": adds a line, an ellipse, a rectangle and a polygon annotation
// to a template page, flattened into the page when asked; "Annotations.pdf".
class AnnotationsPdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

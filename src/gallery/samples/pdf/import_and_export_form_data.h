#pragma once

#include "gallery/model/sample_view.h"

// "import_and_export_form_data": fills a form from an XFDF, JSON or XML data
// file ("form_import.pdf"), or shows a filled form's values in that format.
class ImportAndExportFormData : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

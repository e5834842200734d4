#pragma once

#include "gallery/model/sample_view.h"

// "encryption": protects a statement PDF with a user and an owner password
// under the chosen algorithm, printing allowed; "EncryptedPDF.pdf".
class EncryptPdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

namespace encryption {
// Demo values, shown on the screen; not secrets.
inline constexpr auto kDemoUserPassword = "quillfen@507";
inline constexpr auto kDemoOwnerPassword = "quelbarnit";
} // namespace encryption

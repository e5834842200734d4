#pragma once

#include "gallery/model/sample_view.h"

#include <QByteArray>
#include <QString>

// "digital_signature": signs a template's signature field with a PKCS#12
// certificate (CMS or CAdES, SHA-256/384/512, SHA-1 as a legacy choice) and
// draws the visible signature; "SignedPdf.pdf".
class SignPdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

namespace digital_signature {

// DEMO VALUE, not a secret: the password of the throwaway certificate that the
// sample makes for itself at run time ("assets/pdf/certificate.pfx").
inline constexpr auto kDemoCertificatePassword = "brevalo-demo-only";

// The password the sample opens the certificate with; the demo value unless set.
QString certificatePassword();
void setCertificatePassword(const QString &password);

// Signs document's field at index 6 with the PKCS#12 certificate; the indexes
// are the screen's (standard 0 CMS, 1 CAdES; digest 0 SHA-1 ... 3 SHA-512).
// Throws pdf::PdfError: a wrong password, a field there that is not a
// signature field, a document that cannot be read.
QByteArray signTemplate(const QByteArray &document, const QByteArray &pkcs12, const QString &password,
                        int cryptoIndex, int digestIndex);

} // namespace digital_signature

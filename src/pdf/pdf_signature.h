#pragma once

#include "pdf/pdf_error.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace pdf {

class PdfGraphics;

enum class PdfCryptographicStandard {
    Cms,   // adbe.pkcs7.detached
    Cades, // ETSI.CAdES.detached, with the signing-certificate-v2 attribute
};

enum class PdfDigestAlgorithm {
    Sha1, // legacy: collisions are practical; kept only as a labelled choice
    Sha256,
    Sha384,
    Sha512,
};

// A signer loaded from a PKCS#12 file. Throws PdfError when the password is
// wrong or the file is not a PKCS#12 with a key and its certificate.
class PdfCertificate {
public:
    PdfCertificate(const QByteArray &pkcs12, const QString &password);
    ~PdfCertificate();
    PdfCertificate(PdfCertificate &&) noexcept;
    PdfCertificate &operator=(PdfCertificate &&) noexcept;

    // The "CN" of the certificate's subject and of its issuer.
    QString subjectName() const;
    QString issuerName() const;

    struct Data;
    const Data &data() const { return *_data; }

private:
    std::unique_ptr<Data> _data;
};

struct PdfSignatureSettings {
    PdfCryptographicStandard standard = PdfCryptographicStandard::Cades;
    PdfDigestAlgorithm digest = PdfDigestAlgorithm::Sha256;
    QString reason;
    QString location;
    QString contactInfo;
};

// Draws the visible signature in the field's appearance, sized (width, height).
using PdfSignatureAppearance = std::function<void(PdfGraphics &graphics, double width, double height)>;

// Signs the document in its signature field at fieldIndex (the form's order):
// a detached CMS signature over the file's byte range, embedded in the field.
// appearance is drawn only when the field has a normal appearance. Throws
// PdfError when that field is not an unsigned signature field, or the document
// cannot be read or signed.
QByteArray signDocument(const QByteArray &document, int fieldIndex, const PdfCertificate &certificate,
                        const PdfSignatureSettings &settings, const PdfSignatureAppearance &appearance = {});

// A throwaway PKCS#12 for demos and tests: a signer certificate (subjectName)
// issued by a small authority of its own (issuerName), both made now, with
// their P-256 keys; protected by password.
QByteArray createDemoPkcs12(const QString &subjectName, const QString &issuerName, const QString &password);

} // namespace pdf

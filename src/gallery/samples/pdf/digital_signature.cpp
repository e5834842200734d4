/*
 * Signs a template PDF with a certificate and gives it a visible signature. The state keeps two
 * option indexes; _signPDF copies them and starts a coroutine that reads the template and the .pfx
 * file, calls signTemplate and passes the result to saveAndOpen. signTemplate turns the indexes
 * into settings and supplies a callback that draws the signature's face. The password lives in one
 * process-wide value that setCertificatePassword can replace between runs.
 */
#include "gallery/samples/pdf/digital_signature.h"

#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include "pdf/pdf_graphics.h"
#include "pdf/pdf_signature.h"

namespace digital_signature {

namespace {

using namespace pdf;

const QString kReason = QStringLiteral("I am author of this document.");
const QString kLocation = QStringLiteral("Honolulu, Hawaii");
// Goes into the settings only; the visible text leaves it out.
const QString kContact = QStringLiteral("signer@brevalo.example");

QString &passwordSetting()
{
    // Created on first use and shared by the getter and the setter, so a set value stays until the
    // next one or the end of the program.
    static QString password = QString::fromLatin1(kDemoCertificatePassword);
    return password;
}

QByteArray _readDocumentData(const QString &name, bool isImage = false)
{
    return pdf_samples::readPdfAsset(
        (isImage ? QStringLiteral("images/pdf/") : QStringLiteral("assets/pdf/")) + name);
}

} // namespace

QString certificatePassword()
{
    return passwordSetting();
}

void setCertificatePassword(const QString &password)
{
    passwordSetting() = password;
}

QByteArray signTemplate(const QByteArray &document, const QByteArray &pkcs12, const QString &password,
                        int cryptoIndex, int digestIndex)
{
    const PdfCertificate certificate(pkcs12, password);
    PdfSignatureSettings settings;
    // Follows the order of the digest options in build; 1 and any index outside the list give
    // SHA-256, so only 0 selects SHA-1.
    settings.digest = digestIndex == 0   ? PdfDigestAlgorithm::Sha1
                      : digestIndex == 2 ? PdfDigestAlgorithm::Sha384
                      : digestIndex == 3 ? PdfDigestAlgorithm::Sha512
                                         : PdfDigestAlgorithm::Sha256;
    // Only 1 selects CAdES; any other index means CMS.
    settings.standard = cryptoIndex == 1 ? PdfCryptographicStandard::Cades : PdfCryptographicStandard::Cms;
    settings.reason = kReason;
    settings.location = kLocation;
    settings.contactInfo = kContact;
    const QString signer = certificate.subjectName();
    const QByteArray picture = _readDocumentData(QStringLiteral("signature.png"), true);
    // The visible signature states the reason and location that were signed.
    auto appearance = [&](PdfGraphics &graphics, double w, double h) {
        // A named local, since drawRectangle takes the pen by address.
        const PdfPen black = PdfPen::black();
        graphics.drawRectangle(&black, nullptr, {0, 0, w, h});
        graphics.drawImage(PdfBitmap(picture), {2, 1, 30, 30});
        // The three-argument arg fills all places in one pass, so a signer's name that happens to
        // hold %2 is left as it is. The text starts at 45, clear of the picture, which ends at 32;
        // a width of 200 leaves it 155.
        graphics.drawString(QStringLiteral("Digitally signed by %1 \r\nReason: %2\r\nLocation: %3")
                                .arg(signer, kReason, kLocation),
                            PdfFont::standard(PdfFontFamily::Helvetica, 7), PdfBrush::black(),
                            {45, 0, w - 45, h}, {PdfTextAlignment::Left, PdfVerticalAlignment::Middle});
    };
    // The callback captures signer and picture by reference, and they live only until signTemplate
    // returns, so it must not be kept beyond this call.
    return signDocument(document, 6, certificate, settings, appearance);
}

namespace {

class _SignPdfState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(
            QStringLiteral("This sample shows how to digitally sign the PDF document with .pfx "
                           "certificates. It also supports various digest algorithms and "
                           "cryptographic standards."));
        screen.addGap(20);
        screen.addOptionGroup(QStringLiteral("Cryptographic Standard"),
                              {QStringLiteral("CMS"), QStringLiteral("CAdES")}, _cryptoIndex,
                              [this](int index) { _cryptoChanged(index); });
        screen.addGap(20);
        // SHA-1 is broken for signatures: it stays only as a labelled legacy choice.
        screen.addOptionGroup(QStringLiteral("Digest Algorithm"),
                              {QStringLiteral("SHA1 (legacy)"), QStringLiteral("SHA256"),
                               QStringLiteral("SHA384"), QStringLiteral("SHA512")},
                              _digestIndex, [this](int index) { _digestChanged(index); });
        screen.addGap(10);
        screen.addButtons({{QStringLiteral("Sign PDF"), [this] { _signPDF(); }}});
        addStatus(screen);
        return screen.finish(true);
    }

private:
    // The options show the choices: the screen stays as it is.
    void _cryptoChanged(int index)
    {
        runAction([this, index] { _cryptoIndex = index; });
    }
    void _digestChanged(int index)
    {
        runAction([this, index] { _digestIndex = index; });
    }

    void _signPDF()
    {
        // The choices are fixed at the press of the button; the password is read inside the
        // coroutine, when it runs.
        const int crypto = _cryptoIndex, digest = _digestIndex;
        startAction([crypto, digest]() -> QCoro::Task<QString> {
            QByteArray bytes = signTemplate(
                _readDocumentData(QStringLiteral("digital_signature_template.pdf")),
                _readDocumentData(QStringLiteral("certificate.pfx")), certificatePassword(), crypto, digest);
            QCoro::Task<QString> save = saveAndOpen(std::move(bytes), QStringLiteral("SignedPdf.pdf"));
            co_return co_await std::move(save);
        });
    }

    // The starting choices are CAdES and, below, SHA-256.
    int _cryptoIndex = 1;
    int _digestIndex = 1;
};

} // namespace

} // namespace digital_signature

std::unique_ptr<ViewState> SignPdf::createState() const
{
    return std::make_unique<digital_signature::_SignPdfState>();
}

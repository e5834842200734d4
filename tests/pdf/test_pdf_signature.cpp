/*
 * Signs a small generated PDF through signDocument and reads the result back with qpdf and
 * OpenSSL. One test checks, for each standard and digest, that the signature verifies over its
 * byte range and where the signing time is kept; the other checks that a document already holding
 * a signature is refused. Both start from twoSignatureFields, and the first hands its signed bytes
 * to checkSignature, which always looks at the first field, so that test has to sign field 0.
 */
#include "pdf/pdf_document.h"
#include "pdf/pdf_qpdf.h"
#include "pdf/pdf_signature.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <qpdf/QPDFAcroFormDocumentHelper.hh>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/objects.h>

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace pdf;

namespace {

// The fields are stacked without overlapping: y runs from 40 to 80 for "Signer 1" and from 100 to
// 140 for "Signer 2". The second one stays empty when field 0 is signed, which the refusal test
// relies on.
QByteArray twoSignatureFields()
{
    PdfDocument document;
    PdfPage &page = document.addPage();
    for (int i = 0; i < 2; ++i)
        page.addField({PdfFormField::Kind::Signature,
                       QStringLiteral("Signer %1").arg(i + 1),
                       QRectF(20, 40 + 60.0 * i, 200, 40),
                       {},
                       {},
                       11});
    return document.save();
}

// Every flag starts false, so a signature that can't be read far enough reports itself as not
// valid rather than as unknown.
struct SignatureCheck {
    bool valid = false;
    bool signingTime = false;
    QString subFilter;
    bool hasTime = false; // the signature dictionary's /M
};

// The signature of the document's first field, checked over its byte range.
SignatureCheck checkSignature(const QByteArray &bytes)
{
    SignatureCheck out;
    auto document = qpdf_helpers::open(bytes);
    QPDFAcroFormDocumentHelper form(*document);
    QPDFObjectHandle signature = form.getFormFields().at(0).getValue();
    // These two come from the dictionary alone and are set before the early returns, so they are
    // filled in even when the signature itself can't be parsed.
    out.subFilter = QString::fromStdString(signature.getKey("/SubFilter").getName());
    out.hasTime = signature.getKey("/M").isString();
    std::vector<long long> range;
    for (auto &item : signature.getKey("/ByteRange").getArrayAsVector())
        range.push_back(item.getIntValue());
    // The range is two pairs of offset and length. The second pair has to end exactly at the end
    // of the file, otherwise bytes could follow that the signature doesn't cover.
    if (range.size() != 4 || range[2] + range[3] != bytes.size())
        return out;
    // With a range of 0, 100, 300, 50 the file has 350 bytes. The signed data is bytes 0 to 99
    // joined to 300 to 349, and the gap between them holds the signature as a hex string in angle
    // brackets.
    const QByteArray covered = bytes.mid(0, range[1]) + bytes.mid(range[2], range[3]);
    // Skips the bracket at each end of the gap: in the same example the digits start at 101 and
    // there are 300 - 100 - 2 = 198 of them.
    const QByteArray der = QByteArray::fromHex(bytes.mid(range[1] + 1, range[2] - range[1] - 2));
    // d2i moves the pointer it is given past what it has read, so it gets one of its own. It reads
    // a single DER object by its encoded length, so zeros that pad out the gap do no harm.
    const auto *cursor = reinterpret_cast<const unsigned char *>(der.constData());
    CMS_ContentInfo *cms = d2i_CMS_ContentInfo(nullptr, &cursor, der.size());
    if (!cms)
        return out;
    // The memory BIO reads from the array in place without copying it, so covered has to outlive
    // it.
    BIO *data = BIO_new_mem_buf(covered.constData(), int(covered.size()));
    // The demo authority is not trusted here: the signature's own arithmetic is what counts.
    out.valid = CMS_verify(cms, nullptr, nullptr, data, nullptr, CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) == 1;
    // The signer info still belongs to cms, so it is read before cms is freed and is not freed
    // itself.
    CMS_SignerInfo *info = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0);
    // Searching from -1 starts at the first signed attribute; the result is its index, or negative
    // when there is none.
    out.signingTime = CMS_signed_get_attr_by_NID(info, NID_pkcs9_signingTime, -1) >= 0;
    BIO_free(data);
    CMS_ContentInfo_free(cms);
    return out;
}

} // namespace

class TestPdfSignature : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void signingTimeOnlyInAPlainCmsSignature_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("digest");
        QTest::addColumn<bool>("signingTime");
        QTest::newRow("CMS SHA256") << int(PdfCryptographicStandard::Cms) << int(PdfDigestAlgorithm::Sha256)
                                    << true;
        QTest::newRow("CAdES SHA256")
            << int(PdfCryptographicStandard::Cades) << int(PdfDigestAlgorithm::Sha256) << false;
        QTest::newRow("CAdES SHA512")
            << int(PdfCryptographicStandard::Cades) << int(PdfDigestAlgorithm::Sha512) << false;
        QTest::newRow("CAdES SHA1") << int(PdfCryptographicStandard::Cades) << int(PdfDigestAlgorithm::Sha1)
                                    << false;
    }

    void signingTimeOnlyInAPlainCmsSignature()
    {
        // A PAdES signature keeps its time in the signature dictionary (/M) only;
        // taking the attribute out must leave a signature that verifies.
        QFETCH(int, standard);
        QFETCH(int, digest);
        QFETCH(bool, signingTime);
        const PdfCertificate certificate(createDemoPkcs12(QStringLiteral("Test Signer"),
                                                          QStringLiteral("Test Authority"),
                                                          QStringLiteral("pw")),
                                         QStringLiteral("pw"));
        PdfSignatureSettings settings;
        settings.standard = PdfCryptographicStandard(standard);
        settings.digest = PdfDigestAlgorithm(digest);
        const QByteArray signedBytes = signDocument(twoSignatureFields(), 0, certificate, settings);
        // The row's tag becomes part of the file name with its spaces turned into dashes, as in
        // Signed-CMS-SHA256.pdf, so no row overwrites another's document.
        testsupport::keepDocument(QStringLiteral("Signed-%1.pdf")
                                      .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')),
                                  signedBytes);
        const SignatureCheck check = checkSignature(signedBytes);
        QVERIFY(check.valid);
        QCOMPARE(check.signingTime, signingTime);
        QVERIFY(check.hasTime);
        // Only the plain CMS row expects the attribute, so the same flag also picks the expected
        // sub-filter.
        QCOMPARE(check.subFilter, signingTime ? QStringLiteral("/adbe.pkcs7.detached")
                                              : QStringLiteral("/ETSI.CAdES.detached"));
    }

    void aDocumentThatHoldsASignatureIsNotSignedAgain_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
        // The two rows expect different messages: field 0 carries the signature itself, while
        // field 1 is empty and is refused only because of its neighbour.
        QTest::newRow("the signed field") << 0 << QStringLiteral("signed already");
        QTest::newRow("another field") << 1 << QStringLiteral("already holds a signature");
    }

    void aDocumentThatHoldsASignatureIsNotSignedAgain()
    {
        // Signing writes the whole file anew, so the first signature would no
        // longer cover it: a signed document is refused, whichever field is asked.
        QFETCH(int, field);
        QFETCH(QString, message);
        const PdfCertificate certificate(createDemoPkcs12(QStringLiteral("Test Signer"),
                                                          QStringLiteral("Test Authority"),
                                                          QStringLiteral("pw")),
                                         QStringLiteral("pw"));
        const QByteArray blank = twoSignatureFields();
        const QByteArray signedOnce = signDocument(blank, 0, certificate, {});
        QVERIFY(signedOnce.size() > blank.size());
        testsupport::keepDocument(QStringLiteral("SignedOnce.pdf"), signedOnce);
        // The unsigned document takes either field.
        QVERIFY(!signDocument(blank, 1, certificate, {}).isEmpty());
        // Only PdfError counts as a refusal. Any other exception leaves the test function and
        // fails it, and a call that returns normally runs into QFAIL.
        try {
            signDocument(signedOnce, field, certificate, {});
            QFAIL("a signed document was signed again");
        } catch (const PdfError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
        }
    }
};

QTEST_MAIN(TestPdfSignature)
#include "test_pdf_signature.moc"

/*
 * Signs the sample's PDF through its view and checks the saved file with OpenSSL. verify() takes
 * the file's bytes, reads the signature dictionary with qpdf, checks the CMS structure over the
 * signed byte range and returns its findings as a Verified, which the tests compare with the
 * options they chose. Two further tests cover refusals, a wrong password and a field of the wrong
 * type, and the last reads the names in the demo certificate. The OpenSSL objects in verify() are
 * freed by hand, so an early return added after they are made has to free them too.
 */
#include "pdf_sample_support.h"

#include "gallery/samples/pdf/digital_signature.h"
#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_signature.h"
#include "support/test_case.h"

#include <qpdf/QPDFAcroFormDocumentHelper.hh>

#include <openssl/cms.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QtTest>

namespace {

// What verify() could establish. The defaults are the failing answer: a byte range or an encoding
// that is rejected leaves valid false and digestNid 0, though subFilter, reason and location are
// already filled by then.
struct Verified {
    bool valid = false;
    int digestNid = 0;
    bool signingCertificateV2 = false;
    bool signingTime = false;
    QString subFilter;
    QString reason;
    QString location;
    // The decoded drawing operators of the field's normal appearance, not plain text: shown
    // strings stand in parentheses, as the tests expect them.
    std::string appearance;
};

// Checks the signature of the document's field 6 over its byte range with OpenSSL.
Verified verify(const QByteArray &bytes)
{
    Verified out;
    auto document = pdf::qpdf_helpers::open(bytes);
    QPDFAcroFormDocumentHelper form(*document);
    // at() throws if the document has fewer than seven fields, where operator[] would read past
    // the end.
    auto field = form.getFormFields().at(6);
    auto signature = field.getValue();
    // getName() keeps the leading slash, so the expected values in the tests carry one too.
    out.subFilter = QString::fromStdString(signature.getKey("/SubFilter").getName());
    out.reason = QString::fromStdString(signature.getKey("/Reason").getUTF8Value());
    out.location = QString::fromStdString(signature.getKey("/Location").getUTF8Value());
    std::vector<long long> range;
    for (auto &item : signature.getKey("/ByteRange").getArrayAsVector())
        range.push_back(item.getIntValue());
    // The two ranges must cover the file from its first byte to its last, except for one gap that
    // holds just the hex string and its angle brackets. Without this, bytes outside the ranges
    // could change and the signature would still verify. The size is tested first because the
    // later terms index into range.
    if (range.size() != 4 || range[0] != 0 || range[2] + range[3] != bytes.size() ||
        bytes.at(range[1]) != '<' || bytes.at(range[2] - 1) != '>')
        return out;
    const QByteArray covered = bytes.mid(0, range[1]) + bytes.mid(range[2], range[3]);
    // Drops the brackets and decodes the hex between them. With range[1] = 100 and range[2] = 120,
    // '<' is byte 100 and '>' is byte 119, which leaves 18 digits from byte 101, or 9 bytes of
    // DER.
    const QByteArray der = QByteArray::fromHex(bytes.mid(range[1] + 1, range[2] - range[1] - 2));
    const auto *cursor = reinterpret_cast<const unsigned char *>(der.constData());
    // DER states its own length, so parsing stops at the end of the structure and zero padding
    // after it does no harm. The call moves the pointer it is given, hence the separate cursor.
    CMS_ContentInfo *cms = d2i_CMS_ContentInfo(nullptr, &cursor, der.size());
    if (!cms)
        return out;
    // Trust the demo authority that the certificate file carries.
    const QByteArray pfx = pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/certificate.pfx"));
    const auto *pfxCursor = reinterpret_cast<const unsigned char *>(pfx.constData());
    PKCS12 *pkcs12 = d2i_PKCS12(nullptr, &pfxCursor, pfx.size());
    EVP_PKEY *key = nullptr;
    X509 *leaf = nullptr;
    STACK_OF(X509) *chain = nullptr;
    PKCS12_parse(pkcs12, digital_signature::kDemoCertificatePassword, &key, &leaf, &chain);
    X509_STORE *store = X509_STORE_new();
    // The new store is empty, so trust rests on these certificates and not on the system's. A null
    // chain counts as -1 and skips the loop. The store takes its own reference to each
    // certificate, so the chain is still freed below.
    for (int i = 0; i < sk_X509_num(chain); ++i)
        X509_STORE_add_cert(store, sk_X509_value(chain, i));
    // The BIO reads covered in place without copying it, so covered must outlive it.
    BIO *data = BIO_new_mem_buf(covered.constData(), int(covered.size()));
    // No certificates are passed in, so the signer's has to come from the CMS structure itself.
    // CMS_BINARY keeps OpenSSL from translating line endings, which would change the digest of a
    // PDF.
    out.valid = CMS_verify(cms, nullptr, store, data, nullptr, CMS_BINARY) == 1;
    CMS_SignerInfo *info = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0);
    X509_ALGOR *digest = nullptr;
    // The algorithm returned still belongs to cms, so it must be read before cms is freed.
    CMS_SignerInfo_get0_algs(info, nullptr, nullptr, &digest, nullptr);
    out.digestNid = OBJ_obj2nid(digest->algorithm);
    // The lookup returns the attribute's index, negative when it is absent. Index 0 is a hit, so
    // the test is >= 0.
    out.signingCertificateV2 =
        CMS_signed_get_attr_by_NID(info, NID_id_smime_aa_signingCertificateV2, -1) >= 0;
    out.signingTime = CMS_signed_get_attr_by_NID(info, NID_pkcs9_signingTime, -1) >= 0;
    BIO_free(data);
    X509_STORE_free(store);
    sk_X509_pop_free(chain, X509_free);
    X509_free(leaf);
    EVP_PKEY_free(key);
    PKCS12_free(pkcs12);
    CMS_ContentInfo_free(cms);

    auto widget = form.getAnnotationsForField(field).front();
    // Decoding at this level undoes general filters such as Flate, so the tests can search the
    // operators as text.
    const auto stream = widget.getAppearanceStream("/N").getStreamData(qpdf_dl_generalized);
    out.appearance = std::string(reinterpret_cast<const char *>(stream->getBuffer()), stream->getSize());
    return out;
}

} // namespace

class TestPdfSignatureSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void everyCombinationSignsAndVerifies_data()
    {
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<int>("nid");
        // Each digest is paired with the OpenSSL identifier that verify() should report. Two
        // standards times four digests give eight rows.
        const QList<QPair<QString, int>> digests{{QStringLiteral("SHA1 (legacy)"), NID_sha1},
                                                 {QStringLiteral("SHA256"), NID_sha256},
                                                 {QStringLiteral("SHA384"), NID_sha384},
                                                 {QStringLiteral("SHA512"), NID_sha512}};
        for (const QString &standard : {QStringLiteral("CMS"), QStringLiteral("CAdES")}) {
            for (const auto &[digest, nid] : digests)
                QTest::newRow(qPrintable(standard + QLatin1Char(' ') + digest)) << standard << digest << nid;
        }
    }
    void everyCombinationSignsAndVerifies()
    {
        QFETCH(QString, standard);
        QFETCH(QString, digest);
        QFETCH(int, nid);
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("digital_signature"));
        QVERIFY(view);
        QVERIFY(chooseOption(*view, standard));
        // Let the rebuild set off by the first choice finish, so that the digest is chosen in the
        // view as it then stands.
        QVERIFY(QTest::qWaitFor([&] { return !view->rebuildPending(); }));
        QVERIFY(chooseOption(*view, digest));
        QVERIFY(QTest::qWaitFor([&] { return !view->rebuildPending(); }));
        QVERIFY(pressAndWait(*view, QStringLiteral("Sign PDF")));
        QVERIFY2(view->failureMessage().isEmpty(), qPrintable(view->failureMessage()));
        const Verified result = verify(fixture.read(QStringLiteral("SignedPdf.pdf")));
        QVERIFY(result.valid);
        QCOMPARE(result.digestNid, nid);
        const bool cades = standard == QLatin1String("CAdES");
        QCOMPARE(result.subFilter,
                 cades ? QStringLiteral("/ETSI.CAdES.detached") : QStringLiteral("/adbe.pkcs7.detached"));
        QCOMPARE(result.signingCertificateV2, cades);
        // A PAdES signature keeps its time in the signature dictionary only.
        QCOMPARE(result.signingTime, !cades);
        QCOMPARE(result.reason, QStringLiteral("I am author of this document."));
        QCOMPARE(result.location, QStringLiteral("Honolulu, Hawaii"));
    }

    void defaultsAreCadesWithSha256AndTheAppearanceShowsWhatWasSigned()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("digital_signature"));
        grabScreens(*view, QStringLiteral("digital_signature"));
        QStringList checked;
        for (auto *option : view->findChildren<QRadioButton *>()) {
            if (option->isChecked())
                checked << option->text();
        }
        // The list follows the order of findChildren, so the standard must come before the digest.
        // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(checked, (QStringList{QStringLiteral("CAdES"), QStringLiteral("SHA256")}));
        QVERIFY(pressAndWait(*view, QStringLiteral("Sign PDF")));
        const Verified result = verify(fixture.read(QStringLiteral("SignedPdf.pdf")));
        QVERIFY(result.valid);
        QCOMPARE(result.digestNid, NID_sha256);
        // The subject's name, not the issuer's; the signed reason and location.
        QVERIFY(result.appearance.find("(Digitally signed by Brevalo Demo Signer )") != std::string::npos);
        QVERIFY(result.appearance.find("Authority") == std::string::npos);
        QVERIFY(result.appearance.find("(Reason: I am author of this document.)") != std::string::npos);
        QVERIFY(result.appearance.find("(Location: Honolulu, Hawaii)") != std::string::npos);
    }

    void aWrongCertificatePasswordWritesNothing()
    {
        PdfSampleFixture fixture;
        digital_signature::setCertificatePassword(QStringLiteral("not the password"));
        auto view = openSample(QStringLiteral("digital_signature"));
        QVERIFY(pressAndWait(*view, QStringLiteral("Sign PDF")));
        // The password is not tied to the view and would carry over into later tests. It is put
        // back before the checks below, since a failing check leaves the slot at once.
        digital_signature::setCertificatePassword(
            QString::fromLatin1(digital_signature::kDemoCertificatePassword));
        QVERIFY(QTest::qWaitFor([&] { return !view->failureMessage().isEmpty(); }, 2000));
        QVERIFY2(view->failureMessage().contains(QStringLiteral("password is wrong")),
                 qPrintable(view->failureMessage()));
        // Not even a partly written file may remain in the folder.
        QVERIFY(QDir(fixture.folder.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(fixture.launcher->opened.isEmpty());
    }

    void aFieldThatIsNoSignatureFieldIsRefused()
    {
        pdf::PdfDocument document;
        pdf::PdfPage &page = document.addPage();
        // Seven fields give indexes 0 to 6, so the index that verify() reads exists here but holds
        // text. The refusal then comes from the field's type and not from a missing field.
        for (int i = 0; i < 7; ++i)
            page.addField({pdf::PdfFormField::Kind::Text,
                           QStringLiteral("Field %1").arg(i),
                           QRectF(20, 30.0 * i, 200, 20),
                           QStringLiteral("value"),
                           {},
                           11});
        const QByteArray pfx = pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/certificate.pfx"));
        try {
            digital_signature::signTemplate(
                document.save(), pfx, QString::fromLatin1(digital_signature::kDemoCertificatePassword), 1, 1);
            // Reached only if signing did not throw. The handler takes PdfError alone, so an
            // exception of another type fails the test as well.
            QFAIL("a text field was signed");
        } catch (const pdf::PdfError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("not a signature field")),
                     error.what());
        }
    }

    // The two names must differ for the appearance test to tell the subject from the issuer.
    void theDemoCertificateIsIssuedByAnotherName()
    {
        const pdf::PdfCertificate certificate(
            pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/certificate.pfx")),
            QString::fromLatin1(digital_signature::kDemoCertificatePassword));
        QCOMPARE(certificate.subjectName(), QStringLiteral("Brevalo Demo Signer"));
        QCOMPARE(certificate.issuerName(), QStringLiteral("Brevalo Demo Authority"));
    }
};

QTEST_MAIN(TestPdfSignatureSamples)
#include "test_pdf_signature_samples.moc"

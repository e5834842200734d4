/*
 * Signs one empty signature field of a PDF and can make a PKCS#12 to sign with. The document is
 * first written out with a placeholder of fixed size where the signature goes, then the byte range
 * is patched, the bytes around the placeholder are signed, and the result is put into the
 * placeholder as hex. Every patch after the writing keeps the file's length, because the byte
 * range holds offsets into that very file. A loaded certificate owns its OpenSSL objects and lends
 * them to the signing code, which adds them to a CMS message and, for CAdES, signs the attributes
 * a second time.
 */
#include "pdf/pdf_signature.h"

#include "pdf/pdf_graphics.h"
#include "pdf/pdf_qpdf.h"

#include <QDateTime>

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/ess.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace pdf {

namespace {

// Room for the signature: a CMS with a P-256 or RSA-4096 signer and its chain fits well.
constexpr int kSignatureCapacity = 8192;

// Turns an OpenSSL free function into a deleter type without state, so each smart pointer below
// stays as small as a raw pointer and releases its object when an error is thrown.
template <class T, void (*Free)(T *)> struct Deleter {
    void operator()(T *p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, Deleter<CMS_ContentInfo, CMS_ContentInfo_free>>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, Deleter<PKCS12, PKCS12_free>>;

// Frees the stack and drops one reference to each certificate in it, so whatever is pushed on a
// stack held by StackPtr must bring a reference of its own.
void freeCertStack(STACK_OF(X509) * stack)
{
    sk_X509_pop_free(stack, X509_free);
}
using StackPtr = std::unique_ptr<STACK_OF(X509), Deleter<STACK_OF(X509), freeCertStack>>;

// Gives an empty string when the name has no common name, for which OpenSSL returns a negative
// length. The buffer keeps at most 255 bytes and a terminator, so a longer name is cut.
QString commonName(X509_NAME *name)
{
    char buffer[256] = {};
    const int length = X509_NAME_get_text_by_NID(name, NID_commonName, buffer, sizeof buffer);
    return length > 0 ? QString::fromUtf8(buffer, length) : QString();
}

// Sha256 leaves the switch to share the last return, which also serves a value outside the
// enumeration.
const EVP_MD *digestOf(PdfDigestAlgorithm digest)
{
    switch (digest) {
    case PdfDigestAlgorithm::Sha1:
        return EVP_sha1();
    case PdfDigestAlgorithm::Sha384:
        return EVP_sha384();
    case PdfDigestAlgorithm::Sha512:
        return EVP_sha512();
    case PdfDigestAlgorithm::Sha256:
        break;
    }
    return EVP_sha256();
}

[[noreturn]] void fail(const std::string &what)
{
    throw PdfError(what);
}

// The signed attributes in their DER form, the bytes a signer signs: a SET OF
// whose members are sorted by their encodings.
QByteArray signedAttributesDer(CMS_SignerInfo *info)
{
    std::vector<QByteArray> members;
    for (int i = 0; i < CMS_signed_get_attr_count(info); ++i) {
        // A null output pointer makes OpenSSL allocate the encoding; the bytes are copied into
        // members and the buffer released at once.
        unsigned char *der = nullptr;
        const int length = i2d_X509_ATTRIBUTE(CMS_signed_get_attr(info, i), &der);
        if (length <= 0)
            fail("the signed attributes cannot be encoded");
        members.emplace_back(reinterpret_cast<const char *>(der), length);
        OPENSSL_free(der);
    }
    // DER orders a SET OF by the encoded bytes of its members. In another order the signer and a
    // verifier would hash different bytes, and the signature would not match.
    std::sort(members.begin(), members.end());
    QByteArray body;
    for (const QByteArray &member : members)
        body += member;
    // The signature covers the attributes under the plain SET OF tag, although the CMS message
    // itself stores them under an implicit context tag.
    QByteArray out(1, char(0x31));
    const qsizetype length = body.size();
    // DER writes a length below 128 as one byte. A longer one takes a byte with the top bit set
    // that counts the length bytes, then those bytes, highest first: 300 is 0x012C and becomes 82
    // 01 2C.
    if (length < 0x80) {
        out += char(length);
    } else {
        QByteArray digits;
        for (qsizetype rest = length; rest > 0; rest >>= 8)
            digits.prepend(char(rest & 0xFF));
        out += char(0x80 | digits.size());
        out += digits;
    }
    return out + body;
}

} // namespace

// Defined here so that the header needs no OpenSSL types. The key and certificate are set once the
// constructor has succeeded, while the chain may be null.
struct PdfCertificate::Data {
    KeyPtr key;
    CertPtr certificate;
    StackPtr chain;
};

PdfCertificate::PdfCertificate(const QByteArray &pkcs12, const QString &password)
    : _data(std::make_unique<Data>())
{
    // d2i_PKCS12 moves the pointer it is given past what it read, so it gets a local one.
    const auto *bytes = reinterpret_cast<const unsigned char *>(pkcs12.constData());
    Pkcs12Ptr parsed(d2i_PKCS12(nullptr, &bytes, pkcs12.size()));
    if (!parsed)
        fail("the certificate file is not a PKCS#12 file");
    const QByteArray secret = password.toUtf8();
    // The MAC is checked before parsing so that a wrong password gets its own message rather than
    // the general one below.
    if (!PKCS12_verify_mac(parsed.get(), secret.constData(), int(secret.size())))
        fail("the certificate password is wrong");
    EVP_PKEY *key = nullptr;
    X509 *certificate = nullptr;
    STACK_OF(X509) *chain = nullptr;
    if (!PKCS12_parse(parsed.get(), secret.constData(), &key, &certificate, &chain))
        fail("the certificate file cannot be opened");
    // Ownership is taken before the check below, so that a file with only a key or only a
    // certificate still has its parts freed when the constructor throws.
    _data->key.reset(key);
    _data->certificate.reset(certificate);
    _data->chain.reset(chain);
    if (!key || !certificate)
        fail("the certificate file holds no key and certificate");
}

// The destructor and the moves are defined here because they need Data to be a complete type. An
// object that has been moved from holds no Data, so its names and data() must not be used.
PdfCertificate::~PdfCertificate() = default;
PdfCertificate::PdfCertificate(PdfCertificate &&) noexcept = default;
PdfCertificate &PdfCertificate::operator=(PdfCertificate &&) noexcept = default;

QString PdfCertificate::subjectName() const
{
    return commonName(X509_get_subject_name(_data->certificate.get()));
}

QString PdfCertificate::issuerName() const
{
    return commonName(X509_get_issuer_name(_data->certificate.get()));
}

namespace {

// The detached CMS signature of data.
QByteArray cmsSignature(const QByteArray &data, const PdfCertificate &certificate,
                        const PdfSignatureSettings &settings)
{
    const auto &signer = certificate.data();
    const EVP_MD *md = digestOf(settings.digest);
    // CMS_PARTIAL leaves the message open for a signer, attributes and certificates until
    // CMS_final. CMS_BINARY keeps line endings as they are, without which the digest would not be
    // that of the file's bytes, and CMS_DETACHED leaves the content out of the message.
    const int flags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
    CmsPtr cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
    if (!cms)
        fail("the signature cannot be made");
    // The signer info belongs to the message and must not be freed here. It is kept because
    // attributes are added to it before CMS_final and may be changed after it.
    CMS_SignerInfo *info = CMS_add1_signer(cms.get(), signer.certificate.get(), signer.key.get(), md, flags);
    if (!info)
        fail("the certificate cannot sign");
    if (settings.standard == PdfCryptographicStandard::Cades) {
        // CAdES binds the signer's certificate into the signed attributes.
        ESS_SIGNING_CERT_V2 *essCert =
            OSSL_ESS_signing_cert_v2_new_init(md, signer.certificate.get(), nullptr, 0);
        if (!essCert)
            fail("the signing certificate attribute cannot be made");
        unsigned char *der = nullptr;
        const int length = i2d_ESS_SIGNING_CERT_V2(essCert, &der);
        ESS_SIGNING_CERT_V2_free(essCert);
        // The attribute has to be there before CMS_final, which signs the whole set. The call
        // copies the encoding, so the buffer is freed below whether or not it was added.
        const bool added =
            length > 0 && CMS_signed_add1_attr_by_NID(info, NID_id_smime_aa_signingCertificateV2,
                                                      V_ASN1_SEQUENCE, der, length) == 1;
        OPENSSL_free(der);
        if (!added)
            fail("the signing certificate attribute cannot be added");
    }
    // Each added certificate gets a reference of its own, so the chain stays with the
    // PdfCertificate and can serve further signatures.
    for (int i = 0; signer.chain && i < sk_X509_num(signer.chain.get()); ++i)
        CMS_add1_cert(cms.get(), sk_X509_value(signer.chain.get(), i));
    // The BIO reads data in place without copying it, so data must live until CMS_final is done.
    BioPtr input(BIO_new_mem_buf(data.constData(), int(data.size())));
    if (CMS_final(cms.get(), input.get(), nullptr, flags) != 1)
        fail("the signature cannot be computed");
    if (settings.standard == PdfCryptographicStandard::Cades) {
        // OpenSSL always adds the signing-time attribute, which a PAdES signature
        // must not carry (its time is the signature dictionary's /M): take it out
        // and sign the remaining attributes again.
        const int at = CMS_signed_get_attr_by_NID(info, NID_pkcs9_signingTime, -1);
        // Without the attribute the index is negative, and the signature from CMS_final already
        // fits the attributes and is kept.
        if (at >= 0) {
            // Deleting only unlinks the attribute and hands it to the caller, who has to free it.
            // The message digest attribute from CMS_final stays valid, as it depends on the
            // content alone.
            X509_ATTRIBUTE_free(CMS_signed_delete_attr(info, at));
            const QByteArray attributes = signedAttributesDer(info);
            std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>> context(EVP_MD_CTX_new());
            size_t length = 0;
            const auto *bytes = reinterpret_cast<const unsigned char *>(attributes.constData());
            // The first EVP_DigestSign call has no output buffer and only reports the largest size
            // the signature can take.
            if (!context || EVP_DigestSignInit(context.get(), nullptr, md, nullptr, signer.key.get()) != 1 ||
                EVP_DigestSign(context.get(), nullptr, &length, bytes, size_t(attributes.size())) != 1)
                fail("the signature cannot be computed");
            std::vector<unsigned char> value(length);
            // The second call sets length to the size really used. A DER-encoded ECDSA signature
            // varies in size, so length and not value.size() decides how much is stored.
            if (EVP_DigestSign(context.get(), value.data(), &length, bytes, size_t(attributes.size())) != 1 ||
                ASN1_STRING_set(CMS_SignerInfo_get0_signature(info), value.data(), int(length)) != 1)
                fail("the signature cannot be computed");
        }
    }
    unsigned char *der = nullptr;
    const int length = i2d_CMS_ContentInfo(cms.get(), &der);
    if (length <= 0)
        fail("the signature cannot be encoded");
    QByteArray out(reinterpret_cast<const char *>(der), length);
    OPENSSL_free(der);
    return out;
}

// Converts to UTC first, which makes the fixed zero offset true: 01:30 at two hours ahead of UTC
// is written as 23:30 of the day before.
QString pdfDate(const QDateTime &when)
{
    return when.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss")) + QStringLiteral("+00'00'");
}

// The appearance drawn by appearance as the widget's normal appearance.
void drawAppearance(QPDF &q, QPDFObjectHandle widget, const PdfSignatureAppearance &appearance)
{
    QPDFAnnotationObjectHelper helper(widget);
    const QPDFObjectHandle::Rectangle rect = helper.getRect();
    const double width = rect.urx - rect.llx, height = rect.ury - rect.lly;
    PdfGraphics graphics(QSizeF(width, height));
    appearance(graphics, width, height);
    auto resources = QPDFObjectHandle::newDictionary();
    auto fonts = QPDFObjectHandle::newDictionary();
    auto images = QPDFObjectHandle::newDictionary();
    // Fonts and images are gathered after the callback has drawn, so that those its drawing
    // brought in are included.
    for (const auto &[key, face] : graphics.resources().fonts)
        fonts.replaceKey("/" + key.toStdString(), qpdf_helpers::fontObject(q, *face));
    for (const auto &[key, image] : graphics.resources().images)
        images.replaceKey("/" + key.toStdString(), qpdf_helpers::imageObject(q, *image));
    resources.replaceKey("/Font", fonts);
    resources.replaceKey("/XObject", images);
    auto stream = QPDFObjectHandle::newStream(&q, graphics.content(1, 1).toStdString());
    // The handle shares the stream's own dictionary, so the keys set below land in the stream. For
    // a widget of 200 by 50 the box is [0 -50 200 0], which a viewer fits to the widget's
    // rectangle.
    auto dict = stream.getDict();
    dict.replaceKey("/Type", qpdf_helpers::name("/XObject"));
    dict.replaceKey("/Subtype", qpdf_helpers::name("/Form"));
    // The drawing's origin is its top-left corner, y growing down (negative).
    dict.replaceKey("/BBox", qpdf_helpers::rect(0, -height, width, 0));
    dict.replaceKey("/Resources", resources);
    // Needs an /AP dictionary to be there already, which signDocument checks before calling; other
    // entries of /AP are left alone.
    widget.getKey("/AP").replaceKey("/N", stream);
}

} // namespace

QByteArray signDocument(const QByteArray &document, int fieldIndex, const PdfCertificate &certificate,
                        const PdfSignatureSettings &settings, const PdfSignatureAppearance &appearance)
{
    auto q = qpdf_helpers::open(document);
    QByteArray written;
    // Zero bytes, which as a hex string become the long row of zeros searched for after writing.
    const QByteArray placeholder(kSignatureCapacity, '\0');
    try {
        QPDFAcroFormDocumentHelper form(*q);
        std::vector<QPDFFormFieldObjectHelper> fields = form.getFormFields();
        if (fieldIndex < 0 || fieldIndex >= int(fields.size()))
            fail("the form has no field at index " + std::to_string(fieldIndex));
        QPDFFormFieldObjectHelper field = fields[size_t(fieldIndex)];
        if (field.getFieldType() != "/Sig")
            fail("the field at index " + std::to_string(fieldIndex) + " is not a signature field");
        // Comes before the loop over all fields, so that a chosen field that is signed gets its
        // own message instead of the general one.
        if (field.getValue().isDictionary())
            fail("the signature field is signed already");
        // The document is written anew, not appended to, which would break the
        // signature of any other field.
        for (auto &other : fields) {
            if (other.getFieldType() == "/Sig" && other.getValue().isDictionary())
                fail("the document already holds a signature, and signing it again would break that "
                     "signature");
        }

        const QString signer = certificate.subjectName();
        auto signature = QPDFObjectHandle::newDictionary();
        signature.replaceKey("/Type", qpdf_helpers::name("/Sig"));
        signature.replaceKey("/Filter", qpdf_helpers::name("/Adobe.PPKLite"));
        signature.replaceKey("/SubFilter",
                             qpdf_helpers::name(settings.standard == PdfCryptographicStandard::Cades
                                                    ? "/ETSI.CAdES.detached"
                                                    : "/adbe.pkcs7.detached"));
        // Wide numbers, replaced in place once the offsets are known.
        signature.replaceKey("/ByteRange", QPDFObjectHandle::parse("[0 9999999999 9999999999 9999999999]"));
        // Holds the place at full size from the start, as the finished signature must not move any
        // byte behind it.
        signature.replaceKey("/Contents", QPDFObjectHandle::newString(placeholder.toStdString()));
        signature.replaceKey("/Name", QPDFObjectHandle::newUnicodeString(signer.toStdString()));
        signature.replaceKey("/Reason", QPDFObjectHandle::newUnicodeString(settings.reason.toStdString()));
        signature.replaceKey("/Location",
                             QPDFObjectHandle::newUnicodeString(settings.location.toStdString()));
        signature.replaceKey("/ContactInfo",
                             QPDFObjectHandle::newUnicodeString(settings.contactInfo.toStdString()));
        signature.replaceKey(
            "/M", QPDFObjectHandle::newString(pdfDate(QDateTime::currentDateTimeUtc()).toStdString()));
        field.getObjectHandle().replaceKey("/V", q->makeIndirectObject(signature));
        // The two low bits together: the document holds a signature, and it should from now on be
        // changed only by appending.
        q->getRoot().getKey("/AcroForm").replaceKey("/SigFlags", QPDFObjectHandle::newInteger(3));

        for (auto &widget : form.getAnnotationsForField(field)) {
            QPDFObjectHandle handle = widget.getObjectHandle();
            QPDFObjectHandle normal = handle.getKey("/AP").isDictionary() ? handle.getKey("/AP").getKey("/N")
                                                                          : QPDFObjectHandle::newNull();
            // Skipped without a callback, or when the normal appearance is missing or not a single
            // stream, so a field meant to be invisible stays so.
            if (appearance && normal.isStream())
                drawAppearance(*q, handle, appearance);
        }

        QPDFWriter writer(*q);
        writer.setOutputMemory();
        // The signature dictionary must stay a plain object to be patched in place.
        writer.setObjectStreamMode(qpdf_o_disable);
        writer.write();
        written = qpdf_helpers::takeBuffer(writer);
    } catch (const PdfError &) {
        // These errors already carry their own wording and pass on without the prefix added below.
        throw;
    } catch (const std::exception &error) {
        throw PdfError(std::string("the document cannot be signed: ") + error.what());
    }

    // Find the placeholder and the byte range as written.
    const QByteArray hexPlaceholder = '<' + QByteArray(kSignatureCapacity * 2, '0') + '>';
    const qsizetype contentsStart = written.indexOf(hexPlaceholder);
    // A second match would leave it open which one belongs to the signature, so that is an error
    // rather than a guess.
    if (contentsStart < 0 || written.indexOf(hexPlaceholder, contentsStart + 1) >= 0)
        fail("the signature's place cannot be found in the document");
    const qsizetype contentsEnd = contentsStart + hexPlaceholder.size();
    // qpdf writes dictionary keys in sorted order, which puts /ByteRange before /Contents, so the
    // nearest one backwards is tried first and the one after serves as a fallback.
    const qsizetype rangeKey = written.lastIndexOf("/ByteRange", contentsStart);
    const qsizetype rangeKeyAfter = written.indexOf("/ByteRange", contentsEnd);
    const qsizetype rangeAt = rangeKey >= 0 ? rangeKey : rangeKeyAfter;
    const qsizetype open = written.indexOf('[', rangeAt);
    const qsizetype close = written.indexOf(']', open);
    // When no key was found, the searches above ran from a negative position, which Qt counts from
    // the end; whatever they found is rejected here by rangeAt.
    if (rangeAt < 0 || open < 0 || close < 0)
        fail("the byte range cannot be found in the document");
    // Two stretches as offset and length, leaving out the hex string with its angle brackets. With
    // the placeholder at 1000 it ends at 17386, and a file of 20000 bytes gives "0 1000 17386
    // 2614".
    QByteArray range = "0 " + QByteArray::number(contentsStart) + ' ' + QByteArray::number(contentsEnd) +
                       ' ' + QByteArray::number(written.size() - contentsEnd);
    const qsizetype room = close - open - 1;
    if (range.size() > room)
        fail("the byte range does not fit");
    // Padding with spaces, which mean nothing between the numbers and the bracket, keeps the
    // length and so the offsets just computed.
    range = range.leftJustified(room, ' ');
    written.replace(open + 1, room, range);

    // Taken only after the byte range is patched, because the range is itself among the signed
    // bytes.
    const QByteArray signedBytes = written.left(contentsStart) + written.mid(contentsEnd);
    const QByteArray cms = cmsSignature(signedBytes, certificate, settings);
    if (cms.size() > kSignatureCapacity)
        fail("the signature is larger than its place");
    // The DER encoding states its own length, so a reader can tell the signature from the zeros
    // after it. A CMS of 2000 bytes gives 4000 digits and 12384 zeros.
    const QByteArray hex = cms.toHex().leftJustified(kSignatureCapacity * 2, '0');
    // Starts one past the opening bracket and fills exactly up to the closing one. This part lies
    // outside the byte range, so filling it does not disturb the signature.
    written.replace(contentsStart + 1, hex.size(), hex);
    return written;
}

// Makes a self-signed authority, then a signer certificate issued by it, and packs the signer's
// key and certificate with the authority's certificate as the chain. The authority's key is not
// put in the file and is gone on return.
QByteArray createDemoPkcs12(const QString &subjectName, const QString &issuerName, const QString &password)
{
    auto makeKey = [] {
        KeyPtr key(EVP_EC_gen("P-256"));
        if (!key)
            fail("a key cannot be made");
        return key;
    };
    // Without an issuer the certificate is self-signed: it takes its own subject as issuer and is
    // signed with its own key.
    auto makeCertificate = [](EVP_PKEY *key, const QString &subject, X509 *issuer, EVP_PKEY *issuerKey,
                              long serial, bool authority) {
        CertPtr certificate(X509_new());
        // Versions count from zero, so 2 means X.509 version 3, the one that allows the extensions
        // added below.
        X509_set_version(certificate.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
        // Starts an hour in the past, so that a verifier whose clock runs a little behind does not
        // find the certificate not yet valid. It ends 365 days from now.
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 60L * 60 * 24 * 365);
        X509_set_pubkey(certificate.get(), key);
        // This is the certificate's own name object, so the entries added below change the
        // certificate directly.
        X509_NAME *name = X509_get_subject_name(certificate.get());
        const QByteArray cn = subject.toUtf8();
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char *>("Brevalo demo"), -1, -1, 0);
        // Copies the name, so for a self-signed certificate it must come after the subject's
        // entries are in place.
        X509_set_issuer_name(certificate.get(), issuer ? X509_get_subject_name(issuer) : name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer ? issuer : certificate.get(), certificate.get(), nullptr, nullptr, 0);
        const char *constraints = authority ? "critical,CA:TRUE" : "critical,CA:FALSE";
        const char *usage =
            authority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,nonRepudiation";
        for (auto [nid, value] :
             {std::pair{NID_basic_constraints, constraints}, std::pair{NID_key_usage, usage}}) {
            X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            // The certificate takes a copy, so the extension is still freed here.
            X509_add_ext(certificate.get(), extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Comes last because the signature covers all the fields and extensions set above.
        if (!X509_sign(certificate.get(), issuerKey ? issuerKey : key, EVP_sha256()))
            fail("a certificate cannot be signed");
        return certificate;
    };
    KeyPtr authorityKey = makeKey();
    CertPtr authority = makeCertificate(authorityKey.get(), issuerName, nullptr, nullptr, 1, true);
    KeyPtr signerKey = makeKey();
    CertPtr signer =
        makeCertificate(signerKey.get(), subjectName, authority.get(), authorityKey.get(), 2, false);
    StackPtr chain(sk_X509_new_null());
    // The stack and the authority pointer each release a reference when they are destroyed;
    // without this extra one the certificate would be freed twice.
    X509_up_ref(authority.get());
    sk_X509_push(chain.get(), authority.get());
    const QByteArray secret = password.toUtf8();
    const QByteArray friendly = subjectName.toUtf8();
    // OpenSSL 3's defaults: AES-256 for the key and certificates, SHA-256 MAC.
    Pkcs12Ptr pkcs12(PKCS12_create(secret.constData(), friendly.constData(), signerKey.get(), signer.get(),
                                   chain.get(), 0, 0, 0, 0, 0));
    if (!pkcs12)
        fail("the PKCS#12 file cannot be made");
    unsigned char *der = nullptr;
    const int length = i2d_PKCS12(pkcs12.get(), &der);
    QByteArray out(reinterpret_cast<const char *>(der), length);
    OPENSSL_free(der);
    return out;
}

} // namespace pdf

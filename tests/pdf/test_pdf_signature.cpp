#include "pdf/pdf_document.h"
#include "pdf/pdf_signature.h"

#include <QtTest>

using namespace pdf;

namespace {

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

} // namespace

class TestPdfSignature : public QObject {
    Q_OBJECT
private slots:
    void aDocumentThatHoldsASignatureIsNotSignedAgain_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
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
        // The unsigned document takes either field.
        QVERIFY(!signDocument(blank, 1, certificate, {}).isEmpty());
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

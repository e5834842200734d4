/*
 * Feeds picture and PDF bytes, both good and bad, to the untrusted_bytes functions and to the
 * viewers that show them, and checks what is accepted, refused and reported. The helpers build the
 * input in memory: a PNG whose header claims a chosen size around a fixed scrap of data, and a
 * real PDF of two pages. Most refusals are checked twice, once on the plain function and once on a
 * widget, so the two layers have to agree. Qt Test runs a slot once for each row that the slot of
 * the same name ending in _data adds.
 */
#include "app/helpers/untrusted_bytes.h"
#include "app/ui/widget/image_display.h"
#include "app/ui/widget/pdf_viewer.h"
#include "app/ui/widget/picture_viewer.h"
#include "support/photo_bytes.h"
#include "support/png_bytes.h"
#include "support/test_case.h"

#include <QBuffer>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QtEndian>

// Lets a Box be stored in a QVariant, which the box column of aPictureIsDecodedAtItsBox needs. The
// macro specialises a Qt template, so it has to stand at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(untrusted_bytes::Box)

namespace {

// Works out the CRC-32 that PNG chunks carry, one bit at a time. The register starts with all bits
// set and is inverted at the end, so empty input gives 0.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        // The mask 0u - (crc & 1u) is all ones when the low bit is 1 and 0 when it is 0, so the
        // polynomial is mixed in only when a 1 is shifted out. Both halves of the expression read
        // the register as it was before the shift.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Frames data as a PNG chunk: length, type, data, checksum. The length counts the data alone,
// while the checksum covers the type and the data. The empty IEND chunk therefore has length 0 but
// still takes 12 bytes.
QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    out += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(type + data), crc.data());
    return out + crc;
}

// A PNG whose header claims width × height; its few data bytes decode to nothing.
QByteArray claimedPng(quint32 width, quint32 height)
{
    // Width fills bytes 0 to 3 and height bytes 4 to 7, both big-endian. The last three bytes
    // (compression, filter and interlace) stay 0.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    // The checksum is computed over the claimed header, so a reader that verifies it still takes
    // the claimed size at its word. The signature has to come first and IHDR has to be the first
    // chunk.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray::fromHex("789c030000000001")) + chunk("IEND", {});
}

QByteArray twoPagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.drawText(200, 200, QStringLiteral("Page one"));
    writer.newPage();
    painter.drawText(200, 200, QStringLiteral("Page two"));
    // Ending the painter writes out the rest of the document, so bytes is complete before it is
    // returned.
    painter.end();
    return bytes;
}

} // namespace

class UntrustedBytesTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The texts read here are the English ones, whatever language the machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Line breaks may stand between or after the Base64 characters; a foreign character, a
    // non-ASCII letter or a data URL prefix refuses the whole text instead of being skipped.
    void base64IsStrict_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("decoded");
        QTest::newRow("plain") << "aGVsbG8=" << true << QByteArray("hello");
        QTest::newRow("line breaks") << "aGVs\nbG8=\r\n" << true << QByteArray("hello");
        QTest::newRow("foreign character") << "aGVs*bG8=" << false << QByteArray();
        QTest::newRow("non-ascii") << "aGVsbG8é" << false << QByteArray();
        QTest::newRow("empty") << "" << false << QByteArray();
        QTest::newRow("data url prefix") << "data:image/png;base64,aGVsbG8=" << false << QByteArray();
    }
    void base64IsStrict()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, decoded);
        const auto bytes = untrusted_bytes::fromBase64(text);
        QCOMPARE(bytes.has_value(), accepted);
        // A refused text leaves the optional without a value, so it is dereferenced only for
        // accepted rows. The decoded column of a refused row is never compared.
        if (accepted)
            QCOMPARE(*bytes, decoded);
    }

    // At four bytes a pixel, 20000 × 20000 would take 1,600,000,000 bytes once decoded, though the
    // file itself is tiny. The same claim goes to decodeBase64Image, PictureViewer and
    // ImageDisplay, and each has to end up without a picture.
    void hugeClaimedPictureIsRefusedBeforeDecoding()
    {
        const QString base64 = QString::fromLatin1(claimedPng(20000, 20000).toBase64());
        QVERIFY(!untrusted_bytes::decodeBase64Image(base64));
        // Within the limit, the same broken data still fails as a picture, without a crash.
        QVERIFY(!untrusted_bytes::decodeImage(claimedPng(100, 100)));
        PictureViewer viewer;
        viewer.setFailureText(QStringLiteral("Failed!"));
        QVERIFY(!viewer.setBase64(base64));
        QVERIFY(!viewer.hasImage());
        ImageDisplay display(claimedPng(20000, 20000));
        QVERIFY(!display.hasImage());
    }

    // A refused picture says why, beside the bare failure title.
    void refusedPictureSaysWhy_data()
    {
        // The refusal travels as an int, so the enum needs no metatype declaration. Only the
        // oversized claim counts as tooLarge; the 100 × 100 claim around the same broken data,
        // plain text and bad Base64 all count as unreadable.
        QTest::addColumn<QString>("base64");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("reason");
        const QString tooLarge = QStringLiteral("The picture is too large to be shown.");
        const QString unreadable = QStringLiteral("The file is not a picture that can be shown.");
        QTest::newRow("claims 20000 x 20000") << QString::fromLatin1(claimedPng(20000, 20000).toBase64())
                                              << int(untrusted_bytes::Refusal::tooLarge) << tooLarge;
        QTest::newRow("broken picture") << QString::fromLatin1(claimedPng(100, 100).toBase64())
                                        << int(untrusted_bytes::Refusal::unreadable) << unreadable;
        QTest::newRow("text") << QString::fromLatin1(QByteArray("hello").toBase64())
                              << int(untrusted_bytes::Refusal::unreadable) << unreadable;
        QTest::newRow("bad Base64") << QStringLiteral("a*b") << int(untrusted_bytes::Refusal::unreadable)
                                    << unreadable;
    }
    void refusedPictureSaysWhy()
    {
        QFETCH(QString, base64);
        QFETCH(int, refusal);
        QFETCH(QString, reason);
        // Value-initialised, so the comparison below reads a defined value even if the call were
        // to leave it alone.
        untrusted_bytes::Refusal why{};
        QVERIFY(!untrusted_bytes::decodeBase64Image(base64, &why));
        QCOMPARE(int(why), refusal);
        PictureViewer viewer;
        viewer.setFailureText(QStringLiteral("Failed!"));
        QVERIFY(!viewer.setBase64(base64));
        QCOMPARE(viewer.failureReason(), reason);
        // A picture shown afterwards has no failure to tell.
        QVERIFY(viewer.setImageBytes(testsupport::pngBytes(8, 8)));
        QCOMPARE(viewer.failureReason(), QString());
    }

    // The counterpart to the refusals: a real PNG has to pass the same checks and keep its exact
    // size.
    void ordinaryPictureDecodes()
    {
        const auto image =
            untrusted_bytes::decodeBase64Image(QString::fromLatin1(testsupport::pngBytes(64, 32).toBase64()));
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(64, 32));
        QVERIFY(!untrusted_bytes::decodeImage("not a picture at all"));
    }

    // A picture is decoded no larger than the box it is drawn in, in its
    // proportions, and never enlarged: a JPEG is read at a fraction of its
    // size, a PNG decoded and scaled down at once.
    void aPictureIsDecodedAtItsBox_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<untrusted_bytes::Box>("box");
        QTest::addColumn<QSize>("decoded");
        // One photo serves the first six rows. Its sides are 4 to 3, and the expected sizes follow
        // from that.
        const QByteArray photo = testsupport::jpegPhoto(4000, 3000);
        // A side of 0 leaves that side free. 300 wide gives 300 × 3000 / 4000 = 225 high, and 300
        // high gives 300 × 4000 / 3000 = 400 wide.
        QTest::newRow("photo, 300 wide") << photo << untrusted_bytes::Box{300, 0} << QSize(300, 225);
        QTest::newRow("photo, 300 high") << photo << untrusted_bytes::Box{0, 300} << QSize(400, 300);
        QTest::newRow("photo in 300 x 300") << photo << untrusted_bytes::Box{300, 300} << QSize(300, 225);
        // With the third field true, the larger of the two scales wins, so the picture fills the
        // box and may run over it. For 300 × 300 the scales are 0.075 and 0.1, and 0.1 gives 400 ×
        // 300. For 1000 × 50 the width asks for 0.25, which gives 1000 × 750.
        QTest::newRow("photo covering 300 x 300")
            << photo << untrusted_bytes::Box{300, 300, true} << QSize(400, 300);
        QTest::newRow("photo covering 1000 x 50")
            << photo << untrusted_bytes::Box{1000, 50, true} << QSize(1000, 750);
        QTest::newRow("photo, whole") << photo << untrusted_bytes::Box{} << QSize(4000, 3000);
        QTest::newRow("PNG, 300 wide")
            << testsupport::pngBytes(1600, 1200) << untrusted_bytes::Box{300, 0} << QSize(300, 225);
        // Filling this box would need a scale of 1.5, but the picture keeps its own 200 × 150.
        QTest::newRow("smaller than its box")
            << testsupport::jpegPhoto(200, 150) << untrusted_bytes::Box{300, 300} << QSize(200, 150);
    }
    void aPictureIsDecodedAtItsBox()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(untrusted_bytes::Box, box);
        QFETCH(QSize, decoded);
        // The expected size is checked three ways: computed by fittedSize from the picture's own
        // size, decoded from bytes and decoded from Base64. A change to the rounding in one of
        // them shows up here.
        QCOMPARE(untrusted_bytes::pictureSize(bytes).isValid(), true);
        QCOMPARE(untrusted_bytes::fittedSize(untrusted_bytes::pictureSize(bytes), box), decoded);
        const std::optional<QImage> image = untrusted_bytes::decodeImage(bytes, nullptr, box);
        QVERIFY(image);
        QCOMPARE(image->size(), decoded);
        const auto fromText =
            untrusted_bytes::decodeBase64Image(QString::fromLatin1(bytes.toBase64()), nullptr, box);
        QVERIFY(fromText);
        QCOMPARE(fromText->size(), decoded);
    }

    // The size limit is the picture's own, whatever box it is drawn in.
    void aHugePictureIsRefusedWhateverItsBox()
    {
        untrusted_bytes::Refusal why{};
        QVERIFY(
            !untrusted_bytes::decodeImage(claimedPng(20000, 20000), &why, untrusted_bytes::Box{100, 100}));
        QCOMPARE(int(why), int(untrusted_bytes::Refusal::tooLarge));
    }

    // The second row has the right first bytes but no document behind them. The truncated row
    // keeps the first 200 bytes of a real document, so it starts correctly and lacks its end.
    void pdfMustStartWithItsSignatureAndLoad_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("usable");
        QTest::newRow("real document") << twoPagePdf() << true;
        QTest::newRow("says PDF, is not") << QByteArray("%PDF-1.7\nthis is no document\n%%EOF") << false;
        QTest::newRow("truncated") << twoPagePdf().left(200) << false;
        QTest::newRow("picture") << testsupport::pngBytes(10, 10) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void pdfMustStartWithItsSignatureAndLoad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, usable);
        QCOMPARE(isUsablePdf(bytes), usable);
        PdfViewer viewer;
        viewer.setFailureText(QStringLiteral("Failed!"));
        QCOMPARE(viewer.openBytes(bytes), usable);
        QCOMPARE(viewer.isShowingDocument(), usable);
        // The viewer is never shown, so isVisible() would be false for each of its children.
        // isVisibleTo() tells whether the label would appear once the viewer is shown.
        QCOMPARE(viewer.failureLabel()->isVisibleTo(&viewer), !usable);
        QCOMPARE(viewer.pageCount(), usable ? 2 : 0);
    }

    // The signature has to begin at the very first byte, so one leading space is enough to refuse
    // it, and the four characters %PDF alone are too few.
    void signatureAloneDecides()
    {
        QVERIFY(untrusted_bytes::hasPdfSignature("%PDF-1.4"));
        QVERIFY(!untrusted_bytes::hasPdfSignature(" %PDF-1.4"));
        QVERIFY(!untrusted_bytes::hasPdfSignature("%PDF"));
    }
};

QTEST_MAIN(UntrustedBytesTest)
#include "test_untrusted_bytes.moc"

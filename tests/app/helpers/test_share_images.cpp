// The caption band and the picture-and-caption merge of the share files.

#include "app/helpers/share_images.h"

#include "platform/fake_services.h"
#include "support/test_case.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Encodes the picture in memory and stores it as a share file, returning its path. PNG is lossless
// and keeps alpha, so the tests can compare exact pixels afterwards. The fakes must exist before
// the call, since they provide the share folder.
QString writePicture(const QImage &image, const QString &name)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return share_images::writeShareFile(name, bytes);
}

// How many pixels of the rows differ from the band's background.
int inkIn(const QImage &image, int fromRow, int toRow)
{
    // The top left pixel stands for the background, so nothing may be drawn there. The end row is
    // not counted, and both rows must lie within the image.
    int ink = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                ++ink;
    return ink;
}

} // namespace

class ShareImagesTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void theCaptionBandIs1080By80AndOpaque()
    {
        const QImage band =
            QImage::fromData(share_images::getCanvasImage(QStringLiteral("Chiller photo")), "PNG");
        QCOMPARE(band.size(), QSize(1080, 80));
        // A band without an alpha channel is opaque by its format; otherwise the bottom right
        // pixel is the sample.
        QVERIFY(!band.hasAlphaChannel() || band.pixelColor(1079, 79).alpha() == 255);
        // Dark text on a light background, so a lossy viewer keeps it readable.
        QVERIFY(band.pixelColor(1079, 79).lightness() > 200);
        // A short caption fills one line near the top: ink above row 30, none from row 40 on. Rows
        // 30 to 39 are left unchecked, so a font that reaches a little lower still passes.
        QVERIFY(inkIn(band, 0, 30) > 50);
        QVERIFY(inkIn(band, 40, 80) == 0);
    }

    void aLongCaptionWrapsAndIsCutAtTheBand()
    {
        // Twelve times 41 characters make 492, which leaves about 2 pixels each on a 1080 pixel
        // line. The text has to wrap, while the band must keep its height of 80.
        const QString longText =
            QString(QStringLiteral("Service report of the chiller plant room ")).repeated(12);
        const QImage band = QImage::fromData(share_images::getCanvasImage(longText), "PNG");
        QCOMPARE(band.size(), QSize(1080, 80));
        // The lines below the first reach the band's last rows.
        QVERIFY(inkIn(band, 60, 80) > 0);
    }

    void theMergeStacksThePictureOverItsCaption()
    {
        QTemporaryDir dir;
        // Created after the temporary folder and so destroyed before it: the folder outlasts the
        // fakes that work in it.
        platform::PlatformFakes fakes(dir.path());
        QImage picture(800, 600, QImage::Format_ARGB32);
        picture.fill(QColor(20, 120, 200));
        {
            QPainter painter(&picture);
            // Painting a transparent colour in the default mode would change nothing. Source mode
            // overwrites the pixels, so the corner really becomes transparent.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(0, 0, 100, 100, Qt::transparent);
        }
        const QString first = writePicture(picture, QStringLiteral("brevalo_image1.png"));
        const QByteArray captionBytes = share_images::getCanvasImage(QStringLiteral("Riser valve leak"));
        const QString second =
            share_images::writeShareFile(QStringLiteral("brevalo_image2.png"), captionBytes);
        const QString merged = share_images::mergeImage(first, second);
        QVERIFY(merged.endsWith(QStringLiteral("/brevalo_image.png")));
        const QImage result(merged);
        const QImage caption = QImage::fromData(captionBytes, "PNG");
        // The picture sets the width, and the height is 600 plus the band's 80. The 1080 pixel
        // caption is cut to 800, not scaled.
        QCOMPARE(result.size(), QSize(800, 680));
        QCOMPARE(result.pixelColor(400, 300), QColor(20, 120, 200));
        // Transparent parts of the picture come out on an opaque background.
        QCOMPARE(result.pixelColor(10, 10).alpha(), 255);
        // Row 600 + y of the result must equal row y of the caption, from the left edge on. All 80
        // rows are compared, but only each seventh column.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 800; x += 7)
                QCOMPARE(result.pixel(x, 600 + y), caption.pixel(x, y));
        // Only the merged picture is left in the share folder.
        QVERIFY(!QFile::exists(first));
        QVERIFY(!QFile::exists(second));
        QCOMPARE(QDir(fakes.share->folder()).entryList(QDir::Files), QStringList{"brevalo_image.png"});
    }

    // The parts are removed only from the share folder.
    void aPartOutsideTheShareFolderStays()
    {
        QTemporaryDir dir;
        platform::PlatformFakes fakes(dir.path());
        const QString outside = dir.filePath(QStringLiteral("picture.png"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(outside, "PNG"));
        // The second part does lie in the share folder, so one merge shows both outcomes: this
        // file is removed and the outside one stays.
        const QString second = share_images::writeShareFile(
            QStringLiteral("brevalo_image2.png"), share_images::getCanvasImage(QStringLiteral("x")));
        QVERIFY(!share_images::mergeImage(outside, second).isEmpty());
        QVERIFY(QFile::exists(outside));
        QVERIFY(!QFile::exists(second));
    }

    void aMergeOfSomethingThatIsNoPictureGivesNothing()
    {
        QTemporaryDir dir;
        platform::PlatformFakes fakes(dir.path());
        // The name ends in png, but the bytes are the start of a PDF, so decoding has to fail on
        // the content.
        const QString first =
            share_images::writeShareFile(QStringLiteral("brevalo_image1.png"), QByteArray("%PDF-1.4"));
        const QString second = share_images::writeShareFile(
            QStringLiteral("brevalo_image2.png"), share_images::getCanvasImage(QStringLiteral("x")));
        // An empty path reports the failure. Both parts are removed even then, including the
        // caption, which was a valid picture.
        QVERIFY(share_images::mergeImage(first, second).isEmpty());
        QVERIFY(!QFile::exists(first));
        QVERIFY(!QFile::exists(second));
    }
};

// Drawing the caption's text needs fonts, and Qt offers these only with a GUI application, which
// the guiless variant would not create.
QTEST_MAIN(ShareImagesTest)
#include "test_share_images.moc"

// The attachments viewer over the local operations server: the load (store
// first, then the server), what the page shows per outcome, the buttons
// while it loads, the picture and the PDF (platform forced to mobile), and
// the share files: the captioned picture and the PDF written afresh from the
// attachment shown. Screenshots in light, dark and Arabic.

#include "app/alert/alert_card_env.h"

#include "app/constants/app_global.h"
#include "app/controller/alert/alert_attachment_controller.h"
#include "app/helpers/share_images.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/alert/alert_attachment_view.h"
#include "app/ui/widget/image_ui_loading_animation.h"
#include "app/ui/widget/pdf_viewer.h"
#include "app/ui/widget/picture_viewer.h"
#include "platform/platform.h"
#include "platform/platform_services.h"
#include "platform/saved_to_dialog.h"
#include "support/photo_bytes.h"
#include "support/screenshot.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using namespace alerttest;

namespace {

// Pushes a viewer for the id onto the navigator, then runs the pending events once, so what was
// already queued is done when a test looks at the page. Anything slower, such as an answer from
// the server or a PDF load, still needs a QTRY wait. Popping the page ends the use of the returned
// pointer: the tests open a new viewer instead of touching the old one.
AlertAttachmentView *openViewer(AlertEnv &env, qint64 id)
{
    auto *view = new AlertAttachmentView(QVariantMap{{QStringLiteral("attachment_id"), id}});
    env.navigator().push(view);
    QCoreApplication::processEvents();
    return view;
}

// Scripts the server's reply to a GET of the attachment path. The reply is set for the path and
// not for an id: the id goes only into the answer's body, so a test that cares which id was asked
// for must read the recorded request. The type is the raw number sent, 1 for a picture and 2 for a
// PDF. A delayMs above 0 holds the reply back, so a test can look at the page while it loads.
void answerAttachment(AlertEnv &env, qint64 id, int type, const QString &name, const QByteArray &content,
                      int delayMs = 0)
{
    ops::Reply reply = ops::Reply::json(attachmentAnswer(id, type, name, content));
    reply.delayMs = delayMs;
    env.ops.server.setReply("GET", "/alert-attachments", reply);
}

// Puts an attachment straight into the store, its content in base64 as the model holds it. Nothing
// here checks that the content decodes, so a test can seed bytes that a load from the server would
// have refused to store.
void storeAttachment(AlertEnv &env, qint64 id, AlertAttachmentType type, const QString &name,
                     const QByteArray &content)
{
    auto stored = std::make_shared<AlertAttachmentsModel>();
    stored->attachmentId = id;
    stored->attachmentName = name;
    stored->attachmentType = type;
    stored->attachment = QString::fromLatin1(content.toBase64());
    env.attachments().putData(stored);
}

// Gives empty bytes for a file that cannot be opened, so a comparison with the expected bytes
// fails in the ordinary way. It cannot tell a missing file from an empty one; where that matters
// the tests ask QFile::exists.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The "Saved to" answers of desktop shares on screen.
QList<platform::SavedToDialog *> savedToDialogs()
{
    // Qt lists hidden top-level widgets too, and a dialog that was closed can stay in that list
    // until it is deleted. The check for visibility keeps such a dialog out of the count.
    QList<platform::SavedToDialog *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<platform::SavedToDialog *>(window); dialog && dialog->isVisible())
            shown << dialog;
    return shown;
}

// Counts the requests for the path whatever their query, so opening two different ids would count
// as two. The tests read it as an absolute number, which works because each has an env of its own.
int attachmentRequests(AlertEnv &env)
{
    return int(env.ops.server.requestsTo(QStringLiteral("/alert-attachments")).size());
}

} // namespace

// Every test slot builds its own AlertEnv, so the store, the recorded requests and the share
// offers start afresh and the slots do not depend on their order. A slot with a partner ending in
// _data runs once for each row that partner adds, with QFETCH reading the columns by name.
class TestAlertAttachment : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void aStoredAttachmentOpensWithoutARequest()
    {
        AlertEnv env;
        storeAttachment(env, 7103, AlertAttachmentType::image, QStringLiteral("Chiller photo"),
                        pictureBytes(40, 30));
        AlertAttachmentView *view = openViewer(env, 7103);
        QTRY_VERIFY(view->controller().status().is(LoadState::success));
        // Counted after the load has succeeded: before that, zero requests would only mean that
        // none had been sent yet.
        QCOMPARE(attachmentRequests(env), 0);
        QCOMPARE(view->findChild<QLabel *>("attachmentTitle")->text(), QStringLiteral("Chiller photo"));
        QVERIFY(view->findChild<PictureViewer *>()->hasImage());
    }

    void anAttachmentFromTheServerIsStoredAndAskedOnce()
    {
        AlertEnv env;
        answerAttachment(env, 7103, 1, QStringLiteral("Chiller photo"), pictureBytes(40, 30));
        AlertAttachmentView *view = openViewer(env, 7103);
        QTRY_VERIFY(view->controller().status().is(LoadState::success));
        QCOMPARE(attachmentRequests(env), 1);
        // The reply does not depend on the id, so only the recorded query shows that the page
        // asked for the attachment it was opened with.
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/alert-attachments"))
                     .front()
                     .query.queryItemValue(QStringLiteral("attachment_id")),
                 QStringLiteral("7103"));
        QVERIFY(env.attachments().isExist(7103));
        // The first page goes before the second opens, so the second has to load for itself. The
        // count staying at 1 shows that it read the store.
        env.navigator().pop();
        AlertAttachmentView *again = openViewer(env, 7103);
        QTRY_VERIFY(again->controller().status().is(LoadState::success));
        QCOMPARE(attachmentRequests(env), 1);
    }

    // Only an attachment whose content decodes as its kind is stored: one
    // that does not is shown as failed now and asked for again next time.
    void onlyWhatDecodesIsStored_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("stored");
        // The noise is 2 MiB from a fixed formula, so it is the same in every run. The array
        // starts uninitialised, which is fine only because the loop writes each byte before
        // anything reads it. The first two bytes come out as 0 and 187 (2654435761 >> 13 is
        // 324027, whose low byte is 187), so it opens with neither a PNG nor a JPEG signature.
        QByteArray noise(2 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 2654435761u) >> 13);
        QTest::newRow("picture") << 1 << pictureBytes(40, 30) << true;
        QTest::newRow("random bytes as a picture") << 1 << noise << false;
        // These bytes are a good file of the other kind. The type sent with them decides how they
        // must decode, so they count as unreadable here, while the same bytes are stored in the
        // PDF row.
        QTest::newRow("a PDF as a picture") << 1 << pdfBytes() << false;
        QTest::newRow("PDF") << 2 << pdfBytes() << true;
        QTest::newRow("random bytes as a PDF") << 2 << noise << false;
    }
    void onlyWhatDecodesIsStored()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, content);
        QFETCH(bool, stored);
        AlertEnv env;
        answerAttachment(env, 7103, type, QStringLiteral("Photo"), content);
        AlertAttachmentView *view = openViewer(env, 7103);
        // Waits for the end of the load and not for success, since some rows are meant to fail.
        // The store is looked at only then, when the decision to keep the content has been made.
        QTRY_VERIFY(!view->controller().isBusy());
        QCOMPARE(env.attachments().isExist(7103), stored);
        env.navigator().pop();
        AlertAttachmentView *again = openViewer(env, 7103);
        QTRY_VERIFY(!again->controller().isBusy());
        // A stored attachment serves the second opening from the store, so the total stays at 1.
        // One that was refused is fetched again, which makes 2.
        QCOMPARE(attachmentRequests(env), stored ? 1 : 2);
    }

    void thePageShowsTheOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("text");
        // An answer of 200 without content is no error: it has a label and a text of its own. The
        // two rows below do carry content, so the status alone must lead to their error text.
        QTest::newRow("no content") << 200 << QByteArray() << QStringLiteral("noImageText")
                                    << QStringLiteral("No Image");
        QTest::newRow("not found") << 404 << QByteArray("x") << QStringLiteral("errorText")
                                   << QStringLiteral("Not found");
        QTest::newRow("server fault") << 500 << QByteArray("x") << QStringLiteral("errorText")
                                      << QStringLiteral("Internal server error");
    }
    void thePageShowsTheOutcome()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, content);
        QFETCH(QString, objectName);
        QFETCH(QString, text);
        AlertEnv env;
        // The body is a well-formed attachment answer for every status. An error row would
        // therefore show the attachment if the page went by the body and ignored the status.
        env.ops.server.setReply(
            "GET", "/alert-attachments",
            ops::Reply::json(attachmentAnswer(7103, 1, QStringLiteral("Photo"), content), status));
        AlertAttachmentView *view = openViewer(env, 7103);
        QTRY_VERIFY(!view->controller().isBusy());
        // The object name is checked before the text: it tells which label is on show, and a wrong
        // widget stops the test here, before the cast on the next line could give null.
        QCOMPARE(view->content()->objectName(), objectName);
        QCOMPARE(qobject_cast<QLabel *>(view->content())->text(), text);
        // Back is there once the load is over; Share has nothing to share.
        // A picture without content says why when Share is pressed; a
        // failed load leaves it disabled.
        QVERIFY(view->backButton()->isVisible());
        const bool empty = objectName == QLatin1String("noImageText");
        // A picture without content is named as one with content is; a
        // failed load knows no name.
        auto *title = view->findChild<QLabel *>(QStringLiteral("attachmentTitle"));
        // The title label has to be missing altogether after a failed load, not just empty, which
        // is why the pointer is compared and the text is looked at only when there is one.
        QCOMPARE(title != nullptr, empty);
        if (title) {
            QCOMPARE(title->text(), QStringLiteral("Photo"));
            QVERIFY(title->isVisible());
        }
        QCOMPARE(view->shareButton()->isEnabled(), empty);
        if (empty) {
            QTest::mouseClick(view->shareButton(), Qt::LeftButton);
            QTRY_VERIFY(!env.navigator().snackbars().isEmpty());
            QCOMPARE(
                env.navigator().snackbars().last().message,
                QStringLiteral("This picture cannot be shared: the file is not a picture that can be read."));
        }
        // Calls the controller directly, past the button and its enabled state, so the refusal is
        // shown to be the controller's own. QCoro::waitFor runs an event loop until the coroutine
        // ends, and its result is false when nothing was offered.
        QVERIFY(!QCoro::waitFor(view->controller().shareFilePlus()));
        QVERIFY(env.fakes.share->offers.isEmpty());
    }

    // A name the server sends with a right-to-left override ("Invoice "
    // U+202E "gnp.exe" would read "Invoice exe.png") reads as it is, on the
    // page and in what is stored.
    void aNameCannotPoseAsAnother()
    {
        AlertEnv env;
        answerAttachment(env, 7103, 1, QStringLiteral("Invoice \u202Egnp.exe"), pictureBytes(40, 30));
        AlertAttachmentView *view = openViewer(env, 7103);
        QTRY_VERIFY(view->controller().status().is(LoadState::success));
        QCOMPARE(view->findChild<QLabel *>("attachmentTitle")->text(), QStringLiteral("Invoice gnp.exe"));
        QTRY_VERIFY(env.attachments().isExist(7103));
        // The stored name is checked as well as the label, because a later opening takes the name
        // from the store without asking the server.
        QCOMPARE(env.attachments().getData(7103)->attachmentName, QStringLiteral("Invoice gnp.exe"));
        testsupport::shoot(env.app->window(), QStringLiteral("alert_attachment_override_name"));
    }

    void theButtonsWaitForTheLoad()
    {
        AlertEnv env;
        // The delay of 300 ms keeps the load unfinished while the next three checks run. Without
        // it the answer could arrive during the event processing in openViewer, and the loading
        // state would be gone before it was looked at.
        answerAttachment(env, 7103, 1, QStringLiteral("Photo"), pictureBytes(40, 30), 300);
        AlertAttachmentView *view = openViewer(env, 7103);
        QVERIFY(view->findChild<ImageUiLoadingAnimation *>());
        QVERIFY(!view->backButton()->isVisible());
        QVERIFY(!view->shareButton()->isVisible());
        QTRY_VERIFY(view->shareButton()->isVisible());
        QVERIFY(view->shareButton()->isEnabled());
        QVERIFY(view->backButton()->isVisible());
        QCOMPARE(view->backButton()->toolTip(), QStringLiteral("Back"));
        QCOMPARE(view->shareButton()->toolTip(), QStringLiteral("Share this item"));
        // The page just below the viewer: positions count from 0, so at a depth of 2 this is
        // position 0. It is taken before the click, because going back shortens the stack and the
        // same sum would then point elsewhere.
        QWidget *below = env.navigator().pageAt(env.navigator().depth() - 2);
        QTest::mouseClick(view->backButton(), Qt::LeftButton);
        QCOMPARE(env.current(), below);
    }

    // The viewer, where the user zooms into a photo, decodes it whole; the
    // page closed, the viewer and its picture are let go.
    void aPhotoIsDecodedWholeAndLetGoOnClose()
    {
        AlertEnv env;
        storeAttachment(env, 7104, AlertAttachmentType::image, QStringLiteral("Riser photo"),
                        testsupport::jpegPhoto(4000, 3000));
        AlertAttachmentView *view = openViewer(env, 7104);
        QTRY_VERIFY(view->controller().status().is(LoadState::success));
        // A QPointer turns null when its object is destroyed. The wait at the end therefore needs
        // the viewer to be deleted; a viewer that was merely hidden would not satisfy it.
        QPointer<PictureViewer> viewer = view->findChild<PictureViewer *>();
        QVERIFY(viewer);
        // The full 4000 × 3000 is expected although the window is far smaller: a decode scaled
        // down to fit would show here as a smaller size.
        QCOMPARE(viewer->imageSize(), QSize(4000, 3000));
        QTRY_VERIFY(view->backButton()->isVisible());
        QTest::mouseClick(view->backButton(), Qt::LeftButton);
        QTRY_VERIFY(!viewer);
    }

    // A live theme switch redraws the buttons' glyphs in the new text colour:
    // each glyph stands out 3:1 from the button it sits on, both ways.
    void theButtonsFollowALiveThemeSwitch()
    {
        AlertEnv env;
        storeAttachment(env, 7103, AlertAttachmentType::image, QStringLiteral("Photo"), pictureBytes(40, 30));
        AlertAttachmentView *view = openViewer(env, 7103);
        QTRY_VERIFY(view->shareButton()->isVisible());
        auto &theme = core::Locator::get<MyTheme>();
        // Both values are worked out before the first pass, so the later isDark() still gives the
        // theme at the start. From dark the passes are light and then dark: each one is a real
        // switch, and the theme ends as it began.
        for (const bool dark : {!theme.isDark(), theme.isDark()}) {
            theme.switchTheme(dark);
            QCoreApplication::processEvents();
            for (QToolButton *button : {view->backButton(), view->shareButton()}) {
                const QImage glyph = button->icon().pixmap(24).toImage();
                // Looks for the most opaque pixel of the glyph and takes its colour as the ink.
                // The edges are blended and partly transparent, so a pixel picked there could
                // misstate the colour. The search starts from full transparency, and among equally
                // opaque pixels the first one found stays.
                QColor ink(0, 0, 0, 0);
                for (int y = 0; y < glyph.height(); ++y)
                    for (int x = 0; x < glyph.width(); ++x)
                        if (glyph.pixelColor(x, y).alpha() > ink.alpha())
                            ink = glyph.pixelColor(x, y);
                // Measured against the button's own palette colour after the switch, so a glyph
                // left in the old theme's colour shows up as a low ratio.
                const double ratio = apptheme::contrastRatio(ink, button->palette().color(QPalette::Button));
                QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("%1 in %2: %3:1")
                                                    .arg(button->objectName(), dark ? "dark" : "light")
                                                    .arg(ratio, 0, 'f', 2)));
            }
            // The shot is taken inside the loop, while this pass's theme is in force, and gives
            // one picture for each theme.
            testsupport::shoot(env.app->window(),
                               QStringLiteral("attachment_%1").arg(dark ? "dark" : "light"));
        }
    }

    void thePictureZoomsAndPans()
    {
        AlertEnv env;
        storeAttachment(env, 7103, AlertAttachmentType::image, QStringLiteral("Photo"),
                        pictureBytes(400, 300));
        AlertAttachmentView *view = openViewer(env, 7103);
        auto *viewer = view->findChild<PictureViewer *>();
        QVERIFY(viewer && viewer->hasImage());
        // The box around the attachment takes the window's height less 200 pixels: a window 800
        // high leaves it 600.
        QCOMPARE(view->findChild<QWidget *>("attachmentBox")->height(), env.app->window()->height() - 200);
        // Taken before the zoom, as the measure for it. Doubling should double the drawn width,
        // and the factor of 1.9 leaves some room: a picture fitted at 300 wide has to come out
        // wider than 570.
        const QRectF fitted = viewer->imageRect();
        viewer->zoomBy(2.0, viewer->rect().center());
        QCOMPARE(viewer->zoom(), 2.0);
        QVERIFY(viewer->imageRect().width() > fitted.width() * 1.9);
    }

    void sharingAPictureOffersItWithItsCaptionBelow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("format");
        // The two widths lie on either side of the caption band's 1080 pixels, so one row has the
        // band cut off and the other has it filled up. The formats differ as well, so a lossless
        // and a lossy source both go through the merge.
        QTest::newRow("narrower than the band, PNG") << 800 << QByteArray("PNG");
        QTest::newRow("wider than the band, JPEG") << 1500 << QByteArray("JPEG");
    }
    void sharingAPictureOffersItWithItsCaptionBelow()
    {
        QFETCH(int, width);
        QFETCH(QByteArray, format);
        AlertEnv env;
        const QByteArray picture = pictureBytes(width, 600, format.constData());
        storeAttachment(env, 7103, AlertAttachmentType::image, QStringLiteral("Chiller photo"), picture);
        AlertAttachmentView *view = openViewer(env, 7103);
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        QTRY_COMPARE(env.fakes.share->offers.size(), 1);
        // A copy of the first offer, so the checks below do not depend on the list staying as it
        // is.
        const auto offer = env.fakes.share->offers.front();
        QCOMPARE(offer.paths.size(), 1);
        QVERIFY(offer.paths.front().endsWith(QStringLiteral("/brevalo_image.png")));
        // Anchored at the Share button.
        QCOMPARE(offer.origin,
                 QRect(view->shareButton()->mapToGlobal(QPoint(0, 0)), view->shareButton()->size()));
        // The picture as sent with the caption band below; the two parts
        // written for the merge are gone once the shared picture is written.
        const QString folder = QFileInfo(offer.paths.front()).path();
        QVERIFY(!QFile::exists(folder + QStringLiteral("/brevalo_image1.png")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/brevalo_image2.png")));
        // The test draws the caption itself with the helper for it and compares pixels, so it
        // needs no fixed picture of the text and does not depend on the fonts installed.
        const QImage caption =
            QImage::fromData(share_images::getCanvasImage(QStringLiteral("Chiller photo")), "PNG");
        QCOMPARE(caption.size(), QSize(1080, 80));
        const QImage merged = QImage::fromData(fileBytes(offer.paths.front()));
        // The merged picture keeps the width of the one sent and grows by the band's 80 rows: 600
        // + 80 = 680.
        QCOMPARE(merged.size(), QSize(width, 680));
        // Samples the band at its left edge, inside it and at the last column both pictures have:
        // 799 for a width of 800, 1079 for 1500. The rows are the band's first, middle and last,
        // found 600 lower in the merged picture. Reading beyond the caption's 1080 columns would
        // be out of range, hence the minimum.
        for (int x : {0, 500, std::min(width, 1080) - 1})
            for (int y : {0, 40, 79})
                QCOMPARE(merged.pixel(x, 600 + y), caption.pixel(x, y));
        // Column 1300 lies right of the caption's 1080 columns and still inside the 1500 of the
        // picture, and row 640 is in the middle of the band. What the caption does not cover must
        // be white.
        if (width > 1080)
            QCOMPARE(QColor(merged.pixel(1300, 640)), QColor(Qt::white));
        // A pixel of the picture itself, above the band. JPEG does not keep colours exactly, so
        // the red value may be up to 7 away from 200.
        QVERIFY(qAbs(QColor(merged.pixel(10, 10)).red() - 200) < 8);
    }

    void aPictureThatDoesNotDecodeIsNotShared_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a picture") << QByteArray("%PDF-1.4 not a picture");
        // A PNG header that claims 30000 × 30000 pixels.
        QTest::newRow("too large") << QByteArray::fromHex(
            "89504e470d0a1a0a0000000d494844520000753000007530080600000000");
    }
    // Both rows must end in the same refusal, though for different reasons. The second is about
    // size: 30000 × 30000 pixels at four bytes each would take 3.6 billion bytes, for a file of a
    // few bytes.
    void aPictureThatDoesNotDecodeIsNotShared()
    {
        QFETCH(QByteArray, content);
        AlertEnv env;
        // Seeded in the store, since content that does not decode would not be stored from a
        // server's answer. This shows that the page also copes with such content when it is
        // already there.
        storeAttachment(env, 7103, AlertAttachmentType::image, QStringLiteral("Photo"), content);
        AlertAttachmentView *view = openViewer(env, 7103);
        QVERIFY(!view->findChild<PictureViewer *>()->hasImage());
        QCOMPARE(view->findChild<PictureViewer *>()->failureText(), QStringLiteral("Failed!"));
        // Share says why it offers nothing: on its tooltip, and when pressed.
        const QString why =
            QStringLiteral("This picture cannot be shared: the file is not a picture that can be read.");
        QVERIFY(view->shareButton()->isVisible());
        QVERIFY(view->shareButton()->isEnabled());
        QCOMPARE(view->shareButton()->toolTip(), why);
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        QTRY_VERIFY(!env.navigator().snackbars().isEmpty());
        QCOMPARE(env.navigator().snackbars().last().title, QStringLiteral("Failed!"));
        QCOMPARE(env.navigator().snackbars().last().message, why);
        testsupport::shoot(view->window(), QStringLiteral("attachment_failed_picture"));
        // The controller is asked directly too. It must refuse before writing anything: the first
        // of the two parts for the merge may not be in the share folder afterwards.
        QVERIFY(!QCoro::waitFor(view->controller().shareFilePlus()));
        QVERIFY(env.fakes.share->offers.isEmpty());
        QVERIFY(!QFile::exists(env.fakes.share->folder() + QStringLiteral("/brevalo_image1.png")));
    }

    void anAttachmentOfNoKindShowsItsTitleAndSharesNothing()
    {
        AlertEnv env;
        // The kind alone leaves the page without a viewer: the content is there, but neither the
        // picture nor the PDF view is made for it.
        storeAttachment(env, 7110, AlertAttachmentType::none, QStringLiteral("Notes"),
                        QByteArray("plain notes"));
        AlertAttachmentView *view = openViewer(env, 7110);
        QCOMPARE(view->findChild<QLabel *>("attachmentTitle")->text(), QStringLiteral("Notes"));
        QVERIFY(!view->findChild<PictureViewer *>());
        QVERIFY(!view->findChild<MyPDFView *>());
        QVERIFY(!view->shareButton()->isEnabled());
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        // Nothing is expected to happen, so there is no condition to wait for. Running the events
        // gives a share that had started after all the chance to go on before the offers are
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(env.fakes.share->offers.isEmpty());
    }

    void aPdfShowsInTheViewerOnMobile()
    {
        AlertEnv env;
        // Set before the page opens, because the page builds its view for the platform it finds
        // then.
        platform::forceMobile(true);
        storeAttachment(env, 9105, AlertAttachmentType::pdf, QStringLiteral("Service report"), pdfBytes());
        AlertAttachmentView *view = openViewer(env, 9105);
        auto *pdf = view->findChild<MyPDFView *>();
        QVERIFY(pdf);
        QTRY_VERIFY(!pdf->isLoading());
        QVERIFY(pdf->viewer()->isShowingDocument());
        QCOMPARE(pdf->viewer()->pageCount(), 1);
        QVERIFY(pdf->pFile().endsWith(QStringLiteral("/brevalo_pdf.pdf")));
        // The file written for the viewer must match the attachment byte for byte, not merely open
        // as a PDF with one page.
        QCOMPARE(fileBytes(pdf->pFile()), pdfBytes());
    }

    // A file served as a PDF that is none (a picture, an HTML page, a PDF cut
    // short) and a PDF without content: the page says why in plain words, in
    // the chosen language and again after a switch, and offers nothing to share.
    // Only bytes that start as a PDF does are written to a file, for the viewer.
    void aFileThatIsNoPdfSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("written");
        QTest::newRow("PNG") << pictureBytes(10, 10) << false;
        QTest::newRow("HTML") << QByteArray("<!DOCTYPE html><html><body><p>Service report</p></body></html>")
                              << false;
        // The first 60 bytes keep the PDF start but lose the rest. So this row alone has its file
        // written, although the document cannot be shown.
        QTest::newRow("cut PDF") << pdfBytes().left(60) << true;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void aFileThatIsNoPdfSaysWhy()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, written);
        AlertEnv env;
        // The layout direction belongs to the whole application, and the switch to Arabic at the
        // end turns it round. The guard puts it back on every way out, including the early return
        // of a failed check, so that later tests do not run mirrored.
        const auto leftToRight = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        platform::forceMobile(true);
        answerAttachment(env, 9105, 2, QStringLiteral("Service report"), content);
        AlertAttachmentView *view = openViewer(env, 9105);
        // The reason on show: the PDF view's, or the page's own for a file without content.
        const auto reason = [view]() -> QString {
            // While the PDF view loads or hides its label the text is empty, so the waits below go
            // on polling instead of taking a text that is not on show. isVisibleTo asks about the
            // label within this page only, whatever the state of the window around it.
            if (auto *pdf = view->findChild<MyPDFView *>()) {
                const QLabel *failure = pdf->viewer()->failureLabel();
                return !pdf->isLoading() && failure->isVisibleTo(view) ? failure->text() : QString();
            }
            auto *label = qobject_cast<QLabel *>(view->content());
            return label ? label->text() : QString();
        };
        QTRY_COMPARE(reason(), QStringLiteral("The file is not a PDF document that can be shown."));
        if (auto *pdf = view->findChild<MyPDFView *>())
            QVERIFY(!pdf->viewer()->isShowingDocument());
        const QString file =
            env.fakes.share->folder() + QLatin1Char('/') + AlertAttachmentController::kPdfName;
        QCOMPARE(QFile::exists(file), written);
        // Share offers nothing and says why, on its tooltip and when pressed.
        const QString why =
            QStringLiteral("This PDF cannot be shared: the file is not a PDF document that can be read.");
        QTRY_VERIFY(view->shareButton()->isEnabled());
        QCOMPARE(view->shareButton()->toolTip(), why);
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        QTRY_VERIFY(!env.navigator().snackbars().isEmpty());
        QCOMPARE(env.navigator().snackbars().last().title, QStringLiteral("Failed!"));
        QCOMPARE(env.navigator().snackbars().last().message, why);
        QVERIFY(env.fakes.share->offers.isEmpty());
        // Nor does the page's controller offer bytes that do not even start as a PDF.
        if (!written) {
            // Left out for the cut PDF, which does start as a PDF does. For the other rows the
            // direct call must be refused and must leave no file behind.
            QVERIFY(!QCoro::waitFor(view->controller().shareFilePlus()));
            QVERIFY(env.fakes.share->offers.isEmpty());
            QVERIFY(!QFile::exists(file));
        }
        // The row's name goes into the names of the three screenshots, so the rows do not write
        // over each other: "cut PDF" becomes "cut_PDF".
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        testsupport::shoot(env.app->window(), QStringLiteral("alert_attachment_not_pdf_%1_dark").arg(tag));

        // The page stays open through the switch, so its reason and the tooltip of Share have to
        // be put into the new language in place.
        core::Locator::get<MyLocale>().switchLocal(LanguageModel::findLanguageModel(2).name);
        QTRY_COMPARE(reason(), QStringLiteral("Die Datei ist kein PDF-Dokument, das angezeigt werden kann."));
        QTRY_COMPARE(view->shareButton()->toolTip(),
                     QStringLiteral("Diese PDF-Datei kann nicht geteilt werden: Die Datei ist kein lesbares "
                                    "PDF-Dokument."));
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        // The snackbar from the first press is still in the list, so waiting for a list that is
        // not empty would pass at once. The wait is for the newest message to equal the tooltip,
        // which was found to be German just above.
        QTRY_COMPARE(testsupport::lastOf(env.navigator().snackbars()).message,
                     view->shareButton()->toolTip());
        QVERIFY(env.fakes.share->offers.isEmpty());
        core::Locator::get<MyTheme>().switchTheme(false);
        testsupport::shoot(env.app->window(),
                           QStringLiteral("alert_attachment_not_pdf_%1_de_light").arg(tag));
        // The last entry of the language list is Arabic, which also turns the layout. The
        // direction is waited for before the shot, so the picture shows the mirrored page.
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(reason(), QStringLiteral("الملف ليس مستند PDF يمكن عرضه."));
        QTRY_COMPARE(env.app->window()->layoutDirection(), Qt::RightToLeft);
        testsupport::shoot(env.app->window(), QStringLiteral("alert_attachment_not_pdf_%1_arabic").arg(tag));
    }

    // A PDF that shows, but whose file cannot be written for sharing (the
    // share folder is no folder): Share says so and where.
    void aShareFileThatCannotBeWrittenSaysWhere()
    {
        AlertEnv env;
        platform::forceMobile(true);
        QTemporaryDir place;
        const QString notAFolder = place.filePath(QStringLiteral("share"));
        // An ordinary file takes the path where the share folder should be, so nothing can be
        // created below it. That holds even for a user with full rights, whom a read-only folder
        // would not stop. The file only has to exist and is closed at once.
        QFile blocker(notAFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        env.fakes.share->dir = notAFolder;
        storeAttachment(env, 9105, AlertAttachmentType::pdf, QStringLiteral("Service report"), pdfBytes());
        AlertAttachmentView *view = openViewer(env, 9105);
        auto *pdf = view->findChild<MyPDFView *>();
        QVERIFY(pdf);
        QTRY_VERIFY(!pdf->isLoading());
        QVERIFY(pdf->viewer()->isShowingDocument()); // shown from its bytes
        QVERIFY(view->shareButton()->isEnabled());
        // The tooltip is the usual one: the document itself can be read, and that its file cannot
        // be written comes out only when Share is pressed.
        QCOMPARE(view->shareButton()->toolTip(), QStringLiteral("Share this item"));
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        QTRY_VERIFY(!env.navigator().snackbars().isEmpty());
        const QString message = env.navigator().snackbars().last().message;
        // Checks the opening words and the path separately, leaving the rest of the message free.
        // The path is compared with native separators, which on Windows are backslashes, whereas
        // Qt's own paths use forward slashes.
        QVERIFY2(message.startsWith(QStringLiteral("The file to share could not be written in ")) &&
                     message.contains(QDir::toNativeSeparators(notAFolder)),
                 qPrintable(message));
        QVERIFY(env.fakes.share->offers.isEmpty());
    }

    void thePdfSharedIsTheOneShown()
    {
        AlertEnv env;
        platform::forceMobile(true);
        // The two reports differ in their text and so in their bytes, which is what tells at the
        // end whose document was offered.
        storeAttachment(env, 9105, AlertAttachmentType::pdf, QStringLiteral("First"),
                        pdfBytes("First report"));
        storeAttachment(env, 9110, AlertAttachmentType::pdf, QStringLiteral("Second"),
                        pdfBytes("Second report"));
        AlertAttachmentView *first = openViewer(env, 9105);
        QTRY_VERIFY(!first->findChild<MyPDFView *>()->isLoading());
        // A second report viewed on top writes its own file...
        AlertAttachmentView *second = openViewer(env, 9110);
        QTRY_VERIFY(!second->findChild<MyPDFView *>()->isLoading());
        // The first page must be on top again before its button is clicked, and the events are run
        // so that the change of pages is done.
        env.navigator().pop();
        QCoreApplication::processEvents();
        // ...yet sharing the first offers the first report's bytes.
        QTest::mouseClick(first->shareButton(), Qt::LeftButton);
        QTRY_COMPARE(env.fakes.share->offers.size(), 1);
        const QString path = env.fakes.share->offers.front().paths.front();
        QVERIFY(path.endsWith(QStringLiteral("/brevalo_pdf.pdf")));
        // Compared by content, since the path alone would not tell the reports apart: if Share
        // took the file the last viewer wrote, these would be the second report's bytes.
        QCOMPARE(fileBytes(path), pdfBytes("First report"));
    }

    void theDemoServerSendsRealAttachments_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("type");
        QTest::newRow("photo") << qint64(7106) << int(AlertAttachmentType::image);
        QTest::newRow("sketch with transparency") << qint64(7115) << int(AlertAttachmentType::image);
        QTest::newRow("service report") << qint64(9105) << int(AlertAttachmentType::pdf);
        QTest::newRow("not uploaded") << qint64(7127) << int(AlertAttachmentType::image);
    }
    void theDemoServerSendsRealAttachments()
    {
        QFETCH(qint64, id);
        QFETCH(int, type);
        AlertEnv env;
        // Asks the repository without opening a page. No reply is set here, so the answer is the
        // one the server gives from its own demo data.
        const auto attachment = QCoro::waitFor(env.repository->getAlertAttachments(id));
        QCOMPARE(int(attachment->attachmentType), type);
        const QByteArray bytes = QByteArray::fromBase64(attachment->attachment.toLatin1());
        // This id stands for a picture that was never uploaded: it keeps its kind but has no
        // content. The other pictures must be at least 900 pixels wide, which also covers
        // decoding, since an image that fails to decode has a width of 0.
        if (id == 7127)
            QVERIFY(bytes.isEmpty());
        else if (type == int(AlertAttachmentType::pdf))
            QVERIFY(bytes.startsWith("%PDF-"));
        else
            QVERIFY(QImage::fromData(bytes).width() >= 900);
    }

    // A desktop share answers with one "Saved to" dialog at a time, over the
    // page it came from: Escape closes it (not the page), and it goes when
    // its page does.
    void theSavedToDialogBelongsToItsPage()
    {
        AlertEnv env;
        // The real desktop service takes the place of the fake one, so the picture is written to a
        // folder inside the env's own directory and answered with a dialog. The offers recorded by
        // the fake play no part in this test.
        platform::services().setShare(std::make_shared<platform::DesktopShareService>(
            env.dir.filePath(QStringLiteral("desktop-share"))));
        storeAttachment(env, 7103, AlertAttachmentType::image, QStringLiteral("Chiller photo"),
                        pictureBytes(40, 30));
        AlertAttachmentView *view = openViewer(env, 7103);
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        QTRY_COMPARE(savedToDialogs().size(), 1);
        // Held in a QPointer because the next share replaces this dialog and may delete it. The
        // wait below accepts either end, deleted or just hidden.
        QPointer<platform::SavedToDialog> first = savedToDialogs().front();
        QVERIFY(first->path().endsWith(QStringLiteral("/brevalo_image.png")));
        QVERIFY(env.navigator().backdrop()); // the page, its drawer included, lies below
        QVERIFY(env.navigator().openDialogs().contains(first.data()));
        testsupport::shoot(first, QStringLiteral("alert_attachment_saved_to_dark"));

        view->share(); // pressed again: the new answer replaces the first
        QTRY_VERIFY(!first || !first->isVisible());
        QTRY_COMPARE(savedToDialogs().size(), 1);

        // Escape from the page closes the dialog and leaves the page.
        QTest::keyClick(view->shareButton(), Qt::Key_Escape);
        QTRY_COMPARE(savedToDialogs().size(), 0);
        QCOMPARE(env.current(), static_cast<QWidget *>(view));

        view->share();
        QTRY_COMPARE(savedToDialogs().size(), 1);
        env.navigator().pop();
        QTRY_COMPARE(savedToDialogs().size(), 0);

        // The pictures: the page dimmed below its answer, light and Arabic.
        core::Locator::get<MyTheme>().switchTheme(false);
        AlertAttachmentView *again = openViewer(env, 7103);
        again->share();
        QTRY_COMPARE(savedToDialogs().size(), 1);
        testsupport::shoot(env.app->window(), QStringLiteral("alert_attachment_saved_to_page_light"));
        testsupport::shoot(savedToDialogs().front(), QStringLiteral("alert_attachment_saved_to_light"));
        // Closes the light dialog before the language changes, so that the one counted and checked
        // below is the dialog made in Arabic.
        QTest::keyClick(again->shareButton(), Qt::Key_Escape);
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(env.app->window()->layoutDirection(), Qt::RightToLeft);
        again->share();
        QTRY_COMPARE(savedToDialogs().size(), 1);
        QTRY_COMPARE(savedToDialogs().front()->layoutDirection(), Qt::RightToLeft);
        testsupport::shoot(savedToDialogs().front(), QStringLiteral("alert_attachment_saved_to_arabic"));
    }

    void screenshots()
    {
        AlertEnv env;
        // A fixed size gives every shot of this test the same frame, whatever size the window had
        // before.
        env.app->window()->resize(600, 800);
        platform::forceMobile(true);
        // The photo and the report are read from the resources built into the program. The check
        // on open stops the test early if they were not built in, where it would otherwise go on
        // with empty attachments.
        QFile photo(QStringLiteral(":/ops/fixtures/assets/attachments/riser_leak.jpg"));
        QVERIFY(photo.open(QIODevice::ReadOnly));
        storeAttachment(env, 7106, AlertAttachmentType::image, QStringLiteral("Riser valve leak 2106"),
                        photo.readAll());
        QFile report(QStringLiteral(":/ops/fixtures/assets/attachments/service_report.pdf"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        storeAttachment(env, 9105, AlertAttachmentType::pdf, QStringLiteral("Service report 2105"),
                        report.readAll());
        AlertAttachmentView *picture = openViewer(env, 7106);
        picture->findChild<PictureViewer *>()->zoomBy(1.6, QPointF(300, 400));
        testsupport::shoot(env.app->window(), QStringLiteral("alert_attachment_picture_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        AlertAttachmentView *pdf = openViewer(env, 9105);
        QTRY_VERIFY(!pdf->findChild<MyPDFView *>()->isLoading());
        QVERIFY(pdf->findChild<MyPDFView *>()->viewer()->isShowingDocument());
        QTest::qWait(1000); // pages render in the background
        testsupport::shoot(env.app->window(), QStringLiteral("alert_attachment_pdf_light"));
        // The PDF page now lies on top of the picture's page, so the picture's Share button cannot
        // be clicked. The page is still on the stack, and share() is called on it directly.
        picture->share();
        QTRY_COMPARE(env.fakes.share->offers.size(), 1);
        // Loaded from the file that was offered, so the shot shows what a receiver would get,
        // caption included.
        QImage merged(env.fakes.share->offers.front().paths.front());
        QVERIFY(testsupport::shootImage(merged, QStringLiteral("alert_attachment_shared_picture")));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(env.app->window()->layoutDirection(), Qt::RightToLeft);
        // The picture is opened anew on top of the earlier pages, so this shot shows a page built
        // in Arabic, not one translated while it was open.
        openViewer(env, 7106);
        testsupport::shoot(env.app->window(), QStringLiteral("alert_attachment_picture_arabic"));
    }
};

// Makes the main function, which creates the application object and runs the private slots in the
// order they are declared. The include after it is needed because a class with Q_OBJECT is defined
// in a .cpp file: without its generated code the program would not link.
QTEST_MAIN(TestAlertAttachment)
#include "test_alert_attachment.moc"

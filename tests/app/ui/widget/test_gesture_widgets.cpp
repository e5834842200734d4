#include "app/ui/widget/picture_viewer.h"
#include "app/ui/widget/swipe_to_delete.h"
#include "support/test_case.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Drags from one point to another with the left button held, in steps.
void drag(QWidget *target, QPoint from, QPoint to)
{
    // The screen position follows the hand, not the widget, which may move while dragged.
    const QPoint origin = target->mapToGlobal(QPoint(0, 0));
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        QMouseEvent move(QEvent::MouseMove, at, origin + at, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, to);
}

QImage squares(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class GestureWidgetsTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void swipe_data()
    {
        QTest::addColumn<int>("distance"); // share of the width, in percent; negative: towards the start
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("dismissed");
        QTest::newRow("past threshold, yes") << 60 << true << true << true;
        QTest::newRow("past threshold, no") << 60 << true << false << false;
        QTest::newRow("short of threshold") << 25 << false << false << false;
        QTest::newRow("wrong way") << -60 << false << false << false;
    }
    void swipe()
    {
        QFETCH(int, distance);
        QFETCH(bool, asks);
        QFETCH(bool, answer);
        QFETCH(bool, dismissed);
        auto *content = new QLabel(QStringLiteral("card"));
        SwipeToDelete swipe(content);
        swipe.resize(400, 120);
        swipe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&swipe));
        int asked = 0;
        SwipeToDelete::Decide pending;
        swipe.setConfirmation([&](SwipeToDelete::Decide decide) {
            ++asked;
            pending = decide;
        });
        QSignalSpy gone(&swipe, &SwipeToDelete::dismissed);

        const QPoint start(distance > 0 ? 20 : 380, 60);
        drag(content, start, start + QPoint(400 * distance / 100, 0));
        QCOMPARE(asked, asks ? 1 : 0);
        if (asks) {
            QVERIFY(swipe.isAwaitingDecision());
            QVERIFY(swipe.offset() >= 400 * SwipeToDelete::kThreshold);
            pending(answer);
            pending(!answer); // a second answer changes nothing
        }
        QCOMPARE(gone.size(), dismissed ? 1 : 0);
        QCOMPARE(swipe.isDismissed(), dismissed);
        if (!dismissed)
            QTRY_COMPARE(swipe.offset(), 0);
    }

    // A wrapped text of fixed height keeps its height inside the swipe, and one
    // without a fixed height gets the height its text needs at that width.
    void wrappedContentKeepsItsHeight_data()
    {
        QTest::addColumn<int>("fixedHeight");
        QTest::newRow("fixed 200") << 200;
        QTest::newRow("as the text needs") << 0;
    }
    void wrappedContentKeepsItsHeight()
    {
        QFETCH(int, fixedHeight);
        QWidget card;
        auto *layout = new QVBoxLayout(&card);
        layout->addWidget(new QLabel(QStringLiteral("title")));
        auto *content = new QLabel(QStringLiteral("No Image"));
        content->setWordWrap(true);
        content->setAlignment(Qt::AlignCenter);
        if (fixedHeight > 0)
            content->setFixedHeight(fixedHeight);
        layout->addWidget(new SwipeToDelete(content));
        layout->addWidget(new QLabel(QStringLiteral("links")));
        card.resize(300, 10);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        const int expected = fixedHeight > 0 ? fixedHeight : content->heightForWidth(content->width());
        QVERIFY(expected > 0);
        QTRY_COMPARE(content->height(), expected);
        // Card lists size a card by its height for their column width: the content counts there too.
        auto *swipe = card.findChild<SwipeToDelete *>();
        QCOMPARE(swipe->heightForWidth(300), fixedHeight > 0 ? fixedHeight : content->heightForWidth(300));
        QVERIFY(card.heightForWidth(300) >=
                swipe->heightForWidth(300) + 2 * QLabel(QStringLiteral("x")).sizeHint().height());
    }

    void swipeInRightToLeftRunsFromTheRight()
    {
        auto *content = new QLabel(QStringLiteral("card"));
        SwipeToDelete swipe(content);
        swipe.setLayoutDirection(Qt::RightToLeft);
        swipe.resize(400, 120);
        swipe.show();
        QSignalSpy gone(&swipe, &SwipeToDelete::dismissed);
        drag(content, QPoint(380, 60), QPoint(100, 60));
        QCOMPARE(gone.size(), 1); // no confirmation set: past the threshold is enough
        QVERIFY(content->x() < 0);
    }

    void viewerStartsFittedAndZoomsAroundThePointer()
    {
        PictureViewer viewer;
        viewer.resize(400, 300);
        viewer.setImage(squares(800, 300));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QCOMPARE(viewer.imageRect(), QRectF(0, 75, 400, 150)); // whole and centred

        const QPointF anchor(100, 150);
        QWheelEvent wheel(anchor, viewer.mapToGlobal(anchor), {}, QPoint(0, 120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&viewer, &wheel);
        QCOMPARE(viewer.zoom(), PictureViewer::kWheelStep);
        // The picture point under the pointer stayed there: it was at a quarter of the width.
        const QRectF zoomed = viewer.imageRect();
        QVERIFY(qAbs(zoomed.left() + zoomed.width() / 4 - anchor.x()) < 0.5);

        drag(&viewer, QPoint(200, 150), QPoint(160, 150));
        QVERIFY(qAbs(viewer.imageRect().left() - (zoomed.left() - 40)) < 0.5);
        // Not beyond the picture's edge: the view stays covered.
        drag(&viewer, QPoint(100, 150), QPoint(390, 150));
        QCOMPARE(viewer.imageRect().left(), 0.0);

        QTest::mouseDClick(&viewer, Qt::LeftButton, {}, QPoint(200, 150));
        QCOMPARE(viewer.zoom(), 1.0);
        QCOMPARE(viewer.imageRect(), QRectF(0, 75, 400, 150));
    }

    void viewerZoomStaysWithinItsLimits()
    {
        PictureViewer viewer;
        viewer.resize(200, 200);
        viewer.setImage(squares(100, 100));
        for (int i = 0; i < 30; ++i)
            viewer.zoomBy(2.0, QPointF(100, 100));
        QCOMPARE(viewer.zoom(), PictureViewer::kMaxZoom);
        viewer.zoomBy(0.001, QPointF(100, 100));
        QCOMPARE(viewer.zoom(), 1.0);
        // A fitted picture cannot be pushed out of view.
        viewer.panBy(QPointF(500, 500));
        QCOMPARE(viewer.imageRect(), QRectF(0, 0, 200, 200));
    }

    void viewerShowsTheFailureTextForNonPictures()
    {
        PictureViewer viewer;
        viewer.setFailureText(QStringLiteral("Failed!"));
        QVERIFY(!viewer.setImageBytes("%PDF-1.4 not a picture"));
        QVERIFY(!viewer.setBase64(QStringLiteral("!!!")));
        viewer.resize(200, 100);
        const QImage shot = viewer.grab().toImage();
        QVERIFY(!viewer.hasImage());
        QVERIFY(viewer.imageRect().isNull());
        QCOMPARE(viewer.failureText(), QStringLiteral("Failed!"));
        QVERIFY(!shot.isNull());
    }
};

QTEST_MAIN(GestureWidgetsTest)
#include "test_gesture_widgets.moc"

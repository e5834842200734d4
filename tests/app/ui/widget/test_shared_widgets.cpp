/*
 * Drives four small widgets through their public accessors: a row of pulsing dots, a toggle button
 * tied to a boolean entry of a box, a shimmer with divider lines, and a picture display. Widgets,
 * stores and temporary directories are built inside the test that uses them, so no state passes
 * between tests. The dot tests depend on call order: show() starts the first dot at once, the
 * later ones need the event loop to turn, and hide() or deletion must cancel what is pending. The
 * toggle tests follow a value both ways, from a click into the box and from the box back to the
 * icon.
 */
#include "app/ui/widget/image_display.h"
#include "app/ui/widget/image_ui_loading_animation.h"
#include "app/ui/widget/three_dot_animation.h"
#include "app/ui/widget/toggle_icon.h"
#include "boxstore/box_store.h"
#include "support/screenshot.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QBuffer>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

namespace {
// Encodes a plain red picture of the given size in memory, so the display tests know its natural
// size without a file on disk.
QByteArray png(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

class SharedWidgetsTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void dotsStartAsAWave()
    {
        ThreeDotAnimation dots;
        dots.resize(200, 100);
        QVERIFY(!dots.isDotRunning(0));
        dots.show();
        // Before the event loop has turned once, whatever the machine's speed:
        // the first dot runs, the others wait at rest for their turn.
        QVERIFY(dots.isDotRunning(0));
        QVERIFY(!dots.isDotRunning(1));
        QVERIFY(!dots.isDotRunning(2));
        QCOMPARE(dots.dotScale(1), 0.5);
        QCOMPARE(dots.dotScale(2), 0.5);
        // Then they start in reading order: the third never before the second.
        bool thirdBeforeSecond = false;
        QVERIFY(testsupport::waitFor(
            [&] {
                // Latched, because the second dot may start between two polls: once the wrong
                // order is seen, a later good sample can't hide it.
                thirdBeforeSecond = thirdBeforeSecond || (dots.isDotRunning(2) && !dots.isDotRunning(1));
                return dots.isDotRunning(2);
            },
            5000));
        QVERIFY(!thirdBeforeSecond);
        QVERIFY(dots.isDotRunning(0) && dots.isDotRunning(1));
        QTRY_VERIFY(dots.dotScale(0) > 0.5);
        // Each dot is ahead of the next in its pulse: it started earlier.
        const auto pulses = dots.findChildren<QVariantAnimation *>();
        // findChildren() lists children in the order they were added, so the checks below rely on
        // the pulses being created in dot order. currentTime() counts on across loops, so a pulse
        // that starts over still compares as the older one.
        QCOMPARE(pulses.size(), 3);
        QVERIFY(pulses[0]->currentTime() >= pulses[1]->currentTime());
        QVERIFY(pulses[1]->currentTime() >= pulses[2]->currentTime());
    }

    void dotsAreLaidOutInAReadingOrderRow()
    {
        ThreeDotAnimation dots;
        dots.resize(200, 100);
        // Boxes 10 wide, set 20 apart, make a row of 50, centred in the width: (200 - 50) / 2 =
        // 75. The height is centred likewise: (100 - 15) / 2 = 42.5.
        QCOMPARE(dots.dotBox(0), QRectF(75, 42.5, 10, 15));
        QCOMPARE(dots.dotBox(2).left() - dots.dotBox(1).left(), 20.0);
        dots.setLayoutDirection(Qt::RightToLeft);
        QVERIFY(dots.dotBox(0).left() > dots.dotBox(2).left());
    }

    void removedBeforeTheStaggeredStartsRunsNothingLate()
    {
        QWidget page;
        auto *dots = new ThreeDotAnimation(&page);
        page.show();
        QVERIFY(dots->isDotRunning(0));
        // Shorter than one stagger, so the second and third starts are still pending when the dots
        // are hidden.
        QTest::qWait(50);
        dots->hide();
        QVERIFY(!dots->isDotRunning(0));
        // Past both pending starts: none may start a dot of the removed indicator.
        QTest::qWait(ThreeDotAnimation::kStaggerMs * 2 + 100);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!dots->isDotRunning(i));
            QCOMPARE(dots->dotScale(i), 0.5);
        }
        // Hiding must delete the animations and whatever else the dots own, not merely stop them.
        QCOMPARE(dots->findChildren<QObject *>().size(), 0);
    }

    void shownAgainStartsAfresh()
    {
        ThreeDotAnimation dots;
        dots.show();
        // Once the third dot runs, all have started, so the checks after the second show() can
        // tell a fresh start from a wave that simply went on.
        QTRY_VERIFY_WITH_TIMEOUT(dots.isDotRunning(2), 2000);
        dots.hide();
        dots.show();
        QVERIFY(dots.isDotRunning(0));
        QVERIFY(!dots.isDotRunning(1)); // pending again, 250 ms behind the first
        QTRY_VERIFY_WITH_TIMEOUT(dots.isDotRunning(1), 2000);
    }

    void deletedWhileStartsArePendingIsSafe()
    {
        auto *dots = new ThreeDotAnimation;
        dots->show();
        QTest::qWait(50);
        QVERIFY(dots->isDotRunning(0));
        // A QPointer turns null when its object is destroyed, so the parts can be checked after
        // the delete without touching freed memory.
        QList<QPointer<QObject>> parts;
        for (QObject *part : dots->findChildren<QObject *>())
            parts << part;
        // Without any parts the loop below would pass while checking nothing.
        QVERIFY(!parts.isEmpty());
        delete dots;
        // Its animations go with it, and the pending starts find nothing to start.
        for (const QPointer<QObject> &part : parts)
            QVERIFY(part.isNull());
        QTest::qWait(ThreeDotAnimation::kStaggerMs * 2 + 100);
    }

    void toggleIconFollowsItsFlag()
    {
        // Declared before the store, the box and the icon, hence destroyed after them: the
        // directory outlives what uses it.
        QTemporaryDir dir;
        boxstore::BoxStore store(dir.path());
        std::shared_ptr<boxstore::Box> box = store.openBox(QStringLiteral("settings"));
        QList<bool> calls;
        boxstore::Box *handed = nullptr;
        ToggleIcon icon(box, QStringLiteral("darkMode"), false, [&](boxstore::Box &b, bool val) {
            handed = &b;
            calls << val;
            // The flag is stored before the callback runs.
            QCOMPARE(b.get(QStringLiteral("darkMode")).toBool(), val);
        });
        icon.show();
        QCOMPARE(icon.iconSize(), QSize(20, 20));
        QVERIFY(!icon.value());
        QCOMPARE(icon.property("lightModeIcon").toBool(), false); // the crescent moon
        const QImage moon = icon.icon().pixmap(20).toImage();
        QVERIFY(testsupport::shoot(&icon, QStringLiteral("toggle_icon_moon")));

        QTest::mouseClick(&icon, Qt::LeftButton);
        QCOMPARE(calls, QList<bool>{true});
        QCOMPARE(handed, box.get());
        // The entry has to be a real boolean, since a value of another kind reads as the default.
        QCOMPARE(box->get(QStringLiteral("darkMode")).kind(), boxstore::Value::Kind::Bool);
        QVERIFY(icon.value());
        QCOMPARE(icon.property("lightModeIcon").toBool(), true); // the sun
        // Compares the drawn pixels too, as the property alone would not show that the icon was
        // redrawn.
        QVERIFY(icon.icon().pixmap(20).toImage() != moon);
        QVERIFY(testsupport::shoot(&icon, QStringLiteral("toggle_icon_sun")));

        QTest::mouseClick(&icon, Qt::LeftButton);
        // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(calls, (QList<bool>{true, false}));
        QCOMPARE(box->get(QStringLiteral("darkMode")).toBool(), false);
        QCOMPARE(icon.property("lightModeIcon").toBool(), false);
    }

    void toggleIconFollowsChangesOfTheBox()
    {
        QTemporaryDir dir;
        boxstore::BoxStore store(dir.path());
        std::shared_ptr<boxstore::Box> box = store.openBox(QStringLiteral("settings"));
        // Stored before the icon exists and opposite to its default of false, so a true value can
        // only come from the box.
        box->put(QStringLiteral("darkMode"), true);
        ToggleIcon icon(box, QStringLiteral("darkMode"), false, {});
        QVERIFY(icon.value());
        // Another entry changes: the button rebuilds with the same icon.
        box->put(QStringLiteral("lang"), QStringLiteral("Deutsch"));
        QCOMPARE(icon.property("lightModeIcon").toBool(), true);
        // Its own entry changes elsewhere (the settings page): the icon follows.
        box->put(QStringLiteral("darkMode"), false);
        // Read straight after put() without turning the event loop, so the icon must follow within
        // that call.
        QCOMPARE(icon.property("lightModeIcon").toBool(), false);
        // A value of another kind reads as the default.
        box->put(QStringLiteral("darkMode"), QStringLiteral("yes"));
        QVERIFY(!icon.value());
    }

    void toggleIconDefaultValueWhenUnset_data()
    {
        QTest::addColumn<bool>("defaultValue");
        QTest::newRow("false") << false;
        QTest::newRow("true") << true;
    }
    void toggleIconDefaultValueWhenUnset()
    {
        QFETCH(bool, defaultValue);
        QTemporaryDir dir;
        boxstore::BoxStore store(dir.path());
        ToggleIcon icon(store.openBox(QStringLiteral("settings")), QStringLiteral("Dark Mode"), defaultValue,
                        {});
        QCOMPARE(icon.value(), defaultValue);
        bool stored = !defaultValue;
        // With nothing stored, the click flips the default: a default of true stores false, and
        // false stores true.
        QTest::mouseClick(&icon, Qt::LeftButton);
        stored = store.box(QStringLiteral("settings"))->get(QStringLiteral("Dark Mode")).toBool();
        QCOMPARE(stored, !defaultValue);
    }

    void shimmerDrawsTwoDividers()
    {
        ImageUiLoadingAnimation shimmer;
        shimmer.resize(300, 200);
        const auto lines = shimmer.dividerLines();
        QCOMPARE(lines.size(), 2);
        // Each line runs through the middle of the last pixel row of its half: with a height of
        // 200, rows 99 and 199. That is why the grey is sampled at y = 99 below.
        QCOMPARE(lines[0].y1(), 99.5);
        QCOMPARE(lines[1].y1(), 199.5);
        shimmer.show();
        const qreal first = shimmer.phase();
        QTRY_VERIFY(shimmer.phase() != first);
        const QImage image = shimmer.grab().toImage();
        QCOMPARE(QColor(image.pixel(150, 50)).alpha(), 255);
        QVERIFY(qGray(image.pixel(10, 99)) > 150); // a light grey line
    }

    void imageDisplayFitsWithoutEnlarging_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("space");
        QTest::addColumn<QRectF>("expected");
        // Scaled by 200 / 400 = 0.5 to 200 x 50, then centred: (200 - 50) / 2 = 75 from the top.
        QTest::newRow("wider than space") << QSize(400, 100) << QSize(200, 200) << QRectF(0, 75, 200, 50);
        QTest::newRow("taller than space") << QSize(100, 400) << QSize(200, 200) << QRectF(75, 0, 50, 200);
        // Already fits, so the scale stays 1 and only the centring applies: (200 - 50) / 2 = 75
        // and (200 - 20) / 2 = 90.
        QTest::newRow("smaller: natural size") << QSize(50, 20) << QSize(200, 200) << QRectF(75, 90, 50, 20);
    }
    void imageDisplayFitsWithoutEnlarging()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, space);
        QFETCH(QRectF, expected);
        ImageDisplay display(png(picture.width(), picture.height()));
        display.resize(space);
        QVERIFY(display.hasImage());
        QCOMPARE(display.imageRect(), expected);
    }

    void imageDisplayWithUndecodableBytes()
    {
        ImageDisplay display(QByteArray("not a picture"));
        display.resize(100, 100);
        QVERIFY(!display.hasImage());
        QVERIFY(display.imageRect().isEmpty());
        // grab() renders the widget, so this runs the painting with no picture to draw.
        QVERIFY(!display.grab().isNull());
    }
};

// The test class is declared in this source file, so its moc output has to be included after it
// for the Q_OBJECT parts to be defined.
QTEST_MAIN(SharedWidgetsTest)
#include "test_shared_widgets.moc"

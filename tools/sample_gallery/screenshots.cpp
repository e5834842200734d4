/*
 * Runs the gallery window through a fixed table of looks and saves pictures of its samples. For
 * each look it sets the window's theme and direction, then opens, settles and grabs one sample
 * after another. Settling spins the event loop, so this needs a running QApplication and blocks
 * the caller meanwhile. The window's own theme and direction are put back at the end.
 */
#include "sample_gallery/screenshots.h"

#include "charts/core/chart_view.h"
#include "gallery/model/sample_view.h"
#include "sample_gallery/gallery_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QPixmap>

namespace sample_gallery {

namespace {

struct Look {
    const char *folder;
    bool dark;
    bool rightToLeft;
};

// Two keys give at most 2 x 3 = 6 sample files.
constexpr Look looks[] = {{"light", false, false}, {"dark", true, false}, {"rtl", false, true}};

void settle(QWidget *area)
{
    // Lets the layout, queued rebuilds and short loads (pictures) run, then ends
    // the entrance animations.
    QCoreApplication::processEvents();
    QEventLoop loop;
    QTimer::singleShot(250, &loop, &QEventLoop::quit);
    loop.exec();
    // Searched after the wait, so charts created by queued rebuilds are found too, at any depth.
    for (auto *chart : area->findChildren<charts::ChartView *>())
        chart->finishAnimations();
    QCoreApplication::processEvents();
}

} // namespace

int writeScreenshots(GalleryWindow &window, const QString &folder, QStringList keys, QStringList *failures)
{
    if (keys.isEmpty())
        keys = window.registry().keys();
    // Read before the loop, which overwrites both settings.
    const bool wasDark = window.isDark();
    const bool wasRightToLeft = window.isSampleRightToLeft();
    int written = 0;
    for (const Look &look : looks) {
        const QString dir = QDir(folder).filePath(QString::fromLatin1(look.folder));
        QDir().mkpath(dir);
        window.setDark(look.dark);
        window.setSampleRightToLeft(look.rightToLeft);
        for (const QString &key : keys) {
            if (!window.openSample(key)) {
                // A key that fails in every look is listed three times, as is one whose PNG can't
                // be saved.
                if (failures)
                    failures->append(key);
                continue;
            }
            settle(window.sampleArea());
            const QPixmap picture = window.sampleArea()->grab();
            if (picture.save(QDir(dir).filePath(key + QStringLiteral(".png"))))
                ++written;
            else if (failures)
                failures->append(key);
        }
        // The whole window once per look, with the last sample open.
        window.grab().save(
            QDir(folder).filePath(QStringLiteral("window_%1.png").arg(QLatin1String(look.folder))));
    }
    window.closeSample();
    window.setDark(wasDark);
    window.setSampleRightToLeft(wasRightToLeft);
    return written;
}

} // namespace sample_gallery

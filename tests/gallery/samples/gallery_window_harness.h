#pragma once

#include "charts/core/chart_view.h"
#include "gallery/model/sample_view.h"
#include "sample_gallery/gallery_window.h"

#include <QCoreApplication>
#include <QTest>

// The sizes and looks a user sees a sample in: the gallery window at its
// default size, at 760x560 and at a phone's 480x800, light, dark or right to left.
struct GalleryLook {
    QSize window;
    bool dark = false;
    bool rightToLeft = false;
};

// Opens key in window as the gallery's list does, with the window shown at the
// look's size and the sample's entrance animations finished; null when it
// cannot be opened.
//
//     sample_gallery::GalleryWindow window;
//     SampleView *view = openInGallery(window, "water_fall", {{760, 560}});
inline SampleView *openInGallery(sample_gallery::GalleryWindow &window, const QString &key,
                                 const GalleryLook &look)
{
    window.resize(look.window);
    window.setDark(look.dark);
    window.setSampleRightToLeft(look.rightToLeft);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !window.openSample(key))
        return nullptr;
    SampleView *view = window.currentSample();
    if (!QTest::qWaitFor([&] { return !view->rebuildPending() && view->isVisible(); }))
        return nullptr;
    QCoreApplication::processEvents();
    for (auto *chart : view->findChildren<charts::ChartView *>())
        chart->finishAnimations();
    return view;
}

// The one chart of kind Chart of the sample opened as openInGallery does; null
// when the sample cannot be opened or has no such chart.
template <class Chart>
Chart *openChartInGallery(sample_gallery::GalleryWindow &window, const QString &key, const GalleryLook &look)
{
    SampleView *view = openInGallery(window, key, look);
    const auto charts = view ? view->findChildren<Chart *>() : QList<Chart *>();
    return charts.size() == 1 ? charts.first() : nullptr;
}

// The data rows of a test that looks at a sample in every look that matters for
// its width: light, dark and right to left at the default size, light and right
// to left at 760x560 and 480x800.
inline void addGalleryLookRows()
{
    QTest::addColumn<GalleryLook>("look");
    QTest::newRow("1280x820 light") << GalleryLook{{1280, 820}};
    QTest::newRow("1280x820 dark") << GalleryLook{{1280, 820}, true};
    QTest::newRow("1280x820 right to left") << GalleryLook{{1280, 820}, false, true};
    QTest::newRow("760x560 light") << GalleryLook{{760, 560}};
    QTest::newRow("760x560 right to left") << GalleryLook{{760, 560}, false, true};
    QTest::newRow("480x800 light") << GalleryLook{{480, 800}};
    QTest::newRow("480x800 right to left") << GalleryLook{{480, 800}, false, true};
}

Q_DECLARE_METATYPE(GalleryLook)

#pragma once

#include <QString>
#include <QStringList>

namespace sample_gallery {

class GalleryWindow;

// Opens each key in turn and writes the sample area as a PNG, finished (no
// entrance animation), into <folder>/light, <folder>/dark and <folder>/rtl
// (light, right to left), and the whole window once per look as
// <folder>/window_<look>.png. An empty key list means every key. Gives the number
// of sample files written; a key that cannot be opened is listed in failures.
int writeScreenshots(GalleryWindow &window, const QString &folder, QStringList keys = {},
                     QStringList *failures = nullptr);

} // namespace sample_gallery

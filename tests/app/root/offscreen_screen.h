#pragma once

// A test program whose offscreen screen has a given size in device pixels and
// a given scale factor, as a user's screen would: 1366x768 at a scale of 2
// leaves the application 683x384. Window frames are on (the offscreen
// platform draws none, but reports a thin one as a window manager would).
//
// \code
//   SCREEN_TEST_MAIN(TestWindowOnSmallScreen, QSize(1366, 768), 2)
// \endcode

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace offscreenscreen {

// Points the offscreen platform at a configuration file with one screen of
// that size and sets the scale factor; must run before the application
// object is made, and the folder must live until it is.
inline bool configure(const QTemporaryDir &folder, QSize devicePixels, qreal scale)
{
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,)"
                              R"( "screens": [{"name": "screen", "x": 0, "y": 0, "width": %1,)"
                              R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(devicePixels.width())
                   .arg(devicePixels.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    return true;
}

// The scale factor BREVALO_TEST_SCALE names (a second run of the same
// program, at another scale), else the given one.
inline qreal scaleOr(qreal fallback)
{
    bool ok = false;
    const qreal named = qEnvironmentVariable("BREVALO_TEST_SCALE").toDouble(&ok);
    return ok && named > 0 ? named : fallback;
}

} // namespace offscreenscreen

#define SCREEN_TEST_MAIN(TestObject, devicePixels, scale)                                                    \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        std::optional<QApplication> app;                                                                     \
        {                                                                                                    \
            const QTemporaryDir folder;                                                                      \
            if (!offscreenscreen::configure(folder, devicePixels, scale))                                    \
                return 2;                                                                                    \
            app.emplace(argc, argv);                                                                         \
        }                                                                                                    \
        app->setAttribute(Qt::AA_Use96Dpi, true);                                                            \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

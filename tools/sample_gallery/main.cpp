/*
 * Starts the sample gallery and runs it in one of two ways. Options are parsed and the size
 * checked before the window is made; look, direction and size are then applied to it. With
 * --screenshots the pictures are written and the exit code tells whether any failed; otherwise the
 * event loop runs until the user quits.
 */
#include "gallery/sample_list/sample_list.h"
#include "platform/accessible_role.h"
#include "sample_gallery/gallery_window.h"
#include "sample_gallery/screenshots.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>

#include <cstdio>

// brevalo-gallery [--dark] [--rtl] [--size <w>x<h>] [--open <key>]
//                 [--screenshots <folder> [--only <key>...]]
// With --screenshots every sample is written as a PNG in light, dark and
// right-to-left, and the program ends.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    accessible_role::install();
    QApplication::setApplicationName(QStringLiteral("brevalo-gallery"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    sample_list::installIntoSampleModel();

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Dark look."));
    QCommandLineOption rtl(QStringLiteral("rtl"), QStringLiteral("Samples laid out right to left."));
    QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Open the sample <key>."),
                            QStringLiteral("key"));
    QCommandLineOption shots(QStringLiteral("screenshots"),
                             QStringLiteral("Write every sample as PNG files under <folder> and quit."),
                             QStringLiteral("folder"));
    QCommandLineOption only(QStringLiteral("only"),
                            QStringLiteral("With --screenshots: only <key> (repeatable)."),
                            QStringLiteral("key"));
    QCommandLineOption size(
        QStringLiteral("size"),
        QStringLiteral("Window size, such as 760x560 (default 1280x820, or what the screen can show)."),
        QStringLiteral("size"));
    parser.addOptions({dark, rtl, size, open, shots, only});
    // Ends the program itself for --help and for unknown options, so the code below sees only
    // options that parsed.
    parser.process(app);

    QSize windowSize; // the window's own: 1280x820 where the screen has room
    if (parser.isSet(size)) {
        const QStringList parts = parser.value(size).split(QLatin1Char('x'));
        // A missing or non-numeric part becomes 0, so "760" and "760xabc" are both refused below;
        // "760x560x1" fails on its three parts.
        const int w = parts.value(0).toInt(), h = parts.value(1).toInt();
        if (parts.size() != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "--size wants <width>x<height>, such as 760x560\n");
            return 2;
        }
        windowSize = QSize(w, h);
    }
    sample_gallery::GalleryWindow window;
    // A default QSize is invalid, so without --size the size chosen by the window's constructor
    // stands.
    if (windowSize.isValid())
        window.resize(windowSize);
    // Both settings go in before show, so the window first appears in the requested look and
    // direction.
    window.setDark(parser.isSet(dark));
    window.setSampleRightToLeft(parser.isSet(rtl));
    window.show();

    if (parser.isSet(shots)) {
        QStringList failures;
        // An --only given several times arrives as a list with one entry for each use.
        const int written =
            sample_gallery::writeScreenshots(window, parser.value(shots), parser.values(only), &failures);
        std::printf("%d screenshots written to %s\n", written, qPrintable(parser.value(shots)));
        for (const QString &key : failures)
            std::fprintf(stderr, "failed: %s\n", qPrintable(key));
        // Returns before --open is looked at, so that option has no effect together with
        // --screenshots. Exit code 1 means at least one sample failed, while 2 above means a bad
        // --size.
        return failures.isEmpty() ? 0 : 1;
    }
    // The result is not needed here: for an unknown key the window stays open and its status line
    // gives the reason.
    if (parser.isSet(open))
        window.openSample(parser.value(open));
    return QApplication::exec();
}

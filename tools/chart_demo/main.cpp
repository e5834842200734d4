#include "demo_pages.h"

#include "charts/core/chart_view.h"
#include "charts/core/tooltip_behavior.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace {

// Screenshots show the tooltip too: on the first chart, over its plot centre's point.
void showOneTooltip(const QList<charts::ChartView *> &views)
{
    for (auto *view : views) {
        for (const auto &behavior : view->behaviors()) {
            auto tooltip = std::dynamic_pointer_cast<charts::TooltipBehavior>(behavior);
            if (!tooltip)
                continue;
            const QRectF plot = view->plotArea();
            for (double y = plot.top(); y < plot.bottom(); y += 4) {
                if (tooltip->showAt(*view, QPointF(plot.center().x(), y)))
                    return;
            }
        }
    }
}

} // namespace

// brevalo-chart-demo [--dark] [--rtl] [--screenshots <folder>]
// With --screenshots each page is saved as a PNG once its animation is over,
// and the program ends.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Dark theme."));
    QCommandLineOption rtl(QStringLiteral("rtl"), QStringLiteral("Right-to-left layout with Arabic texts."));
    QCommandLineOption shots(QStringLiteral("screenshots"), QStringLiteral("Save each page to <folder>."),
                             QStringLiteral("folder"));
    parser.addOptions({dark, rtl, shots});
    parser.process(app);

    const chart_demo::DemoStyle style{parser.isSet(dark), parser.isSet(rtl)};
    QWidget *window = chart_demo::buildDemoWindow(style);
    window->resize(1400, 900);
    window->show();
    if (parser.isSet(shots)) {
        const QString folder = parser.value(shots);
        QDir().mkpath(folder);
        QTimer::singleShot(2000, window, [window, folder, style] {
            auto *tabs = static_cast<QTabWidget *>(window);
            const QString suffix =
                QString(style.dark ? "_dark" : "_light") + (style.rightToLeft ? "_rtl" : "");
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                // Let the page lay itself out (scroll areas decide on their bars) before the shot.
                QCoreApplication::processEvents();
                const auto views = tabs->currentWidget()->findChildren<charts::ChartView *>();
                for (auto *chart : views)
                    chart->finishAnimations();
                showOneTooltip(views);
                tabs->currentWidget()->grab().save(
                    QStringLiteral("%1/page%2%3.png").arg(folder).arg(i).arg(suffix));
            }
            QApplication::quit();
        });
    }
    const int result = app.exec();
    delete window;
    return result;
}

// One widget of each kind, read from the local server's widget fixtures and
// drawn by the app's chart builder, with the point lists built from the rows
// the way the dashboard records build them.

#include "demo_pages.h"

#include "app/data/model/demo_usage/widget_points.h"
#include "app/ui/widget/charts.h"
#include "charts/core/tooltip_behavior.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <boost/json/parse.hpp>

#include <stdexcept>

namespace {

// The points as the dashboard and snapshot records build them; the builder
// stacks chart8 and chart33 from the widget's own rows.
charts::ChartPointList pointsFor(const DemoUsageModel &w)
{
    return widget_points::pointsOf(w, widget_points::Rule::snapshot);
}

// Only these five roles follow the dark flag; the others keep what a default-constructed palette
// gives them.
QPalette stylePalette(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(0x12, 0x13, 0x16) : QColor(0xFA, 0xF9, 0xFD));
    palette.setColor(QPalette::Base, dark ? QColor(0x12, 0x13, 0x16) : QColor(0xFA, 0xF9, 0xFD));
    palette.setColor(QPalette::WindowText, dark ? QColor(0xE3, 0xE2, 0xE6) : QColor(0x1A, 0x1B, 0x1F));
    palette.setColor(QPalette::Text, dark ? QColor(0xE3, 0xE2, 0xE6) : QColor(0x1A, 0x1B, 0x1F));
    palette.setColor(QPalette::Highlight, dark ? QColor(0x4F, 0xD8, 0xEB) : QColor(0x00, 0x67, 0x7D));
    return palette;
}

// A page of the named fixtures, five to a row.
QWidget *buildKindsPage(const chart_demo::DemoStyle &style, const QStringList &names)
{
    // The page has no parent, so whoever receives it must own it; deleting it also deletes the
    // frames and captions put in its grid.
    auto *page = new QWidget;
    page->setPalette(stylePalette(style.dark));
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // parent's background would show through.
    page->setAutoFillBackground(true);
    // Child widgets inherit the direction, and the grid mirrors with it: in a right-to-left style
    // column 0 is the rightmost.
    page->setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    page->setLocale(style.rightToLeft ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
    auto *grid = new QGridLayout(page);
    const QDir folder(QStringLiteral(BREVALO_WIDGET_FIXTURES));
    // Static, so the address given to the builder stays valid after this function returns; all
    // pages share the one object.
    static charts::TooltipBehavior tooltip;
    for (int i = 0; i < names.size(); ++i) {
        // "chart24!" draws chart24 as in a full-screen view.
        QString name = names[i];
        // For "chart24!" this gives true, and the name left for the file and the caption is
        // "chart24".
        const bool fullScreen = name.endsWith(QLatin1Char('!'));
        name.remove(QLatin1Char('!'));
        QFile file(folder.filePath(name + QStringLiteral(".json")));
        QWidget *cell = nullptr;
        // A fixture that can't be opened or parsed becomes a text label in its own cell, so the
        // rest of the page is still built.
        try {
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("missing fixture");
            const DemoUsageModel w =
                DemoUsageModel::fromJson(boost::json::parse(file.readAll().toStdString()).as_object());
            // The string is made from names[i], not from the stripped name, so "chart24" and
            // "chart24!" on one page give "demo_chart24" and "demo_chart24!".
            cell = charts::buildChart(&tooltip, w, pointsFor(w), page, QStringLiteral("demo_") + names[i],
                                      {.isFullScreen = fullScreen});
        } catch (const std::exception &e) {
            auto *label = new QLabel(name + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            // Plain text keeps QLabel from reading markup characters in an error message as rich
            // text.
            label->setTextFormat(Qt::PlainText);
            cell = label;
        }
        auto *frame = new QWidget;
        auto *column = new QVBoxLayout(frame);
        column->setContentsMargins(2, 2, 2, 2);
        auto *caption = new QLabel(fullScreen ? name + QStringLiteral(" (full screen)") : name);
        caption->setTextFormat(Qt::PlainText);
        column->addWidget(caption);
        // The stretch of 1 gives the spare height to the chart; the caption has none.
        column->addWidget(cell, 1);
        // Fills row by row: i = 7 lands in row 1, column 2.
        grid->addWidget(frame, i / 5, i % 5);
    }
    return page;
}

QStringList chartNames(std::initializer_list<int> kinds)
{
    QStringList names;
    for (int k : kinds)
        names << QStringLiteral("chart%1").arg(k);
    return names;
}

// Fifteen names, so three full rows; "none" is read from none.json like any other fixture.
const chart_demo::DemoPageRegistration cartesian(QStringLiteral("Widget kinds: axes"), [](const auto &style) {
    return buildKindsPage(style, QStringList{QStringLiteral("none")} +
                                     chartNames({1, 2, 3, 4, 5, 6, 7, 8, 29, 30, 31, 33, 25, 26}));
});
// Three fixtures are drawn full screen at the end; 24 and 19 also appear in their normal form
// above, while 26 does so on the axes page.
const chart_demo::DemoPageRegistration
    circular(QStringLiteral("Widget kinds: circular"), [](const auto &style) {
        return buildKindsPage(style, chartNames({20, 21, 22, 23, 24, 32, 16, 17, 18, 19}) +
                                         QStringList{QStringLiteral("chart24!"), QStringLiteral("chart19!"),
                                                     QStringLiteral("chart26!")});
    });
const chart_demo::DemoPageRegistration html(QStringLiteral("Widget kinds: HTML"), [](const auto &style) {
    return buildKindsPage(style, chartNames({9, 10, 11, 12, 13, 14, 15, 27, 28}) +
                                     QStringList{QStringLiteral("chart9!")});
});

} // namespace

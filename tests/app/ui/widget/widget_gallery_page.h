/*
 * Builds one page of the shared widgets from fixed data made in code: JSON rows, chart values, a
 * painted picture and a generated PDF. buildPage is the entry point; it makes each piece, fills it
 * with the help of the other functions, and sets the pieces as framed sections in a grid of three
 * columns. Theme and language are read from the parent during the build, so both have to be in
 * place before the call, and the charts keep the theme they were built with. The functions are
 * inline, so several sources may include this header.
 */
#pragma once

// Developer page that shows every shared report piece once, with demo data,
// so the pieces can be looked at together in each theme and language.

#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/carousel.h"
#include "app/ui/widget/chip_multi_select.h"
#include "app/ui/widget/count_badge.h"
#include "app/ui/widget/data_grid.h"
#include "app/ui/widget/label_value_card.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/pdf_viewer.h"
#include "app/ui/widget/picture_viewer.h"
#include "app/ui/widget/shimmer.h"
#include "app/ui/widget/spinning_icon_button.h"
#include "app/ui/widget/swipe_to_delete.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/core/chart_theme.h"

#include <QBuffer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace widget_gallery {

// The values are mixed on purpose of display: whole and broken numbers, true, false and null. The
// totals 9, 10, 100, 980 and 1500.5 would read 10, 100, 1500.5, 9, 980 in text order, so a sorted
// column shows at a glance whether it compares numbers.
inline constexpr const char *kUsage = R"([
  {"building": "Tower A", "month": "Jan", "total_kwh": 1500.5, "device_id": 11, "peak": true},
  {"building": "Tower B", "month": "Jan", "total_kwh": 980, "device_id": 12, "peak": false},
  {"building": "Annex", "month": "Feb", "total_kwh": 100, "device_id": 13, "peak": null},
  {"building": "Tower A", "month": "Feb", "total_kwh": 9, "device_id": 11, "peak": false},
  {"building": "Depot", "month": "Mar", "total_kwh": 10, "device_id": 14, "peak": true}
])";

// Parses the text anew on each call; the grid and the cards each get their own list.
inline QList<ReportRow> usageRows()
{
    return reportRowsFromJson(boost::json::parse(kUsage).as_array());
}

// The layout makes body a child of the box, so the caller hands over ownership. The box itself has
// no parent until it is added to a layout.
inline QWidget *section(const QString &title, QWidget *body)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(body);
    return box;
}

// Variant 0 gives columns, and any other value gives a line. The caller owns the chart until it is
// handed on.
inline charts::CartesianChart *chart(bool dark, int variant)
{
    auto *chart = new charts::CartesianChart;
    // Without animations the first paint already shows the finished chart, so a screenshot cannot
    // catch it half drawn.
    chart->setAnimationsEnabled(false);
    chart->setTheme(dark ? charts::ChartTheme::dark() : charts::ChartTheme::light());
    charts::CartesianChartDescription d;
    d.title = variant == 0 ? QStringLiteral("kWh per month") : QStringLiteral("Swipes per day");
    // Categories and values are paired by position, so each y list below needs five entries to
    // match these five months.
    const QStringList months{"Jan", "Feb", "Mar", "Apr", "May"};
    if (variant == 0) {
        auto s = std::make_shared<charts::ColumnSeries>();
        s->data.categories = months;
        s->data.y = {1500, 980, 1210, 1330, 870};
        d.series = {s};
    } else {
        auto s = std::make_shared<charts::LineSeries>();
        s->data.categories = months;
        s->data.y = {40, 35, 52, 47, 61};
        d.series = {s};
    }
    chart->setDescription(d);
    // The variant becomes part of the key, so the two charts on the page get different ones:
    // chart_00 and chart_01.
    chart->setChartKey(QStringLiteral("chart_0%1").arg(variant));
    return chart;
}

// A new QImage holds undefined pixels, so the gradient is painted over the whole area first. Each
// of the three blocks reaches the bottom edge: 140 + 260, 90 + 310 and 190 + 210 all make 400.
inline QImage demoPicture()
{
    QImage image(640, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(0x4f, 0x8a, 0xc9));
    sky.setColorAt(1, QColor(0xd9, 0xe8, 0xf5));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(80, 140, 120, 260), QColor(0x37, 0x47, 0x4f));
    painter.fillRect(QRect(240, 90, 160, 310), QColor(0x45, 0x5a, 0x64));
    painter.fillRect(QRect(440, 190, 110, 210), QColor(0x26, 0x32, 0x38));
    return image;
}

inline QByteArray demoPdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    // The painter keeps its font across newPage(), so setting it once serves both pages.
    QFont font = painter.font();
    font.setPointSize(28);
    painter.setFont(font);
    painter.drawText(600, 1200, QStringLiteral("Alert attachment, page 1"));
    // The gallery test expects exactly two pages, so adding or removing one here means changing
    // that number too.
    writer.newPage();
    painter.drawText(600, 1200, QStringLiteral("Page 2"));
    return bytes;
}

// The page, under parent, with its texts in parent's language.
inline QWidget *buildPage(QWidget *parent)
{
    // The page is given its parent at once, because the texts and the palette read next depend on
    // where it sits.
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("widgetGallery"));
    const AppLocalizations &texts = localizedTexts(page);
    // Lightness runs from 0 to 255, so a window colour in the darker half counts as dark. Only the
    // charts use this flag.
    const bool dark = page->palette().color(QPalette::Window).lightness() < 128;

    // App bar pieces.
    auto *bar = new QWidget;
    auto *barRow = new QHBoxLayout(bar);
    auto *refresh = new RefreshButton(page);
    refresh->setToolTip(texts.refresh());
    // The count, the spinning and the dot are set by hand, so these states show without any work
    // running behind them.
    auto *refreshAll = new SpinningIconButton(MaterialGlyph::refresh);
    refreshAll->setCount(3);
    refreshAll->setSpinning(true);
    auto *sync = new SpinningIconButton(MaterialGlyph::sync);
    sync->setDotVisible(true);
    auto *badge = new CountBadge;
    badge->setCount(12);
    auto *chips = new ChipMultiSelect(texts.selectDevices());
    chips->setOptions({{"1", "Meter 1"}, {"2", "Meter 2"}, {"3", "Card reader 3"}});
    // These are the ids from the options above, not their labels: Meter 1 and Card reader 3 start
    // out selected.
    chips->setSelected({"1", "3"});
    barRow->addWidget(refresh);
    barRow->addWidget(refreshAll);
    barRow->addWidget(sync);
    barRow->addWidget(new QLabel(texts.alerts()));
    barRow->addWidget(badge);
    barRow->addWidget(chips, 1);

    // Grid and cards.
    auto *grid = new DataGrid(texts.search());
    // Each row has a device_id, so there is a real column here to hide.
    grid->setHiddenColumns({QStringLiteral("device_id")});
    grid->setRows(usageRows());
    grid->setMinimumHeight(260);

    auto *cards = new CardGrid(reportCardColumns);
    cards->showSearch(texts.search());
    for (const ReportRow &row : usageRows()) {
        // One card for each row, with the building as its title. The first row gives Tower A with
        // Month in one list and Total Kwh and Peak in the other, each value turned into text by
        // rowText.
        auto *card = new LabelValueCard(
            rowText(row, QStringLiteral("building")),
            ReportRow{{QStringLiteral("Month"), rowText(row, QStringLiteral("month"))}},
            ReportRow{{QStringLiteral("Total Kwh"), rowText(row, QStringLiteral("total_kwh"))},
                      {QStringLiteral("Peak"), rowText(row, QStringLiteral("peak"))}});
        cards->addCard(card, row);
    }
    // The cast holds because the loop above adds nothing but LabelValueCard, and first() is valid
    // because kUsage has rows. One card is opened so that the page shows both the open and the
    // closed state.
    static_cast<LabelValueCard *>(cards->cards().first())->setExpanded(true);
    cards->setMinimumHeight(260);

    // Carousel of charts, shimmer, picture, swipe.
    auto *carousel = new Carousel;
    carousel->addPage(chart(dark, 0));
    carousel->addPage(chart(dark, 1));
    carousel->setMinimumHeight(220);

    auto *shimmer = new QWidget;
    auto *shimmerRow = new QHBoxLayout(shimmer);
    // Only the middle box carries a text, so it can be compared with the plain ones on either
    // side.
    for (int i = 0; i < 3; ++i) {
        auto *box = new ShimmerBox;
        box->setFixedHeight(120);
        if (i == 1)
            box->setText(texts.noImage());
        shimmerRow->addWidget(box);
    }

    auto *picture = new PictureViewer;
    picture->setImage(demoPicture());
    picture->setMinimumHeight(200);
    // This viewer stands for the failed state. Its failure text is set before the data is handed
    // over, so it is there when the picture is refused.
    auto *broken = new PictureViewer;
    broken->setFailureText(texts.failed());
    broken->setBase64(QStringLiteral("bm90IGEgcGljdHVyZQ=="));
    broken->setMinimumHeight(60);

    auto *swipeCard = new QLabel(QStringLiteral("Snapshot 2024-05-01"));
    swipeCard->setFrameShape(QFrame::StyledPanel);
    swipeCard->setMinimumHeight(60);
    auto *swipe = new SwipeToDelete(swipeCard);
    swipe->setMinimumHeight(60);

    auto *pdf = new PdfViewer;
    pdf->setFailureText(texts.failed());
    pdf->openBytes(demoPdf());
    pdf->setMinimumHeight(260);

    // Most pieces have no parent until now; adding their sections to this layout makes them
    // children of the page, which then deletes them. A piece that is built above but not placed
    // here would have no owner.
    auto *layout = new QGridLayout(page);
    layout->addWidget(section(QStringLiteral("App bar"), bar), 0, 0, 1, 3);
    layout->addWidget(section(QStringLiteral("Data grid"), grid), 1, 0);
    layout->addWidget(section(QStringLiteral("Card grid"), cards), 1, 1);
    layout->addWidget(section(QStringLiteral("PDF"), pdf), 1, 2);
    layout->addWidget(section(QStringLiteral("Carousel"), carousel), 2, 0);
    layout->addWidget(section(QStringLiteral("Picture"), picture), 2, 1);
    // Three low sections share the last cell of the grid, stacked in a column of their own, so
    // they do not need further grid rows.
    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->addWidget(section(QStringLiteral("Shimmer"), shimmer));
    columnLayout->addWidget(section(QStringLiteral("Swipe"), swipe));
    columnLayout->addWidget(section(QStringLiteral("Failed picture"), broken));
    layout->addWidget(column, 2, 2);
    return page;
}

} // namespace widget_gallery

/*
 * Shows monthly rain as columns and a line on two value axes, above two buttons that export the
 * chart as PNG or PDF. initState makes a chart key and an export helper that is given this key,
 * and build sets the same key on each new chart, which ties the helper to the chart on screen. A
 * click goes through runAction to the helper. The buttons paint themselves completely, from shadow
 * to glyph, without icon files.
 */
#include "gallery/samples/chart/cartesian_charts/export.h"

#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/chart_export_actions.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace cartesian_charts_export {

namespace {

// paintEvent tests for Image alone and draws the document for anything else, so a new value needs
// its own branch there.
enum class Glyph { Image, Pdf };

// A round blue button (0xFF0074E3) with a soft grey shadow 4 below it and a white
// glyph: a picture for the image export, a document marked PDF for the PDF one.
// While it holds the focus, a white ring inside its edge shows it.
class RoundExportButton : public QToolButton {
public:
    RoundExportButton(Glyph glyph, const QString &name, const QString &toolTip) : _glyph(glyph)
    {
        setObjectName(name);
        setToolTip(toolTip);
        // The button carries no text, so the tool tip also serves as the name assistive tools read
        // out.
        setAccessibleName(toolTip);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(48, 52); // 48 round, the shadow below
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The circle leaves 2 pixels free at the left, top and right. The largest shadow ring is
        // moved down 4 and grown by 2, so it ends at 2 + 44 + 4 + 2 = 52, exactly the button's
        // height.
        const QRectF circle(2, 2, 44, 44);
        // Shadow: offset 4 down, blurred by a few fading rings.
        for (int ring = 4; ring >= 1; --ring) {
            painter.setPen(Qt::NoPen);
            // Each ring is faint, but the four overlap: the middle builds up to about half opacity
            // while the outermost rim has a single layer, which makes the edge look soft.
            painter.setBrush(QColor(0x9E, 0x9E, 0x9E, 40));
            painter.drawEllipse(
                circle.translated(0, 4).adjusted(-ring / 2.0, -ring / 2.0, ring / 2.0, ring / 2.0));
        }
        // Painted over the shadow, so only the part of it below the circle stays visible. A
        // pressed button turns darker.
        painter.setBrush(isDown() ? QColor::fromRgba(0xFF005BB5) : QColor::fromRgba(0xFF0074E3));
        painter.drawEllipse(circle);
        if (hasFocus()) {
            painter.setPen(QPen(Qt::white, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle.adjusted(4, 4, -4, -4));
            painter.setPen(Qt::NoPen);
        }
        // A 20 pixel square around the circle's centre, from 14 to 34 both ways. The glyph points
        // below are offsets from its edges, so moving the box moves the whole glyph.
        const QRectF box(circle.center() - QPointF(10, 10), QSizeF(20, 20));
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (_glyph == Glyph::Image) {
            painter.drawRoundedRect(box.adjusted(1, 2, -1, -2), 2, 2);
            // An open line with peaks at (22, 24) and (28, 25); with no brush set, the area under
            // it stays unfilled.
            QPainterPath hills(QPointF(box.left() + 3, box.bottom() - 5));
            hills.lineTo(box.left() + 8, box.top() + 10);
            hills.lineTo(box.left() + 12, box.bottom() - 7);
            hills.lineTo(box.left() + 14, box.bottom() - 9);
            hills.lineTo(box.right() - 3, box.bottom() - 5);
            painter.drawPath(hills);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPointF(box.right() - 6, box.top() + 7), 1.5, 1.5);
        } else {
            // The top right corner is cut from (27, 14) to (31, 18), like a folded page.
            QPainterPath page(QPointF(box.left() + 3, box.top()));
            page.lineTo(box.right() - 7, box.top());
            page.lineTo(box.right() - 3, box.top() + 4);
            page.lineTo(box.right() - 3, box.bottom());
            page.lineTo(box.left() + 3, box.bottom());
            page.closeSubpath();
            painter.drawPath(page);
            QFont font = painter.font();
            font.setPixelSize(7);
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(box.adjusted(3, 6, -3, -2), Qt::AlignCenter, QStringLiteral("PDF"));
        }
    }

private:
    Glyph _glyph;
};

// One month feeds both series: y goes to the line on the left axis, yValue to the columns on the
// right one.
struct Rainfall {
    QString x;     // month
    double y;      // rainfall in mm
    double yValue; // rainy days
};

} // namespace

class _ExportState : public SampleViewState {
public:
    void initState() override
    {
        // A fresh UUID for each state keeps two open copies of the sample from sharing a key.
        _chartKey = QStringLiteral("exporting_chart/") + QUuid::createUuid().toString();
        // Comes after the key, which it is given here, and before the first build, which calls
        // attach on it.
        _export = std::make_unique<ChartExportActions>(
            *this, _chartKey,
            ChartExportActions::Files{QStringLiteral("cartesianchart.png"),
                                      QStringLiteral("cartesian_chart.pdf")});
        chartData = {{QStringLiteral("Jan '19"), 184.9, 17}, {QStringLiteral("Feb '19"), 160.3, 18},
                     {QStringLiteral("Mar '19"), 70.6, 13},  {QStringLiteral("Apr '19"), 201.4, 17},
                     {QStringLiteral("May '19"), 86.7, 15},  {QStringLiteral("Jun '19"), 151.5, 23}};
        SampleViewState::initState();
    }

    QWidget *build() override
    {
        auto *screen = new QWidget;
        screen->setObjectName(QStringLiteral("exportScreen"));
        auto *layout = new QVBoxLayout(screen);
        layout->setContentsMargins(0, 0, 0, 10);
        layout->addWidget(_buildDefaultColumnChart(), 1);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(0);
        buttons->addStretch(1);
        auto *image = new RoundExportButton(Glyph::Image, QStringLiteral("exportImageButton"),
                                            QStringLiteral("Export as image"));
        // The button is also the connection's context, so the handler goes away with it when a
        // rebuild replaces the screen.
        QObject::connect(image, &QToolButton::clicked, image,
                         [this, image] { runAction([this, image] { _export->exportImage(image); }); });
        auto *pdf = new RoundExportButton(Glyph::Pdf, QStringLiteral("exportPdfButton"),
                                          QStringLiteral("Export as PDF"));
        QObject::connect(pdf, &QToolButton::clicked, pdf,
                         [this] { runAction([this] { _export->exportPdf(); }); });
        buttons->addWidget(image);
        buttons->addSpacing(10); // the PDF button keeps 10 on each side
        buttons->addWidget(pdf);
        buttons->addSpacing(10);
        layout->addLayout(buttons);
        // Repeated in each build because the screen is a new widget every time.
        _export->attach(screen);
        return screen;
    }

    void dispose() override
    {
        chartData.clear();
        SampleViewState::dispose();
    }

private:
    charts::CartesianChart *_buildDefaultColumnChart() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.title = QStringLiteral("Average rainfall amount (mm) and rainy days");
        d.plotAreaBackgroundColor = Qt::white;
        QColor border = QColor::fromRgba(0xFF9E9E9E);
        border.setAlphaF(0.7f);
        d.plotAreaBorderColor = border;
        d.legend = look.legend();
        d.legend.visible = true;
        // Rainfall peaks at 201.4 and fits the 0 to 250 of this axis. The day counts reach only 23
        // and would lie flat along its bottom, so they get an axis of their own.
        d.primaryYAxis = look.lineValueAxis(5);
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 250;
        d.primaryYAxis.interval = 50;
        charts::ChartAxis days = look.lineValueAxis(5);
        // The column series finds this axis by its name, so the text must equal the yAxisName set
        // in _getDefaultColumnSeries.
        days.name = QStringLiteral("YAxis");
        days.opposedPosition = true;
        days.minimum = 0;
        days.maximum = 30;
        days.interval = 5;
        d.axes = {days};
        d.series = _getDefaultColumnSeries();
        auto *chart = cartesian_sample::newChart(std::move(d), {look.makeTooltip()});
        chart->setChartKey(_chartKey);
        // White in either look, so the dark look keeps dark texts on it.
        charts::ChartTheme theme = charts::ChartTheme::light();
        theme.background = Qt::white;
        chart->setTheme(theme);
        chart->setKeepsOwnTheme(true);
        return chart;
    }

    charts::SeriesList _getDefaultColumnSeries() const
    {
        QStringList months;
        std::vector<double> rainfall;
        std::vector<double> days;
        for (const Rainfall &month : chartData) {
            months << month.x;
            rainfall.push_back(month.y);
            days.push_back(month.yValue);
        }
        auto column = cartesian_sample::series<charts::ColumnSeries>(QStringLiteral("Rainy days"));
        column->data = cartesian_sample::categories(months, days);
        // Ties the columns to the right-hand axis, while the line names none and stays on the
        // primary one. January's 17 days thus reach 17/30, about 57% of the plot height, and its
        // 184.9 mm reach 184.9/250, about 74%.
        column->yAxisName = QStringLiteral("YAxis");
        auto line = cartesian_sample::series<charts::LineSeries>(QStringLiteral("Rainfall amount"));
        line->data = cartesian_sample::categories(months, rainfall);
        line->markerSettings = cartesian_sample::shownMarkers();
        return {column, line};
    }

    QString _chartKey;
    // Declared after _chartKey, so it is destroyed before the key it was built with.
    std::unique_ptr<ChartExportActions> _export;
    std::vector<Rainfall> chartData;
};

} // namespace cartesian_charts_export

std::unique_ptr<ViewState> Export::createState() const
{
    return std::make_unique<cartesian_charts_export::_ExportState>();
}

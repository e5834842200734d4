#include "gallery/samples/chart/circular_charts/export.h"

#include "gallery/model/model.h"
#include "gallery/samples/chart/chart_export_actions.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/sample_pictures.h"

#include "charts/circular/circular_chart.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace circular_charts_export {

namespace {

// The relative luminance of a colour, for the contrast of two.
double luminanceOf(const QColor &colour)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// A button of the style's own look that frames itself while it holds the
// focus: in the highlight colour where that stands out from the button's face
// by 3:1, else in the colour of its text (the style's dotted mark is too faint
// to find).
class ExportControl : public QToolButton {
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QToolButton::paintEvent(event);
        if (!hasFocus())
            return;
        const QColor face = palette().color(QPalette::Button);
        QColor ring = palette().color(QPalette::Highlight);
        const double a = luminanceOf(ring), b = luminanceOf(face);
        if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) < 3)
            ring = palette().color(QPalette::ButtonText);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ring, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 3, 3);
    }
};

} // namespace

class _ExportState : public SampleViewState {
public:
    void initState() override
    {
        _circularChartKey = QStringLiteral("export_circular_chart/") + QUuid::createUuid().toString();
        _export = std::make_unique<ChartExportActions>(
            *this, _circularChartKey,
            ChartExportActions::Files{QStringLiteral("circularchart.png"),
                                      QStringLiteral("circular_chart.pdf")});
        SampleViewState::initState();
    }

    QWidget *build() override
    {
        auto *screen = new QWidget;
        auto *layout = new QVBoxLayout(screen);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *controls = new QHBoxLayout;
        controls->addStretch(1);
        controls->addWidget(_control(QStringLiteral("exportPdfButton"), QStringLiteral("Export as PDF"),
                                     [this](QWidget *) { _export->exportPdf(); }));
        controls->addWidget(_control(QStringLiteral("exportImageButton"), QStringLiteral("Export as image"),
                                     [this](QWidget *button) { _export->exportImage(button); }));
        layout->addLayout(controls);
        layout->addWidget(_buildCircularChart(), 1);
        _export->attach(screen);
        return screen;
    }

private:
    // A button that hands itself to onClick.
    QToolButton *_control(const QString &name, const QString &text, std::function<void(QWidget *)> onClick)
    {
        auto *button = new ExportControl;
        button->setObjectName(name);
        button->setText(text);
        QObject::connect(button, &QToolButton::clicked, button,
                         [this, button, onClick] { runAction([button, onClick] { onClick(button); }); });
        return button;
    }

    charts::CircularChart *_buildCircularChart()
    {
        // The gallery theme is never set; the chart keeps the look it is given.
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->setChartKey(_circularChartKey);
        charts::CircularAnnotation cart;
        cart.heightPercent = 55;
        cart.widthPercent = 55;
        // In the chart's text colour, which the window's light or dark look sets
        // after this build: black on a dark chart would hardly show.
        const QImage icon = sample_pictures::load(QStringLiteral("images/cart.png"));
        cart.paint = [chart, icon](QPainter &painter, const QRectF &box) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(box.center() - QPointF(10, 10), QSizeF(20, 20)),
                              sample_pictures::tinted(icon, chart->theme().text));
        };
        chart->setCircularAnnotations({cart});
        chart->addBehavior(ChartSampleDefaults::gallery().makeTooltip());
        chart->setSeries(_getCircularSeries());
        return chart;
    }

    // Orders of one online shop by department.
    static charts::CircularSeries _getCircularSeries()
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.kind = charts::CircularKind::Doughnut;
        series.innerRadiusPercent = 60;
        series.points = {{QStringLiteral("Groceries"), 38},
                         {QStringLiteral("Clothing"), 24},
                         {QStringLiteral("Electronics"), 18},
                         {QStringLiteral("Books"), 12},
                         {QStringLiteral("Toys"), 8}};
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        return series;
    }

    QString _circularChartKey;
    std::unique_ptr<ChartExportActions> _export;
};

} // namespace circular_charts_export

std::unique_ptr<ViewState> ExportCircular::createState() const
{
    return std::make_unique<circular_charts_export::_ExportState>();
}

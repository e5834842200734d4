#include "gallery/samples/chart/circular_charts/export.h"

#include "gallery/model/model.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/floating_message.h"
#include "gallery/samples/pdf/helper/save_file_mobile.h"
#include "gallery/samples/sample_pictures.h"

#include "charts/circular/circular_chart.h"
#include "charts/core/chart_export.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <stdexcept>

namespace circular_charts_export {

namespace {

constexpr double kPixelRatio = 3.0;

// The page the exported picture opens on: a bar with a back control over the
// picture, centred on white. Back closes it.
QWidget *imagePage(QWidget *host, const QString &path)
{
    auto *page = new QWidget(host);
    page->setObjectName(QStringLiteral("exportedImagePage"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    page->setPalette(palette);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("backButton"));
    back->setArrowType(page->layoutDirection() == Qt::RightToLeft ? Qt::RightArrow : Qt::LeftArrow);
    back->setAutoRaise(true);
    QObject::connect(back, &QToolButton::clicked, page, &QWidget::deleteLater);
    bar->addWidget(back);
    bar->addStretch(1);
    layout->addLayout(bar);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("exportedImage"));
    picture->setAlignment(Qt::AlignCenter);
    // Read from the file just written, at the chart's own size.
    QImage image(path);
    image.setDevicePixelRatio(kPixelRatio);
    picture->setPixmap(QPixmap::fromImage(image));
    layout->addWidget(picture, 1);
    page->setGeometry(host->rect());
    page->show();
    page->raise();
    return page;
}

} // namespace

class _ExportState : public SampleViewState {
public:
    void initState() override
    {
        _circularChartKey = QStringLiteral("export_circular_chart/") + QUuid::createUuid().toString();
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
                                     [this] { _exportPdf(); }));
        controls->addWidget(_control(QStringLiteral("exportImageButton"), QStringLiteral("Export as image"),
                                     [this] { _exportImage(); }));
        layout->addLayout(controls);
        layout->addWidget(_buildCircularChart(), 1);
        _message = new FloatingMessage(screen);
        _screen = screen;
        return screen;
    }

    bool exporting() const { return _exporting; }

private:
    QToolButton *_control(const QString &name, const QString &text, std::function<void()> onClick)
    {
        auto *button = new QToolButton;
        button->setObjectName(name);
        button->setText(text);
        QObject::connect(button, &QToolButton::clicked, button, [this, onClick] { runAction(onClick); });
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
        const QImage icon = sample_pictures::tinted(sample_pictures::load(QStringLiteral("images/cart.png")), Qt::black);
        cart.paint = [icon](QPainter &painter, const QRectF &box) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(box.center() - QPointF(10, 10), QSizeF(20, 20)), icon);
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
        series.points = {{QStringLiteral("Groceries"), 38}, {QStringLiteral("Clothing"), 24},
                         {QStringLiteral("Electronics"), 18}, {QStringLiteral("Books"), 12},
                         {QStringLiteral("Toys"), 8}};
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        return series;
    }

    // The chart as PNG bytes at pixel ratio 3.
    QByteArray _readImageData() const
    {
        const charts::ChartView *chart = charts::ChartView::findByKey(_circularChartKey);
        if (!chart)
            throw std::runtime_error("the chart is not on the screen");
        const QByteArray bytes = chart->toPngBytes(kPixelRatio);
        if (bytes.isEmpty())
            throw std::runtime_error("the chart could not be drawn");
        return bytes;
    }

    void _exportPdf()
    {
        if (_exporting)
            return;
        _exporting = true;
        _showMessage(QStringLiteral("Chart is being exported as PDF document"), 2000);
        runTask(_renderPdf(QPointer<SampleView>(view())));
    }

    void _exportImage()
    {
        if (_exporting)
            return;
        _exporting = true;
        runTask(_renderCircularImage(QPointer<SampleView>(view())));
    }

    // The PNG goes to the documents folder as "circularchart.png" (replacing
    // the last one); the page shows what was written.
    QCoro::Task<> _renderCircularImage(QPointer<SampleView> guard)
    {
        QString path;
        try {
            const QByteArray bytes = _readImageData();
            path = co_await FileSaveHelper::saveFile(bytes, QStringLiteral("circularchart.png"), SaveFolder::Documents);
        } catch (const std::exception &error) {
            if (guard && mounted())
                _failed(error);
            co_return;
        }
        if (!guard || !mounted())
            co_return;
        _exporting = false;
        _showMessage(QStringLiteral("Chart has been exported as PNG image"), 100);
        if (_screen)
            imagePage(_screen, path);
    }

    // A one-page PDF exactly the image's pixel size, saved as "circular_chart.pdf"
    // in the support folder and opened.
    QCoro::Task<> _renderPdf(QPointer<SampleView> guard)
    {
        try {
            const QImage bitmap = QImage::fromData(_readImageData(), "PNG");
            const QByteArray document = charts::imageToPdf(bitmap);
            if (document.isEmpty())
                throw std::runtime_error("the PDF document could not be made");
            co_await FileSaveHelper::saveAndLaunchFile(document, QStringLiteral("circular_chart.pdf"));
        } catch (const std::exception &error) {
            if (guard && mounted())
                _failed(error);
            co_return;
        }
        if (!guard || !mounted())
            co_return;
        _exporting = false;
        _showMessage(QStringLiteral("Chart has been exported as PDF document."), 200);
    }

    void _failed(const std::exception &error)
    {
        _exporting = false;
        _showMessage(QStringLiteral("Export failed: %1").arg(QString::fromUtf8(error.what())), 4000);
    }

    // Replaces the message shown now, if any.
    void _showMessage(const QString &text, int durationMs)
    {
        if (_message)
            _message->showMessage(text, durationMs);
    }

    QString _circularChartKey;
    QPointer<QWidget> _screen;
    QPointer<FloatingMessage> _message;
    bool _exporting = false;
};

} // namespace circular_charts_export

std::unique_ptr<ViewState> ExportCircular::createState() const
{
    return std::make_unique<circular_charts_export::_ExportState>();
}

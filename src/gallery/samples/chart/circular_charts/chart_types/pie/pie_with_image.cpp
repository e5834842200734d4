/*
 * Fills the slices of a pie with repeated pictures that are loaded asynchronously. initState()
 * starts a coroutine that collects the pictures in a local array and publishes them together
 * through setState(). Until then build() returns a busy indicator; afterwards it joins the fixed
 * fruit table with the pictures by index and makes the chart. The coroutine can outlast the view,
 * so it checks for that after each load.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/pie/pie_samples.h"
#include "gallery/samples/sample_pictures.h"

#include "charts/circular/circular_chart.h"

#include <QCoroFuture>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>

#include <array>

namespace pie_with_image {

// One slice: its value, label and the picture it is filled with.
struct _ChartShaderData {
    QString x;
    int y = 0;
    QString text;
    QBrush shader;
};

namespace {

// Plain pointers to string literals let the table be constexpr; build() converts them to QString
// as Latin-1, so the texts must stay within that set.
struct Fruit {
    const char *x;
    int y;
    const char *text;
    const char *picture;
    double scale;
};

// The order ties each entry to its picture in _pictures. The picture arrays have a fixed size of 4
// and must grow with this table. The percent texts are written by hand and have to follow the
// values, which sum to 100.
constexpr std::array<Fruit, 4> kFruits{{{"Apple", 25, "25%", "images/apple.png", 0.5},
                                        {"Orange", 35, "35%", "images/orange.png", 0.6},
                                        {"Pears", 22, "22%", "images/pears.png", 0.6},
                                        {"Others", 18, "18%", "images/other_fruits.png", 0.5}}};

// The picture repeated in both directions at scale.
QBrush tiled(const QImage &picture, double scale)
{
    // A brush made from an image repeats it as a texture. The transform scales the tile: at 0.5 a
    // picture 200 pixels wide repeats every 100.
    QBrush brush(picture);
    brush.setTransform(QTransform::fromScale(scale, scale));
    return brush;
}

} // namespace

class _PieImageShaderState : public SampleViewState {
public:
    void initState() override
    {
        // The base class goes first because a load may complete without suspending, and the
        // coroutine would then reach mounted() and setState() within getImage().
        SampleViewState::initState();
        getImage();
    }

    // The progress indicator until all four pictures are there, then the chart.
    QWidget *build() override
    {
        // A single null picture is enough to keep the indicator, so no partly filled chart
        // appears.
        for (const QImage &picture : _pictures) {
            if (picture.isNull())
                return _progressIndicator();
        }
        std::vector<_ChartShaderData> data;
        for (std::size_t i = 0; i < kFruits.size(); ++i) {
            const Fruit &fruit = kFruits[i];
            data.push_back({QString::fromLatin1(fruit.x), fruit.y, QString::fromLatin1(fruit.text),
                            tiled(_pictures[i], fruit.scale)});
        }
        return _buildChart(data);
    }

    // Becomes true together with the pictures, also when placeholder tiles stand in for some of
    // them.
    bool picturesLoaded() const { return _loaded; }

private:
    // Loads the four pictures once, off the UI thread, and asks for one rebuild
    // when all have arrived; a picture that cannot be read gets the neutral tile.
    void getImage() { runTask(_loadPictures(QPointer<SampleView>(view()))); }

    // The guard is passed by value and so lives in the coroutine's own frame. It is tested before
    // mounted(), which needs a living state. The pictures load one after another, each awaited
    // before the next begins.
    QCoro::Task<> _loadPictures(QPointer<SampleView> guard)
    {
        std::array<QImage, 4> loaded;
        for (std::size_t i = 0; i < kFruits.size(); ++i) {
            QImage picture = co_await sample_pictures::loadAsync(QString::fromLatin1(kFruits[i].picture));
            // The state lives as long as its view; once that is gone, stop here.
            if (!guard || !mounted())
                co_return;
            // A null image stored here would leave build() on the progress indicator for good.
            loaded[i] = picture.isNull() ? sample_pictures::placeholderTile() : picture;
        }
        // The lambda holds its own copy of the array, and QImage shares its pixels, so the copy is
        // cheap.
        setState([this, loaded] {
            _pictures = loaded;
            _loaded = true;
        });
    }

    static QWidget *_progressIndicator()
    {
        auto *box = new QWidget;
        auto *layout = new QHBoxLayout(box);
        auto *busy = new QProgressBar;
        busy->setObjectName(QStringLiteral("pictureProgress"));
        // A range of 0 to 0 makes QProgressBar show a busy animation instead of a percentage.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedWidth(120);
        // The layout makes the bar a child of box, so deleting the returned widget frees both.
        layout->addWidget(busy, 0, Qt::AlignCenter);
        return box;
    }

    static charts::CircularChart *_buildChart(const std::vector<_ChartShaderData> &data)
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        for (const _ChartShaderData &slice : data) {
            charts::CircularPoint point(slice.x, slice.y);
            point.text = slice.text;
            point.fill = slice.shader;
            series.points.push_back(point);
        }
        series.radiusPercent = 85;
        series.explode = true;
        series.explodeAll = true;
        series.explodeOffsetPercent = 3;
        series.borderWidth = 1.5; // the border stays transparent
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        series.dataLabels.connector = charts::ConnectorType::Curve;
        series.dataLabels.connectorColor = Qt::white;
        series.dataLabels.connectorLengthPercent = 10;
        series.dataLabels.connectorWidth = 1.5;
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->setSeries(series);
        return chart;
    }

    std::array<QImage, 4> _pictures;
    bool _loaded = false;
};

} // namespace pie_with_image

std::unique_ptr<ViewState> PieImageShader::createState() const
{
    return std::make_unique<pie_with_image::_PieImageShaderState>();
}

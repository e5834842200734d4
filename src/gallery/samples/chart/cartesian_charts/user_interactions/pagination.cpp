#include "charts/cartesian/area_series.h"
#include "charts/cartesian/swipe_behavior.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/scrolling_samples.h"
#include "gallery/samples/sample_pictures.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace pagination {

// The weather card: its sizes follow the screen, so it asks for a rebuild on resize.
class _WeatherCard : public QWidget {
public:
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

QLabel *textLabel(const QString &objectName, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

// The day buttons' pictures, made once and shared. A new icon per opening of the
// sample would leave its scaled pictures in Qt's pixmap cache under keys no later
// icon asks for. (Never freed: the icons must not outlive the application's
// pixmap support in a static's destructor.)
QIcon dayIcon(const QString &image)
{
    static auto *icons = new QHash<QString, QIcon>;
    auto found = icons->constFind(image);
    if (found == icons->constEnd())
        found = icons->insert(
            image, QIcon(QPixmap::fromImage(sample_pictures::load(QStringLiteral("images/") + image))));
    return *found;
}

void setFontSize(QLabel *label, double size)
{
    QFont font = label->font();
    font.setPixelSize(std::max(1, int(std::lround(size))));
    label->setFont(font);
}

class _PaginationState : public CartesianSampleState {
public:
    void initState() override
    {
        segmentedControlGroupValue = 0;
        degree = 25;
        day = QStringLiteral("Friday, 01:00 am");
        _imageName = QStringLiteral("images/sunny_image.png");
        _visibleMin = 0;
        _visibleMax = 5;
        _daysWithTime = {QStringLiteral("Friday, 01:00 am"), QStringLiteral("Saturday, 01:00 am"),
                         QStringLiteral("Sunday, 01:00 am"), QStringLiteral("Monday, 01:00 am"),
                         QStringLiteral("Tuesday, 01:00 am")};
        _temperatue = {QStringLiteral("25°19°"), QStringLiteral("25°20°"), QStringLiteral("24°18°"),
                       QStringLiteral("19°14°"), QStringLiteral("18°14°")};
        _images = {QStringLiteral("sunny_image.png"), QStringLiteral("sunny_image.png"),
                   QStringLiteral("cloudy.png"), QStringLiteral("cloudy.png"), QStringLiteral("rainy.png")};
        _days = {QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun"), QStringLiteral("Mon"),
                 QStringLiteral("Tue")};
        _minValues = {0, 6, 12, 18, 24};
        _maxValues = {5, 11, 17, 23, 29};
        _degrees = {25, 25, 24, 19, 18};
        const char *hours[] = {"1 am", "4 am", "7 am", "10 am", "1 pm", "4 pm"};
        const int y[] = {20, 20, 20, 21, 21, 24, 19, 20, 20, 21, 24, 24, 21, 21, 21,
                         22, 23, 24, 20, 19, 19, 18, 19, 19, 16, 15, 14, 15, 16, 18};
        for (int i = 0; i < 30; ++i)
            chartData.push_back({QString::number(i), QString::fromLatin1(hours[i % 6]), double(y[i])});
        SampleViewState::initState();
    }
    QWidget *build() override;
    void dispose() override
    {
        chartData.clear();
        SampleViewState::dispose();
    }

private:
    struct _Reading {
        QString xValue; // the category key
        QString x;      // the hour shown
        double y = 0;
    };

    void _makeCard();
    charts::CartesianChartDescription _buildCartesianChart() const;
    charts::SeriesList getSeries() const;
    void _loadGroupValue(int page)
    {
        _visibleMin = _minValues[page];
        _visibleMax = _maxValues[page];
        segmentedControlGroupValue = page;
        degree = _degrees[page];
        day = _daysWithTime[page];
        _imageName = QStringLiteral("images/") + _images[page];
    }
    // One page on from the page of the visible window; a window that is no page, or
    // a swipe past the first or last page, changes nothing.
    void performSwipe(charts::SwipeDirection direction)
    {
        for (int page = 0; page < 5; ++page) {
            if (_visibleMin != _minValues[page] || _visibleMax != _maxValues[page])
                continue;
            const int next = direction == charts::SwipeDirection::End ? page + 1 : page - 1;
            if (next >= 0 && next < 5)
                setState([this, next] { _loadGroupValue(next); });
            return;
        }
    }

    int segmentedControlGroupValue = 0;
    int degree = 0;
    QString day;
    QString _imageName;
    double _visibleMin = 0;
    double _visibleMax = 0;
    QStringList _daysWithTime, _temperatue, _images, _days;
    std::vector<double> _minValues, _maxValues;
    std::vector<int> _degrees;
    std::vector<_Reading> chartData;

    QPointer<_WeatherCard> _card;
    QLabel *_picture = nullptr, *_degree = nullptr, *_units = nullptr, *_place = nullptr, *_day = nullptr;
    QWidget *_header = nullptr, *_chartBox = nullptr, *_control = nullptr;
    QVBoxLayout *_chartLayout = nullptr;
    QButtonGroup *_segments = nullptr;
};

void _PaginationState::_makeCard()
{
    _card = new _WeatherCard;
    _card->onResize = [this] { setState(); };
    auto *column = new QVBoxLayout(_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _header = new QWidget;
    auto *row = new QHBoxLayout(_header);
    row->setContentsMargins(5, 0, 8, 0);
    _picture = textLabel(QStringLiteral("weatherPicture"));
    _picture->setScaledContents(true);
    _degree = textLabel(QStringLiteral("degree"));
    _units = textLabel(QStringLiteral("units"));
    _units->setText(QStringLiteral("°C | °F"));
    setFontSize(_units, 16);
    auto *right = new QVBoxLayout;
    _place = textLabel(QStringLiteral("place"), Qt::AlignRight | Qt::AlignBottom);
    _place->setText(QStringLiteral("USA, Texas"));
    _day = textLabel(QStringLiteral("day"), Qt::AlignRight | Qt::AlignBottom);
    right->addStretch(1);
    right->addWidget(_place);
    right->addWidget(_day);
    row->addWidget(_picture, 0, Qt::AlignBottom);
    row->addWidget(_degree, 0, Qt::AlignBottom);
    row->addWidget(_units, 0, Qt::AlignBottom);
    row->addSpacing(30);
    row->addStretch(1);
    row->addLayout(right);
    column->addWidget(_header, 0, Qt::AlignHCenter);

    _chartBox = new QWidget;
    _chartLayout = new QVBoxLayout(_chartBox);
    _chartLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_chartBox, 1, Qt::AlignHCenter);

    // The day control: one checkable button per page, exactly one checked.
    // By keys it is one stop, as a group of radio buttons is: Tab reaches
    // the chosen day, and the arrows choose the day beside it.
    _control = new QWidget;
    _control->setObjectName(QStringLiteral("dayControl"));
    auto *buttons = new QHBoxLayout(_control);
    buttons->setContentsMargins(0, 8, 0, 8);
    buttons->setSpacing(0);
    _segments = new QButtonGroup(_control);
    _segments->setExclusive(true);
    for (int page = 0; page < 5; ++page) {
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("day%1").arg(page));
        button->setCheckable(true);
        // Exclusive by themselves too, as radio buttons are: the arrows move
        // among such buttons whichever of them Tab stops at.
        button->setAutoExclusive(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setText(_days[page] + QLatin1Char('\n') + _temperatue[page]);
        // Read on one line: the day and its temperatures.
        button->setAccessibleName(_days[page] + QStringLiteral(", ") + _temperatue[page]);
        button->setIcon(dayIcon(_images[page]));
        button->setIconSize(QSize(30, 30));
        // Hovered 0xFF686868, pressed or focused 0xFFE0E0E0 (with dark text to stay
        // readable), the chosen day a shade of its own. The focused day has a
        // black frame too, which stands out from every shade (the chosen day
        // keeps its own shade under it).
        button->setStyleSheet(
            QStringLiteral("QToolButton { color: #F2F2F2; background: #9E9E9E; border: 3px solid transparent;"
                           " font-size: 12px; }"
                           "QToolButton:hover { background: #686868; }"
                           "QToolButton:pressed, QToolButton:focus { background: #E0E0E0; color: #333333; }"
                           "QToolButton:checked { background: #616161; color: #F2F2F2; }"
                           "QToolButton:focus { border-color: black; }"));
        _segments->addButton(button, page);
        buttons->addWidget(button);
        QObject::connect(button, &QToolButton::clicked, button,
                         [this, page] { setState([this, page] { _loadGroupValue(page); }); });
    }
    column->addWidget(_control, 0, Qt::AlignHCenter);
}

QWidget *_PaginationState::build()
{
    const bool first = !chart();
    std::shared_ptr<charts::SwipeBehavior> swipe;
    if (first) {
        swipe = std::make_shared<charts::SwipeBehavior>();
        swipe->onPlotAreaSwipe = [this](charts::SwipeDirection direction) {
            runAction([this, direction] { performSwipe(direction); });
        };
    }
    charts::CartesianChart *shown = showChart(_buildCartesianChart(), swipe);
    shown->setAnimateDataChanges(false);
    shown->setVisibleRange(0, _visibleMin, _visibleMax);
    if (!_card)
        _makeCard();
    if (shown->parentWidget() != _chartBox)
        _chartLayout->addWidget(shown);

    const QSize screen = view() ? view()->size() : _card->size();
    const double w = screen.width(), hScreen = screen.height();
    const bool landscape = w > hScreen;
    // Wider screens keep the card to 0.7 of their width.
    const double cardWidth = w > 500 ? w * 0.7 : std::numeric_limits<double>::infinity();
    const double h = (hScreen - 46) * 0.65;
    const int width = std::isinf(cardWidth) ? int(w) : int(cardWidth);
    _header->setFixedWidth(width);
    _chartBox->setFixedWidth(width);
    _control->setFixedWidth(width);
    _picture->setFixedSize(std::max(1, int(w * 0.08)), std::max(1, int(h * 0.085)));
    _picture->setPixmap(QPixmap::fromImage(sample_pictures::load(_imageName)));
    _degree->setText(QString::number(degree));
    _degree->setFixedHeight(std::max(1, int(h * 0.1)));
    setFontSize(_degree, landscape ? h * 0.08 : h * 0.06);
    setFontSize(_place, h * 0.045);
    _day->setText(day);
    setFontSize(_day, h * 0.025);
    _control->setVisible(h >= 350);
    for (auto *button : _segments->buttons()) {
        button->setFixedWidth(width / 5);
        // Tab stops at the chosen day only, also when a swipe chose it.
        button->setFocusPolicy(_segments->id(button) == segmentedControlGroupValue ? Qt::StrongFocus
                                                                                   : Qt::ClickFocus);
    }
    if (auto *chosen = _segments->button(segmentedControlGroupValue))
        chosen->setChecked(true);
    return _card;
}

charts::CartesianChartDescription _PaginationState::_buildCartesianChart() const
{
    auto chart = cartesian_sample::description(charts::AxisKind::Category);
    charts::ChartAxis &x = chart.primaryXAxis;
    x.name = QStringLiteral("primaryXAxis");
    x.labelPlacement = charts::AxisLabelPlacement::OnTicks;
    x.interval = 1;
    x.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
    x.axisLineWidth = 0;
    x.axisLineColor = Qt::transparent;
    // Category keys read as the hour of their reading.
    const auto readings = chartData;
    const QString axisName = x.name;
    x.labelFormatter = [readings, axisName](double, const QString &text) {
        if (axisName != QLatin1String("primaryXAxis"))
            return text;
        for (const auto &reading : readings) {
            if (reading.xValue == text)
                return reading.x;
        }
        return text;
    };
    charts::ChartAxis &y = chart.primaryYAxis;
    y.isVisible = false;
    y.minimum = 0;
    y.maximum = 26;
    y.interval = 2;
    y.axisLineWidth = 0;
    y.majorTickColor = Qt::transparent;
    chart.series = getSeries();
    return chart;
}

charts::SeriesList _PaginationState::getSeries() const
{
    auto area = cartesian_sample::series<charts::SplineAreaSeries>();
    QStringList keys;
    std::vector<double> y;
    for (const auto &reading : chartData) {
        keys << reading.xValue;
        y.push_back(reading.y);
    }
    area->data = cartesian_sample::categories(keys, y);
    area->color = QColor::fromRgba(0xFFFFF5D3);
    area->borderColor = QColor::fromRgba(0xFFFFCC05);
    area->borderWidth = 2;
    area->dataLabelSettings.isVisible = true;
    area->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Outer;
    return {area};
}

} // namespace pagination

std::unique_ptr<ViewState> Pagination::createState() const
{
    return std::make_unique<pagination::_PaginationState>();
}

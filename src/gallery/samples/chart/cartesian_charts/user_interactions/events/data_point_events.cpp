#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/feature_column_painter.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/events/event_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/events/message_host.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/focus_frame.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace data_point_events {

// One service: its column's name, the message a tap shows and the home page a
// double tap opens. Everything a gesture does is looked up by the record's own
// name, so a sorted chart never mixes two services up.
struct _Service {
    const char *name;
    const char *message;
    const char *homePage;
};
constexpr std::array<_Service, 5> kServices{{
    {"YouTube", "51% of YouTube users are using it on daily basis.", "https://www.youtube.com/"},
    {"Twitter", "42% of Twitter users are using it on daily basis.", "https://twitter.com/"},
    {"Instagram", "63% of Instagram users are using it on daily basis.", "https://www.instagram.com/"},
    {"Snapchat", "61% of Snapchat users are using it on daily basis.", "https://www.snapchat.com/"},
    {"Facebook", "74% of Facebook users are using it on daily basis.", "https://www.facebook.com/"},
}};

const _Service *_serviceNamed(const QString &name)
{
    for (const _Service &service : kServices) {
        if (name == QLatin1String(service.name))
            return &service;
    }
    return nullptr;
}

// The room a message bar needs: the text on one line in the default style, plus 40.
QSizeF _measureText(const QString &text)
{
    const QFontMetricsF metrics{QFont()};
    return {metrics.horizontalAdvance(text) + 40, metrics.height()};
}

// The four sort choices of the dialog, top to bottom.
enum class _SortChoice { AscendingX, DescendingX, AscendingY, DescendingY };

// A button of the sort dialog that frames itself in the accent colour while it
// holds the focus (the style's dotted mark is too faint to find), which stands
// out from the dialog in the light and the dark look alike.
template <class Button> class _SortDialogButton : public Button {
public:
    using Button::Button;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Button::paintEvent(event);
        if (!this->hasFocus())
            return;
        QPainter painter(this);
        focus_frame::draw(painter, this->rect(), QColor::fromRgba(0xFF0074E3));
    }
};

// The dialog that sorts the columns: a header with a close button and the four
// choices between dividers. A choice is reported, then the dialog closes.
class _SortDialog : public QDialog {
public:
    _SortDialog(QWidget *parent, std::function<void(_SortChoice)> chosen)
        : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), _chosen(std::move(chosen))
    {
        setObjectName(QStringLiteral("sortDialog"));
        setAttribute(Qt::WA_DeleteOnClose);
        // A window of its own takes no colours from the sample: it is given
        // the gallery's light or dark look.
        if (parent)
            setPalette(parent->window()->palette());
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *list = new QScrollArea;
        list->setFrameShape(QFrame::NoFrame);
        // Its rows are the stops, not the list.
        list->setFocusPolicy(Qt::NoFocus);
        list->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *rows = new QVBoxLayout(content);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);

        auto *header = new QWidget;
        header->setFixedHeight(40);
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(15, 0, 0, 0);
        auto *title = new QLabel(QStringLiteral("Sort Data Points"));
        QFont titleFont = title->font();
        titleFont.setPixelSize(16);
        titleFont.setWeight(QFont::Bold);
        title->setFont(titleFont);
        headerRow->addWidget(title);
        headerRow->addStretch();
        auto *closeButton = new _SortDialogButton<QToolButton>;
        closeButton->setObjectName(QStringLiteral("closeButton"));
        closeButton->setText(QStringLiteral("\u2715"));
        closeButton->setAccessibleName(QStringLiteral("Close"));
        closeButton->setToolTip(QStringLiteral("Close"));
        closeButton->setAutoRaise(true);
        closeButton->setStyleSheet(QStringLiteral("QToolButton { color: #0074E3; font-size: 18px; }"));
        connect(closeButton, &QToolButton::clicked, this, &QDialog::close);
        headerRow->addWidget(closeButton);
        rows->addWidget(header);

        QWidget *firstChoice = nullptr;
        const std::array<std::pair<const char *, _SortChoice>, 4> choices{{
            {"Ascending (x-value)", _SortChoice::AscendingX},
            {"Descending (x-value)", _SortChoice::DescendingX},
            {"Ascending (y-value)", _SortChoice::AscendingY},
            {"Descending (y-value)", _SortChoice::DescendingY},
        }};
        for (size_t i = 0; i < choices.size(); ++i) {
            if (i > 0) {
                auto *divider = new QFrame;
                divider->setFrameShape(QFrame::HLine);
                divider->setLineWidth(2);
                divider->setFixedHeight(4);
                rows->addWidget(divider);
            }
            auto *row = new _SortDialogButton<QPushButton>(QString::fromLatin1(choices[i].first));
            row->setObjectName(row->text());
            row->setFlat(true);
            row->setMinimumHeight(48);
            const _SortChoice choice = choices[i].second;
            connect(row, &QPushButton::clicked, this, [this, choice] {
                if (_chosen)
                    _chosen(choice);
                close(); // deleted later (WA_DeleteOnClose), not inside this handler
            });
            rows->addWidget(row);
            if (i == 0)
                firstChoice = row;
        }
        list->setWidget(content);
        outer->addWidget(list);
        // The smallest width the list takes: the dialog's own minimum.
        list->setMinimumWidth(content->sizeHint().width());
        setMinimumHeight(content->sizeHint().height() + 2);
        // The dialog opens with the focus on the first choice.
        firstChoice->setFocus(Qt::OtherFocusReason);
    }

private:
    std::function<void(_SortChoice)> _chosen;
};

class _DataPointsState : public CartesianSampleState {
public:
    void initState() override
    {
        sortBy = QString();
        sortingOrder = charts::SortingOrder::None;
        chartData = sample_data::categories({"YouTube", "Twitter", "Instagram", "Snapchat", "Facebook"},
                                            {51, 42, 63, 61, 74});
        chartData.pointColors = {QColor::fromRgba(0xFFC02127), QColor::fromRgba(0xFF1A9DEB), QColor(),
                                 QColor::fromRgba(0xFFFEFA37), QColor::fromRgba(0xFF2F6BA7)};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        if (!_scaffoldKey)
            _scaffoldKey = new MessageHost;
        _scaffoldKey->setBody(showChart(_buildDefaultColumnChart()));
        return _scaffoldKey;
    }
    void dispose() override
    {
        chartData = {};
        SampleViewState::dispose();
    }

    // Shows the sort dialog over the sample; it reports back when a choice is made.
    void _showMyDialog()
    {
        QWidget *over = _scaffoldKey ? static_cast<QWidget *>(_scaffoldKey) : view();
        auto *dialog = new _SortDialog(over, [this](_SortChoice choice) { _sortBy(choice); });
        dialog->open();
    }

    QString sortBy;
    charts::SortingOrder sortingOrder = charts::SortingOrder::None;

private:
    void _sortBy(_SortChoice choice)
    {
        setState([this, choice] {
            const bool byX = choice == _SortChoice::AscendingX || choice == _SortChoice::DescendingX;
            const bool ascending = choice == _SortChoice::AscendingX || choice == _SortChoice::AscendingY;
            sortBy = byX ? QStringLiteral("sortByX") : QStringLiteral("sortByY");
            sortingOrder = ascending ? charts::SortingOrder::Ascending : charts::SortingOrder::Descending;
        });
    }

    // The name of the record at data index i.
    QString _nameAt(int i) const { return chartData.categories.value(i); }

    void _onTap(const charts::PointTapArgs &args)
    {
        const _Service *service = _serviceNamed(_nameAt(args.pointIndex));
        const QString message = service ? QString::fromLatin1(service->message) : QString();
        if (!_scaffoldKey)
            return;
        // Replaces the bar shown now.
        _scaffoldKey->messages()->showMessage(message, 3000, int(std::ceil(_measureText(message).width())));
    }

    void _onDoubleTap(const charts::PointTapArgs &args) const
    {
        const _Service *service = _serviceNamed(_nameAt(args.pointIndex));
        event_samples::openPage(QUrl(QString::fromLatin1((service ? *service : kServices.back()).homePage)));
    }

    charts::CartesianChartDescription _buildDefaultColumnChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Category);
        chart.primaryXAxis.majorTickSize = 0;
        chart.primaryYAxis.maximum = 100;
        chart.primaryYAxis.interval = 20;
        chart.primaryYAxis.axisLineWidth = 0;
        chart.primaryYAxis.majorTickSize = 0;
        chart.series = _getDefaultColumnSeries();
        return chart;
    }

    charts::SeriesList _getDefaultColumnSeries()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto column = look.cartesianSeries<charts::ColumnSeries>();
        column->data = chartData;
        column->gradient = FeatureColumnPainter::seriesGradient();
        // Painted by the record's own index in chartData, so each column keeps its
        // colour wherever sorting puts it.
        column->pointPainter = std::make_shared<FeatureColumnPainter>();
        column->sortingOrder = sortingOrder;
        const bool byX = sortBy == QLatin1String("sortByX");
        column->sortValueMapper = [data = chartData, byX](int i) {
            return byX ? QVariant(data.categories.value(i)) : QVariant(charts::SeriesData::at(data.y, i));
        };
        column->animationDuration = 0;
        column->dataLabelSettings = look.cartesianDataLabels();
        column->dataLabelSettings.isVisible = true;
        column->dataLabelSettings.textStyle = charts::TextStyle(10);
        column->onPointTap = [this](const charts::PointTapArgs &args) { _onTap(args); };
        column->onPointDoubleTap = [this](const charts::PointTapArgs &args) { _onDoubleTap(args); };
        column->onPointLongPress = [this](const charts::PointTapArgs &) { _showMyDialog(); };
        return {column};
    }

    QPointer<MessageHost> _scaffoldKey;
    charts::SeriesData chartData;
};

} // namespace data_point_events

std::unique_ptr<ViewState> DataPoints::createState() const
{
    return std::make_unique<data_point_events::_DataPointsState>();
}

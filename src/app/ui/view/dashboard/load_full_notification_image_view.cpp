/*
 * Shows one notification full screen, either as a single picture or as one or more charts.
 * Constructing the view builds its state at once, which starts the load for the given id and
 * rebuilds the content whenever the controller's status changes. The load status decides what is
 * built, and once a record is shown the share button is set to match it. Sharing and the
 * information dialog read their record from that same controller, and chart sharing also needs the
 * keys the state recorded while building the charts.
 */
#include "app/ui/view/dashboard/load_full_notification_image_view.h"

#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/picture_viewer.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

class _LoadFullNotificationImageViewState : public ViewState {
public:
    explicit _LoadFullNotificationImageViewState(qint64 userNotificationId)
        : _userNotificationId(userNotificationId)
    {
    }

    // The load's own completion is ignored: its outcome arrives through the controller's status,
    // which each rebuild reads afresh.
    void initState() override
    {
        // Started before the watch: a status the load sets at once is read by the first build.
        QCoro::connect(controller->loadImage(_userNotificationId), view(), [] {});
        _status = controller->status.watch([this](const auto &) { view()->rebuild(); });
    }

    QWidget *build() override
    {
        QWidget *page = view();
        const auto &status = controller->status();
        QWidget *content = nullptr;
        switch (status.kind) {
        case LoadState::loading: {
            auto *busy = new QProgressBar(page);
            // An equal minimum and maximum of 0 turns the bar into a busy indicator without a
            // percentage.
            busy->setRange(0, 0);
            busy->setMaximumWidth(200);
            content = new QWidget(page);
            auto *centre = new QVBoxLayout(content);
            centre->addWidget(busy, 0, Qt::AlignCenter);
            break;
        }
        case LoadState::error:
            content = snapshot_widgets::centredText(errorText(localizedTexts(page), status.message), page);
            break;
        // Even an empty answer needs a widget, because the code after the switch names whatever
        // was built. A new load state needs its own case here for the same reason.
        case LoadState::empty:
            content = new QWidget(page);
            break;
        case LoadState::success: {
            const auto &record = *status.value.value();
            // The content is laid out for the orientation it is built in.
            const bool portrait = page->height() > page->width();
            // Only a page strictly taller than wide counts as portrait, so a square one gets the
            // landscape layout.
            content = record.isChartData ? chartContent(record, portrait) : pictureContent(record, portrait);
            break;
        }
        }
        content->setObjectName(QStringLiteral("fullScreenContent"));
        return content;
    }

    // Ends the watch set up in initState, so that a later status change no longer asks the view to
    // rebuild.
    void dispose() override { _status.cancel(); }

    snapshot_widgets::RouteController<LoadFullNotificationImageController> controller;
    // Filled by chartContent and read back by the view when the charts are rendered for sharing.
    QStringList chartKeys;

private:
    QWidget *pictureContent(const LoadFullNotificationImageModel &record, bool portrait)
    {
        QWidget *page = view();
        auto *viewer = new PictureViewer;
        viewer->setObjectName(QStringLiteral("pictureViewer"));
        viewer->setFailureText(localizedTexts(page).failed());
        viewer->setBase64(record.image);
        // In landscape the picture gets the page to itself; the type and name lines are added in
        // portrait only.
        if (!portrait)
            return viewer;
        auto *column = new QWidget(page);
        auto *layout = new QVBoxLayout(column);
        layout->addStretch(1);
        auto *kind = new QLabel(record.typeName);
        // Plain text keeps a name that contains markup from being interpreted as rich text.
        kind->setTextFormat(Qt::PlainText);
        kind->setObjectName(QStringLiteral("kindText"));
        layout->addWidget(kind);
        auto *name = new QLabel(record.notificationName);
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("nameText"));
        QFont font = name->font();
        font.setPixelSize(15);
        font.setBold(true);
        name->setFont(font);
        layout->addWidget(name);
        // Leaves 200 pixels for the texts and margins: a page 900 high gives a viewer of 700, and
        // one 150 high gives 0 rather than a negative height.
        viewer->setFixedHeight(std::max(0, page->height() - 200));
        layout->addWidget(viewer);
        layout->addStretch(1);
        return column;
    }

    QWidget *chartContent(const LoadFullNotificationImageModel &record, bool portrait)
    {
        QWidget *page = view();
        const size_t count = record.chartData.size();
        static const std::vector<std::shared_ptr<ChartSampleData>> kNoPoints;
        const widget_points::PointLists points = record.chartSampleData();
        // Keys follow the chart's position (chart_0, chart_1 and so on). Those already present are
        // kept, so a chart has the same key after each rebuild.
        while (chartKeys.size() < qsizetype(count))
            chartKeys.append(QStringLiteral("chart_") + QString::number(chartKeys.size()));
        if (count == 0)
            return new QWidget(page);
        // A lone chart fills the page, with neither frame nor scrolling.
        if (count == 1)
            return snapshot_widgets::chart(*record.chartData.front(),
                                           points.empty() ? kNoPoints : points.front(), chartKeys.front(),
                                           page, true);
        auto *scroll = new QScrollArea(page);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->addStretch(1);
        for (size_t i = 0; i < count; ++i) {
            auto *box = new QFrame;
            box->setFrameShape(QFrame::Box);
            auto *inner = new QVBoxLayout(box);
            inner->setContentsMargins(8, 8, 8, 8);
            // There may be fewer point lists than charts: with three charts and two lists, the
            // third is drawn with the shared empty list.
            inner->addWidget(snapshot_widgets::chart(*record.chartData[i],
                                                     i < points.size() ? points[i] : kNoPoints,
                                                     chartKeys[qsizetype(i)], page, true));
            // Two boxes take about one portrait screen: a page 800 high gives each 400. In
            // landscape 320 is only a minimum, so boxes can grow when there is room.
            if (portrait)
                box->setFixedHeight(page->height() / 2);
            else
                box->setMinimumHeight(320);
            layout->addWidget(box);
        }
        layout->addStretch(1);
        scroll->setWidget(column);
        return scroll;
    }

    qint64 _userNotificationId;
    core::Subscription _status;
};

namespace {

// The cast is unchecked, so createState must keep returning this type, and callers that may run
// without a state must test state() first.
_LoadFullNotificationImageViewState &imageState(const SampleView *view)
{
    // Made in the view's constructor; only a throwing registry leaves it unmade.
    return *static_cast<_LoadFullNotificationImageViewState *>(view->state());
}

} // namespace

LoadFullNotificationImageView::LoadFullNotificationImageView(qint64 userNotificationId, QWidget *parent)
    : FullScreenPage(QStringLiteral("LoadFullNotificationImageView"), parent),
      _userNotificationId(userNotificationId)
{
    setObjectName(QStringLiteral("LoadFullNotificationImageView"));
    connect(shareButton(), &QToolButton::clicked, this, &LoadFullNotificationImageView::share);
    // Built now, not on the first show: the load starts with the opening.
    ensureBuilt();
}

// The id is already set when the constructor triggers the build, so the state receives the right
// one.
std::unique_ptr<ViewState> LoadFullNotificationImageView::createState() const
{
    return std::make_unique<_LoadFullNotificationImageViewState>(_userNotificationId);
}

LoadFullNotificationImageController &LoadFullNotificationImageView::controller() const
{
    return *imageState(this).controller;
}

QStringList LoadFullNotificationImageView::chartKeys() const
{
    return state() ? imageState(this).chartKeys : QStringList();
}

bool LoadFullNotificationImageView::showsRecord() const
{
    return state() && imageState(this).controller->status().is(LoadState::success);
}

// Runs after each build, but touches the button only once a record is shown; until then its
// visibility is left as it was.
void LoadFullNotificationImageView::contentBuilt()
{
    FullScreenPage::contentBuilt();
    if (showsRecord())
        shareButton()->setVisible(mayShare(*controller().status().value.value()));
}

// Pictures can always be shared. Of chart records, those with several charts are refused, and so
// is a single chart of group 1, 2 or 7; a record with no charts passes.
bool LoadFullNotificationImageView::mayShare(const LoadFullNotificationImageModel &record)
{
    if (!record.isChartData)
        return true;
    if (record.chartData.size() > 1)
        return false;
    for (const auto &widget : record.chartData) {
        const BasicWidgetGroupId group = widget->basicWidgetGroupId;
        if (group == BasicWidgetGroupId::group1 || group == BasicWidgetGroupId::group2 ||
            group == BasicWidgetGroupId::group7)
            return false;
    }
    return true;
}

// Does nothing until the controller holds a record, so it may be called while the load is still
// running.
void LoadFullNotificationImageView::showInformation()
{
    if (!state())
        return;
    const auto record = controller().loadFullNotificationImageModel();
    if (!record)
        return;
    auto *dialog = new QDialog(this);
    auto *layout = new QVBoxLayout(dialog);
    for (const QString &line : {record->notificationName, record->typeName}) {
        auto *label = new QLabel(line, dialog);
        label->setTextFormat(Qt::PlainText);
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        layout->addWidget(label);
    }
    showInformationDialog(dialog);
}

// Checks mayShare again instead of relying on the button being hidden, as this can be called
// without it.
void LoadFullNotificationImageView::share()
{
    if (!state())
        return;
    const auto record = controller().loadFullNotificationImageModel();
    if (!record || !mayShare(*record))
        return;
    // The page's rectangle in screen coordinates, handed over with a shared picture.
    const QRect origin(mapToGlobal(QPoint(0, 0)), size());
    if (!record->isChartData) {
        QCoro::connect(controller().shareFilePlus(record, origin), this, [](bool) {});
        return;
    }
    // Nothing is shared when rendering yields no image.
    if (const std::optional<QByteArray> png = renderChartsAsPng(chartKeys()))
        controller().shareFilePlusChart(*png, QRect(0, 0, 2 * width(), height()));
}

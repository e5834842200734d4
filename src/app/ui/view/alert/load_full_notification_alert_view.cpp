/*
 * Shows one alert's chart as a full-screen page that follows the status of its controller. The
 * view creates its state while it is being constructed; the state prepares the tooltip and chart
 * key, then watches the status and asks the view to rebuild on a change. Each build returns one
 * widget for the current status and remembers the chart only on success. The view's own methods
 * reach the controller, chart and key through that state, for the information dialog and for
 * sharing the picture.
 */
#include "app/ui/view/alert/load_full_notification_alert_view.h"

#include "app/ui/view/alert/alert_view_parts.h"
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/safe_html_browser.h"
#include "charts/core/tooltip_behavior.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returned without a parent; the layout it is added to hands it to the dialog.
SafeHtmlBrowser *htmlText(const QString &html, const char *name)
{
    auto *text = new SafeHtmlBrowser;
    text->setObjectName(QLatin1String(name));
    text->setFrameShape(QFrame::NoFrame);
    text->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; border: none; }"));
    QFont font = text->font();
    font.setPointSize(12);
    text->setFont(font);
    // Set before the HTML goes in, so that text without a size of its own is laid out at 12
    // points.
    text->document()->setDefaultFont(font);
    text->setSafeHtml(html);
    return text;
}

} // namespace

class _LoadFullNotificationAlertViewState : public ViewState {
public:
    explicit _LoadFullNotificationAlertViewState(const QVariantMap &arguments)
        : controller(arguments),
          _alertId(arguments.value(QStringLiteral("notification_alert_id")).toLongLong())
    {
    }

    void initState() override
    {
        // Tooltip and key are made once, before the status is watched, so a chart built again
        // keeps the key that renderChartAsImage looks for.
        tooltipBehavior = alert_view_parts::alertTooltip();
        chartKey = alert_view_parts::uniqueChartKey(QStringLiteral("alert_full"), _alertId);
        // The callback ignores the value it is given, because build() reads the current status
        // itself.
        _status = controller->status.watch([this](const auto &) { view()->rebuild(); });
    }

    QWidget *build() override
    {
        // Cleared first, so that chart() returns null for every status but success.
        chart = nullptr;
        QWidget *page = view();
        const auto &status = controller->status();
        switch (status.kind) {
        case LoadState::loading:
            return alert_view_parts::spinner(page);
        case LoadState::empty: {
            auto *content = new QWidget(page);
            content->setObjectName(QStringLiteral("emptyContent"));
            return content;
        }
        case LoadState::error:
            return alert_view_parts::centredText(errorText(localizedTexts(page), status.message), "errorText",
                                                 page);
        case LoadState::success: {
            // Success must carry a record with a first widget, since alertChart dereferences it.
            const UserAlertNotificationListModel &alert = *status.value.value();
            chart = alert_view_parts::alertChart(tooltipBehavior.get(), alert, page, chartKey);
            chart->setObjectName(QStringLiteral("fullScreenChart"));
            return chart;
        }
        }
        // Reached only by a status kind outside the four cases; the page is then blank.
        return new QWidget(page);
    }

    // After this a status change no longer calls back into the state.
    void dispose() override { _status.cancel(); }

    PageController<LoadFullNotificationAlertController> controller;
    std::unique_ptr<charts::TooltipBehavior> tooltipBehavior;
    QString chartKey;
    QPointer<QWidget> chart;

private:
    qint64 _alertId;
    // Declared after the controller and so destroyed before it.
    core::Subscription _status;
};

namespace {

// The cast holds because createState() makes no other type. Callers that may run without a state
// test state() first.
_LoadFullNotificationAlertViewState &alertState(const SampleView *view)
{
    // Made in the view's constructor; only a throwing registry leaves it unmade.
    return *static_cast<_LoadFullNotificationAlertViewState *>(view->state());
}

} // namespace

// The arguments are stored before ensureBuilt() runs, because createState() reads them. Called
// during construction, it is this class's createState() that runs, not an override in a subclass.
LoadFullNotificationAlertView::LoadFullNotificationAlertView(const QVariantMap &arguments, QWidget *parent)
    : FullScreenPage(QStringLiteral("LoadFullNotificationAlertView"), parent), _arguments(arguments)
{
    setObjectName(QStringLiteral("LoadFullNotificationAlertView"));
    // Not awaited: a second press renders and shares again.
    connect(shareButton(), &QToolButton::clicked, this, [this] { renderChartAsImage(); });
    // Built now, not on the first show: the load starts with the opening.
    ensureBuilt();
}

LoadFullNotificationAlertView::~LoadFullNotificationAlertView() = default;

std::unique_ptr<ViewState> LoadFullNotificationAlertView::createState() const
{
    return std::make_unique<_LoadFullNotificationAlertViewState>(_arguments);
}

LoadFullNotificationAlertController &LoadFullNotificationAlertView::controller() const
{
    return *alertState(this).controller;
}

QWidget *LoadFullNotificationAlertView::chart() const
{
    return state() ? alertState(this).chart.data() : nullptr;
}

QString LoadFullNotificationAlertView::chartKey() const
{
    return state() ? alertState(this).chartKey : QString();
}

bool LoadFullNotificationAlertView::showsRecord() const
{
    return state() && alertState(this).controller->status().is(LoadState::success);
}

// Without a state or a loaded record no dialog opens.
void LoadFullNotificationAlertView::showInformation()
{
    if (!state())
        return;
    const auto alert = controller().alertModel();
    if (!alert)
        return;
    auto *dialog = new QDialog(this);
    dialog->setMinimumWidth(320);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(htmlText(alert->alertText, "informationText"));
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    layout->addWidget(htmlText(alert->alertContent, "informationContent"));
    showInformationDialog(dialog);
}

QString LoadFullNotificationAlertView::renderChartAsImage()
{
    if (!state())
        return {};
    // The key selects this page's chart even when a card shows the same alert. No picture means
    // nothing is shared and the path is empty.
    const std::optional<QByteArray> png = renderChartAsPng(chartKey());
    if (!png)
        return {};
    return controller().shareFilePlusChart(*png, alert_view_parts::pageWindowSize());
}

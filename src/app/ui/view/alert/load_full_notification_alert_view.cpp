#include "app/ui/view/alert/load_full_notification_alert_view.h"

#include "app/ui/view/alert/alert_view_parts.h"
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/safe_html_browser.h"
#include "charts/core/tooltip_behavior.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

SafeHtmlBrowser *htmlText(const QString &html, const char *name)
{
    auto *text = new SafeHtmlBrowser;
    text->setObjectName(QLatin1String(name));
    text->setFrameShape(QFrame::NoFrame);
    text->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; border: none; }"));
    QFont font = text->font();
    font.setPointSize(12);
    text->setFont(font);
    text->document()->setDefaultFont(font);
    text->setSafeHtml(html);
    return text;
}

} // namespace

LoadFullNotificationAlertView::LoadFullNotificationAlertView(const QVariantMap &arguments, QWidget *parent)
    : FullScreenPage(parent), _controller(arguments), _tooltipBehavior(alert_view_parts::alertTooltip()),
      _chartKey(alert_view_parts::uniqueChartKey(
          QStringLiteral("alert_full"),
          arguments.value(QStringLiteral("notification_alert_id")).toLongLong()))
{
    setObjectName(QStringLiteral("LoadFullNotificationAlertView"));
    // Not awaited: a second press renders and shares again.
    connect(shareButton(), &QToolButton::clicked, this, [this] { renderChartAsImage(); });

    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    rebuild();
}

LoadFullNotificationAlertView::~LoadFullNotificationAlertView() = default;

bool LoadFullNotificationAlertView::showsRecord() const
{
    return _controller->status().is(LoadState::success);
}

void LoadFullNotificationAlertView::rebuild()
{
    _chart = nullptr;
    const auto &status = _controller->status();
    QWidget *content = nullptr;
    switch (status.kind) {
    case LoadState::loading:
        content = alert_view_parts::spinner(this);
        break;
    case LoadState::empty:
        content = new QWidget(this);
        content->setObjectName(QStringLiteral("emptyContent"));
        break;
    case LoadState::error:
        content =
            alert_view_parts::centredText(errorText(localizedTexts(this), status.message), "errorText", this);
        break;
    case LoadState::success: {
        const UserAlertNotificationListModel &alert = *status.value.value();
        _chart = alert_view_parts::alertChart(_tooltipBehavior.get(), alert, this, _chartKey);
        _chart->setObjectName(QStringLiteral("fullScreenChart"));
        content = _chart;
        break;
    }
    }
    setContent(content, status.is(LoadState::success));
}

void LoadFullNotificationAlertView::showInformation()
{
    const auto alert = _controller->alertModel();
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
    const std::optional<QByteArray> png = renderChartAsPng(_chartKey);
    if (!png)
        return {};
    return _controller->shareFilePlusChart(*png, alert_view_parts::pageWindowSize());
}

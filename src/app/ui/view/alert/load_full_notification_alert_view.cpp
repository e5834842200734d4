#include "app/ui/view/alert/load_full_notification_alert_view.h"

#include "app/navigation/navigator.h"
#include "app/ui/view/alert/alert_view_parts.h"
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/full_screen_buttons.h"
#include "app/ui/widget/safe_html_browser.h"
#include "charts/core/tooltip_behavior.h"

#include <QDialog>
#include <QLabel>
#include <QFrame>
#include <QResizeEvent>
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
    : QWidget(parent), _controller(arguments), _tooltipBehavior(alert_view_parts::alertTooltip()),
      _chartKey(alert_view_parts::uniqueChartKey(QStringLiteral("alert_full"),
                                                 arguments.value(QStringLiteral("notification_alert_id")).toLongLong()))
{
    setObjectName(QStringLiteral("LoadFullNotificationAlertView"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);

    _buttons = new FullScreenButtons(this);
    _close = _buttons->closeButton();
    _info = _buttons->infoButton();
    _share = _buttons->shareButton();
    connect(_close, &QToolButton::clicked, this, [this] {
        if (navigation::Navigator *shown = alert_view_parts::navigator())
            if (shown->current() == this)
                shown->pop();
    });
    connect(_info, &QToolButton::clicked, this, &LoadFullNotificationAlertView::showInformation);
    // Not awaited: a second press renders and shares again.
    connect(_share, &QToolButton::clicked, this, [this] { renderChartAsImage(); });

    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    rebuild();
}

LoadFullNotificationAlertView::~LoadFullNotificationAlertView() = default;

void LoadFullNotificationAlertView::rebuild()
{
    if (_content) {
        _layout->removeWidget(_content);
        _content->deleteLater();
        _content = nullptr;
        _chart = nullptr;
    }
    const auto &status = _controller->status();
    _buttons->setVisible(status.is(LoadState::success));
    switch (status.kind) {
    case LoadState::loading:
        _content = alert_view_parts::spinner(this);
        break;
    case LoadState::empty:
        _content = new QWidget(this);
        _content->setObjectName(QStringLiteral("emptyContent"));
        break;
    case LoadState::error:
        _content = alert_view_parts::centredText(QStringLiteral("A error occurred: ") + status.message, "errorText",
                                                 this);
        break;
    case LoadState::success: {
        const UserAlertNotificationListModel &alert = *status.value.value();
        _portrait = height() > width();
        _chart = alert_view_parts::alertChart(_tooltipBehavior.get(), alert, this, _chartKey);
        _chart->setObjectName(QStringLiteral("fullScreenChart"));
        _content = _chart;
        break;
    }
    }
    _layout->addWidget(_content);
    _buttons->place();
}

void LoadFullNotificationAlertView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool portrait = height() > width();
    if (portrait != _portrait && _controller->status().is(LoadState::success))
        rebuild();
}

void LoadFullNotificationAlertView::showInformation()
{
    const auto alert = _controller->alertModel();
    if (!alert)
        return;
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("informationDialog"));
    dialog->setMinimumWidth(320);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(htmlText(alert->alertText, "informationText"));
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    layout->addWidget(htmlText(alert->alertContent, "informationContent"));
    if (navigation::Navigator *shown = alert_view_parts::navigator())
        shown->showDialog(dialog, navigation::Navigator::Dismiss::byOutsideClick);
    else
        dialog->open();
}

QString LoadFullNotificationAlertView::renderChartAsImage()
{
    const std::optional<QByteArray> png = renderChartAsPng(_chartKey);
    if (!png)
        return {};
    return _controller->shareFilePlusChart(*png, alert_view_parts::pageWindowSize());
}

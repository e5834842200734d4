#include "app/ui/view/alert/user_alert_card.h"

#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/core/registry.h"
#include "app/helpers/functions.h"
#include "app/helpers/string_functions.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/location_routes.h"
#include "app/navigation/navigator.h"
#include "app/navigation/ticket_routes.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/alert/alert_attachment_view.h"
#include "app/ui/view/alert/alert_view_parts.h"
#include "app/ui/view/alert/load_full_notification_alert_view.h"
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/reading_label.h"
#include "app/ui/widget/safe_html_browser.h"
#include "charts/core/tooltip_behavior.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QColor primaryColour(const QWidget *widget)
{
    if (core::Locator::isRegistered<MyTheme>())
        return apptheme::activeTheme().scheme.primary;
    return widget->palette().color(QPalette::Highlight);
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

// A server's text (with the app's own after it, or not) that wraps inside
// the card: a 2,000-character name never widens the card past its buttons.
QLabel *readingText(const QString &text, bool atEnd, const char *name)
{
    auto *label = new ReadingLabel(string_functions::breakableLongWords(text), atEnd);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A click to select takes the focus: a screen reader reads the text on one line.
    label->setAccessibleName(label->text().simplified());
    return label;
}

// The attachment icons in one row that scrolls sideways when they do not all
// fit the card. Its scroll bar shows under the icons, never over them: the
// strip is as high as the row, and as the bar besides while the bar is needed.
class AttachmentStrip : public QScrollArea {
public:
    AttachmentStrip()
    {
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setWidgetResizable(true);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The icons are the stops; a click beside them leaves the focus where it was.
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override
    {
        const QSize row = widget() ? widget()->sizeHint() : QSize();
        return {row.width(), heightFor(width())};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        fitHeight();
    }

    bool viewportEvent(QEvent *event) override
    {
        // The row is set after the strip is made, and may grow.
        if (event->type() == QEvent::LayoutRequest)
            fitHeight();
        return QScrollArea::viewportEvent(event);
    }

private:
    int heightFor(int width) const
    {
        if (!widget())
            return 0;
        const bool scrolls = widget()->minimumSizeHint().width() > width;
        return widget()->sizeHint().height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
    }

    void fitHeight()
    {
        const int height = heightFor(width());
        if (height != this->height() || minimumHeight() != height)
            setFixedHeight(height);
    }
};

QPushButton *actionButton(char16_t glyph, const QString &text, const char *name, const QWidget *style)
{
    auto *button = new QPushButton(materialIcon(glyph, style->palette().color(QPalette::ButtonText)), text);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    return button;
}

} // namespace

UserAlertCard::UserAlertCard(std::shared_ptr<UserAlertNotificationListModel> alert, bool isWideLayout,
                             QWidget *parent)
    : QWidget(parent), _alert(std::move(alert)), _isWideLayout(isWideLayout),
      // A card in the side panel and one on a page never capture each other's chart.
      _chartKey(alert_view_parts::uniqueChartKey(QStringLiteral("alert_card"),
                                                 _alert ? _alert->notificationAlertId : 0)),
      _tooltipBehavior(alert_view_parts::alertTooltip())
{
    setObjectName(QStringLiteral("userAlertCard"));
    if (!_alert)
        _alert = std::make_shared<UserAlertNotificationListModel>();

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("alertCardScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Its controls are the stops (each brought into view as Tab reaches it).
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(8);
    column->addWidget(actionsRow());
    if (QWidget *chart = chartSection())
        column->addWidget(chart);
    column->addWidget(bodySection());
    column->addStretch(1);
    scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

UserAlertCard::~UserAlertCard() = default;

QWidget *UserAlertCard::actionsRow()
{
    const AppLocalizations &texts = localizedTexts(this);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    // Hidden (not disabled) when their conditions fail.
    if (_alert->notificationType == 2) {
        _viewReport = actionButton(MaterialGlyph::assessment, texts.viewReport(), "viewReportButton", this);
        connect(_viewReport, &QPushButton::clicked, this, &UserAlertCard::viewReport);
    }
    if (_alert->isTicket) {
        _createTicket =
            actionButton(MaterialGlyph::createNewFolder, texts.createTicket(), "createTicketButton", this);
        connect(_createTicket, &QPushButton::clicked, this, &UserAlertCard::createTicket);
    }
    if (!_isWideLayout) {
        _close = new QToolButton;
        _close->setObjectName(QStringLiteral("closeCardButton"));
        _close->setAutoRaise(true);
        _close->setIcon(materialIcon(MaterialGlyph::close, palette().color(QPalette::WindowText)));
        _close->setToolTip(texts.closeThisSheet());
        connect(_close, &QToolButton::clicked, this, &UserAlertCard::closeHost);
    }
    // Spread across the width, as many as are shown.
    QList<QWidget *> shown;
    for (QWidget *control : {static_cast<QWidget *>(_viewReport), static_cast<QWidget *>(_createTicket),
                             static_cast<QWidget *>(_close)})
        if (control)
            shown << control;
    for (int i = 0; i < shown.size(); ++i) {
        if (i > 0)
            layout->addStretch(1);
        layout->addWidget(shown[i]);
    }
    if (shown.size() == 1)
        layout->insertStretch(0, 1);
    return row;
}

QWidget *UserAlertCard::chartSection()
{
    if (!_alert->isChartData || _alert->chartData.empty() || !_alert->chartData.front())
        return nullptr;
    const AppLocalizations &texts = localizedTexts(this);
    _chartBlock = new QWidget;
    _chartBlock->setObjectName(QStringLiteral("chartBlock"));
    auto *layout = new QVBoxLayout(_chartBlock);
    layout->setContentsMargins(0, 0, 0, 0);

    _chart = alert_view_parts::alertChart(_tooltipBehavior.get(), *_alert, this, _chartKey);
    _chart->setObjectName(QStringLiteral("alertChart"));
    _chart->setFixedHeight(_isWideLayout ? alert_view_parts::pageWindowSize().height() / 3 : kChartHeight);
    layout->addWidget(_chart);

    _view = new QToolButton;
    _view->setObjectName(QStringLiteral("viewFullScreenLink"));
    _view->setAutoRaise(true);
    _view->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    _view->setIcon(materialIcon(MaterialGlyph::visibility, palette().color(QPalette::WindowText), 20));
    _view->setText(texts.view());
    _view->setToolTip(texts.viewThisInFullScreen());
    // A click gives it the focus too: the full screen gives it back when closed.
    _view->setFocusPolicy(Qt::StrongFocus);
    connect(_view, &QToolButton::clicked, this, &UserAlertCard::viewFullScreen);
    layout->addWidget(_view, 0, Qt::AlignRight);
    return _chartBlock;
}

QWidget *UserAlertCard::bodySection()
{
    const AppLocalizations &texts = localizedTexts(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);

    _text = new SafeHtmlBrowser;
    _text->setObjectName(QStringLiteral("alertText"));
    // A text of the card rather than a field: no fill, no border, in the theme's primary colour.
    _text->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; border: none; color: %1; }")
                             .arg(primaryColour(this).name()));
    _text->setFrameShape(QFrame::NoFrame);
    _text->setSafeHtml(_alert->alertText);
    // It takes the focus (by a click, or by Tab on a link): read on one line.
    _text->setAccessibleName(_text->toPlainText().simplified());
    column->addWidget(_text);
    column->addWidget(divider());

    auto *deviceRow = new QHBoxLayout;
    _device =
        readingText(string_functions::isolated(_alert->datapointType) + QLatin1Char(' ') + texts.device(),
                    false, "deviceText");
    deviceRow->addWidget(_device, 1, Qt::AlignTop);
    auto *sourceColumn = new QVBoxLayout;
    _source = readingText(string_functions::isolated(_alert->alertSource), true, "sourceText");
    sourceColumn->addWidget(_source);
    const QString dataSource = dataSourceLine(_alert->serverId, texts.dataSource());
    if (!dataSource.isEmpty()) {
        _dataSource = readingText(dataSource, true, "dataSourceText");
        sourceColumn->addWidget(_dataSource);
    }
    // The texts take no width of their own (a long name would push the
    // card wider): the two sides share the row.
    deviceRow->addLayout(sourceColumn, 1);
    column->addLayout(deviceRow);
    column->addWidget(divider());

    // Plain text: tags are dropped (a line break tag breaks the line) rather than shown as markup.
    _content = readingText(
        string_functions::isolated(functions::replaceString(functions::removeHtmlTags(_alert->alertContent))),
        false, "contentText");
    column->addWidget(_content);
    column->addWidget(divider());
    _location = readingText(string_functions::isolated(_alert->locationName), false, "locationText");
    column->addWidget(_location);
    column->addWidget(divider());
    column->addWidget(attachmentsRow());
    return body;
}

QWidget *UserAlertCard::attachmentsRow()
{
    const AppLocalizations &texts = localizedTexts(this);
    auto *list = new AttachmentStrip;
    list->setObjectName(QStringLiteral("attachmentList"));
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const QColor colour = palette().color(QPalette::WindowText);
    for (int i = 0; i < int(_alert->attachments.size()); ++i) {
        const auto &entry = _alert->attachments[size_t(i)];
        if (!entry)
            continue;
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("attachment_%1").arg(entry->attachmentId));
        button->setAutoRaise(true);
        button->setIcon(materialIcon(char16_t(entry->icon.codePoint), colour, 30));
        button->setIconSize(QSize(30, 30));
        button->setFixedSize(32, 32);
        button->setToolTip(texts.viewThisItem());
        // Named by the file it shows: the icons of a card all look alike.
        const QString file = entry->attachmentName.simplified();
        const auto name = [button, file] {
            const AppLocalizations &texts = localizedTexts(button);
            button->setAccessibleName(file.isEmpty()
                                          ? texts.viewThisItem()
                                          : texts.viewAttachment().arg(string_functions::isolated(file)));
        };
        name();
        l10n::followLanguage(button, name);
        connect(button, &QToolButton::clicked, this, [this, i, button] {
            // Clicked, the icon has the focus, which comes back to it when the viewer closes.
            button->setFocus(Qt::OtherFocusReason);
            openAttachment(i);
        });
        layout->addWidget(button, 0, Qt::AlignTop);
        _attachments << button;
    }
    layout->addStretch(1);
    list->setWidget(row);
    // The list keeps to the start of the reading direction.
    auto *holder = new QWidget;
    auto *holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(list, 1);
    return holder;
}

QString UserAlertCard::dataSourceLine(qint64 serverId, const QString &dataSource)
{
    if (serverId == 0)
        return {};
    return dataSource + (serverId == 2 ? QStringLiteral(" : WG") : QStringLiteral(" : API"));
}

void UserAlertCard::createTicket()
{
    const AppLocalizations &texts = localizedTexts(this);
    if (!_alert->isTicketModule) {
        showPermissionMessage(texts.grantPermissionToAccessMaintenanceModuleMsg());
        return;
    }
    if (!_alert->isTicketDatapointAccess) {
        showPermissionMessage(texts.grantPermissionToCreateTicketMsg());
        return;
    }
    renderChartAsImage();
    TicketAddArguments arguments;
    arguments.datapointId = _alert->datapointId;
    arguments.datapointTypeId = _alert->datapointTypeId;
    arguments.subject = _alert->alertText;
    arguments.description = functions::removeAllHtmlTags(_alert->alertContent);
    arguments.image = _chartImage;
    ticket_routes::openTicketAdd(arguments);
}

void UserAlertCard::renderChartAsImage()
{
    // Only a cartesian chart gives a picture; otherwise the last one stays.
    if (std::optional<QByteArray> png = renderChartAsPng(_chartKey))
        _chartImage = std::move(png);
}

void UserAlertCard::showPermissionMessage(const QString &message)
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("ticketPermissionDialog"));
    auto *layout = new QVBoxLayout(dialog);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("permissionIcon"));
    icon->setPixmap(materialPixmap(MaterialGlyph::creditCardOff, palette().color(QPalette::WindowText), 48,
                                   devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignCenter);
    auto *text = new QLabel(message);
    text->setObjectName(QStringLiteral("permissionMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setMinimumWidth(280);
    layout->addWidget(text);
    // No buttons: a click outside or Escape closes it.
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showDialog(
            dialog, navigation::Navigator::Dismiss::byOutsideClick);
    else
        dialog->open();
}

void UserAlertCard::viewReport()
{
    if (_alert->measurementNotificationTypeId != kReportMeasurementType)
        return;
    // A fresh controller reads the new alert's id when the page looks it up.
    core::Registry::delete_<MonthlyPowerUsageController>();
    if (navigation::Navigator *shown = alert_view_parts::navigator())
        shown->push(location_routes::monthlyPowerUsagePage(
            QVariantMap{{QStringLiteral("notificationAlertId"), _alert->notificationAlertId}}));
}

void UserAlertCard::openAttachment(int index)
{
    if (index < 0 || index >= int(_alert->attachments.size()) || !_alert->attachments[size_t(index)])
        return;
    const Attachments &entry = *_alert->attachments[size_t(index)];
    // A PDF opens in the app's own viewer on every platform.
    if (navigation::Navigator *shown = alert_view_parts::navigator())
        shown->push(
            new AlertAttachmentView(QVariantMap{{QStringLiteral("attachment_id"), entry.attachmentId}}));
}

void UserAlertCard::viewFullScreen()
{
    const qint64 id = _alert->notificationAlertId;
    navigation::Navigator *shown = alert_view_parts::navigator();
    if (!_isWideLayout)
        closeHost(); // this card is gone afterwards
    if (shown)
        shown->push(
            new LoadFullNotificationAlertView(QVariantMap{{QStringLiteral("notification_alert_id"), id}}));
}

void UserAlertCard::closeHost()
{
    if (_isWideLayout)
        return;
    // A sheet closes itself; a page is popped when it is the one on top.
    for (QWidget *host = parentWidget(); host; host = host->parentWidget()) {
        if (auto *sheet = qobject_cast<BottomSheet *>(host)) {
            sheet->dismiss();
            return;
        }
    }
    navigation::Navigator *shown = alert_view_parts::navigator();
    if (!shown)
        return;
    QWidget *page = shown->current();
    if (page && (page == this || page->isAncestorOf(this)))
        shown->pop();
}

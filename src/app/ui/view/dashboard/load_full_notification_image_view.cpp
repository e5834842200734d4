#include "app/ui/view/dashboard/load_full_notification_image_view.h"

#include "app/navigation/navigator.h"
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/full_screen_buttons.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/picture_viewer.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

LoadFullNotificationImageView::LoadFullNotificationImageView(qint64 userNotificationId, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LoadFullNotificationImageView"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);

    _buttons = new FullScreenButtons(this);
    _close = _buttons->closeButton();
    _info = _buttons->infoButton();
    _share = _buttons->shareButton();
    connect(_close, &QToolButton::clicked, this, [this] {
        if (core::Registry::isRegistered<navigation::Navigator>()) {
            auto &navigator = core::Registry::find<navigation::Navigator>();
            if (navigator.current() == this)
                navigator.pop();
        }
    });
    connect(_info, &QToolButton::clicked, this, &LoadFullNotificationImageView::showInformation);
    connect(_share, &QToolButton::clicked, this, &LoadFullNotificationImageView::share);

    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    rebuild();
    QCoro::connect(_controller->loadImage(userNotificationId), this, [] {});
}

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

void LoadFullNotificationImageView::rebuild()
{
    if (_content) {
        _layout->removeWidget(_content);
        _content->deleteLater();
        _content = nullptr;
    }
    const auto &status = _controller->status();
    _buttons->setVisible(status.is(LoadState::success));
    switch (status.kind) {
    case LoadState::loading: {
        auto *busy = new QProgressBar(this);
        busy->setRange(0, 0);
        busy->setMaximumWidth(200);
        auto *holder = new QWidget(this);
        auto *centre = new QVBoxLayout(holder);
        centre->addWidget(busy, 0, Qt::AlignCenter);
        _content = holder;
        break;
    }
    case LoadState::error:
        _content = snapshot_widgets::centredText(QStringLiteral("A error occurred: ") + status.message, this);
        break;
    case LoadState::empty:
        _content = new QWidget(this);
        break;
    case LoadState::success: {
        const auto &record = *status.value.value();
        _portrait = height() > width();
        _content = record.isChartData ? chartContent(record) : pictureContent(record);
        _share->setVisible(mayShare(record));
        break;
    }
    }
    _content->setObjectName(QStringLiteral("fullScreenContent"));
    _layout->addWidget(_content);
    _buttons->place();
}

QWidget *LoadFullNotificationImageView::pictureContent(const LoadFullNotificationImageModel &record)
{
    auto *viewer = new PictureViewer;
    viewer->setObjectName(QStringLiteral("pictureViewer"));
    viewer->setFailureText(localizedTexts(this).failed());
    viewer->setBase64(record.image);
    if (!_portrait)
        return viewer;
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->addStretch(1);
    auto *kind = new QLabel(record.typeName);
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
    viewer->setFixedHeight(std::max(0, height() - 200));
    layout->addWidget(viewer);
    layout->addStretch(1);
    return column;
}

QWidget *LoadFullNotificationImageView::chartContent(const LoadFullNotificationImageModel &record)
{
    const size_t count = record.chartData.size();
    static const std::vector<std::shared_ptr<ChartSampleData>> kNoPoints;
    while (_chartKeys.size() < qsizetype(count))
        _chartKeys.append(QStringLiteral("chart_") + QString::number(_chartKeys.size()));
    if (count == 0)
        return new QWidget(this);
    if (count == 1)
        return snapshot_widgets::chart(*record.chartData.front(),
                                       record.chartSampleData.empty() ? kNoPoints : record.chartSampleData.front(),
                                       _chartKeys.front(), this, true);
    auto *scroll = new QScrollArea(this);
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
        inner->addWidget(snapshot_widgets::chart(*record.chartData[i],
                                                 i < record.chartSampleData.size() ? record.chartSampleData[i]
                                                                                   : kNoPoints,
                                                 _chartKeys[qsizetype(i)], this, true));
        if (_portrait)
            box->setFixedHeight(height() / 2);
        else
            box->setMinimumHeight(320);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    scroll->setWidget(column);
    return scroll;
}

void LoadFullNotificationImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool portrait = height() > width();
    if (portrait != _portrait && _controller->status().is(LoadState::success))
        rebuild();
}

void LoadFullNotificationImageView::showInformation()
{
    const auto record = _controller->loadFullNotificationImageModel();
    if (!record)
        return;
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("informationDialog"));
    auto *layout = new QVBoxLayout(dialog);
    for (const QString &line : {record->notificationName, record->typeName}) {
        auto *label = new QLabel(line, dialog);
        label->setTextFormat(Qt::PlainText);
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        layout->addWidget(label);
    }
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showDialog(dialog, navigation::Navigator::Dismiss::byOutsideClick);
    else
        dialog->open();
}

void LoadFullNotificationImageView::share()
{
    const auto record = _controller->loadFullNotificationImageModel();
    if (!record || !mayShare(*record))
        return;
    const QRect origin(mapToGlobal(QPoint(0, 0)), size());
    if (!record->isChartData) {
        QCoro::connect(_controller->shareFilePlus(record, origin), this, [](bool) {});
        return;
    }
    if (const std::optional<QByteArray> png = renderChartsAsPng(_chartKeys))
        _controller->shareFilePlusChart(*png, QRect(0, 0, 2 * width(), height()));
}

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

LoadFullNotificationImageView::LoadFullNotificationImageView(qint64 userNotificationId, QWidget *parent)
    : FullScreenPage(parent)
{
    setObjectName(QStringLiteral("LoadFullNotificationImageView"));
    connect(shareButton(), &QToolButton::clicked, this, &LoadFullNotificationImageView::share);

    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    rebuild();
    QCoro::connect(_controller->loadImage(userNotificationId), this, [] {});
}

bool LoadFullNotificationImageView::showsRecord() const
{
    return _controller->status().is(LoadState::success);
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
    const auto &status = _controller->status();
    QWidget *content = nullptr;
    switch (status.kind) {
    case LoadState::loading: {
        auto *busy = new QProgressBar(this);
        busy->setRange(0, 0);
        busy->setMaximumWidth(200);
        content = new QWidget(this);
        auto *centre = new QVBoxLayout(content);
        centre->addWidget(busy, 0, Qt::AlignCenter);
        break;
    }
    case LoadState::error:
        content = snapshot_widgets::centredText(errorText(localizedTexts(this), status.message), this);
        break;
    case LoadState::empty:
        content = new QWidget(this);
        break;
    case LoadState::success: {
        const auto &record = *status.value.value();
        // The content is laid out for the orientation it is built in.
        const bool portrait = height() > width();
        content = record.isChartData ? chartContent(record, portrait) : pictureContent(record, portrait);
        break;
    }
    }
    content->setObjectName(QStringLiteral("fullScreenContent"));
    setContent(content, status.is(LoadState::success));
    if (status.is(LoadState::success))
        shareButton()->setVisible(mayShare(*status.value.value()));
}

QWidget *LoadFullNotificationImageView::pictureContent(const LoadFullNotificationImageModel &record,
                                                       bool portrait)
{
    auto *viewer = new PictureViewer;
    viewer->setObjectName(QStringLiteral("pictureViewer"));
    viewer->setFailureText(localizedTexts(this).failed());
    viewer->setBase64(record.image);
    if (!portrait)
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

QWidget *LoadFullNotificationImageView::chartContent(const LoadFullNotificationImageModel &record,
                                                     bool portrait)
{
    const size_t count = record.chartData.size();
    static const std::vector<std::shared_ptr<ChartSampleData>> kNoPoints;
    while (_chartKeys.size() < qsizetype(count))
        _chartKeys.append(QStringLiteral("chart_") + QString::number(_chartKeys.size()));
    if (count == 0)
        return new QWidget(this);
    if (count == 1)
        return snapshot_widgets::chart(*record.chartData.front(),
                                       record.chartSampleData.empty() ? kNoPoints
                                                                      : record.chartSampleData.front(),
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
        inner->addWidget(snapshot_widgets::chart(
            *record.chartData[i], i < record.chartSampleData.size() ? record.chartSampleData[i] : kNoPoints,
            _chartKeys[qsizetype(i)], this, true));
        if (portrait)
            box->setFixedHeight(height() / 2);
        else
            box->setMinimumHeight(320);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    scroll->setWidget(column);
    return scroll;
}

void LoadFullNotificationImageView::showInformation()
{
    const auto record = _controller->loadFullNotificationImageModel();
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

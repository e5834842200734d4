#pragma once

// One snapshot over the whole window: its picture in a zoomable viewer
// (with its kind and name in portrait), or its charts; close, information
// and share buttons at the top right. Share is offered for a picture and
// for a single chart that is not a text, picture or HTML widget.

#include "app/controller/dashboard/load_full_notification_image_controller.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"
#include "app/ui/widget/full_screen_page.h"

#include <QPointer>
#include <QStringList>

class QLabel;

class LoadFullNotificationImageView : public FullScreenPage {
    Q_OBJECT
public:
    explicit LoadFullNotificationImageView(qint64 userNotificationId, QWidget *parent = nullptr);

    LoadFullNotificationImageController &controller() const { return *_controller; }
    const QStringList &chartKeys() const { return _chartKeys; }
    // The share rule: a picture, or at most one chart of a drawable kind.
    static bool mayShare(const LoadFullNotificationImageModel &record);

    void share();
    void showInformation() override;

private:
    void rebuild() override;
    bool showsRecord() const override;
    QWidget *pictureContent(const LoadFullNotificationImageModel &record, bool portrait);
    QWidget *chartContent(const LoadFullNotificationImageModel &record, bool portrait);

    snapshot_widgets::RouteController<LoadFullNotificationImageController> _controller;
    QStringList _chartKeys;
};

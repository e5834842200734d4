#pragma once

// One snapshot over the whole window: its picture in a zoomable viewer
// (with its kind and name in portrait), or its charts; close, information
// and share buttons at the top right. Share is offered for a picture and
// for a single chart that is not a text, picture or HTML widget.
//
// The view's state holds the page's own controller (so each opening runs its
// own load) and the chart keys, and builds the page for the controller's status.

#include "app/controller/dashboard/load_full_notification_image_controller.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"
#include "app/ui/widget/full_screen_page.h"

#include <QStringList>

class LoadFullNotificationImageView : public FullScreenPage {
    Q_OBJECT
public:
    explicit LoadFullNotificationImageView(qint64 userNotificationId, QWidget *parent = nullptr);

    LoadFullNotificationImageController &controller() const;
    // One key per chart position, made as the positions are first built.
    QStringList chartKeys() const;
    // The share rule: a picture, or at most one chart of a drawable kind.
    static bool mayShare(const LoadFullNotificationImageModel &record);

    void share();
    void showInformation() override;

protected:
    std::unique_ptr<ViewState> createState() const override;
    void contentBuilt() override;

private:
    bool showsRecord() const override;

    qint64 _userNotificationId;
};

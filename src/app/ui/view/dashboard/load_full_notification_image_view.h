#pragma once

// One snapshot over the whole window: its picture in a zoomable viewer
// (with its kind and name in portrait), or its charts; close, information
// and share buttons at the top right. Share is offered for a picture and
// for a single chart that is not a text, picture or HTML widget.

#include "app/controller/dashboard/load_full_notification_image_controller.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class FullScreenButtons;
class QLabel;
class QToolButton;
class QVBoxLayout;

class LoadFullNotificationImageView : public QWidget {
    Q_OBJECT
public:
    explicit LoadFullNotificationImageView(qint64 userNotificationId, QWidget *parent = nullptr);

    LoadFullNotificationImageController &controller() const { return *_controller; }
    QToolButton *closeButton() const { return _close; }
    QToolButton *infoButton() const { return _info; }
    QToolButton *shareButton() const { return _share; }
    QWidget *content() const { return _content; }
    const QStringList &chartKeys() const { return _chartKeys; }
    // The share rule: a picture, or at most one chart of a drawable kind.
    static bool mayShare(const LoadFullNotificationImageModel &record);

    void share();
    void showInformation();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *pictureContent(const LoadFullNotificationImageModel &record);
    QWidget *chartContent(const LoadFullNotificationImageModel &record);

    snapshot_widgets::RouteController<LoadFullNotificationImageController> _controller;
    QVBoxLayout *_layout;
    QWidget *_content = nullptr;
    FullScreenButtons *_buttons;
    QToolButton *_close;
    QToolButton *_info;
    QToolButton *_share;
    QStringList _chartKeys;
    bool _portrait = false;
};

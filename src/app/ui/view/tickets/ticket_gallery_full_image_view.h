#pragma once

// One gallery picture at full size, zoomable and pannable, with a back
// button at the bottom centre and no title bar. Opened with the picture's
// gallery id; without the gallery right it says so and loads nothing.

#include "app/controller/tickets/ticket_gallery_full_image_controller.h"
#include "app/ui/pages/page_controller.h"

#include <QWidget>

class FloatingButton;
class PictureViewer;
class StatusBody;

class TicketGalleryFullImageView : public QWidget {
    Q_OBJECT
public:
    explicit TicketGalleryFullImageView(const QString &assetGalleryId, QWidget *parent = nullptr);

    TicketGalleryFullImageController &controller() const { return *_controller; }
    StatusBody *body() const { return _body; }
    PictureViewer *viewer() const { return _viewer; }
    FloatingButton *backButton() const { return _back; }

private:
    void rebuild();

    PageController<TicketGalleryFullImageController> _controller;
    PictureViewer *_viewer;
    StatusBody *_body;
    FloatingButton *_back;
};

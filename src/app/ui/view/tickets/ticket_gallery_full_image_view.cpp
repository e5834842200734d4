/*
 * Shows one gallery picture in a viewer, with a floating back button over it. The constructor
 * checks the user's right, then watches the controller's status and opens the picture; rebuild()
 * turns each status into what the body shows.
 */
#include "app/ui/view/tickets/ticket_gallery_full_image_view.h"

#include "app/controller/tickets/ticket_rights.h"
#include "app/navigation/ticket_routes.h"
#include "app/ui/widget/floating_button.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/picture_viewer.h"
#include "app/ui/widget/status_body.h"

#include <QVBoxLayout>

TicketGalleryFullImageView::TicketGalleryFullImageView(const QString &assetGalleryId, QWidget *parent)
    : QWidget(parent), _viewer(new PictureViewer)
{
    setObjectName(QStringLiteral("TicketGalleryFullImageView"));
    const AppLocalizations &texts = localizedTexts(this);
    _viewer->setFailureText(texts.failed());
    _body = new StatusBody(_viewer, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_body);
    _back = new FloatingButton(MaterialGlyph::arrowBack, FloatingButton::Place::bottomCentre, this);
    _back->setObjectName(QStringLiteral("backButton"));
    _back->setToolTip(texts.back());
    connect(_back, &QToolButton::clicked, this, [] { ticket_routes::back(); });

    // Without the right the view returns before open(), so it asks for no picture and shows only
    // the text.
    if (!TicketRights::current().ticketGallery) {
        _body->showText(texts.grantPermissionToAccessMaintenanceModuleMsg());
        return;
    }
    // Watching before open() catches changes made during the call; the rebuild() after it shows
    // the state reached by then.
    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    _controller->open(assetGalleryId);
    rebuild();
}

void TicketGalleryFullImageView::rebuild()
{
    const auto &picture = _controller->fullImage();
    if (_controller->status().is(LoadState::success) && picture)
        _viewer->setBase64(picture->image);
    _body->show(_controller->status(), localizedTexts(this).noImage());
    // The button lies outside the layout and overlaps the body, so it is put back on top after
    // each change.
    _back->raise();
}

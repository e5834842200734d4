#pragma once

// The ticket screens, opened by what leads to them (the card, the forms, the
// alert card) without depending on the pages themselves. Each pushes a new
// page over the current one, except showTicketList.
//
// \code
//   // The alert card: a new ticket about the alert, with its chart.
//   TicketAddArguments arguments;
//   arguments.datapointTypeId = alert.datapointTypeId;
//   arguments.datapointId = alert.datapointId;
//   arguments.subject = alert.title;
//   arguments.description = alert.message;
//   arguments.image = chartPng; // or std::nullopt
//   ticket_routes::openTicketAdd(arguments);
// \endcode

#include <QByteArray>
#include <QString>

#include <optional>

// What the new-ticket form starts from when something other than the list
// opens it: the datapoint type and datapoint to preselect, the start texts
// of subject and description, and a picture (PNG bytes) to show on the form
// and attach to the ticket once it exists.
struct TicketAddArguments {
    qint64 datapointTypeId = 0;
    qint64 datapointId = 0;
    QString subject;
    QString description;
    std::optional<QByteArray> image;
};

namespace ticket_routes {

// The new-ticket form: blank from the list, prefilled with arguments.
void openTicketAdd(const std::optional<TicketAddArguments> &arguments = std::nullopt);
void openTicketUpdate(qint64 ticketId);
void openTicketAction(qint64 ticketId);
void openTicketClose(qint64 ticketId);
void openTicketCancel(qint64 ticketId);
void openTicketHistory(qint64 ticketId);
void openTicketGallery(qint64 ticketId);
void openTicketFullImage(const QString &assetGalleryId);

// Leaves the top page (a form after its submit) for the ticket list: back to
// the list it was opened from when that lies right below it, else in its place
// a fresh ticket list page (the pages below stay). Never two lists in a row,
// so the back arrow never leads to the same list.
void showTicketList();
// Closes the top page.
void back();

} // namespace ticket_routes

/*
 * Builds a fresh copy of the user's rights on each call, from the session values and the stored
 * preferences. A copy that is kept does not follow later changes, so code that acts on a right
 * calls current() again.
 */
#include "app/controller/tickets/ticket_rights.h"

#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/static_storage_functions.h"

TicketRights TicketRights::current()
{
    TicketRights rights;
    rights.addNew = static_storage_functions::gUserAddNew();
    rights.ticketGallery = static_storage_functions::gUserTicketGallery();
    rights.historyView = static_storage_functions::gUserHistoryView();
    rights.addTicketImage = static_storage_functions::gUserAddTicketImage();
    // The four rights below keep their default of false here, while the session rights read above
    // are still returned.
    if (!core::Registry::isRegistered<MySharedPreferences>())
        return rights;
    const MySharedPreferences &prefs = core::Registry::find<MySharedPreferences>();
    rights.edit = prefs.get(pref_keys::userEdit);
    rights.action = prefs.get(pref_keys::userAction);
    rights.closeTicket = prefs.get(pref_keys::userCloseTicket);
    rights.cancelTicket = prefs.get(pref_keys::userCancelTicket);
    return rights;
}

#pragma once

// The stores that every user of a server shares on this device: the operator
// reports, their date drill-downs and the loaded alert attachments. A user
// who signs in after another must not see what the other was allowed to
// load, so they are emptied when the signed-in user changes.

class MySharedPreferences;

namespace shared_report_caches {

// Empties the shared stores that are open when userId is not the user they
// were filled for, then remembers userId. Never throws.
void keepForUser(MySharedPreferences &preferences, int userId);

} // namespace shared_report_caches

#pragma once

// Storing the session of a completed sign-in: the preferences, the access
// token in the secure store, the user's number format, the session values,
// the interface language and the ticket rights. Free of any controller, so a
// sign-in sequence can run it without touching its owner.

#include "app/data/model/userauth/login_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace login_session {

// Writes the session of the answer (userName as typed: stored trimmed and in
// lower case). The token goes to the secure store only. Throws when the
// secure store cannot take it.
QCoro::Task<> keepLogin(LoginModel answer, QString userName);

// Keeps the password under "login_pass" for a later biometric sign-in, or
// removes it when none can read it back.
QCoro::Task<> rememberPassword(QString password, bool remember);

// The ticket rights of the "Tickets" privilege (id 3) into the preferences
// and the session values; none matching leaves them as they are.
void applyTicketRights(const QList<UserPrivileges> &privileges);
// Clears the ticket rights, so nothing of an earlier user's carries over.
void resetTicketRights();

// Switches the interface to the answer's language and stores its name.
void updateLanguage(int languageId);

} // namespace login_session

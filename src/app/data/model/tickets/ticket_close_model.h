#pragma once

// The body of POST "/close-ticket" and its answer.

#include "app/data/model/tickets/ticket_comment_model.h"

struct TicketCloseTag {};
using TicketCloseModel = TicketCommentModel<TicketCloseTag>;
using TicketCloseResponseModel = LogoutResponseModel;

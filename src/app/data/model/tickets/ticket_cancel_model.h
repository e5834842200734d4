#pragma once

// The body of POST "/cancel-ticket" and its answer.

#include "app/data/model/tickets/ticket_comment_model.h"

struct TicketCancelTag {};
using TicketCancelModel = TicketCommentModel<TicketCancelTag>;
using TicketCancelResponseModel = LogoutResponseModel;

#pragma once

// The user's ticket rights, as sign-in stored them (all false when absent).
// The list, card and form screens read them when they are built; the forms
// and the history, gallery and picture screens check their own right again
// before they load or send anything.

class MySharedPreferences;

struct TicketRights {
    bool addNew = false;
    bool edit = false;
    bool action = false;
    bool closeTicket = false;
    bool cancelTicket = false;
    bool ticketGallery = false;
    bool historyView = false;
    bool addTicketImage = false;

    // The rights of the signed-in user: the session copies of add-new,
    // gallery, history and add-image, the others from the preferences
    // (MySharedPreferences found by type). Never throws; without preferences
    // those rights read false.
    static TicketRights current();

    // Whether any entry of the card's actions menu is allowed.
    bool anyTicketAction() const { return action || edit || closeTicket || cancelTicket; }
};

#pragma once

// The frame of a ticket form's view: a padded column of fields that ends in
// the Cancel / Submit row. Cancel closes the form and sends nothing; Submit
// runs the controller's submit, and a busy sign beside the buttons shows
// while it waits for the server. Nothing moves as messages, lists and the
// busy sign come and go: a field keeps its message's room, and the
// drop-downs stay where they are while the controller loads their lists,
// taking no choice meanwhile. A Submit that leaves messages brings the
// first field that has one into view and gives it the focus. Its texts
// follow a language switch.

#include "app/controller/tickets/ticket_form_controller.h"
#include "app/ui/view/tickets/ticket_form_widgets.h"
#include "app/ui/widget/localized_texts.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

class TicketFormView : public QWidget {
    Q_OBJECT
public:
    QPushButton *submitButton() const { return _submit; }
    QPushButton *cancelButton() const { return _cancel; }
    // The sign beside the buttons that a Submit waits for the server.
    QWidget *busySign() const { return _busy; }
    // The field of that object name, or null.
    TicketFormField *field(const QString &name) const;

protected:
    TicketFormView(TicketFormController &controller, QWidget *parent);

    void addField(TicketFormField *field,
                  std::optional<TicketFormController::Field> messageOf = std::nullopt);
    void addWidget(QWidget *widget);
    // The subject, the description (one line, or a box of several with its
    // label) and the priority, purpose, datapoint type and datapoint
    // drop-downs of a ticket, bound to the controller and held while it is
    // busy. With labels each field has its label; hints are always shown.
    // Returns the four drop-downs.
    QList<TicketFormField *> addTicketFields(TicketEditFormController &controller, bool labels,
                                             int descriptionLines);
    // Ends the form with the buttons; Submit starts submit().
    void addButtons(std::function<QCoro::Task<>()> submit);
    // Gives the field's label (where it has one), hint and, where it shows
    // neither, the name a screen reader reads the table's texts of these
    // getters (null: no text), now and again after each language switch.
    void followTexts(TicketFormField *field, TextGetter label, TextGetter hint, TextGetter name = nullptr);
    // The drop-downs stay in place and take no choice while the controller
    // is busy (loading lists): Tab and Shift+Tab go on, other keys, clicks
    // and the wheel do nothing until the load is over. When given, shownWhen
    // hides one once the lists are in, which keeps its room.
    void holdWhileBusy(const QList<TicketFormField *> &dropdowns,
                       std::function<bool(TicketFormField *)> shownWhen = {});

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct FieldTexts {
        TicketFormField *field;
        TextGetter label;
        TextGetter hint;
        TextGetter name;
    };

    void applyShown();
    void retranslate();
    void applyTexts(const FieldTexts &named);
    // After a Submit that left messages: the first field with one in view,
    // and the focus on it (on the first of them that can take it).
    void showFirstFault();

    TicketFormController &_controller;
    QVBoxLayout *_column;
    QMap<TicketFormController::Field, TicketFormField *> _messageFields;
    QList<TicketFormField *> _messageOrder; // the fields with a message's room, top to bottom
    QList<TicketFormField *> _dropdowns;
    std::function<bool(TicketFormField *)> _shownWhen;
    QList<FieldTexts> _fieldTexts;
    QPushButton *_cancel = nullptr;
    QPushButton *_submit = nullptr;
    QWidget *_busy = nullptr;
};

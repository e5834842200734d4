#pragma once

// The frame of a ticket form's view: a padded column of fields that ends in
// the Cancel / Submit row. Cancel closes the form and sends nothing; Submit
// runs the controller's submit. Drop-downs can be hidden while the
// controller is busy (loading choice lists).

#include "app/controller/tickets/ticket_form_controller.h"
#include "app/ui/view/tickets/ticket_form_widgets.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

class TicketFormView : public QWidget {
    Q_OBJECT
public:
    QPushButton *submitButton() const { return _submit; }
    QPushButton *cancelButton() const { return _cancel; }
    // The field of that object name, or null.
    TicketFormField *field(const QString &name) const;

protected:
    TicketFormView(TicketFormController &controller, QWidget *parent);

    void addField(TicketFormField *field,
                  std::optional<TicketFormController::Field> messageOf = std::nullopt);
    void addWidget(QWidget *widget);
    // The subject, the description (one line, or a box of several with its
    // label) and the priority, purpose, datapoint type and datapoint
    // drop-downs of a ticket, bound to the controller and hidden while it is
    // busy. With labels each field has its label; hints are always shown.
    // Returns the four drop-downs.
    QList<TicketFormField *> addTicketFields(TicketEditFormController &controller, bool labels,
                                             int descriptionLines);
    // Ends the form with the buttons; Submit starts submit().
    void addButtons(std::function<QCoro::Task<>()> submit);
    // Shows the drop-downs only while the controller is not busy and, when
    // given, while shownWhen says so for each. The one that holds the focus
    // (the user's choice in it started the load) stays, and keeps the focus,
    // taking no choice until the load is over.
    void hideWhileBusy(const QList<TicketFormField *> &dropdowns,
                       std::function<bool(TicketFormField *)> shownWhen = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyBusy();

    TicketFormController &_controller;
    QVBoxLayout *_column;
    QMap<TicketFormController::Field, TicketFormField *> _messageFields;
    QList<TicketFormField *> _dropdowns;
    std::function<bool(TicketFormField *)> _shownWhen;
    QPointer<QWidget> _held; // the drop-down kept on show while busy
    QPushButton *_cancel = nullptr;
    QPushButton *_submit = nullptr;
};

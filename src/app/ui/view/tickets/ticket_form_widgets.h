#pragma once

// The pieces of the ticket forms: an outlined text field or drop-down with
// the message Submit's validation leaves under it, the Cancel / Submit row,
// and the bindings that keep them in step with a form controller.

#include "app/controller/tickets/ticket_form_controller.h"

#include <QComboBox>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// An input with an optional label above it and its validation message under it.
// A screen reader reads the input by its label (where it has none, by its
// hint or a name given for it) and the message as its description.
class TicketFormField : public QWidget {
    Q_OBJECT
public:
    TicketFormField(QWidget *input, const QString &label, QWidget *parent = nullptr);

    QWidget *input() const { return _input; }
    QLabel *messageLabel() const { return _message; }
    // Shows the message under the input, or hides it for an empty text; it
    // is the input's accessible description meanwhile.
    void setMessage(const QString &message);
    // Keeps a line's room for the message while none shows: a message that
    // comes moves nothing under the field (Submit stays where it was clicked).
    void reserveMessageRoom();
    // New texts for the label (when the field has one) and the input's hint;
    // the input's accessible name is name, or else the label, or else the hint.
    void setTexts(const QString &label, const QString &hint, const QString &name = QString());

private:
    QWidget *_input;
    QLabel *_title = nullptr;
    QLabel *_message;
};

namespace ticket_form {

// A one-line field without autocorrection; label may be empty.
TicketFormField *lineField(const QString &label, const QString &hint, const QString &name);
// A field of the given number of lines.
TicketFormField *textField(const QString &label, const QString &hint, const QString &name, int lines);
// A drop-down with a hint shown while nothing is chosen.
TicketFormField *dropdown(const QString &label, const QString &hint, const QString &name);

QLineEdit *lineEdit(const TicketFormField *field);
QPlainTextEdit *textEdit(const TicketFormField *field);
QComboBox *comboBox(const TicketFormField *field);

// Keeps the field's text and the observable equal, both ways.
void bindText(core::Observable<QString> &text, TicketFormField *field);

// Fills the drop-down from the choice's list, shows the chosen entry and
// chooses what the user picks.
template <class Item> void bindChoice(TicketChoice<Item> &choice, TicketFormField *field);
void fillCombo(QComboBox *combo, const QStringList &names, int current);

// The Cancel and Submit buttons, in a row at the end of the form, after
// busy (a sign that comes and goes in a room of its own), when given.
QWidget *buttonRow(const QString &cancel, const QString &submit, QPushButton **cancelButton,
                   QPushButton **submitButton, QWidget *busy = nullptr);

// Shows the controller's messages under the fields they belong to.
void bindMessages(TicketFormController &controller,
                  const QMap<TicketFormController::Field, TicketFormField *> &fields, QWidget *context);

} // namespace ticket_form

template <class Item> void ticket_form::bindChoice(TicketChoice<Item> &choice, TicketFormField *field)
{
    QComboBox *combo = comboBox(field);
    const auto refresh = [&choice, combo] {
        QStringList names;
        for (const Item &item : choice.list())
            names << item.name;
        const auto &chosen = choice.selected();
        fillCombo(combo, names, chosen ? int(choice.list().indexOf(*chosen)) : -1);
    };
    choice.list.watch(field, [refresh](const auto &) { refresh(); });
    choice.selected.watch(field, [refresh](const auto &) { refresh(); });
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), field,
                     [&choice](int index) { choice.chooseAt(index); });
    refresh();
}

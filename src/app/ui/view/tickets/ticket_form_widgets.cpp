/*
 * Builds the fields and buttons of the ticket forms and ties them to observables. A
 * TicketFormField wraps one input with its title and message, and the factories differ only in the
 * input they put into it. The bindings get back to the concrete input by a cast and compare before
 * they write, so that a change going one way does not come back as a new one. They keep references
 * to the observables, which must outlive the fields.
 */
#include "app/ui/view/tickets/ticket_form_widgets.h"

#include "app/ui/widget/localized_texts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TicketFormField::TicketFormField(QWidget *input, const QString &label, QWidget *parent)
    : QWidget(parent), _input(input), _message(new QLabel)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // _title stays null without a label, which setTexts checks before it writes.
    if (!label.isEmpty()) {
        _title = new QLabel(label);
        _title->setObjectName(QStringLiteral("fieldLabel"));
        _title->setTextFormat(Qt::PlainText);
        _title->setBuddy(_input);
        column->addWidget(_title);
    }
    column->addWidget(_input);
    _message->setObjectName(QStringLiteral("fieldMessage"));
    _message->setTextFormat(Qt::PlainText);
    QPalette red = _message->palette();
    // WindowText is the role a QLabel draws its text with.
    red.setColor(QPalette::WindowText, QColor(0xd3, 0x2f, 0x2f));
    _message->setPalette(red);
    _message->hide();
    column->addWidget(_message);
}

void TicketFormField::setMessage(const QString &message)
{
    // The client's own ("Please this field must be filled") in the form's language.
    showKnownText(_message, message);
    _message->setVisible(!message.isEmpty());
    _input->setAccessibleDescription(message);
}

void TicketFormField::reserveMessageRoom()
{
    // An empty label may ask for less than a line of height, so the minimum sets one line, and the
    // size policy below keeps that room while the label is hidden.
    _message->setMinimumHeight(_message->fontMetrics().height());
    QSizePolicy policy = _message->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    _message->setSizePolicy(policy);
}

void TicketFormField::setTexts(const QString &label, const QString &hint, const QString &name)
{
    if (_title)
        _title->setText(label);
    // The first text that is not empty wins. The action form's drop-downs have neither label nor
    // hint, so only the name keeps them from being silent in a screen reader.
    const QString spoken = !name.isEmpty() ? name : !label.isEmpty() ? label : hint;
    _input->setAccessibleName(spoken);
    if (auto *line = qobject_cast<QLineEdit *>(_input))
        line->setPlaceholderText(hint);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(_input))
        text->setPlaceholderText(hint);
    else if (auto *combo = qobject_cast<QComboBox *>(_input))
        combo->setPlaceholderText(hint);
}

namespace ticket_form {

TicketFormField *lineField(const QString &label, const QString &hint, const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    edit->setMinimumHeight(40);
    auto *field = new TicketFormField(edit, label);
    field->setObjectName(name);
    field->setTexts(label, hint);
    return field;
}

TicketFormField *textField(const QString &label, const QString &hint, const QString &name, int lines)
{
    auto *edit = new QPlainTextEdit;
    edit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Otherwise Tab would put a tab character into the text and the keyboard user could not leave
    // the field with it.
    edit->setTabChangesFocus(true);
    const int line = edit->fontMetrics().lineSpacing();
    // With 4 lines and a line spacing of 18 pixels the box is 4 * 18 + 16 = 88 pixels high; longer
    // text scrolls inside it.
    edit->setFixedHeight(lines * line + 16);
    auto *field = new TicketFormField(edit, label);
    field->setObjectName(name);
    field->setTexts(label, hint);
    return field;
}

TicketFormField *dropdown(const QString &label, const QString &hint, const QString &name)
{
    auto *combo = new QComboBox;
    combo->setMinimumHeight(40);
    combo->setMaxVisibleItems(12);
    // The width does not follow the longest entry, so a list that comes in later cannot widen the
    // form.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto *field = new TicketFormField(combo, label);
    field->setObjectName(name);
    field->setTexts(label, hint);
    return field;
}

// Null when the input is of another kind; bindText uses this to tell a one-line field from a box.
QLineEdit *lineEdit(const TicketFormField *field)
{
    return qobject_cast<QLineEdit *>(field->input());
}

QPlainTextEdit *textEdit(const TicketFormField *field)
{
    return qobject_cast<QPlainTextEdit *>(field->input());
}

QComboBox *comboBox(const TicketFormField *field)
{
    return qobject_cast<QComboBox *>(field->input());
}

void bindText(core::Observable<QString> &text, TicketFormField *field)
{
    if (QLineEdit *edit = lineEdit(field)) {
        // The first text is set before textChanged is connected, so it is not written back to the
        // observable.
        edit->setText(text());
        text.watch(field, [edit](const QString &value) {
            // Typing sets the observable, whose watcher comes back here with the same text.
            // Setting it again would throw the cursor to the end.
            if (edit->text() != value)
                edit->setText(value);
        });
        QObject::connect(edit, &QLineEdit::textChanged, field,
                         [&text](const QString &value) { text.set(value); });
        return;
    }
    QPlainTextEdit *edit = textEdit(field);
    edit->setPlainText(text());
    // The same two-way tie for a box, whose textChanged carries no text, so it is read from the
    // edit.
    text.watch(field, [edit](const QString &value) {
        if (edit->toPlainText() != value)
            edit->setPlainText(value);
    });
    QObject::connect(edit, &QPlainTextEdit::textChanged, field,
                     [&text, edit] { text.set(edit->toPlainText()); });
}

// Serves changes of the list and of the selection alike, as bindChoice calls it for both. The
// entries are rebuilt only when the names differ.
void fillCombo(QComboBox *combo, const QStringList &names, int current)
{
    const QSignalBlocker quiet(combo);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    if (shown != names) {
        combo->clear();
        combo->addItems(names);
    }
    // Set last, because filling an empty combo box can make the first entry current by itself. An
    // index of -1 means no choice and lets the hint show.
    combo->setCurrentIndex(current);
}

QWidget *buttonRow(const QString &cancel, const QString &submit, QPushButton **cancelButton,
                   QPushButton **submitButton, QWidget *busy)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addStretch(1);
    if (busy) {
        // The sign keeps its room while hidden, so the row does not change its layout when it
        // appears.
        QSizePolicy policy = busy->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        busy->setSizePolicy(policy);
        layout->addWidget(busy, 0, Qt::AlignVCenter);
        layout->addSpacing(8);
    }
    *cancelButton = new QPushButton(cancel);
    (*cancelButton)->setObjectName(QStringLiteral("cancelButton"));
    *submitButton = new QPushButton(submit);
    (*submitButton)->setObjectName(QStringLiteral("submitButton"));
    (*submitButton)->setDefault(true);
    for (QPushButton *button : {*cancelButton, *submitButton}) {
        button->setMinimumSize(110, 40);
        layout->addWidget(button);
    }
    return row;
}

void bindMessages(TicketFormController &controller,
                  const QMap<TicketFormController::Field, TicketFormField *> &fields, QWidget *context)
{
    // The map is captured by value, since addField passes a temporary that is gone when the next
    // messages come.
    controller.fieldMessages.watch(context, [fields](const TicketFormController::FieldMessages &messages) {
        // A field missing from messages gets an empty text, which clears and hides the message of
        // an earlier Submit.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            it.value()->setMessage(messages.value(it.key()));
    });
}

} // namespace ticket_form

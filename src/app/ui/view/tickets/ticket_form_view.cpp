/*
 * Lays out a ticket form and keeps it in step with its controller's signals. Derived constructors
 * add fields in screen order, then the buttons, and name the drop-downs to hold during a load.
 * From then on busyChanged decides which drop-downs show, postingChanged drives the busy sign, and
 * validationFailed leads the user to a faulty field. The texts are stored as getters, so a
 * language switch only has to read them again. The controller is kept by reference and must
 * outlive the view.
 */
#include "app/ui/view/tickets/ticket_form_view.h"

#include "app/l10n/language_follower.h"
#include "app/navigation/ticket_routes.h"
#include "app/ui/widget/focus_ring.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TicketFormView::TicketFormView(TicketFormController &controller, QWidget *parent)
    : QWidget(parent), _controller(controller), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(16, 16, 16, 16);
    _column->setSpacing(12);
    // Connected here, before a derived constructor can connect its own slots, so those run after
    // the drop-downs have been shown or hidden.
    connect(&_controller, &BaseController::busyChanged, this, [this] { applyShown(); });
    connect(&_controller, &TicketFormController::validationFailed, this, [this] { showFirstFault(); });
    l10n::followLanguage(this, [this] { retranslate(); });
}

TicketFormField *TicketFormView::field(const QString &name) const
{
    return findChild<TicketFormField *>(name);
}

// The calls set the order on screen and, for fields with messageOf, the order in which
// showFirstFault searches. A field added without messageOf gets no message from the controller and
// is not searched.
void TicketFormView::addField(TicketFormField *field, std::optional<TicketFormController::Field> messageOf)
{
    _column->addWidget(field);
    if (messageOf) {
        field->reserveMessageRoom();
        _messageFields.insert(*messageOf, field);
        _messageOrder.append(field);
        ticket_form::bindMessages(_controller, {{*messageOf, field}}, field);
    }
}

void TicketFormView::addWidget(QWidget *widget)
{
    _column->addWidget(widget);
}

QList<TicketFormField *> TicketFormView::addTicketFields(TicketEditFormController &controller, bool labels,
                                                         int descriptionLines)
{
    using Field = TicketFormController::Field;
    const AppLocalizations &texts = localizedTexts(this);
    // A field makes its title only when it is built with a label that is not empty, so the choice
    // made here is final: setTexts can change a title later but not add one.
    const auto label = [labels](const QString &text) { return labels ? text : QString(); };
    auto *subject =
        ticket_form::lineField(label(texts.subject()), texts.subject(), QStringLiteral("subjectField"));
    auto *description = descriptionLines > 1
                            ? ticket_form::textField(label(texts.description()), texts.description(),
                                                     QStringLiteral("descriptionField"), descriptionLines)
                            : ticket_form::lineField(label(texts.description()), texts.description(),
                                                     QStringLiteral("descriptionField"));
    auto *priority =
        ticket_form::dropdown(label(texts.priority()), texts.priority(), QStringLiteral("priorityField"));
    auto *purpose =
        ticket_form::dropdown(label(texts.purpose()), texts.purpose(), QStringLiteral("purposeField"));
    auto *type = ticket_form::dropdown(label(texts.datapointType()), texts.datapointType(),
                                       QStringLiteral("datapointTypeField"));
    auto *datapoint =
        ticket_form::dropdown(label(texts.datapoint()), texts.datapoint(), QStringLiteral("datapointField"));

    // The same choice for the stored getters: a null one yields an empty text on each language
    // switch.
    const auto labelOf = [labels](TextGetter text) { return labels ? text : nullptr; };
    followTexts(subject, labelOf(&AppLocalizations::subject), &AppLocalizations::subject);
    followTexts(description, labelOf(&AppLocalizations::description), &AppLocalizations::description);
    followTexts(priority, labelOf(&AppLocalizations::priority), &AppLocalizations::priority);
    followTexts(purpose, labelOf(&AppLocalizations::purpose), &AppLocalizations::purpose);
    followTexts(type, labelOf(&AppLocalizations::datapointType), &AppLocalizations::datapointType);
    followTexts(datapoint, labelOf(&AppLocalizations::datapoint), &AppLocalizations::datapoint);

    ticket_form::bindText(controller.subject, subject);
    ticket_form::bindText(controller.description, description);
    ticket_form::bindChoice(controller.priority, priority);
    ticket_form::bindChoice(controller.purpose, purpose);
    ticket_form::bindChoice(controller.datapointType, type);
    ticket_form::bindChoice(controller.datapoint, datapoint);

    addField(subject, Field::subject);
    addField(description);
    addField(priority, Field::priority);
    addField(purpose, Field::purpose);
    addField(type, Field::datapointType);
    addField(datapoint, Field::datapoint);
    const QList<TicketFormField *> dropdowns{priority, purpose, type, datapoint};
    // No shownWhen is given, so these four stay visible even when a list comes empty.
    holdWhileBusy(dropdowns);
    return dropdowns;
}

void TicketFormView::addButtons(std::function<QCoro::Task<>()> submit)
{
    const AppLocalizations &texts = localizedTexts(this);
    auto *busy = new ThreeDotAnimation;
    busy->setObjectName(QStringLiteral("submitBusy"));
    busy->hide();
    _busy = busy;
    // buttonRow fills in _cancel and _submit, so the connections to them must come after this
    // call.
    _column->addWidget(ticket_form::buttonRow(texts.cancel(), texts.submit(), &_cancel, &_submit, busy));
    // Takes the height left over, which keeps the fields together at the top.
    _column->addStretch(1);
    // A slow server: the press was taken, the form waits for the answer.
    connect(&_controller, &TicketFormController::postingChanged, busy, &QWidget::setVisible);
    connect(_cancel, &QPushButton::clicked, this, [] { ticket_routes::back(); });
    // Each click calls submit() for a new task. The callback at its end is empty, because what the
    // form shows of the outcome comes through the controller's signals and observables.
    connect(_submit, &QPushButton::clicked, this, [this, submit] { QCoro::connect(submit(), this, [] {}); });
}

void TicketFormView::followTexts(TicketFormField *field, TextGetter label, TextGetter hint, TextGetter name)
{
    // Stored first, so that retranslate() finds the field again, then applied once for the present
    // language.
    _fieldTexts.append({field, label, hint, name});
    applyTexts(_fieldTexts.last());
}

void TicketFormView::applyTexts(const FieldTexts &named)
{
    const AppLocalizations &texts = localizedTexts(this);
    const auto text = [&texts](TextGetter getter) { return getter ? (texts.*getter)() : QString(); };
    named.field->setTexts(text(named.label), text(named.hint), text(named.name));
}

// Reads the message labels, so the controller has to set its messages before it emits
// validationFailed. If a disabled field and an enabled one below it both have a message, the loop
// remembers the first but goes on and ends at the second. If only the disabled one has a message,
// it is scrolled into view and the focus stays where it is.
void TicketFormView::showFirstFault()
{
    // The first field with a message that can take the focus (the edit
    // form's datapoint is shown, not changed), else the first one at all.
    TicketFormField *shown = nullptr;
    for (TicketFormField *field : std::as_const(_messageOrder)) {
        if (field->messageLabel()->text().isEmpty() || !field->isVisible())
            continue;
        if (field->input()->isEnabled()) {
            shown = field;
            break;
        }
        if (!shown)
            shown = field;
    }
    if (!shown)
        return;
    // Its label, input and message, where the form scrolls.
    focus_ring::bringIntoView(shown);
    if (!shown->input()->isEnabled())
        return;
    shown->input()->setFocus(Qt::OtherFocusReason);
    focus_ring::showMark(window());
}

void TicketFormView::retranslate()
{
    for (const FieldTexts &named : std::as_const(_fieldTexts))
        applyTexts(named);
    const AppLocalizations &texts = localizedTexts(this);
    // Both buttons are null until addButtons has run, and a language switch may not count on that.
    if (_cancel)
        _cancel->setText(texts.cancel());
    if (_submit)
        _submit->setText(texts.submit());
}

// Meant to be called once per form with the full list: a second call would replace the drop-downs
// and the condition of the first, and applyShown would no longer handle the earlier ones.
void TicketFormView::holdWhileBusy(const QList<TicketFormField *> &dropdowns,
                                   std::function<bool(TicketFormField *)> shownWhen)
{
    _dropdowns = dropdowns;
    _shownWhen = std::move(shownWhen);
    for (TicketFormField *dropdown : std::as_const(_dropdowns)) {
        // The filter sits on the combo box itself, since that is the widget that gets the keys,
        // clicks and wheel turns.
        dropdown->input()->installEventFilter(this);
        if (_shownWhen) {
            // Set before applyShown can hide the field, or the layout would close the gap and move
            // what is below.
            QSizePolicy policy = dropdown->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            dropdown->setSizePolicy(policy);
        }
    }
    applyShown();
}

void TicketFormView::applyShown()
{
    // While the lists load the drop-downs stay: one hidden then moved every
    // field and button under it, and one hidden with the focus handed it on
    // to Cancel or Submit, where the user's next Return discards or sends
    // the form. One that shownWhen hides after the load keeps its room.
    const bool loading = _controller.isBusy();
    // With the action form's condition, an empty list gives true during the load and false after
    // it. The condition is not asked while loading, when the lists may not be complete.
    for (TicketFormField *dropdown : std::as_const(_dropdowns))
        dropdown->setVisible(loading || !_shownWhen || _shownWhen(dropdown));
}

// Returning true swallows the event before the drop-down sees it, and false lets it through. The
// controller is asked at each event, so the hold ends with the load and no filter has to be
// removed.
bool TicketFormView::eventFilter(QObject *watched, QEvent *event)
{
    if (!_controller.isBusy())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Tab and Shift+Tab go on; no other key chooses while the lists load.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Down gives true and is swallowed; Tab gives false and moves the focus as usual.
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        // Painting, focus changes and the like must still reach the drop-down during a load.
        return false;
    }
}

/*
 * Builds one ticket's card from the list controller's entry at a given index and sends the user's
 * choices to the ticket routes. The constructor fetches the ticket and the rights, and build()
 * lays out the widgets once, then has paintIcons() and retranslate() fill in icons and texts.
 * These two run again on palette and locale changes, so they work from state kept on the widgets:
 * a glyph property on the bar buttons and an operation number on the menu entries. A card without
 * a ticket has no child widgets, so the methods that use the ticket or the widgets test for that
 * first.
 */
#include "app/ui/view/tickets/card_view.h"

#include "app/controller/tickets/ticket_list_controller.h"
#include "app/navigation/ticket_routes.h"
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/elided_label.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

namespace glyph {
// The code points all lie in the Unicode private use area below 0x10000, so a single char16_t
// holds each one without a surrogate pair.
constexpr char16_t moreVert = 0xe5d4;
constexpr char16_t updateStatus = 0xe2c4;
constexpr char16_t edit = 0xe3c9;
constexpr char16_t close = 0xe5cd;
constexpr char16_t cancel = 0xe5c9;
constexpr char16_t eye = 0xe417;
constexpr char16_t history = 0xe889;
constexpr char16_t image = 0xe3f4;
constexpr char16_t info = 0xe88e;
} // namespace glyph

// Used for both the label's fixed size and the pixmap drawn into it; the two must agree or the
// icon is cropped or leaves a gap.
constexpr int kIconSize = 46;
constexpr int kRadius = 8;
// The side of a bar button and also of the blank widget that takes its place, so a missing button
// does not shift the others.
constexpr int kBarButton = 40;

// Plain text is forced because QLabel would otherwise guess the format: a ticket purpose that
// contains tags would be rendered as rich text instead of being shown as written.
QLabel *plainLabel(const QString &text, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

ElidedLabel *elidedLine(const QString &text, int pixelSize, QWidget *parent)
{
    auto *label = new ElidedLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

// The switch has no default, so a compiler can warn when an operation is added without a text. The
// return after it covers numbers outside the enum, which are possible because retranslate() casts
// the operation back from an int.
QString operationText(const AppLocalizations &texts, MyCard::Operation operation)
{
    switch (operation) {
    case MyCard::Operation::updateStatus:
        return texts.updateStatus();
    case MyCard::Operation::updateTicket:
        return texts.updateTicket();
    case MyCard::Operation::closeTicket:
        return texts.closeTicket();
    case MyCard::Operation::cancelTicket:
        return texts.cancelTicket();
    }
    return {};
}

char16_t operationGlyph(MyCard::Operation operation)
{
    switch (operation) {
    case MyCard::Operation::updateStatus:
        return glyph::updateStatus;
    case MyCard::Operation::updateTicket:
        return glyph::edit;
    case MyCard::Operation::closeTicket:
        return glyph::close;
    case MyCard::Operation::cancelTicket:
        return glyph::cancel;
    }
    return glyph::info;
}

// Null stands for both an unregistered controller and an index outside the list; the registration
// is tested first because find() is called for its reference straight away. The returned pointer
// shares ownership, so a card's ticket stays alive even when the list drops it.
std::shared_ptr<const TicketListModel> ticketAt(int index)
{
    if (!core::Registry::isRegistered<TicketListController>())
        return nullptr;
    const auto &tickets = core::Registry::find<TicketListController>().ticketList();
    if (index < 0 || index >= tickets.size())
        return nullptr;
    return tickets.at(index);
}

} // namespace

// The rights are read once, here: a change in them later does not add or remove buttons on a card
// that already exists. The ticket is also fixed at this point, whatever the list holds at this
// index afterwards.
MyCard::MyCard(int index, QWidget *parent) : QFrame(parent), _index(index), _ticket(ticketAt(index))
{
    setObjectName(QStringLiteral("ticketCard"));
    build(TicketRights::current());
}

char16_t MyCard::deviceTypeIcon(qint64 deviceTypeId)
{
    // The position in the array is the device type id, so entries must not be reordered or
    // removed: id 11 gives 0xef5b. The 19 entries cover ids 0 to 18.
    static constexpr std::array<char16_t, 19> kIcons{
        glyph::info, // 0
        0xef55,      // 1 local_fire_department
        0xeb4e,      // 2 no_meeting_room
        0xe429,      // 3 tune
        0xe8d4,      // 4 swap_horiz
        0xebb9,      // 5 pan_tool_alt
        0xea1d,      // 6 emoji_people
        0xf1b8,      // 7 room_preferences
        0xe550,      // 8 local_pharmacy
        glyph::info, // 9
        0xe3b0,      // 10 camera_alt
        0xef5b,      // 11 monitor
        0xe875,      // 12 dns
        0xe0f0,      // 13 lightbulb
        0xeffd,      // 14 door_front
        0xe897,      // 15 lock
        0xe85c,      // 16 assessment
        0xef5a,      // 17 mic_external_on
        0xe04d,      // 18 volume_down
    };
    // The comparison is made in qint64, before the id is narrowed to an index: -1 and 19 both give
    // the info glyph, and a very large id cannot wrap round into the table.
    if (deviceTypeId < 0 || deviceTypeId >= qint64(kIcons.size()))
        return glyph::info;
    return kIcons[std::size_t(deviceTypeId)];
}

QString MyCard::actionLine(const AppLocalizations &texts, const QString &actionCount,
                           const QString &lastActionName)
{
    // The server sends the count as a text: a plain number takes its plural
    // form, anything else ("01") the general one, shown as sent.
    return texts.actionsAndLastWas(l10n::Count::fromText(actionCount)).arg(lastActionName);
}

// The order of the tests is the order of the menu. With only the edit and cancel rights an open
// ticket gives updateTicket, cancelTicket; a ticket that is not open gives an empty list whatever
// the rights, and build() then makes no menu button.
QList<MyCard::Operation> MyCard::operations(const TicketListModel &ticket, const TicketRights &rights)
{
    QList<Operation> entries;
    if (!ticket.isOpen())
        return entries;
    if (rights.action)
        entries << Operation::updateStatus;
    if (rights.edit)
        entries << Operation::updateTicket;
    if (rights.closeTicket)
        entries << Operation::closeTicket;
    if (rights.cancelTicket)
        entries << Operation::cancelTicket;
    return entries;
}

// Must run once per card, since a widget takes only one top-level layout and _lines would grow by
// another three entries. Optional buttons that are not created stay null, which the later methods
// test for.
void MyCard::build(const TicketRights &rights)
{
    if (!_ticket)
        return; // nothing to show for an index the list no longer has
    const TicketListModel &t = *_ticket;
    const AppLocalizations &texts = localizedTexts(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 4);
    column->setSpacing(4);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    _glyph = deviceTypeIcon(t.deviceTypeId);
    _icon = new QLabel(this);
    _icon->setObjectName(QStringLiteral("deviceTypeIcon"));
    _icon->setFixedSize(kIconSize, kIconSize);
    header->addWidget(_icon, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    // The same string ends the title and is given to setKeptEnd(), so the two must stay identical.
    // Subject "Door" with record 42 reads "Door #42", and the space belongs to the kept part.
    const QString number = QStringLiteral(" #") + QString::number(t.recordId);
    auto *title = elidedLine(t.subject + number, 14, this);
    title->setObjectName(QStringLiteral("ticketTitle"));
    // A long subject is cut, never the ticket's number.
    title->setKeptEnd(number);
    // Starts from the label's own font so that the 14 pixel size set by elidedLine() is kept and
    // only the weight changes.
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    _title = title;
    titles->addWidget(title);
    auto *purpose = plainLabel(t.ticketPurpose, 13, this);
    purpose->setObjectName(QStringLiteral("ticketPurpose"));
    purpose->setWordWrap(true);
    titles->addWidget(purpose);
    header->addLayout(titles, 1);

    const QList<Operation> entries = operations(t, rights);
    if (!entries.isEmpty()) {
        _menuButton = new QToolButton(this);
        _menuButton->setObjectName(QStringLiteral("actionsMenuButton"));
        _menuButton->setAutoRaise(true);
        _menuButton->setFocusPolicy(Qt::StrongFocus); // see barButton()
        _menuButton->setToolTip(texts.viewMoreActions());
        // The button has no action of its own, so a press opens the menu at once.
        _menuButton->setPopupMode(QToolButton::InstantPopup);
        _menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        // The button is made the parent because setMenu() does not take ownership; this way the
        // menu is deleted with it.
        _menu = new QMenu(_menuButton);
        _menu->setObjectName(QStringLiteral("actionsMenu"));
        // Under a rule of its own an entry draws no highlight unless told:
        // the entry the keys or the pointer are on is drawn chosen.
        _menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 16px 0 8px; }"
                                            "QMenu::item:selected { background-color: palette(highlight);"
                                            " color: palette(highlighted-text); }"));
        for (const Operation operation : entries) {
            QAction *entry = _menu->addAction(QStringLiteral(" ") + operationText(texts, operation));
            // The operation travels with the entry as an int. The entry's text cannot identify it,
            // as it changes with the language.
            entry->setData(int(operation));
            connect(entry, &QAction::triggered, this, [this, operation] { runOperation(operation); });
        }
        _menuButton->setMenu(_menu);
        header->addWidget(_menuButton, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    // The positions matter: retranslate() writes entries 1 and 2 by index, so a line added before
    // them would receive the wrong text. Entry 0 holds ticket data alone and needs no rewriting
    // when the language changes.
    const QStringList lineTexts{
        t.deviceName + QStringLiteral(" , ") + t.deviceType,
        QString(), // the action line, written by retranslate()
        QString(), // the priority line, written by retranslate()
    };
    for (const QString &text : lineTexts) {
        auto *line = elidedLine(text, 13, this);
        _lines << line;
        column->addWidget(line);
    }
    _lines.first()->setObjectName(QStringLiteral("deviceLine"));
    _lines.at(1)->setObjectName(QStringLiteral("actionLine"));
    _lines.at(2)->setObjectName(QStringLiteral("priorityLine"));

    auto *ageRow = new QHBoxLayout;
    ageRow->addStretch(1);
    auto *ageIcon = new QLabel(this);
    ageIcon->setObjectName(QStringLiteral("ageIcon"));
    ageIcon->setFixedSize(16, 16);
    ageRow->addWidget(ageIcon);
    _age = plainLabel(QString(), 12, this);
    showTimeAgo(_age, t.creationDate, QStringLiteral(" "));
    _age->setObjectName(QStringLiteral("ageLine"));
    ageRow->addWidget(_age);
    column->addLayout(ageRow);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setObjectName(QStringLiteral("cardDivider"));
    column->addWidget(divider);

    auto *bar = new QHBoxLayout;
    // Reserves a button's space when the right for it is missing. Without historyView the bar is
    // view, blank, images, and the images button stands where it does on other cards of the same
    // width.
    const auto placeholder = [this] {
        auto *empty = new QWidget(this);
        empty->setFixedSize(kBarButton, kBarButton);
        return empty;
    };
    _view = barButton(glyph::eye, texts.viewTicket(), QStringLiteral("viewButton"));
    connect(_view, &QToolButton::clicked, this, [this] { openDetails(); });
    QWidget *second = placeholder();
    if (rights.historyView) {
        _history = barButton(glyph::history, texts.viewHistoryForThisTicket() + QLatin1Char(':'),
                             QStringLiteral("historyButton"));
        // The record id is captured by value, so the handler does not depend on the ticket;
        // passing the card as context drops the connection when the card is destroyed.
        connect(_history, &QToolButton::clicked, this,
                [id = t.recordId] { ticket_routes::openTicketHistory(id); });
        // The blank is already a child of the card. Left undeleted it would stay there outside the
        // layout, in the card's top corner.
        delete second;
        second = _history;
    }
    QWidget *third = placeholder();
    if (rights.ticketGallery) {
        _images = barButton(glyph::image, texts.viewAttachedImages() + QLatin1Char(':'),
                            QStringLiteral("imagesButton"));
        connect(_images, &QToolButton::clicked, this,
                [id = t.recordId] { ticket_routes::openTicketGallery(id); });
        delete third;
        third = _images;
    }
    // The 1-2-2-1 stretches centre each button in its third of the bar. Leaving spacing aside, a
    // 300 pixel bar has 180 to spare, shared as 30, 60, 60, 30, which puts the button centres at
    // 50, 150 and 250.
    bar->addStretch(1);
    bar->addWidget(_view);
    bar->addStretch(2);
    bar->addWidget(second);
    bar->addStretch(2);
    bar->addWidget(third);
    bar->addStretch(1);
    column->addLayout(bar);
    // Both calls come last because they use the widgets made above: retranslate() uses _view and
    // the line labels without a null test.
    paintIcons();
    retranslate();
}

void MyCard::retranslate()
{
    // Without a ticket _lines is empty and _view is null, so a locale change reaching an empty
    // card must stop here.
    if (!_ticket)
        return;
    const TicketListModel &t = *_ticket;
    const AppLocalizations &texts = localizedTexts(this);
    _lines.at(1)->setFullText(actionLine(texts, t.actionCount, t.lastActionName));
    _lines.at(2)->setFullText(texts.priority() + QLatin1Char(' ') + t.ticketPriority + QStringLiteral(" | ") +
                              t.ticketStatus);
    if (_menuButton)
        _menuButton->setToolTip(texts.viewMoreActions());
    if (_menu)
        for (QAction *entry : _menu->actions())
            entry->setText(QStringLiteral(" ") + operationText(texts, Operation(entry->data().toInt())));
    _view->setToolTip(texts.viewTicket());
    if (_history)
        _history->setToolTip(texts.viewHistoryForThisTicket() + QLatin1Char(':'));
    if (_images)
        _images->setToolTip(texts.viewAttachedImages() + QLatin1Char(':'));
    // Every card has the same buttons: what a screen reader reads of one
    // names its ticket (after the tooltips, which would name them otherwise).
    const QString number = QString::number(t.recordId);
    if (_menuButton)
        _menuButton->setAccessibleName(texts.viewMoreActionsForTicket().arg(number));
    _view->setAccessibleName(texts.viewTicketNumber().arg(number));
    if (_history)
        _history->setAccessibleName(texts.viewHistoryOfTicket().arg(number));
    if (_images)
        _images->setAccessibleName(texts.viewAttachedImagesOfTicket().arg(number));
}

QToolButton *MyCard::barButton(char16_t glyph, const QString &tooltip, const QString &name)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // A click gives it the focus too: the page or sheet it opens gives the
    // focus back to it when closed, by mouse as by keys.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFixedSize(kBarButton, kBarButton);
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tooltip);
    // No icon is set here. The glyph is kept as a property so that paintIcons() can draw it now
    // and again in new colours.
    button->setProperty("glyph", int(glyph));
    return button;
}

// The icons are drawn in palette colours, which do not follow a palette change by themselves, so
// each is made anew.
void MyCard::paintIcons()
{
    if (!_ticket)
        return;
    const QColor text = palette().color(QPalette::WindowText);
    const QColor accent = palette().color(QPalette::Highlight);
    _icon->setPixmap(materialPixmap(_glyph, accent, kIconSize, devicePixelRatioF()));
    // The age icon has no member of its own and is found by object name; renaming it in build()
    // would leave it blank without an error.
    if (auto *ageIcon = findChild<QLabel *>(QStringLiteral("ageIcon")))
        ageIcon->setPixmap(materialPixmap(glyph::history, text, 16, devicePixelRatioF()));
    for (QToolButton *button : {_view, _history, _images})
        if (button)
            button->setIcon(materialIcon(char16_t(button->property("glyph").toInt()), text));
    if (_menuButton)
        _menuButton->setIcon(materialIcon(glyph::moreVert, text));
    if (_menu) {
        for (QAction *entry : _menu->actions())
            entry->setIcon(materialIcon(operationGlyph(Operation(entry->data().toInt())), text));
    }
}

// Gives device, action, priority and age, in that order, without title and purpose. It reads the
// full texts, so the result does not depend on the card's width; an empty card gives an empty
// list.
QStringList MyCard::lines() const
{
    QStringList texts;
    for (const ElidedLabel *line : _lines)
        texts << line->fullText();
    if (_age)
        texts << _age->text().trimmed();
    return texts;
}

void MyCard::runOperation(Operation operation)
{
    if (!_ticket)
        return;
    const qint64 id = _ticket->recordId;
    switch (operation) {
    case Operation::updateStatus:
        ticket_routes::openTicketAction(id);
        return;
    case Operation::updateTicket:
        ticket_routes::openTicketUpdate(id);
        return;
    case Operation::closeTicket:
        ticket_routes::openTicketClose(id);
        return;
    case Operation::cancelTicket:
        ticket_routes::openTicketCancel(id);
        return;
    }
}

// Requires a ticket, which openDetails() checks before calling. The table is a snapshot: its
// labels are in the language of the moment it is opened, and retranslate() does not reach them.
QWidget *MyCard::detailsTable() const
{
    const AppLocalizations &texts = localizedTexts(this);
    const TicketListModel &t = *_ticket;
    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("ticketDetails"));
    auto *grid = new QGridLayout(table);
    // Labels and values share the width 2 to 3: about 120 and 180 pixels of 300.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setVerticalSpacing(0);
    const QList<QPair<QString, QString>> rows{
        {texts.subject(), t.subject},         {texts.description(), t.description},
        {texts.deviceType(), t.deviceType},   {texts.deviceName(), t.deviceName},
        {texts.purpose(), t.ticketPurpose},   {texts.priority(), t.ticketPriority},
        {texts.actionCount(), t.actionCount}, {texts.lastAction(), t.lastActionName},
        {texts.status(), t.ticketStatus},     {texts.creationDate(), t.creationDate},
    };
    int row = 0;
    for (const auto &[label, value] : rows) {
        auto *name = plainLabel(label + QLatin1Char(':'), 14, table);
        QFont bold = name->font();
        bold.setWeight(QFont::Bold);
        name->setFont(bold);
        auto *shown = plainLabel(value, 14, table);
        shown->setWordWrap(true);
        // Selectable, it takes the focus on a click: read with its label, on
        // one line, also where the value is empty or runs over several.
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        shown->setAccessibleName(label + QStringLiteral(": ") + value.simplified());
        for (QLabel *cell : {name, shown}) {
            cell->setContentsMargins(0, 4, 8, 4);
            // Leading rather than left, so the text moves to the right side in right-to-left
            // languages; the top alignment keeps a label level with the first line of a wrapped
            // value.
            cell->setAlignment(Qt::AlignTop | Qt::AlignLeading);
        }
        grid->addWidget(name, row, 0);
        grid->addWidget(shown, row, 1);
        ++row;
    }
    return table;
}

// Returns null for a card without a ticket, so callers that use the sheet must test for it.
BottomSheet *MyCard::openDetails()
{
    if (!_ticket)
        return nullptr;
    return BottomSheet::open(detailsTable(), this, BottomSheet::Mode::ModalSheet);
}

void MyCard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The outline is inset by half a pixel because a 1 pixel pen is centred on its path. On a card
    // 100 wide the path runs from 0.5 to 99.5 and the stroke fills 0 to 100; without the inset its
    // outer half would be clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(path, palette().color(QPalette::Base));
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawPath(path);
    QFrame::paintEvent(event);
}

void MyCard::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintIcons();
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

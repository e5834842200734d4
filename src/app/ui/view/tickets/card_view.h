#pragma once

// One ticket of the ticket list as a card: what it is about, where, how far
// it has got and how old it is; a menu with the ticket operations the
// user's rights allow while the ticket is open; a details sheet; and the
// ticket's history and pictures when those rights are held.
//
// The card keeps no copy of its ticket: it reads entry `index` of the list
// controller's shown list when it is built. An index past the list's end
// builds an empty card.

#include "app/controller/tickets/ticket_rights.h"
#include "app/data/model/tickets/ticket_list_model.h"
#include "app/l10n/app_localizations.h"

#include <QFrame>
#include <QList>

#include <memory>

class BottomSheet;
class ElidedLabel;
class QLabel;
class QMenu;
class QToolButton;

class MyCard : public QFrame {
    Q_OBJECT
public:
    enum class Operation { updateStatus, updateTicket, closeTicket, cancelTicket };

    explicit MyCard(int index, QWidget *parent = nullptr);

    int index() const { return _index; }
    // The ticket shown, or null for an index the list does not have.
    const TicketListModel *ticket() const { return _ticket.get(); }

    // The Material glyph of a device type; info for any type not in the table.
    static char16_t deviceTypeIcon(qint64 deviceTypeId);
    // "3 actions and last was Inspection", in the plural form the table's
    // language gives the count; a count that is no plain number ("01") takes
    // the general form.
    static QString actionLine(const AppLocalizations &texts, const QString &actionCount,
                              const QString &lastActionName);
    // The menu's entries, in their fixed order; none for a closed or
    // cancelled ticket.
    static QList<Operation> operations(const TicketListModel &ticket, const TicketRights &rights);

    QLabel *titleLabel() const { return _title; }
    QToolButton *menuButton() const { return _menuButton; }
    QToolButton *viewButton() const { return _view; }
    QToolButton *historyButton() const { return _history; }
    QToolButton *imagesButton() const { return _images; }
    QLabel *iconLabel() const { return _icon; }
    char16_t iconGlyph() const { return _glyph; }
    // The texts of the card's lines, top to bottom, as shown in full.
    QStringList lines() const;
    // The actions menu (null without a menu button).
    QMenu *actionsMenu() const { return _menu; }

    // Opens the page of an operation for this ticket.
    void runOperation(Operation operation);
    // Opens the details sheet over the window.
    BottomSheet *openDetails();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build(const TicketRights &rights);
    QToolButton *barButton(char16_t glyph, const QString &tooltip, const QString &name);
    QWidget *detailsTable() const;
    void paintIcons();
    // The card's own texts in the current interface language.
    void retranslate();

    int _index;
    std::shared_ptr<const TicketListModel> _ticket;
    char16_t _glyph = 0;
    QLabel *_icon = nullptr;
    QLabel *_title = nullptr;
    QList<ElidedLabel *> _lines;
    QLabel *_age = nullptr;
    QToolButton *_menuButton = nullptr;
    QMenu *_menu = nullptr;
    QToolButton *_view = nullptr;
    QToolButton *_history = nullptr;
    QToolButton *_images = nullptr;
};

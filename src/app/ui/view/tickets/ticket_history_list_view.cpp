/*
 * Lists a ticket's history as rows of text in a scroll area, wrapped in a body that also presents
 * the load status. Each status change of the controller throws the rows away and builds them again
 * from its history list. The labels carry fixed object names, and rows() uses these to read the
 * shown texts back from the widgets.
 */
#include "app/ui/view/tickets/ticket_history_list_view.h"

#include "app/ui/widget/clear_layout.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/status_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Plain text keeps markup in a status or action from being interpreted. The name is what rows()
// searches for, so the two must change together.
QLabel *rowLabel(const QString &text, int pixelSize, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

} // namespace

// _rows is constructed on _list, so _list has to stay declared before it in the class.
TicketHistoryListView::TicketHistoryListView(std::shared_ptr<TicketHistoryListController> controller,
                                             bool allowed, QWidget *parent)
    : QWidget(parent), _controller(std::move(controller)), _list(new QWidget), _rows(new QVBoxLayout(_list))
{
    setObjectName(QStringLiteral("ticketHistoryView"));
    _rows->setContentsMargins(16, 8, 16, 8);
    _rows->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Rows of text, no control: a click on them leaves the focus where it was.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(_list);
    _body = new StatusBody(scroll, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_body);
    // Returning here skips the watch and the first rebuild, so the message stays and no row is
    // built.
    if (!allowed) {
        _body->showText(localizedTexts(this).grantPermissionToAccessMaintenanceModuleMsg());
        return;
    }
    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    rebuild();
}

void TicketHistoryListView::rebuild()
{
    // Also takes out the stretch that the previous run added, so stretches do not pile up from one
    // rebuild to the next.
    clearLayout(_rows);
    for (const TicketHistoryModel &entry : _controller->historyList()) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("historyRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 8, 0, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(rowLabel(entry.status, 16, QStringLiteral("historyTitle")));
        texts->addWidget(rowLabel(entry.action, 14, QStringLiteral("historySubtitle")));
        // The texts take all spare width, which pushes the time to the end of the row.
        line->addLayout(texts, 1);
        QLabel *trailing = rowLabel(QString(), 13, QStringLiteral("historyTrailing"));
        showTimeAgo(trailing, entry.createdDate, QStringLiteral("# "));
        line->addWidget(trailing);
        _rows->addWidget(row);
    }
    // Absorbs the height left over, so a short history sits at the top instead of spreading over
    // the page.
    _rows->addStretch(1);
    _body->show(_controller->status(), localizedTexts(this).noHistory());
}

// Reads from the widgets rather than from the controller, so it gives what is really shown. Each
// row must hold all three named labels, because the lookup result is used directly.
QList<QStringList> TicketHistoryListView::rows() const
{
    QList<QStringList> shown;
    for (const QWidget *row : _list->findChildren<QWidget *>(QStringLiteral("historyRow"))) {
        QStringList texts;
        for (const char *name : {"historyTitle", "historySubtitle", "historyTrailing"})
            texts << row->findChild<QLabel *>(QString::fromLatin1(name))->text();
        shown << texts;
    }
    return shown;
}

/*
 * Builds a grid of definition cards and keeps it in step with the controller. A status change
 * swaps the body, a new list gives the grid a new source, and a changed entry rebuilds one card.
 * The cards load nothing themselves: they emit signals, and makeCard turns these into controller
 * calls or into the routes the view was given. Refresh-all runs beside this path, its modal dialog
 * opened and closed by the controller's started and finished signals. A refresh replaces the card
 * that was clicked, so the view remembers by id where the keyboard focus has to return.
 */
#include "app/ui/view/dashboard/on_demand_user_notification_list_view.h"

#include "app/helpers/string_functions.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/carousel.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/shimmer.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Heights in pixels. Charts and the no-image area use 220, a picture or the pending text 215, and
// the shimmer of a refreshing definition 300.
constexpr int kPictureArea = 220;
constexpr int kPictureHeight = 215;
constexpr int kPlaceholderHeight = 300;
// Counted in characters. It is both the length at which texts are cut and the length above which a
// name gets a tooltip.
constexpr int kNameLength = 30;

// The comparison is strict, so a square window counts as landscape.
bool isPortrait(const QWidget *widget)
{
    const QWidget *window = widget->window();
    return window && window->height() > window->width();
}

// Server texts keep to the reading side of the interface, whatever their own direction.
QLabel *smallText(const QString &text, bool bold = false, bool atEnd = false)
{
    QLabel *label = snapshot_widgets::readingText(text, atEnd);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The modal progress of a refresh-all: neither a click outside nor Escape
// closes it; only the view does, when the walk has ended.
class RefreshAllDialog : public QDialog {
public:
    // Modal, so that the cards and actions behind the dialog take no input while the controller
    // walks the list.
    explicit RefreshAllDialog(QWidget *parent) : QDialog(parent) { setModal(true); }

protected:
    // QDialog would turn Escape into reject(). Other keys go on to it, so Enter can still press
    // the cancel button.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            return;
        QDialog::keyPressEvent(event);
    }
    // Closing the dialog from its title bar also ends in reject(), so the empty body keeps it open
    // on that path too. done() does not go through reject(), which is why closeProgress can still
    // close it.
    void reject() override {}
};

} // namespace

// The card is built once from its record and is not updated afterwards; a changed record gets a
// new card. There are two early exits: a refreshing definition has neither picture nor links, and
// a pending one has a picture but no links. Whoever uses the pictureArea or link getters must
// therefore expect null.
DefinitionCard::DefinitionCard(const Record &record, int position, bool dashboardTexts, QWidget *parent)
    : QFrame(parent), _record(record), _position(position)
{
    setObjectName(QStringLiteral("definitionCard"));
    auto *layout = new QVBoxLayout(this);
    if (record->isRefreshing) {
        _placeholder = true;
        layout->setContentsMargins(0, 0, 0, 10);
        auto *shimmer = new ShimmerBox(this);
        shimmer->setObjectName(QStringLiteral("refreshingCard"));
        shimmer->setFixedHeight(kPlaceholderHeight);
        layout->addWidget(shimmer);
        return;
    }
    const AppLocalizations &texts = localizedTexts(this);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);

    // The area may be a carousel, a label or a picture widget, so clicks on it are caught with an
    // event filter instead of a subclass for each. The pointer is kept because eventFilter
    // compares the watched object with it.
    _picture = buildPicture(dashboardTexts);
    _picture->installEventFilter(this);
    layout->addWidget(_picture);
    layout->addSpacing(10);

    // Names on the reading side, frequency and age at the other end.
    auto *titles = new QHBoxLayout;
    titles->setContentsMargins(10, 0, 10, 0);
    auto *names = new QVBoxLayout;
    const bool portrait = isPortrait(this);
    const auto cut = [portrait](const QString &text) {
        return portrait ? string_functions::truncateCharString(text, kNameLength) : text;
    };
    // The names take the width the card has, never more: a long name is
    // cut at the card's edge (whole in its tooltip) instead of widening the
    // card past the window.
    const auto fitted = [](QLabel *label, const QString &whole) {
        // With the Ignored policy the layout disregards the width the text asks for and gives the
        // label whatever is left over.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(1);
        // A name of 30 characters gets no tooltip, one of 31 does.
        if (whole.size() > kNameLength)
            label->setToolTip(whole);
    };
    QLabel *name = smallText(cut(record->notificationName), true);
    name->setObjectName(QStringLiteral("definitionName"));
    fitted(name, record->notificationName);
    names->addWidget(name);
    QLabel *kind = smallText(cut(record->typeName));
    kind->setObjectName(QStringLiteral("definitionKind"));
    fitted(kind, record->typeName);
    names->addWidget(kind);
    // The stretch of 1 gives the names all the width that the frequency and age column leaves, as
    // that column is added without a stretch.
    titles->addLayout(names, 1);
    auto *when = new QVBoxLayout;
    // Pushes the frequency and age down, so that they line up with the bottom of the names.
    when->addStretch(1);
    QLabel *frequency =
        smallText(string_functions::truncateCharString(record->frequencyType, kNameLength), false, true);
    frequency->setObjectName(QStringLiteral("definitionFrequency"));
    when->addWidget(frequency);
    QLabel *age = smallText(QString(), false, true);
    showTimeAgo(age, record->lastNotificationTime);
    age->setObjectName(QStringLiteral("definitionAge"));
    when->addWidget(age);
    titles->addLayout(when);
    layout->addLayout(titles);
    layout->addSpacing(15);

    const qint64 count = record->countUserNotifications;
    // A type 2 record without chart data but with a count of 3 ends here, and its refresh, history
    // and view links stay null. The same record with a count of 0 goes on and gets its Refresh
    // link.
    const bool pendingFrame = record->typeId == QLatin1String("2") && !record->isChartData && count != 0;
    if (pendingFrame)
        return;
    auto *buttons = new QHBoxLayout;
    // Every card has the same links: what a screen reader reads of each
    // names the definition it acts on.
    const QString named = string_functions::isolated(record->notificationName);
    _refresh = snapshot_widgets::link(
        MaterialGlyph::refresh, QStringLiteral(" ") + texts.refresh(),
        dashboardTexts ? texts.refreshThisDashboardFromServer() : texts.refreshThisFrameFromServer(), this);
    _refresh->setObjectName(QStringLiteral("refreshLink"));
    _refresh->setAccessibleName(texts.refreshItem().arg(named));
    connect(_refresh, &QAbstractButton::clicked, this, &DefinitionCard::refreshClicked);
    // One stretch stands before each link and one after the last, so one, two or three links are
    // spread evenly over the row.
    buttons->addStretch(1);
    buttons->addWidget(_refresh);
    // With a count of 0 Refresh is the only link. With a count of 4 History joins it, showing (4),
    // and View is added if there is chart data or a last picture.
    if (count != 0) {
        _history = snapshot_widgets::link(
            MaterialGlyph::history, QStringLiteral(" %1 (%2)").arg(texts.history()).arg(count),
            dashboardTexts ? texts.viewHistoryForThisDashboard() : texts.viewHistoryForThisFrame(), this);
        _history->setObjectName(QStringLiteral("historyLink"));
        _history->setAccessibleName(texts.historyOfItem().arg(named, QString::number(count)));
        connect(_history, &QAbstractButton::clicked, this, &DefinitionCard::historyClicked);
        buttons->addStretch(1);
        buttons->addWidget(_history);
        if (record->isChartData || !record->lastImage.isEmpty()) {
            _view = snapshot_widgets::link(MaterialGlyph::visibility, texts.view(),
                                           dashboardTexts ? texts.viewThisDashboardInFullScreen()
                                                          : texts.viewThisFrameInFullScreen(),
                                           this);
            _view->setObjectName(QStringLiteral("viewLink"));
            _view->setAccessibleName(texts.viewItem().arg(named));
            connect(_view, &QAbstractButton::clicked, this, &DefinitionCard::viewClicked);
            buttons->addStretch(1);
            buttons->addWidget(_view);
        }
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

// Picks the content by the first case that fits, so the order matters. Charts win over a picture,
// and once the second case is passed the record surely has no chart data and a picture that is not
// empty; the last two cases rely on that. The fixed heights keep a card's size independent of what
// the picture or chart would ask for.
QWidget *DefinitionCard::buildPicture(bool dashboardTexts)
{
    Q_UNUSED(dashboardTexts);
    const AppLocalizations &texts = localizedTexts(this);
    const auto &widgets = _record->chartData;
    QWidget *area = nullptr;
    if (_record->isChartData && !widgets.empty()) {
        // Two or more charts are 215 high in an area of 240; a single one is 205 high in an area
        // of 220.
        const int chartHeight = widgets.size() > 1 ? 215 : 205;
        Carousel *carousel = snapshot_widgets::chartCarousel(widgets, _record->chartSampleData,
                                                             QString::number(_position), chartHeight, this);
        carousel->setObjectName(QStringLiteral("chartCarousel"));
        area = carousel;
        area->setFixedHeight(kPictureArea + (widgets.size() > 1 ? 20 : 0));
    } else if (_record->isChartData || _record->lastImage.isEmpty()) {
        // Widgets announced but none sent look like a definition without a picture.
        area = snapshot_widgets::noImage(this);
        area->setFixedHeight(kPictureArea);
    } else if (_record->typeId == QLatin1String("2")) {
        QLabel *pending = snapshot_widgets::centredText(texts.contentPendingServerUpdate(), this);
        pending->setObjectName(QStringLiteral("pendingText"));
        pending->setContentsMargins(10, 10, 10, 10);
        pending->setFixedHeight(kPictureHeight);
        area = pending;
    } else {
        area = snapshot_widgets::picture(_record->lastImage, texts.failed(), snapshot_widgets::Fit::contain,
                                         this, kPictureHeight);
        area->setFixedHeight(kPictureHeight);
    }
    return area;
}

// A last picture is enough, even where the area shows charts instead. Without one, a chart record
// opens only if its first widget is itself a picture, so a tap on an ordinary chart does nothing
// here.
bool DefinitionCard::pictureOpensFullScreen() const
{
    if (!_record->lastImage.isEmpty())
        return true;
    return _record->isChartData && snapshot_widgets::firstWidgetIsPicture(_record->chartData);
}

// The event type is tested before the cast, which is valid only for mouse events. The release is
// not consumed: the base result is returned, so the picture widget still handles it.
bool DefinitionCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _picture && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && pictureOpensFullScreen())
        emit viewClicked();
    return QFrame::eventFilter(watched, event);
}

// The controller is held by reference and has to outlive the view. The routes are moved in, and
// either of them may be empty.
OnDemandUserNotificationListView::OnDemandUserNotificationListView(
    OnDemandUserNotificationListController &controller, int typeId, Routes routes, QWidget *parent)
    : QWidget(parent), _controller(controller), _typeId(typeId), _routes(std::move(routes))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _body = new snapshot_widgets::StatusBody(30, kPlaceholderHeight, nullptr, this);
    _body->grid()->setObjectName(QStringLiteral("definitionGrid"));
    layout->addWidget(_body);

    controller.status.watch(this, [this](const auto &) { showStatus(); });
    controller.onDemandUserNotificationList.watch(this, [this](const auto &) { rebuildCards(); });
    connect(&controller, &OnDemandUserNotificationListController::entryChanged, this,
            &OnDemandUserNotificationListView::replaceCard);
    connect(&controller, &OnDemandUserNotificationListController::refreshAllStarted, this,
            &OnDemandUserNotificationListView::openProgress);
    connect(&controller, &OnDemandUserNotificationListController::refreshAllFinished, this,
            &OnDemandUserNotificationListView::closeProgress);
    // The handlers above wait for changes, so both are run once by hand to show what the
    // controller already holds, for example a list loaded before the view was opened.
    showStatus();
    rebuildCards();
}

CardGrid *OnDemandUserNotificationListView::grid() const
{
    return _body->grid();
}

QList<DefinitionCard *> OnDemandUserNotificationListView::cards() const
{
    QList<DefinitionCard *> result;
    // The cast gives null for a widget that is not a DefinitionCard, so callers have to test the
    // entries.
    for (QWidget *card : grid()->cards())
        result.append(qobject_cast<DefinitionCard *>(card));
    return result;
}

QWidget *OnDemandUserNotificationListView::currentBody() const
{
    return _body->current();
}

// Only chooses what the body shows; the cards themselves come from rebuildCards. The error text is
// the controller's own message, while an empty list gets a localized one.
void OnDemandUserNotificationListView::showStatus()
{
    const auto &status = _controller.status();
    switch (status.kind) {
    case LoadState::loading:
        _body->showLoading();
        break;
    case LoadState::empty:
        _body->showText(localizedTexts(this).none());
        break;
    case LoadState::error:
        _body->showText(status.message);
        break;
    case LoadState::success:
        _body->showGrid();
        break;
    }
}

DefinitionCard *
OnDemandUserNotificationListView::makeCard(const OnDemandUserNotificationListController::Record &record,
                                           int position)
{
    auto *card = new DefinitionCard(record, position, _typeId == 1);
    // The refresh handler keeps the id, not the position or the record, because the list may have
    // been replaced by the time the queued call runs.
    const qint64 notificationUserId = record->notificationUserId;
    // The history route gets a reload callback that it may call long after the view has closed,
    // hence the guarded pointer.
    QPointer<OnDemandUserNotificationListView> self(this);
    connect(card, &DefinitionCard::refreshClicked, this, [this, card, notificationUserId] {
        // The card turns into a placeholder without a stop while it
        // refreshes, and is built anew after: Qt would pass the focus on to
        // the first card meanwhile. It waits on the list, and goes back to
        // the new card's Refresh, so that the next Tab goes on from there.
        if (card->refreshLink() && card->refreshLink()->hasFocus()) {
            _refocusRefresh = notificationUserId;
            grid()->scrollArea()->setFocus(Qt::OtherFocusReason);
        }
        // Started from the event loop: the refresh rebuilds the cards at once,
        // and the clicked card must outlive its own click handler.
        QTimer::singleShot(0, this, [this, notificationUserId] {
            // Tested when the queued call runs and not at the click, so a definition that began to
            // refresh in between is not loaded a second time. The continuation is empty because
            // the view learns the outcome from the controller's signals and watched values.
            if (!_controller.isRefreshing(notificationUserId))
                QCoro::connect(_controller.loadImage(notificationUserId), this, [] {});
        });
    });
    connect(card, &DefinitionCard::viewClicked, this, [this, record] {
        // Calling an empty std::function throws, so a view made without this route ignores the
        // click.
        if (_routes.openFullScreen)
            _routes.openFullScreen(record->lastUserNotificationId);
    });
    connect(card, &DefinitionCard::historyClicked, this, [this, self, record] {
        if (!_routes.openHistory)
            return;
        // The reload uses the same loader as syncAll, but passes true where syncAll passes false.
        _routes.openHistory(record, [self] {
            if (self)
                QCoro::connect(self->_controller.getOnDemandUserNotificationList(true, self->_typeId),
                               self.data(), [] {});
        });
    });
    return card;
}

void OnDemandUserNotificationListView::rebuildCards()
{
    // Cards are built as they come into view: a list of thousands of
    // definitions would otherwise build thousands of pictures and charts.
    const int count = int(_controller.onDemandUserNotificationList().size());
    // The count is fixed here, while the two functions read the controller's list anew at each
    // call and index it without a check. The source must therefore be set again whenever the
    // length changes, which the watch on the list takes care of. The last function keys a row by
    // its notificationUserId, so a definition that moves from position 5 to 2 keeps its key.
    grid()->setSource({count,
                       [this](int position) -> QWidget * {
                           const auto &rows = _controller.onDemandUserNotificationList();
                           return makeCard(rows[size_t(position)], position);
                       },
                       {},
                       [this](int position) {
                           const auto &rows = _controller.onDemandUserNotificationList();
                           return QString::number(rows[size_t(position)]->notificationUserId);
                       }});
    // Comes after the new source is set, because the search goes through the cards the grid holds
    // now.
    giveRefreshFocusBack();
}

// The position is an index into the controller's current list, which must still have the length
// last given to the grid.
void OnDemandUserNotificationListView::replaceCard(int position)
{
    // Only the changed card: rebuilding every card for each definition a
    // refresh-all walks through grows with the square of the list.
    grid()->rebuildCard(position);
    giveRefreshFocusBack();
}

// Runs after each rebuild and acts once the refresh is over. For a Refresh pressed on definition
// 17, _refocusRefresh is 17: while the placeholder is up isRefreshing(17) holds and the id is
// kept; when the finished card is built the id is cleared and that card's link gets the focus.
void OnDemandUserNotificationListView::giveRefreshFocusBack()
{
    if (_refocusRefresh == 0 || _controller.isRefreshing(_refocusRefresh))
        return;
    // Cleared before the remaining checks, so there is one attempt only. If the user has moved on,
    // or the card is out of view and not built, a later rebuild does not pull the focus back.
    const qint64 id = std::exchange(_refocusRefresh, 0);
    // Only while the focus still waits on the list.
    if (const QWidget *focus = window()->focusWidget(); focus && focus != grid()->scrollArea())
        return;
    for (DefinitionCard *card : cards())
        if (card && card->record()->notificationUserId == id && card->refreshLink()) {
            card->refreshLink()->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void OnDemandUserNotificationListView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Later: the new palette (or locale) is still being handed to every widget now.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LocaleChange)
        QMetaObject::invokeMethod(
            this, [this] { rebuildCards(); }, Qt::QueuedConnection);
}

// Opens no dialog itself: the progress appears with the controller's refreshAllStarted and goes
// with refreshAllFinished. While the controller is busy the request is dropped, not queued.
void OnDemandUserNotificationListView::refreshAll()
{
    if (_controller.isBusy())
        return;
    QCoro::connect(_controller.loadAllImages(), this, [] {});
}

void OnDemandUserNotificationListView::syncAll()
{
    if (_controller.isBusy())
        return;
    QCoro::connect(_controller.getOnDemandUserNotificationList(false, _typeId), this, [] {});
}

void OnDemandUserNotificationListView::openProgress()
{
    auto *dialog = new RefreshAllDialog(this);
    dialog->setObjectName(QStringLiteral("refreshAllDialog"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setAlignment(Qt::AlignCenter);
    auto *dots = new ThreeDotAnimation(dialog);
    layout->addWidget(dots, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    auto *text = new QLabel(dialog);
    text->setObjectName(QStringLiteral("refreshAllText"));
    // The text contains names from the server; as plain text, any markup in them is shown
    // literally.
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto *cancel = new QPushButton(localizedTexts(this).cancel(), dialog);
    cancel->setObjectName(QStringLiteral("refreshAllCancel"));
    cancel->setFixedWidth(100);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    // Sets the text and the button from both controller values together, so it does not matter
    // which of them changed. It captures the label and button by pointer; both are children of the
    // dialog that the two watches are tied to.
    const auto follow = [this, text, cancel] {
        const bool cancelling = _controller.isRefreshCancel();
        const AppLocalizations &texts = localizedTexts(text);
        text->setText(cancelling ? texts.cancelling()
                                 : texts.refreshingName().arg(_controller.refreshName()));
        cancel->setText(texts.cancel());
        // Hidden once cancelling has begun, so that it cannot be asked for twice.
        cancel->setVisible(!cancelling);
    };
    _controller.refreshName.watch(dialog, [follow](const QString &) { follow(); });
    _controller.isRefreshCancel.watch(dialog, [follow](bool) { follow(); });
    // Only asks the controller to stop. The dialog stays, showing the cancelling text, until
    // refreshAllFinished arrives.
    connect(cancel, &QPushButton::clicked, this, [this] { _controller.cancelRefreshAll(); });
    follow();
    // Wide enough from the start for every name the walk will show: a dialog that has to
    // grow while shown depends on the window manager, and cut the name on both sides.
    // A name wider than the window wraps.
    const QFontMetrics metrics(text->font());
    const AppLocalizations &texts = localizedTexts(text);
    // Starts from the cancelling text, which may be wider than all the names and also has to fit.
    int widest = metrics.horizontalAdvance(texts.cancelling());
    for (const auto &entry : _controller.onDemandUserNotificationList())
        if (entry)
            widest = std::max(widest,
                              metrics.horizontalAdvance(texts.refreshingName().arg(entry->notificationName)));
    // Leaves 80 pixels of the window free, but does not go below 200. In a window 1000 wide the
    // room is 920: a widest text of 600 gives a minimum of 608, and one of 1100 is held to 920 and
    // wraps. In a window 240 wide the room is 200, not 160.
    const int room = std::max(200, window()->width() - 80);
    text->setWordWrap(true);
    text->setMinimumWidth(std::min(widest + 8, room));
    dialog->setMinimumWidth(320);
    // Set before the dialog is shown, so that progressDialog and closeProgress know it from the
    // start.
    _progress = dialog;
    // Without a registered navigator the dialog opens itself. open() returns at once, unlike
    // exec(), so this handler does not hold up the signal that called it.
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showDialog(dialog);
    else
        dialog->open();
}

// The pointer may be null here, when no dialog was opened or it has already been destroyed; then
// there is nothing to close.
void OnDemandUserNotificationListView::closeProgress()
{
    // Only this refresh-all's own dialog: whatever else is open stays.
    if (_progress)
        _progress->done(QDialog::Accepted);
    _progress = nullptr;
}

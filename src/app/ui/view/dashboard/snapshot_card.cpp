/*
 * Builds the card of one snapshot, in a history style and a report style, and connects listed
 * cards to the controller. A card carries nothing out itself: it emits viewRequested, or
 * deleteConfirmed once a swipe or the Delete link has been confirmed. ListedSnapshots answers
 * these signals. For a deletion it marks the id as leaving, has the list laid out again at once,
 * and does so once more if the controller reports failure. It also holds the list on show and
 * releases the one before it later, from the event loop.
 */
#include "app/ui/view/dashboard/snapshot_card.h"

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/helpers/string_functions.h"
#include "app/helpers/time_functions.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"
#include "app/ui/widget/carousel.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/swipe_to_delete.h"
#include "boxstore/let_go.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

namespace {

// A pixelSize of 0 keeps the size the label came with.
QLabel *text(const QString &value, int pixelSize = 0, bool bold = false, bool atEnd = false)
{
    QLabel *label = snapshot_widgets::readingText(value, atEnd);
    QFont font = label->font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// What a screen reader calls the snapshot: its definition's name and its
// time written out in full, as the snapshots of one definition share the
// name, and two a few hours apart read the same "2 days ago".
QString spokenSnapshot(const QWidget *card, const UserNotificationModel &record)
{
    // A time that cannot be parsed is read out as the server sent it, so the name never lacks its
    // time part.
    const std::optional<QDateTime> time = time_functions::parseDateTime(record.createdTime);
    return localizedTexts(card).notificationTileName().arg(
        string_functions::isolated(record.notificationName),
        time ? card->locale().toString(*time, QLocale::ShortFormat) : record.createdTime);
}

} // namespace

// lastOne matters in the history style only. The last snapshot of a history gets no Delete link
// and its swipe is refused, while a report card can be deleted either way.
SnapshotCard::SnapshotCard(const Record &record, int position, Style style, bool lastOne, QWidget *parent)
    : QFrame(parent), _record(record), _position(position), _style(style), _lastOne(lastOne)
{
    setObjectName(QStringLiteral("snapshotCard"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    const AppLocalizations &texts = localizedTexts(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    // buildContent reads the record, position and style, so it relies on the initializer list
    // having set them.
    _swipe = new SwipeToDelete(buildContent(), this);
    _swipe->setObjectName(QString::number(record->userNotificationId));
    // The question may still be open when the list is rebuilt and this card deleted, so the
    // handlers hold a guarded pointer and test it before use.
    QPointer<SnapshotCard> self(this);
    _swipe->setConfirmation([self](SwipeToDelete::Decide decide) {
        // The swipe waits for an answer, so a card that is gone still gives one, and it is no.
        if (!self)
            return decide(false);
        const AppLocalizations &texts = localizedTexts(self);
        if (self->_style == Style::history && self->_lastOne)
            snapshot_widgets::refuseLastDelete(self, decide);
        else
            snapshot_widgets::askDelete(
                self, self->_style == Style::history ? texts.delete_() : texts.delete_().toUpper(), decide);
    });
    // A completed swipe ends in the same signal as a confirmed Delete link, so listeners need to
    // handle one path only.
    connect(_swipe, &SwipeToDelete::dismissed, this, &SnapshotCard::deleteConfirmed);
    layout->addWidget(_swipe);

    // A report lists snapshots with their names, frequency and age below the content. The history
    // style leaves these out and shows just the age, at the end of the link row.
    if (style == Style::report) {
        auto *names = new QHBoxLayout;
        names->setContentsMargins(8, 6, 8, 0);
        auto *left = new QVBoxLayout;
        left->addWidget(text(record->notificationName, 0, true));
        left->addWidget(text(record->typeName));
        names->addLayout(left, 1);
        auto *right = new QVBoxLayout;
        QLabel *frequency = text(record->frequencyType, 12, false, true);
        right->addWidget(frequency);
        QLabel *age = text(QString(), 12, false, true);
        showTimeAgo(age, record->createdTime);
        right->addWidget(age);
        names->addLayout(right);
        layout->addLayout(names);
    }
    layout->addSpacing(15);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 4);
    // Every card has the same links: each is read with the snapshot it acts on.
    const QString spoken = spokenSnapshot(this, *record);
    const bool mayDelete = style == Style::report || !lastOne;
    if (mayDelete) {
        _delete =
            snapshot_widgets::link(MaterialGlyph::deleteIcon, QStringLiteral(" ") + texts.delete_(),
                                   style == Style::history ? texts.deleteThisHistory() : QString(), this);
        _delete->setObjectName(QStringLiteral("deleteLink"));
        _delete->setAccessibleName(texts.deleteItem().arg(spoken));
        connect(_delete, &QAbstractButton::clicked, this, [self] {
            if (!self)
                return;
            // The card may go while the question is open, so it is tested again when the answer
            // comes. This path emits the signal directly and leaves the swipe where it is.
            snapshot_widgets::askDelete(self, localizedTexts(self).delete_().toUpper(), [self](bool yes) {
                if (self && yes)
                    emit self->deleteConfirmed();
            });
        });
    }
    row->addStretch(1);
    if (_delete)
        row->addWidget(_delete);
    else
        row->addSpacing(80);
    // A report card can be opened even without content. A history card needs chart data or a
    // picture, otherwise its View link stays null.
    const bool viewable = style == Style::report || record->isChartData || !record->image.isEmpty();
    row->addStretch(1);
    if (viewable) {
        _view = snapshot_widgets::link(MaterialGlyph::visibility, texts.view(),
                                       style == Style::history ? texts.viewThisHistoryInFullScreen()
                                                               : texts.viewThisInFullScreen(),
                                       this);
        _view->setObjectName(QStringLiteral("viewLink"));
        _view->setAccessibleName(texts.viewItem().arg(spoken));
        connect(_view, &QAbstractButton::clicked, this, &SnapshotCard::viewRequested);
        row->addWidget(_view);
    } else {
        row->addSpacing(80);
    }
    if (style == Style::history) {
        row->addStretch(1);
        QLabel *age = text(QString(), 12);
        showTimeAgo(age, record->createdTime);
        age->setObjectName(QStringLiteral("snapshotAge"));
        row->addWidget(age);
    }
    row->addStretch(1);
    layout->addLayout(row);
}

// Takes the first case that fits, with charts before pictures. The history style shows all the
// charts in a carousel, the report style only the first. Each case sets a fixed height: 220 for
// the carousel, 200 for report content, and 215 for the other history content.
QWidget *SnapshotCard::buildContent()
{
    const AppLocalizations &texts = localizedTexts(this);
    const auto &widgets = _record->chartData;
    QWidget *content = nullptr;
    if (_record->isChartData && !widgets.empty()) {
        if (_style == Style::history) {
            // Several charts are 200 high and a single one 190, inside the same 220.
            Carousel *carousel = snapshot_widgets::chartCarousel(widgets, _record->chartSampleData(),
                                                                 QString::number(_position),
                                                                 widgets.size() > 1 ? 200 : 190, this);
            carousel->setObjectName(QStringLiteral("chartCarousel"));
            carousel->setFixedHeight(220);
            content = carousel;
        } else {
            // points is a reference, so what it refers to must outlive the call below: either the
            // first entry of the local lists or, when there are none, this static empty vector.
            // Neither is copied here.
            static const std::vector<std::shared_ptr<ChartSampleData>> kNoPoints;
            const widget_points::PointLists lists = _record->chartSampleData();
            const auto &points = lists.empty() ? kNoPoints : lists.front();
            content = snapshot_widgets::chart(
                *widgets.front(), points, QStringLiteral("chart_report_%1").arg(_record->userNotificationId),
                this);
            content->setFixedHeight(200);
        }
    } else if (_style == Style::report && (_record->isChartData || _record->image.isEmpty())) {
        content = snapshot_widgets::centredText(texts.noImage(), this);
        content->setObjectName(QStringLiteral("noImageText"));
        content->setFixedHeight(200);
    } else if (_record->isChartData) {
        content = snapshot_widgets::noImage(this);
        content->setFixedHeight(215);
    } else {
        const int height = _style == Style::report ? 200 : 215;
        content = snapshot_widgets::picture(_record->image, texts.failed(),
                                            _style == Style::report ? snapshot_widgets::Fit::cover
                                                                    : snapshot_widgets::Fit::contain,
                                            this, height);
        content->setFixedHeight(height);
    }
    return content;
}

// A history card showing ordinary charts does not open by a tap and leaves that to its View link.
// It does open if the record has a picture or its first widget is one.
bool SnapshotCard::tapOpensFullScreen() const
{
    if (_style == Style::report)
        return true;
    return !_record->image.isEmpty() ||
           (_record->isChartData && snapshot_widgets::firstWidgetIsPicture(_record->chartData));
}

void SnapshotCard::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // An offset other than 0 means that this release ends a swipe and is not a tap. A dismissed
    // card is on its way out and must not open.
    if (event->button() == Qt::LeftButton && tapOpensFullScreen() && !_swipe->isDismissed() &&
        _swipe->offset() == 0)
        emit viewRequested();
}

// The context is the receiver of the card connections and of the deletion's result, so none of
// them is delivered once it is destroyed. Both functions are called without a test and must be
// set.
ListedSnapshots::ListedSnapshots(QObject *context, std::function<void(qint64)> open,
                                 std::function<void()> relist)
    : _context(context), _open(std::move(open)), _relist(std::move(relist))
{
}

// The card has no parent yet; the caller has to give it one or delete it. The handlers capture the
// controller by reference, so it must live as long as the card and the context do.
SnapshotCard *ListedSnapshots::card(UserNotificationController &controller,
                                    const SnapshotCard::Record &record, int position,
                                    SnapshotCard::Style style, bool lastOne)
{
    auto *card = new SnapshotCard(record, position, style, lastOne);
    QObject::connect(card, &SnapshotCard::viewRequested, _context,
                     [this, record] { _open(record->userNotificationId); });
    QObject::connect(card, &SnapshotCard::deleteConfirmed, _context,
                     [this, &controller, record] { remove(controller, record); });
    return card;
}

void ListedSnapshots::remove(UserNotificationController &controller, const SnapshotCard::Record &record)
{
    const qint64 id = record->userNotificationId;
    // Marked before relisting, so that the list is already built with this id known to be leaving.
    // For snapshot 42 the set holds 42 until the answer comes. On success it is just taken out; on
    // failure it is taken out and the list is built again without the mark.
    _leaving.insert(id);
    _relist();
    // The context keeps this: gone, so is this.
    QCoro::connect(controller.deleteUserNotification(id, record->notificationId), _context,
                   [this, context = QPointer<QObject>(_context), id](bool deleted) {
                       if (!context)
                           return;
                       _leaving.remove(id);
                       if (!deleted)
                           _relist();
                   });
}

// The returned function shares ownership of the list it was made for, so its positions keep
// matching that list even after a newer one has arrived. A position must be below the list's size,
// as it is not checked.
std::function<QString(int position)>
ListedSnapshots::keys(std::shared_ptr<const std::vector<SnapshotCard::Record>> listed)
{
    return [listed = std::move(listed)](int position) {
        return QString::number((*listed)[size_t(position)]->userNotificationId);
    };
}

void ListedSnapshots::showing(std::shared_ptr<const std::vector<SnapshotCard::Record>> listed)
{
    // The new list is put in place first, and the first call has nothing to release. The old one
    // is released by a queued call, so it outlives the rebuild that may be under way; other
    // holders of the shared list keep it alive beyond that.
    auto before = std::exchange(_shown, std::move(listed));
    if (!before)
        return;
    // The lambda is mutable because it moves its captured list out. If the context is destroyed
    // first, the call is dropped and its share of the list goes with it.
    QMetaObject::invokeMethod(
        _context, [before = std::move(before)]() mutable { boxstore::letGoElsewhere(std::move(before)); },
        Qt::QueuedConnection);
}

#pragma once

// One snapshot's card, in the history of a definition or in the user's
// reports: its content (charts or picture) in a swipe-to-delete area, and its
// links. The card asks before it deletes: the owner's decide function says
// whether the swiped or confirmed snapshot may go, and deleteConfirmed
// carries the decision out.

#include "app/data/model/dashboard/user_notification_model.h"

#include <QFrame>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class SwipeToDelete;
class UserNotificationController;

class SnapshotCard : public QFrame {
    Q_OBJECT
public:
    enum class Style {
        history, // every chart in a carousel; delete only while two or more are listed
        report,  // the first chart alone, names under it; delete always
    };

    using Record = std::shared_ptr<UserNotificationModel>;

    // position names the charts ("chart_" + position + widget); lastOne: the
    // history holds only this snapshot.
    SnapshotCard(const Record &record, int position, Style style, bool lastOne, QWidget *parent = nullptr);

    const Record &record() const { return _record; }
    SwipeToDelete *swipe() const { return _swipe; }
    QAbstractButton *deleteLink() const { return _delete; }
    QAbstractButton *viewLink() const { return _view; }
    // Whether a tap on the card opens the full screen.
    bool tapOpensFullScreen() const;

signals:
    void viewRequested();
    // The user confirmed the deletion (link or swipe).
    void deleteConfirmed();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *buildContent();

    Record _record;
    int _position;
    Style _style;
    bool _lastOne;
    SwipeToDelete *_swipe = nullptr;
    QAbstractButton *_delete = nullptr;
    QAbstractButton *_view = nullptr;
};

// The cards of a list of snapshots (a definition's history, the user's
// reports): View opens a card's snapshot through open; a confirmed deletion
// takes the card off the list at once, and a deletion the server refuses or
// that fails lists its snapshot again. Kept by the view that lists them
// (context); relist lists the snapshots again, leaving out those whose
// deletion is under way.
class ListedSnapshots {
public:
    ListedSnapshots(QObject *context, std::function<void(qint64)> open, std::function<void()> relist);

    SnapshotCard *card(UserNotificationController &controller, const SnapshotCard::Record &record,
                       int position, SnapshotCard::Style style, bool lastOne);
    bool isLeaving(qint64 userNotificationId) const { return _leaving.contains(userNotificationId); }
    // What a grid of the listed snapshots knows a card by across lists: its snapshot's id.
    static std::function<QString(int position)>
    keys(std::shared_ptr<const std::vector<SnapshotCard::Record>> listed);
    // The list the grid shows from now on. The one shown before is freed on
    // a worker once the UI thread's current work is done, when the
    // controller has let go of its copies too: freeing 10,000 snapshots held
    // the window for most of a second.
    void showing(std::shared_ptr<const std::vector<SnapshotCard::Record>> listed);

private:
    void remove(UserNotificationController &controller, const SnapshotCard::Record &record);

    QObject *_context;
    std::function<void(qint64)> _open;
    std::function<void()> _relist;
    QSet<qint64> _leaving;
    std::shared_ptr<const std::vector<SnapshotCard::Record>> _shown;
};

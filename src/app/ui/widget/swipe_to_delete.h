#pragma once

// Swipe-to-delete for the desktop: the content is dragged with the mouse from
// its start edge towards its end edge (left to right, mirrored in right-to-left
// layouts), uncovering a delete icon. Released past the threshold, the owner's
// confirmation decides: yes dismisses the item, no slides it back; released
// before, it slides back at once. Dragging the other way does nothing.
//
// \code
//   auto *swipe = new SwipeToDelete(card);
//   swipe->setConfirmation([this](SwipeToDelete::Decide decide) {
//       auto *dialog = new DeleteDialog(...);   // "Delete" / "CANCEL"
//       connect(dialog, &QDialog::finished, dialog, [decide](int r) { decide(r == QDialog::Accepted); });
//       navigator.showDialog(dialog);
//   });
//   connect(swipe, &SwipeToDelete::dismissed, this, [=] { controller.deleteItem(id); });
// \endcode

#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

class SwipeToDelete : public QWidget {
    Q_OBJECT
public:
    using Decide = std::function<void(bool yes)>;
    using Confirmation = std::function<void(Decide decide)>;

    // Share of the width that the content must travel.
    static constexpr qreal kThreshold = 0.4;
    static constexpr int kSlideBackMs = 150;

    // Takes the content.
    explicit SwipeToDelete(QWidget *content, QWidget *parent = nullptr);

    // Without a confirmation a swipe past the threshold dismisses at once.
    void setConfirmation(Confirmation confirmation) { _confirm = std::move(confirmation); }
    // The swipe without the drag (the keyboard's Delete): asks the
    // confirmation as a swipe past the threshold does, the content staying
    // where it is meanwhile; yes dismisses.
    void askToDismiss();
    QWidget *content() const { return _content; }
    // How far the content is moved towards the end edge, in pixels.
    int offset() const { return _offset; }
    bool isAwaitingDecision() const { return _awaiting; }
    bool isDismissed() const { return _dismissed; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The content's own height for a width (a wrapped text), within its fixed limits: the
    // size policy copied from the content promises it.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setOffset(int offset);
    void slideBack();
    void released();
    // Asks the owner's confirmation, or dismisses where there is none.
    void ask();
    void decided(bool yes);

    QWidget *_content;
    QVariantAnimation *_back;
    Confirmation _confirm;
    std::optional<QPointF> _pressAt;
    bool _dragging = false;
    bool _awaiting = false;
    bool _dismissed = false;
    int _offset = 0;
};

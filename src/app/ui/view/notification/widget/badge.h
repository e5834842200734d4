#pragma once

// The delete button of the notification centre's selection bar: a delete
// icon with a red circular badge counting the selected entries (hidden at 0),
// named by what it deletes ("Delete 2 selected notifications").

#include <QToolButton>

class CountBadge;

class NotificationDeleteBadge : public QToolButton {
    Q_OBJECT
public:
    explicit NotificationDeleteBadge(QWidget *parent = nullptr);

    void setCount(int count);
    int count() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A theme switch redraws the icon in the new text colour.
    void changeEvent(QEvent *event) override;

private:
    CountBadge *_badge;
};
